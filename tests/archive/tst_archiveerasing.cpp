#include <QtTest>

#include <QFile>

#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <csignal>
#include <memory>

#include "archive/archiveerasing.h"
#include "archive/missingsmallphotos.h"
#include "archive/rowsfromlines.h"
#include "childprocess.h"
#include "fakeuserinterface.h"
#include "fixturealbum.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/textlines.h"
#include "model/archiveoperations_rowaccess.h"
#include "storage/archivefiles.h"
#include "storage/archivepaths.h"
#include "storage/infofile.h"

// Erasing the archive's small photos and the question about leftovers, the check of missing small
// photos and rows added from lines of text, on a fixture Album of photos with small photos.
class TestArchiveErasing : public QObject
{
    Q_OBJECT

    std::unique_ptr<fixture::FixtureAlbum> album;

private slots:
    void init()
    {
        fixture::AlbumOptions options;
        options.archive = true;
        options.photos = 3;
        album = std::make_unique<fixture::FixtureAlbum>(options);
        QVERIFY(album->is_valid());
    }

    void cleanup() { album.reset(); }

    // The rows' small photos go with a camera thumbnail beside them, in any case; other files of
    // the folder stay, and so do the photos.
    void theRowsSmallPhotosGo()
    {
        fixture::FixtureAlbum::make_file(album->small_photos() + QStringLiteral("2.thm"));
        fixture::FixtureAlbum::make_file(album->small_photos() + QStringLiteral("9.SPH"));
        archive_row(photo_list, 2)->small_photo_name = QStringLiteral("3.sph"); // another case
        QCOMPARE(delete_photo_list_small_photos(), 3);
        for (int row = 0; row < 3; ++row) {
            QVERIFY(!QFile::exists(album->small_photo_path(row)));
            QVERIFY(QFile::exists(album->photo_path(row)));
        }
        QVERIFY(!QFile::exists(album->small_photos() + QStringLiteral("2.thm")));
        QCOMPARE(leftover_small_photo_files(), QStringList{album->small_photos() + QStringLiteral("9.SPH")});
    }

    // Four names at most; the row of dots from four files on.
    void theLeftoversQuestion_data()
    {
        QTest::addColumn<int>("files");
        QTest::addColumn<QString>("names");
        QTest::addColumn<bool>("dots");
        QTest::newRow("three") << 3 << QStringLiteral("\na0.SPH\na1.SPH\na2.SPH") << false;
        QTest::newRow("four") << 4 << QStringLiteral("\na0.SPH\na1.SPH\na2.SPH\na3.SPH") << true;
        QTest::newRow("six") << 6 << QStringLiteral("\na0.SPH\na1.SPH\na2.SPH\na3.SPH") << true;
    }
    void theLeftoversQuestion()
    {
        QFETCH(int, files);
        QFETCH(QString, names);
        QFETCH(bool, dots);
        QStringList paths;
        for (int i = 0; i < files; ++i)
            paths << QStringLiteral("/album/___Lib/_SPH_/a%1.SPH").arg(i);
        QCOMPARE(leftover_small_photos_question(paths),
                 QStringLiteral("В папке Альбома обнаружены лишние\nфайлы \"малых фото\"") + names
                     + (dots ? QStringLiteral("\n...   ...   ...") : QString()) + QStringLiteral("\nУничтожить ?"));
    }

    // The erased archive is empty, counts one change and keeps its Album folder and the
    // information file it is written to.
    void clearingForANewAlbum()
    {
        const QString root = current_archive().root_dir;
        const QString small_photos = current_archive().small_photo_dir;
        const QString info_file = album->album() + QStringLiteral("Zelvo.klv");
        current_archive().info_file_path = info_file;
        current_archive().name = QStringLiteral("Класс");
        clear_archive_for_new_album();
        QVERIFY(archive_is_empty());
        QCOMPARE(current_archive().change_count, 1);
        QCOMPARE(current_archive().root_dir, root);
        QCOMPARE(current_archive().small_photo_dir, small_photos);
        QCOMPARE(current_archive().info_file_path, info_file);
    }

    // The erased Album's start-up picture goes to the trash, a link to one as a link (the picture
    // it leads to stays); without one there is nothing to do.
    void theStartupPictureGoesToTheTrash_data()
    {
        QTest::addColumn<int>("kind"); // 0 none, 1 a picture, 2 a link to a picture elsewhere
        QTest::newRow("none") << 0;
        QTest::newRow("a picture") << 1;
        QTest::newRow("a link to a picture elsewhere") << 2;
    }
    void theStartupPictureGoesToTheTrash()
    {
        QFETCH(int, kind);
        FakeUserInterface ui;
        const QString picture = album->library() + QStringLiteral("Zelvo.jpg");
        const QString elsewhere = album->album() + QStringLiteral("picture.jpg");
        if (kind == 1)
            fixture::FixtureAlbum::make_file(picture);
        if (kind == 2) {
            fixture::FixtureAlbum::make_file(elsewhere);
            QVERIFY(QFile::link(elsewhere, picture));
        }
        const QDir trash(QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + QStringLiteral("/Trash/files"));
        const QStringList names{QStringLiteral("Zelvo*.jpg")};
        const qsizetype trashed = trash.entryList(names, QDir::Files | QDir::System).size();
        QVERIFY(remove_startup_picture());
        QVERIFY(!QFileInfo(picture).exists() && !QFileInfo(picture).isSymLink());
        QCOMPARE(trash.entryList(names, QDir::Files | QDir::System).size(), trashed + (kind != 0 ? 1 : 0));
        QCOMPARE(QFile::exists(elsewhere), kind == 2);
        QVERIFY(ui.menus.isEmpty());
    }

    // A small photo that is gone loses its name; the photo's path is never touched.
    void missingSmallPhotos()
    {
        FakeUserInterface ui;
        QVERIFY(QFile::remove(album->small_photo_path(1)));
        QVERIFY(QFile::remove(album->photo_path(2)));
        const QString path = archive_row(photo_list, 2)->file_path;
        current_archive().change_count = 0;
        QVERIFY(!check_missing_photo_files());
        QCOMPARE(archive_row(photo_list, 1)->small_photo_name, QString());
        QCOMPARE(archive_row(photo_list, 2)->small_photo_name, QStringLiteral("3.SPH"));
        QCOMPARE(archive_row(photo_list, 2)->file_path, path);
        QCOMPARE(current_archive().change_count, 1);
        QVERIFY(check_missing_photo_files());
    }

    // Lines become rows, the empty ones left out; the user is told which.
    void rowsFromLines()
    {
        FakeUserInterface ui;
        VIC2_COMMENT lines;
        lines.lines = {QStringLiteral("Аня"), QString(), QStringLiteral("Борис")};
        QCOMPARE(add_rows_from_lines(group_list, lines), 2);
        QCOMPARE(fixture::row_titles(group_list), (QStringList{QStringLiteral("Аня"), QStringLiteral("Борис")}));
        QCOMPARE(ui.message_texts(), QStringList{QStringLiteral("Добавлено:\n\nАня\nБорис")});
    }
    // Erasing the archive for a new Album and writing the empty one, the program ended (SIGKILL)
    // at a seeded set of moments: the information file read again is whole, the old archive or
    // the empty one; every row of it names a photo that is there; and a row whose small photo went
    // keeps the photo it can be made again from.
    void aKilledErasingLeavesAWholeInformationFile()
    {
        FakeUserInterface ui;
        QCOMPARE(save_current_archive(), 1);
        const QString info_file = current_archive().info_file_path;
        const int photos = row_count(photo_list);
        const auto erase = [] {
            delete_photo_list_small_photos();
            clear_archive_for_new_album();
            return save_current_archive() == 1 ? 0 : 1;
        };
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(run_in_child(erase, 60), 0);
        const qint64 uncut = clock.nsecsElapsed() / 1000;
        QRandomGenerator random(20261215);
        for (int point = 0; point < 8; ++point) {
            // The parent's archive is as it was: its small photos and its information file again.
            for (int row = 0; row < photos; ++row)
                if (!QFile::exists(album->small_photo_path(row)))
                    QVERIFY(QFile::copy(album->photo_path(row), album->small_photo_path(row)));
            QCOMPARE(save_current_archive(), 1);
            const qint64 after = qint64(random.bounded(quint32(uncut)));
            const QString where = QStringLiteral("killed after %1 us of %2").arg(after).arg(uncut);
            const int ended = run_in_child_killed_after(erase, after);
            QVERIFY2(ended == -SIGKILL || ended == 0, qPrintable(where));
            VIC2_BASE read;
            QVERIFY2(read_archive_file(read, info_file) == 1, qPrintable(where));
            const int rows = archive_access::list_at(read, photo_list)->row_count();
            QVERIFY2(rows == photos || rows == 0, qPrintable(where));
            for (int row = 0; row < rows; ++row)
                QVERIFY2(QFileInfo(full_file_path(read, photo_list, row)).isFile(), qPrintable(where));
        }
    }
};

QTEST_GUILESS_MAIN(TestArchiveErasing)
#include "tst_archiveerasing.moc"
