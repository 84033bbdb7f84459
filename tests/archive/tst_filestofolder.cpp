#include <QtTest>

#include <QDir>

#include "archive/filestofolder.h"
#include "fakeuserinterface.h"
#include "fixturealbum.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "outsiderows.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "texts/catalogue_texts.h"

using namespace fixture;

// A run of files copied or moved into one folder: never over a file that is there, a clashing
// name asked about once, Esc in the wait window breaking the run off, and the rows of connected
// files following them.
class TestFilesToFolder : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureAlbum> album;

    QString camera() const { return album->base() + QStringLiteral("camera/"); }
    QString target() const { return album->album() + QStringLiteral("photos/"); }

    std::vector<FileToFolder> camera_files(int count, int connected_row) const
    {
        std::vector<FileToFolder> files;
        for (int i = 0; i < count; ++i)
            files.push_back({FixtureAlbum::make_file(camera() + QStringLiteral("img_%1.jpg").arg(i)), 0, 0});
        if (connected_row >= 0)
            files.push_back({row_file_path(photo_list, connected_row), photo_list, connected_row});
        return files;
    }

private slots:
    void init()
    {
        AlbumOptions options;
        options.archive = true;
        album = std::make_unique<FixtureAlbum>(options);
        QVERIFY(album->is_valid());
        QVERIFY(QDir().mkpath(target()));
        drop_attached_file_index();
    }
    void cleanup()
    {
        drop_attached_file_index();
        album.reset();
    }

    void copiesAndMovesTakeTheirRowsAlong_data()
    {
        QTest::addColumn<bool>("move");
        QTest::newRow("copy") << false;
        QTest::newRow("move") << true;
    }
    void copiesAndMovesTakeTheirRowsAlong()
    {
        QFETCH(bool, move);
        FakeUserInterface ui;
        const int row = connect_outside_file(camera() + QStringLiteral("trip/clip.avi"));
        const std::vector<FileToFolder> files = camera_files(2, row);
        const FilesToFolderRun run = transfer_files_to_folder(move, files, target());
        QCOMPARE(run.copied, 3);
        QCOMPARE(run.rows_repointed, 1);
        QCOMPARE(row_file_path(photo_list, row), target() + QStringLiteral("CLIP.AVI"));
        QCOMPARE(row_file_location(photo_list, row), path_kind_in_album);
        QVERIFY(QFileInfo::exists(target() + QStringLiteral("IMG_0.JPG")));
        QVERIFY(QFileInfo::exists(target() + QStringLiteral("IMG_1.JPG")));
        QCOMPARE(QFileInfo::exists(files[0].path), !move);
        QCOMPARE(ui.shown_wait_texts(), QStringList{t_kopirovanie_fajlov_2 + QStringLiteral("3]")});
        QCOMPARE(ui.open_waits(), 0);
        QVERIFY(ui.messages.isEmpty());
    }

    // A name the folder has is asked about once; refused, nothing goes, and nothing is replaced.
    void aClashingNameIsAskedAboutOnce_data()
    {
        QTest::addColumn<bool>("go_on");
        QTest::addColumn<int>("copied");
        QTest::newRow("numbered names") << true << 2;
        QTest::newRow("refused") << false << 0;
    }
    void aClashingNameIsAskedAboutOnce()
    {
        QFETCH(bool, go_on);
        QFETCH(int, copied);
        FakeUserInterface ui;
        FixtureAlbum::make_file(target() + QStringLiteral("img_0.JPG"));
        FixtureAlbum::make_file(target() + QStringLiteral("IMG_1.jpg"));
        const QByteArray there = [this] {
            QFile file(target() + QStringLiteral("img_0.JPG"));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        ui.message_answers = {go_on};
        QCOMPARE(transfer_files_to_folder(false, camera_files(2, -1), target()).copied, copied);
        QCOMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.messages[0].ok_text, t_izmenyat_nazvaniya_fajlov_prodolzhit_kopirovanie);
        QCOMPARE(QDir(target()).entryList(QDir::Files | QDir::Hidden).size(), 2 + copied);
        if (go_on) {
            QVERIFY(QFileInfo::exists(target() + QStringLiteral("IMG_0_1.JPG")));
            QVERIFY(QFileInfo::exists(target() + QStringLiteral("IMG_1_1.JPG")));
        }
        QFile kept(target() + QStringLiteral("img_0.JPG"));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), there);
    }

    void escBreaksTheRunOff()
    {
        FakeUserInterface ui;
        ui.update_answers = {0, 2}; // Esc at the second file
        const FilesToFolderRun run = transfer_files_to_folder(true, camera_files(3, -1), target());
        QCOMPARE(run.copied, 1);
        QCOMPARE(ui.message_texts(), QStringList{t_peremeschenie_prervano_esc + QStringLiteral("1")});
        QCOMPARE(ui.open_waits(), 0);
        QVERIFY(QFileInfo::exists(camera() + QStringLiteral("img_1.jpg")));
    }

    void aFileThatCannotGoEndsTheRun()
    {
        FakeUserInterface ui;
        std::vector<FileToFolder> files = camera_files(3, -1);
        QVERIFY(QFile::remove(files[1].path));
        QCOMPARE(transfer_files_to_folder(false, files, target()).copied, 1);
        QCOMPARE(ui.message_texts(),
                 QStringList{t_ne_mogu_skopirovat_fajl + files[1].path + t_v_2 + target()
                             + QStringLiteral("IMG_1.JPG")});
        QVERIFY(!QFileInfo::exists(target() + QStringLiteral("IMG_2.JPG")));
        QCOMPARE(ui.open_waits(), 0);
    }

    // The rows of a tree's files follow them into the new folder where the files arrived.
    void rowsFollowATreeWhereItsFilesArrived()
    {
        FakeUserInterface ui;
        const QString source = camera() + QStringLiteral("SUMMER/");
        const int arrived = connect_outside_file(source + QStringLiteral("trip/a.jpg"));
        const int stayed = connect_outside_file(source + QStringLiteral("b.jpg"));
        const int outside = connect_outside_file(camera() + QStringLiteral("c.jpg"));
        const QString new_folder = album->album() + QStringLiteral("SUMMER/");
        FixtureAlbum::make_file(new_folder + QStringLiteral("trip/a.jpg"));
        FixtureAlbum::make_file(new_folder + QStringLiteral("c.jpg"));
        const std::vector<FileToFolder> files{{row_file_path(photo_list, arrived), photo_list, arrived},
                                              {row_file_path(photo_list, stayed), photo_list, stayed},
                                              {row_file_path(photo_list, outside), photo_list, outside}};
        repoint_rows_to_folder(files, source, new_folder);
        QCOMPARE(row_file_path(photo_list, arrived), new_folder + QStringLiteral("trip/a.jpg"));
        QCOMPARE(row_file_path(photo_list, stayed), source + QStringLiteral("b.jpg"));
        QCOMPARE(row_file_path(photo_list, outside), camera() + QStringLiteral("c.jpg"));
        QVERIFY(current_archive().change_count != 0);
        QCOMPARE(ui.shown_wait_texts(), QStringList{t_pereschet_podklyuchennyh_fajlov});
        QCOMPARE(ui.open_waits(), 0);
    }
};

QTEST_GUILESS_MAIN(TestFilesToFolder)
#include "tst_filestofolder.moc"
