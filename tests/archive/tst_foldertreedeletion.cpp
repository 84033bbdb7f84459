#include <QtTest>

#include <QDir>
#include <QFile>

#include <memory>
#include <unistd.h>

#include "archive/foldertreedeletion.h"
#include "archivefoldersfixture.h"
#include "fakeuserinterface.h"
#include "fixturealbum.h"
#include "model/accessors.h"
#include "model/listnumbers.h"
#include "model/programsettings.h"
#include "outsiderows.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"

using namespace fixture;

// Deleting a folder tree by its real folders: the library folder met below the folder stays with
// all it holds, a folder that is a link goes as a link and nothing it leads to goes with it, and
// no way through a link makes the library's folders a folder to delete.
class TestFolderTreeDeletion : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureAlbum> album;

private slots:
    void init()
    {
        AlbumOptions options;
        options.archive = true;
        album = std::make_unique<FixtureAlbum>(options);
        QVERIFY(album->is_valid());
        // Deleted outright: the trash is no part of these cases.
        program_settings().delete_to_recycle_bin = false;
    }

    void cleanup()
    {
        program_settings().delete_to_recycle_bin = true;
        album.reset();
        drop_attached_file_index();
    }

    // The command line put the Album elsewhere: the library of the start folder lies in the folder
    // deleted. The folder's own files go; the library keeps its files, and so the folder stays.
    void theLibraryBelowTheFolderStays()
    {
        const QString start = album->outside(QStringLiteral("start/"));
        const QString library = start + QStringLiteral("___Lib/");
        const QStringList kept{FixtureAlbum::make_file(library + QStringLiteral("Zelvo.klv")),
                               FixtureAlbum::make_file(library + QStringLiteral("_STD_/000_blank.jpg"))};
        const QString own = FixtureAlbum::make_file(start + QStringLiteral("trip/a.jpg"));
        use_library_folder(library);
        FakeUserInterface ui;

        FolderTreeDeletion deletion;
        QVERIFY(deletion.FolderSummary(0, start));
        QCOMPARE(deletion.files, QStringList{own});
        QCOMPARE(deletion.folders, QStringList{start + QStringLiteral("trip/")});
        QVERIFY(!deletion.DeleteFolderTree());
        QVERIFY(!QFile::exists(own));
        for (const QString &file : kept)
            QVERIFY2(QFile::exists(file), qPrintable(file));
        QCOMPARE(ui.message_texts().size(), 1);
        QVERIFY(ui.message_texts().first().startsWith(QStringLiteral("Не могу удалить папку")));
    }

    // A link given as the folder to delete: an ordinary folder's link goes alone, and the files it
    // leads to stay, the connected one with its row; a link to the library or into it is refused.
    void aLinkGoesAsALink_data()
    {
        QTest::addColumn<QString>("target"); // "" for the folder outside the Album
        QTest::addColumn<bool>("refused");
        QTest::newRow("a link to a folder elsewhere") << QString() << false;
        QTest::newRow("a link to the library") << QStringLiteral("___Lib/") << true;
        QTest::newRow("a link to the standard pictures") << QStringLiteral("___Lib/_STD_/") << true;
    }
    void aLinkGoesAsALink()
    {
        QFETCH(QString, target);
        QFETCH(bool, refused);
        const QString folder
            = target.isEmpty() ? album->outside(QStringLiteral("kept/")) : album->album() + target;
        const QString free_file = FixtureAlbum::make_file(folder + QStringLiteral("inner/free.jpg"));
        const QString connected = folder + QStringLiteral("p.jpg");
        const int row = connect_outside_file(connected);
        drop_attached_file_index();
        const int photos = row_count(photo_list);
        const QString link = album->album() + QStringLiteral("shortcut");
        QVERIFY(QFile::link(folder, link));
        FakeUserInterface ui;

        FolderTreeDeletion deletion;
        QCOMPARE(deletion.FolderSummary(0, link + QLatin1Char('/')), !refused);
        if (!refused) {
            QVERIFY(deletion.files.isEmpty());
            QVERIFY(deletion.folders.isEmpty());
            QVERIFY(deletion.DeleteFolderTree());
        }
        QCOMPARE(QFileInfo(link).isSymLink(), refused);
        QVERIFY(QFile::exists(free_file));
        QVERIFY(QFile::exists(connected));
        QCOMPARE(row_count(photo_list), photos);
        QCOMPARE(row_file_path(photo_list, row), connected);
    }

    // A row is found by its file, whichever way its path or the folder's leads there: through a
    // link elsewhere to the Album or one inside the Album, on either side. The file goes and its
    // row with it. Another hard link to a connected file is another file: it goes, and the row of
    // the file it shares its data with stays.
    void rowsAreFoundByTheirFiles_data()
    {
        QTest::addColumn<QString>("row_way"); // the way the row's path takes to the folder "Фото"
        QTest::addColumn<QString>("folder_way"); // the way the folder to delete is named
        QTest::addColumn<bool>("hard_link"); // the folder holds a hard link to the connected file
        const QString itself = QStringLiteral("Album/Фото/");
        const QString elsewhere = QStringLiteral("elsewhere/albumlink/Фото/");
        const QString inside = QStringLiteral("Album/links/foto/");
        QTest::newRow("the folder itself") << itself << itself << false;
        QTest::newRow("the folder through a link elsewhere") << itself << elsewhere << false;
        QTest::newRow("the folder through a link inside") << itself << inside << false;
        QTest::newRow("the row through a link elsewhere") << elsewhere << itself << false;
        QTest::newRow("the row through a link inside") << inside << itself << false;
        QTest::newRow("both through links") << inside << elsewhere << false;
        QTest::newRow("a hard link elsewhere") << itself << QStringLiteral("elsewhere/backup/") << true;
    }
    void rowsAreFoundByTheirFiles()
    {
        QFETCH(QString, row_way);
        QFETCH(QString, folder_way);
        QFETCH(bool, hard_link);
        const QString photos = album->album() + QStringLiteral("Фото/");
        const QString file = FixtureAlbum::make_file(photos + QStringLiteral("2021/a.jpg"));
        QVERIFY(QDir().mkpath(album->outside()));
        QVERIFY(QFile::link(QDir::cleanPath(album->album()), album->outside(QStringLiteral("albumlink"))));
        QVERIFY(QDir().mkpath(album->album() + QStringLiteral("links")));
        QVERIFY(QFile::link(QDir::cleanPath(photos), album->album() + QStringLiteral("links/foto")));
        const auto path_of = [this](const QString &way) {
            return way.startsWith(QLatin1String("Album/")) ? album->album() + way.mid(6)
                                                           : album->outside(way.mid(10));
        };
        const int row = connect_outside_file(path_of(row_way) + QStringLiteral("2021/a.jpg"));
        drop_attached_file_index();
        const int photo_rows = row_count(photo_list);
        QString folder = path_of(folder_way) + QStringLiteral("2021/");
        if (hard_link) {
            QVERIFY(QDir().mkpath(path_of(folder_way)));
            folder = path_of(folder_way);
            QCOMPARE(::link(QFile::encodeName(file).constData(),
                            QFile::encodeName(folder + QStringLiteral("a.jpg")).constData()),
                     0);
        }
        FakeUserInterface ui;

        FolderTreeDeletion deletion;
        QVERIFY(deletion.FolderSummary(0, folder));
        QCOMPARE(deletion.files.size(), 1);
        QCOMPARE(deletion.rows.count(), hard_link ? 0 : 1);
        QVERIFY(deletion.DeleteFolderTree());
        QCOMPARE(QFile::exists(file), hard_link);
        QCOMPARE(row_count(photo_list), photo_rows - (hard_link ? 0 : 1));
        if (hard_link)
            QCOMPARE(row_file_path(photo_list, row), path_of(row_way) + QStringLiteral("2021/a.jpg"));
    }
};

QTEST_GUILESS_MAIN(TestFolderTreeDeletion)
#include "tst_foldertreedeletion.moc"
