#include <QtTest>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

#include "albumlinkways.h"
#include "app/program.h"
#include "connect/addeimage/addeimageform.h"
#include "connect/filemanager/copypanel.h"
#include "connect/filemanager/filelisttab.h"
#include "connect/filemanager/filemanagerpage.h"
#include "connect/pagestate/connectionoptions.h"
#include "connectioneditorprogram.h"
#include "drivefakes.h"
#include "fixturealbum.h"
#include "fixturemessages.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/pathnames.h"
#include "model/rowrecords.h"
#include "shell/mainwindow.h"
#include "shell/windows/connectwindows.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "texts/catalogue_texts.h"

// The connection editor on a folder of the Album reached by each way there is to it (the folder
// itself, a link elsewhere to the Album, a folder that is itself a link inside the Album, a chain
// of links, a relative link): its list marks the same files connected, and deleting or moving a
// connected file asks the same questions and takes its row along, so that no row is left at a
// missing file. A row is its exact name's file.
class TestLinkedFolders : public QObject
{
    Q_OBJECT

    ConnectionEditorProgram program;
    std::unique_ptr<fixture::FixtureAlbum> album;
    std::unique_ptr<fixture::MessageRecorder> messages;
    FakeMountTable mounts;

    TFormADD_EImage *editor() const { return program.editor(); }
    template<class W = QWidget> W *control(const char *name) const { return control_of<W>(editor(), name); }
    LBIEMV *list() const { return control<LBIEMV>("M1"); }
    ConnectionOptions &options() const { return editor()->state.options; }

    void open_at(const QString &folder)
    {
        connect_windows().open_connection_editor_at(0, 0, QString());
        editor()->file_manager()->set_left_tree(folder);
        editor()->file_list_tab()->BuildFileList();
    }

    void set_target(const QString &folder)
    {
        editor()->copy_panel()->set_target_tree(folder);
        editor()->state.target_folder = as_folder_text(folder);
    }

    int connected_row(const QString &title, const QString &path)
    {
        fixture::FixtureAlbum::make_file(path);
        const int row = album->add_file_row(photo_list, title, QStringLiteral("placeholder/") + title);
        set_file_path(current_archive(), photo_list, row, path);
        drop_attached_file_index();
        return row;
    }

    int row_titled(const QString &title) const
    {
        for (int row = 0; row < row_count(photo_list); ++row)
            if (row_title(photo_list, row) == title)
                return row;
        return -1;
    }

    // No row of the Album names a file that is not there.
    void no_row_at_a_missing_file() const
    {
        for (int l = first_file_list; l <= last_file_list; ++l)
            for (int row = 0; row < row_count(l); ++row)
                QVERIFY2(QFileInfo::exists(row_file_path(l, row)), qPrintable(row_file_path(l, row)));
    }

private slots:
    void initTestCase() { program.start(mounts); }
    void cleanupTestCase() { program.end(); }

    void init()
    {
        fixture::AlbumOptions album_options;
        album_options.archive = true;
        album_options.photos = 1;
        album = std::make_unique<fixture::FixtureAlbum>(album_options);
        QVERIFY(album->is_valid());
        messages = std::make_unique<fixture::MessageRecorder>(fixture::Unanswered::no);
        mount_root_only(mounts);
        program->main->show();
        options() = ConnectionOptions();
        options().ask_before_copy = false;
        options().ask_before_move = false;
        options().ask_copy_inside_album = false;
        options().ask_new_file_name = false;
    }

    void cleanup()
    {
        program.close_editor();
        options() = ConnectionOptions();
        messages.reset();
        album.reset();
    }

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
        no_row_at_a_missing_file();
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
        messages->answer(true);
        messages->answer(true);
        editor()->file_manager()->UpdateFolderMenu();
        QVERIFY(control<QAction>("N4")->isEnabled());
        control<QAction>("N4")->trigger();
        QCOMPARE(messages->texts().size(), 2);
        QVERIFY2(messages->texts().first().contains(QStringLiteral("1") + t_podklyuchennyh_k_albomu),
                 qPrintable(messages->texts().first()));
        QVERIFY(!QFileInfo::exists(year));
        QCOMPARE(row_titled(QStringLiteral("a")), -1);
        no_row_at_a_missing_file();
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
        no_row_at_a_missing_file();
    }
};

QTEST_MAIN(TestLinkedFolders)
#include "tst_linkedfolders.moc"
