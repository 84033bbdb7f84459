#include <QtTest>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "albumlinkways.h"
#include "connect/addeimage/addeimageform.h"
#include "connect/filemanager/filelisttab.h"
#include "connect/filemanager/filemanagerpage.h"
#include "connect/pagestate/connectionoptions.h"
#include "editoroveralbum.h"
#include "fixturealbum.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/pathnames.h"
#include "model/rowrecords.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "texts/catalogue_texts.h"

// The connection editor on a folder of the Album reached by each way there is to it (the folder
// itself, a link elsewhere to the Album, a folder that is itself a link inside the Album, a chain
// of links, a relative link): its list marks the same files connected, and deleting or moving a
// connected file asks the same questions and takes its row along, so that no row is left at a
// missing file. A row is its exact name's file.
class TestLinkedFolders : public QObject, EditorOverAlbum
{
    Q_OBJECT

private slots:
    void initTestCase() { start_program(); }
    void cleanupTestCase() { end_program(); }

    void init()
    {
        QVERIFY(set_up_album(1));
        options().ask_before_copy = false;
        options().ask_before_move = false;
        options().ask_copy_inside_album = false;
        options().ask_new_file_name = false;
    }

    void cleanup() { tear_down_album(); }

    // The list of the folder, and «Удалить файл» and «Переместить» on its connected photo, by
    // each way to the folder.
    void aFolderByEveryWayActsAsItself_data()
    {
        QTest::addColumn<QString>("operation"); // "list", "delete file", "move file"
        QTest::addColumn<QString>("way");
        for (const QString &operation :
             {QStringLiteral("list"), QStringLiteral("delete file"), QStringLiteral("move file")})
            for (const QString &way : fixture::album_link_ways())
                QTest::newRow(qPrintable(operation + QStringLiteral(", ") + way)) << operation << way;
    }
    void aFolderByEveryWayActsAsItself()
    {
        QFETCH(QString, operation);
        QFETCH(QString, way);
        const QString year = album->album() + QStringLiteral("2021/");
        const int row = connected_row(QStringLiteral("a"), year + QStringLiteral("a.jpg"));
        fixture::FixtureAlbum::make_file(year + QStringLiteral("free.jpg"));
        QVERIFY(QDir().mkpath(album->album() + QStringLiteral("moved")));
        const QString by = fixture::way_to_album_folder(*album, way, QStringLiteral("2021/"));
        QVERIFY(!by.isEmpty());
        open_at(by);

        // The connected photo shows as its row, the free one as a file.
        QCOMPARE(list()->count(), 2);
        const int entry = list()->find_item(photo_list, row, 0);
        QVERIFY(entry >= 0);
        QCOMPARE(list()->free_entry_count(), 1);
        if (operation == QLatin1String("list"))
            return;

        list()->mark_entry(entry, true);
        if (operation == QLatin1String("delete file")) {
            messages->answer(true);
            messages->answer(true);
            editor()->file_list_tab()->ShowFileManagerListMenu(false);
            QVERIFY(control<QAction>("N45")->isEnabled());
            control<QAction>("N45")->trigger();
            // The row is named first, then the file.
            QCOMPARE(messages->texts().size(), 2);
            QVERIFY2(messages->texts()[0].startsWith(t_otklyuchit_fajl), qPrintable(messages->texts()[0]));
            QVERIFY2(messages->texts()[1].endsWith(QStringLiteral("a.jpg")),
                     qPrintable(messages->texts()[1]));
            QVERIFY(!QFileInfo::exists(year + QStringLiteral("a.jpg")));
            QCOMPARE(row_titled(QStringLiteral("a")), -1);
        } else {
            set_target(album->album() + QStringLiteral("moved/"));
            QCOMPARE(editor()->file_manager()->CopyMarkedFiles(true), 1);
            QCOMPARE(messages->texts(), QStringList());
            const int moved = row_titled(QStringLiteral("a"));
            QVERIFY(moved >= 0);
            QCOMPARE(row_file_path(photo_list, moved), album->album() + QStringLiteral("moved/a.jpg"));
            QCOMPARE(current_archive().lists[photo_list].rows[moved].file_path,
                     QStringLiteral("moved/a.jpg"));
        }
        QVERIFY(QFileInfo::exists(year + QStringLiteral("free.jpg")));
        QCOMPARE(row_at_a_missing_file(), QString());
    }

    // A row an earlier build stored through a link inside the Album («links/foto/2021/a.jpg», foto
    // a link to the Album folder) is the file where it lies: «Удалить папку» on «2021» names it
    // among the folder's connected files and takes it.
    void deletingAFolderTakesARowStoredThroughALink()
    {
        const QString year = album->album() + QStringLiteral("2021/");
        fixture::FixtureAlbum::make_file(year + QStringLiteral("a.jpg"));
        QVERIFY(fixture::make_link(QDir::cleanPath(album->album()),
                                   album->album() + QStringLiteral("links/foto")));
        const int row = album->add_file_row(photo_list, QStringLiteral("a"), QStringLiteral("placeholder/a"));
        current_archive().lists[photo_list].rows[row].file_path = QStringLiteral("links/foto/2021/a.jpg");
        current_archive().lists[photo_list].rows[row].path_kind = path_kind_in_album;
        drop_attached_file_index();
        open_at(year);
        QVERIFY(delete_folder_from_menu());
        QCOMPARE(messages->texts().size(), 2);
        QVERIFY2(messages->texts().first().contains(QStringLiteral("1") + t_podklyuchennyh_k_albomu),
                 qPrintable(messages->texts().first()));
        QVERIFY(!QFileInfo::exists(year));
        QCOMPARE(row_titled(QStringLiteral("a")), -1);
        QCOMPARE(row_at_a_missing_file(), QString());
    }

    // A folder holding a connected photo and a free one whose name differs only in case: moved,
    // the row names the connected photo in its new place, whichever of the two is connected.
    void aMovedFolderKeepsEachRowOnItsExactName_data()
    {
        QTest::addColumn<QString>("connected");
        QTest::addColumn<QString>("free");
        QTest::newRow("upper case connected")
            << QStringLiteral("IMG_0001.JPG") << QStringLiteral("img_0001.jpg");
        QTest::newRow("lower case connected")
            << QStringLiteral("img_0001.jpg") << QStringLiteral("IMG_0001.JPG");
    }
    void aMovedFolderKeepsEachRowOnItsExactName()
    {
        QFETCH(QString, connected);
        QFETCH(QString, free);
        const QString year = album->album() + QStringLiteral("2021/");
        connected_row(QStringLiteral("a"), year + connected);
        fixture::FixtureAlbum::make_file(year + free);
        QVERIFY(QDir().mkpath(album->album() + QStringLiteral("moved")));
        open_at(year);
        set_target(album->album() + QStringLiteral("moved/"));
        QVERIFY(editor()->file_manager()->CopyFolder(true));
        const int row = row_titled(QStringLiteral("a"));
        QVERIFY(row >= 0);
        QCOMPARE(row_file_path(photo_list, row), album->album() + QStringLiteral("moved/2021/") + connected);
        QCOMPARE(row_at_a_missing_file(), QString());
    }
};

QTEST_MAIN(TestLinkedFolders)
#include "tst_linkedfolders.moc"
