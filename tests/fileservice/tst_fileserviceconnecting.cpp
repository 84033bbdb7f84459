#include <QLayout>
#include <QtTest>

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

#include "app/program.h"
#include "editing/referencepanel/checklistbox.h"
#include "fileservice/connect/connectpage.h"
#include "fileservice/connect/filepropertiespage.h"
#include "fileservice/fileservicereferencespage.h"
#include "fileservice/fileservicewindow.h"
#include "fileservice/filestrippanel.h"
#include "fileservice/servicepages/albumsettingspage.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvcontrols.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/pathnames.h"
#include "servicewindowstart.h"
#include "shell/mainwindow.h"
#include "startfixture.h"
#include "storage/albumfolders.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "testpictures.h"
#include "texts/catalogue_texts.h"
#include "windowqueue.h"

// Connecting files in the file service window as the program makes it (build_program over a copy
// of the sample Album): the strip's clicks reach the connect page, whose buttons connect,
// disconnect and delete the files the strip shows, with references to a ticked person; the
// references page borrows the connect page's file panels; the strip's and the pages' menus and
// the settings page's search for missing files are the window's own.
class TestFileServiceConnecting : public QObject
{
    Q_OBJECT

    std::unique_ptr<ServiceWindowStart> start;
    std::unique_ptr<WindowQueue> windows;

    TForm_SE_files *service() const { return start->service(); }

    static QString trash()
    {
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash/";
    }

    // A folder of the Album with pictures a.jpg, b.jpg, ... and a text file, shown in the files
    // tab of the connect mode.
    QString show_new_pictures(int count)
    {
        const QString folder = start->root + QStringLiteral("Новые/");
        QDir().mkpath(folder);
        for (int i = 0; i < count; ++i)
            if (!write_qt_jpeg(solid_picture(64, 48, QColor::fromHsv(i * 40, 200, 200)),
                               folder + QChar('a' + i) + QStringLiteral(".jpg")))
                return QString();
        if (!write_bytes(folder + QStringLiteral("notes.txt"), "notes"))
            return QString();
        TForm_SE_files *window = service();
        window->open_file_service(19, 0, file_service_connect, 0, 0);
        if (window->go_to_folder(folder) != 1)
            return QString();
        return folder;
    }

    // Clicks the strip's line of the file; false when the strip does not show it.
    bool click_file(const QString &path, Qt::KeyboardModifiers modifiers = {})
    {
        const int index = service()->file_strip->find_path(path, 0);
        if (index < 0)
            return false;
        start->click_strip_line(index, modifiers);
        return true;
    }

    QString strip_line(const QString &path) const
    {
        LBIEMV *strip = service()->file_strip;
        return strip->line_text(strip->find_path(path, 0));
    }

    static int connected_row(const QString &path)
    {
        int list = 0;
        int row = -1;
        return find_attached_file(path, photo_list, list, row, false) != 0 && list == photo_list ? row : -1;
    }

private slots:
    void initTestCase() { windows = std::make_unique<WindowQueue>(); }

    void init()
    {
        start = std::make_unique<ServiceWindowStart>();
        QVERIFY(start->started());
        windows->actions.clear();
        shown_messages.clear();
        QDir(trash()).removeRecursively();
    }

    void cleanup() { start.reset(); }

    // A person ticked for automatic references; the clicked file connects as a photo row that
    // references the person both ways, and its strip line shows "[+]" and the row's title.
    void theClickedFileConnectsWithTheTickedPerson()
    {
        const QString folder = show_new_pictures(2);
        QVERIFY(!folder.isEmpty());
        TForm_SE_files *window = service();
        ConnectPage *page = window->connect_page;
        QVERIFY(window->connect_page->isAncestorOf(window->Panel_FILES_IN_PATH));
        QCOMPARE(window->file_strip->count(), 3);

        page->add_auto_reference_row(person_list, 0);
        QCOMPARE(page->CLB_set_auto_ref->count(), 1);
        page->CLB_set_auto_ref->item(0)->setCheckState(Qt::Checked);
        page->update_auto_reference_set();

        const QString a = folder + QStringLiteral("a.jpg");
        QVERIFY(click_file(a));
        QCOMPARE(window->state.current_file_path, a);
        QCOMPARE(window->state.current_file_list, 0);
        QCOMPARE(page->Label11->text(), QStringLiteral("a"));
        QVERIFY(page->SB_ADD_file->isEnabled());

        const int photos = row_count(photo_list);
        QTest::mouseClick(page->SB_ADD_file, Qt::LeftButton);
        QCOMPARE(row_count(photo_list), photos + 1);
        const int row = connected_row(a);
        QCOMPARE(row, photos);
        QCOMPARE(row_title(photo_list, row), QStringLiteral("A"));
        VIC2_BASE &archive = current_archive();
        QVERIFY(archive.find_reference(photo_list, row, person_list, 0) >= 0);
        QVERIFY(archive.find_reference(person_list, 0, photo_list, row) >= 0);
        QVERIFY(strip_line(a).startsWith(QStringLiteral("[+]")));
        QCOMPARE(window->file_lists[sef_filtered_list].connected, 1);
        // The other picture is still a plain file.
        QVERIFY(!strip_line(folder + QStringLiteral("b.jpg")).startsWith(QStringLiteral("[+]")));
    }

    // "Подключить к Альбому все неподключенные": every file of the strip that can be connected;
    // then the two marked rows are disconnected again and their files stay on disk.
    void allFilesConnectAndMarkedOnesDisconnect()
    {
        const QString folder = show_new_pictures(3);
        QVERIFY(!folder.isEmpty());
        TForm_SE_files *window = service();
        ConnectPage *page = window->connect_page;
        const int photos = row_count(photo_list);
        QVERIFY(click_file(folder + QStringLiteral("a.jpg")));
        QTest::mouseClick(page->SB_ADD_all, Qt::LeftButton);
        QCOMPARE(row_count(photo_list), photos + 3);
        for (const char *name : {"a.jpg", "b.jpg", "c.jpg"})
            QVERIFY2(connected_row(folder + name) >= 0, name);

        QVERIFY(click_file(folder + QStringLiteral("a.jpg")));
        QVERIFY(click_file(folder + QStringLiteral("c.jpg"), Qt::ControlModifier));
        QCOMPARE(window->marked.count, 2);
        QVERIFY(page->SB_ADD_del_from_archive->isEnabled());
        QTest::mouseClick(page->SB_ADD_del_from_archive, Qt::LeftButton);
        QCOMPARE(row_count(photo_list), photos + 1);
        QCOMPARE(connected_row(folder + QStringLiteral("a.jpg")), -1);
        QCOMPARE(connected_row(folder + QStringLiteral("c.jpg")), -1);
        QCOMPARE(connected_row(folder + QStringLiteral("b.jpg")), photos);
        for (const char *name : {"a.jpg", "b.jpg", "c.jpg"})
            QVERIFY(QFileInfo::exists(folder + name));
        QVERIFY(!strip_line(folder + QStringLiteral("a.jpg")).startsWith(QStringLiteral("[+]")));
        QVERIFY(strip_line(folder + QStringLiteral("b.jpg")).startsWith(QStringLiteral("[+]")));
    }

    // The Album's new photos in sub-folders, listed with every folder below the Album folder:
    // "Подключить к Альбому все неподключенные" connects exactly those photos. The program's own
    // pictures in the library folder are not offered, and no row names a file of that folder.
    void connectingAllBelowTheAlbumFolderLeavesTheLibraryOut()
    {
        const QString root = start->root;
        QVERIFY(QFileInfo(root + QStringLiteral("___Lib/_STD_/000_blank.jpg")).isFile());
        const QStringList photos{root + QStringLiteral("Новые/a.jpg"), root + QStringLiteral("Новые/Поход/b.jpg"),
                                 root + QStringLiteral("Новые/Поход/день 2/c.jpg")};
        for (int i = 0; i < photos.size(); ++i) {
            QVERIFY(QDir().mkpath(QFileInfo(photos[i]).path()));
            QVERIFY(write_qt_jpeg(solid_picture(64, 48, QColor::fromHsv(i * 60, 200, 200)), photos[i]));
        }
        TForm_SE_files *window = service();
        window->open_file_service(19, 0, file_service_connect, 0, 0);
        QCOMPARE(window->go_to_folder(root), 1);
        QToolButton *tree = window->Panel_FILES_IN_PATH->SB_files_in_sub_path;
        QVERIFY(tree->isEnabled());
        QTest::mouseClick(tree, Qt::LeftButton);
        for (const QString &photo : photos)
            QVERIFY2(window->file_strip->find_path(photo, 0) >= 0, qPrintable(photo));
        LBIEMV *strip = window->file_strip;
        for (int i = 0; i < strip->count(); ++i)
            QVERIFY2(!path_is_inside_library_folder(strip->paths[std::size_t(i)]),
                     qPrintable(strip->paths[std::size_t(i)]));

        const int rows = row_count(photo_list);
        QVERIFY(click_file(photos.first()));
        QTest::mouseClick(window->connect_page->SB_ADD_all, Qt::LeftButton);
        QCOMPARE(row_count(photo_list), rows + int(photos.size()));
        for (const QString &photo : photos)
            QVERIFY2(connected_row(photo) >= rows, qPrintable(photo));
        for (int list = first_file_list; list <= last_file_list; ++list)
            for (int row = 0; row < row_count(list); ++row)
                QVERIFY2(!path_is_inside_library_folder(row_file_path(list, row)),
                         qPrintable(row_file_path(list, row)));
    }

    // The library is no folder to connect from, whichever way leads there: going to a link to it,
    // or to a folder inside it, is refused as going to the library is, the strip never offers the
    // program's own pictures, and «Подключить к Альбому все» makes no row of them.
    void theLibraryThroughALinkIsNoPlaceToConnectFrom_data()
    {
        QTest::addColumn<QString>("link"); // in the Album
        QTest::addColumn<QString>("target"); // relative to the Album
        QTest::addColumn<QString>("folder"); // gone to, relative to the link
        QTest::newRow("a link to the library, its standard pictures")
            << QStringLiteral("shortcut") << QStringLiteral("___Lib") << QStringLiteral("_STD_/");
        QTest::newRow("a link to the library itself")
            << QStringLiteral("shortcut") << QStringLiteral("___Lib") << QString();
        QTest::newRow("a link to the standard pictures")
            << QStringLiteral("Новые/std") << QStringLiteral("___Lib/_STD_") << QString();
    }
    void theLibraryThroughALinkIsNoPlaceToConnectFrom()
    {
        QFETCH(QString, link);
        QFETCH(QString, target);
        QFETCH(QString, folder);
        const QString root = start->root;
        QVERIFY(QFileInfo(root + QStringLiteral("___Lib/_STD_/000_blank.jpg")).isFile());
        QVERIFY(QDir().mkpath(root + QStringLiteral("Новые")));
        QVERIFY(QFile::link(QDir::cleanPath(root + target), root + link));
        const QString place = root + link + QLatin1Char('/') + folder;
        TForm_SE_files *window = service();
        window->open_file_service(19, 0, file_service_connect, 0, 0);
        shown_messages.clear();
        QVERIFY(window->go_to_folder(place) != 1);
        QCOMPARE(shown_messages,
                 QStringList{t_fajly_dlya_podklyucheniya_ne_mogut_raspolagatsya_vnutri_sluzhebnoj});
        LBIEMV *strip = window->file_strip;
        for (int i = 0; i < strip->count(); ++i)
            QVERIFY2(!path_is_inside_library_folder(strip->paths[std::size_t(i)]),
                     qPrintable(strip->paths[std::size_t(i)]));
        if (strip->count() > 0) {
            const int rows = row_count(photo_list);
            start->click_strip_line(0);
            QTest::mouseClick(window->connect_page->SB_ADD_all, Qt::LeftButton);
            for (int row = rows; row < row_count(photo_list); ++row)
                QVERIFY2(!path_is_inside_library_folder(row_file_path(photo_list, row)),
                         qPrintable(row_file_path(photo_list, row)));
        }
    }

    // A link to a photo is the photo: whether the photo was connected before or is connected in
    // the same run, before the link or after it, the photo gets one row, by «Подключить к Альбому
    // все» and by the button of one file. The link to another photo of the Album, connected
    // before, gets no row either.
    void aLinkToAPhotoGetsNoSecondRow_data()
    {
        QTest::addColumn<QString>("link"); // in the folder of a.jpg and b.jpg
        QTest::addColumn<QString>("photo"); // what it leads to, relative to the Album
        QTest::addColumn<bool>("connected_before");
        QTest::addColumn<bool>("all"); // «Подключить к Альбому все», else the link's own button
        QTest::newRow("the link after the photo, both free")
            << QStringLiteral("z.jpg") << QStringLiteral("Новые/a.jpg") << false << true;
        QTest::newRow("the link before the photo, both free")
            << QStringLiteral("0.jpg") << QStringLiteral("Новые/a.jpg") << false << true;
        QTest::newRow("the photo connected before")
            << QStringLiteral("z.jpg") << QStringLiteral("Новые/a.jpg") << true << true;
        QTest::newRow("a photo of another folder connected before")
            << QStringLiteral("z.jpg") << QStringLiteral("Старые/c.jpg") << true << true;
        QTest::newRow("the photo connected before, the link by its button")
            << QStringLiteral("z.jpg") << QStringLiteral("Новые/a.jpg") << true << false;
    }
    void aLinkToAPhotoGetsNoSecondRow()
    {
        QFETCH(QString, link);
        QFETCH(QString, photo);
        QFETCH(bool, connected_before);
        QFETCH(bool, all);
        const QString folder = show_new_pictures(2);
        QVERIFY(!folder.isEmpty());
        const QString target = start->root + photo;
        const bool photo_here = folder_part_of(target) == folder;
        if (!photo_here) {
            QVERIFY(QDir().mkpath(folder_part_of(target)));
            QVERIFY(write_qt_jpeg(solid_picture(64, 48, Qt::darkCyan), target));
        }
        QVERIFY(QFile::link(target, folder + link));
        TForm_SE_files *window = service();
        if (connected_before) {
            QCOMPARE(window->go_to_folder(folder_part_of(target)), photo_here ? 2 : 1);
            QVERIFY(click_file(target));
            QTest::mouseClick(window->connect_page->SB_ADD_file, Qt::LeftButton);
            QVERIFY(connected_row(target) >= 0);
        }
        // The strip lists the link beside the photos.
        QCOMPARE(window->go_to_folder(start->root), 1);
        QCOMPARE(window->go_to_folder(folder), 1);
        const int rows = row_count(photo_list);
        shown_messages.clear();
        QVERIFY(click_file(folder + link));
        QTest::mouseClick(all ? window->connect_page->SB_ADD_all : window->connect_page->SB_ADD_file,
                          Qt::LeftButton);

        // b.jpg, and a.jpg unless it was connected before, get their rows; the link none.
        const int made = all ? 1 + (connected_before && photo_here ? 0 : 1) : 0;
        QCOMPARE(row_count(photo_list), rows + made);
        const QString real = QFileInfo(target).canonicalFilePath();
        int rows_of_photo = 0;
        for (int row = 0; row < row_count(photo_list); ++row)
            rows_of_photo += QFileInfo(row_file_path(photo_list, row)).canonicalFilePath() == real ? 1 : 0;
        QCOMPARE(rows_of_photo, 1);
        if (!all)
            QVERIFY2(!shown_messages.isEmpty() && shown_messages.first().startsWith(t_fajl_uzhe_podklyuchen),
                     qPrintable(shown_messages.join(QLatin1Char('|'))));
    }

    // The strip's delete button: a connected file goes into the trash, then its row; the strip
    // and the file lists forget it.
    void theStripsDeleteButtonMovesTheFileToTheTrash()
    {
        const QString folder = show_new_pictures(2);
        QVERIFY(!folder.isEmpty());
        TForm_SE_files *window = service();
        const QString a = folder + QStringLiteral("a.jpg");
        const int photos = row_count(photo_list);
        QVERIFY(click_file(a));
        QTest::mouseClick(window->connect_page->SB_ADD_file, Qt::LeftButton);
        QCOMPARE(row_count(photo_list), photos + 1);

        QVERIFY(click_file(a));
        QToolButton *remove = window->Panel_FILES_IN_PATH->SB_delete_selcted_files;
        QVERIFY(remove->isEnabled());
        QTest::mouseClick(remove, Qt::LeftButton);
        QVERIFY(!QFileInfo::exists(a));
        QVERIFY(QFileInfo::exists(trash() + QStringLiteral("files/a.jpg")));
        QVERIFY(QFileInfo::exists(trash() + QStringLiteral("info/a.jpg.trashinfo")));
        QCOMPARE(row_count(photo_list), photos);
        QCOMPARE(window->file_strip->find_path(a, 0), -1);
        QCOMPARE(window->file_strip->count(), 2);
        QCOMPARE(sef_find_path(window->file_lists[sef_filtered_list], a), -1);
    }

    // Marked connected and free files deleted together: the strip and each of the window's file
    // lists forget them, and every entry that stays keeps the row of its own file (the rows above
    // the deleted ones moved down), with the strip line of that row.
    void deletingMarkedFilesLeavesTheOthersTheirRows()
    {
        const QString folder = show_new_pictures(4);
        QVERIFY(!folder.isEmpty());
        TForm_SE_files *window = service();
        ConnectPage *page = window->connect_page;
        const int photos = row_count(photo_list);
        QVERIFY(click_file(folder + QStringLiteral("a.jpg")));
        QTest::mouseClick(page->SB_ADD_all, Qt::LeftButton);
        QCOMPARE(row_count(photo_list), photos + 4);

        QVERIFY(click_file(folder + QStringLiteral("a.jpg")));
        QVERIFY(click_file(folder + QStringLiteral("c.jpg"), Qt::ControlModifier));
        QVERIFY(click_file(folder + QStringLiteral("notes.txt"), Qt::ControlModifier));
        QCOMPARE(window->marked.count, 3);
        QTest::mouseClick(window->Panel_FILES_IN_PATH->SB_delete_selcted_files, Qt::LeftButton);

        for (const char *name : {"a.jpg", "c.jpg", "notes.txt"})
            QVERIFY2(!QFileInfo::exists(folder + name), name);
        QCOMPARE(row_count(photo_list), photos + 2);
        const QStringList left{folder + QStringLiteral("b.jpg"), folder + QStringLiteral("d.jpg")};
        LBIEMV *strip = window->file_strip;
        QCOMPARE(strip->paths.made_paths(), std::vector<QString>(left.begin(), left.end()));
        const SEF &filtered = window->file_lists[sef_filtered_list];
        for (int i = 0; i < strip->count(); ++i) {
            QCOMPARE(strip->lists[std::size_t(i)], photo_list);
            QCOMPARE(row_file_path(photo_list, strip->rows[std::size_t(i)]), left[i]);
            QCOMPARE(strip->line_text(i), sef_display_text(filtered, sef_find_path(filtered, left[i]), true));
            QVERIFY(strip->line_text(i).startsWith(QStringLiteral("[+]")));
        }
        for (const int kept : {sef_folder_list, sef_shown_list, sef_filtered_list}) {
            const SEF &files = window->file_lists[std::size_t(kept)];
            QCOMPARE(files.paths, std::vector<QString>(left.begin(), left.end()));
            QCOMPARE(files.connected, 2);
            for (int i = 0; i < files.count; ++i) {
                QCOMPARE(files.lists[std::size_t(i)], photo_list);
                QCOMPARE(row_file_path(photo_list, files.rows[std::size_t(i)]), left[i]);
            }
        }
    }

    // A folder can hold two names that differ only in case: the delete button on one of them takes
    // its file, its row and its entries, and the other keeps its entries in the strips and in
    // each of the window's file lists, with its own line.
    void deletingAFileLeavesTheOtherCase_data()
    {
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<QString>("connected"); // the file with a row; "" none
        for (const QString &deleted : {QStringLiteral("a.jpg"), QStringLiteral("A.JPG")}) {
            const QString other
                = deleted == QLatin1String("a.jpg") ? QStringLiteral("A.JPG") : QStringLiteral("a.jpg");
            QTest::addRow("%s, both free", qPrintable(deleted)) << deleted << QString();
            QTest::addRow("%s with its row", qPrintable(deleted)) << deleted << deleted;
            QTest::addRow("%s beside the other's row", qPrintable(deleted)) << deleted << other;
        }
    }
    void deletingAFileLeavesTheOtherCase()
    {
        QFETCH(QString, deleted);
        QFETCH(QString, connected);
        const QString other
            = deleted == QLatin1String("a.jpg") ? QStringLiteral("A.JPG") : QStringLiteral("a.jpg");
        const QString folder = start->root + QStringLiteral("Регистр/");
        QDir().mkpath(folder);
        QVERIFY(write_qt_jpeg(solid_picture(64, 48, Qt::darkRed), folder + QStringLiteral("a.jpg")));
        QVERIFY(write_qt_jpeg(solid_picture(64, 48, Qt::darkBlue), folder + QStringLiteral("A.JPG")));
        if (!connected.isEmpty()) {
            VIC2_ELEMENT row;
            row.reset_as(QStringLiteral("Снимок"), photo_list);
            row.file_path = QStringLiteral("Регистр/") + connected;
            current_archive().append_row(photo_list, row);
            drop_attached_file_index();
        }
        TForm_SE_files *window = service();
        window->open_file_service(19, 0, file_service_connect, 0, 0);
        QVERIFY(window->go_to_folder(folder) != 0);
        LBIEMV *strip = window->file_strip;
        QCOMPARE(strip->count(), 2);
        QCOMPARE(strip->reference_count(), connected.isEmpty() ? 0 : 1);
        const std::vector<QString> listed = strip->paths.made_paths();
        const auto line = std::find(listed.begin(), listed.end(), folder + deleted);
        QVERIFY(line != listed.end());
        const int rows = row_count(photo_list);
        start->click_strip_line(int(line - listed.begin()));
        QCOMPARE(window->marked.count, 1);
        QTest::mouseClick(window->Panel_FILES_IN_PATH->SB_delete_selcted_files, Qt::LeftButton);

        QVERIFY(!QFileInfo::exists(folder + deleted));
        QVERIFY(QFileInfo::exists(folder + other));
        QCOMPARE(row_count(photo_list), rows - (connected == deleted ? 1 : 0));
        const std::vector<QString> left{folder + other};
        QCOMPARE(strip->paths.made_paths(), left);
        QCOMPARE(strip->lists[0] != 0, connected == other);
        if (connected == other)
            QCOMPARE(row_file_path(photo_list, strip->rows[0]), folder + other);
        const SEF &filtered = window->file_lists[sef_filtered_list];
        QCOMPARE(strip->line_text(0).trimmed(), sef_display_text(filtered, 0, true).trimmed());
        QCOMPARE(sef_display_text(filtered, 0, false), connected == other ? QStringLiteral("Снимок") : other);
        for (const int kept : {sef_folder_list, sef_shown_list, sef_filtered_list}) {
            const SEF &files = window->file_lists[std::size_t(kept)];
            QCOMPARE(files.paths, left);
            QCOMPARE(files.connected, connected == other ? 1 : 0);
        }
    }

    // A folder can hold two names that differ only in case: the connect button on one of them
    // gives the row to its own entry in the strip and in each of the window's file lists, with its
    // line, and the other stays a free file with its own path and line.
    void connectingAFileLeavesTheOtherCaseFree_data()
    {
        QTest::addColumn<QString>("connected");
        QTest::newRow("a.jpg") << QStringLiteral("a.jpg");
        QTest::newRow("A.JPG") << QStringLiteral("A.JPG");
    }
    void connectingAFileLeavesTheOtherCaseFree()
    {
        QFETCH(QString, connected);
        const QString other
            = connected == QLatin1String("a.jpg") ? QStringLiteral("A.JPG") : QStringLiteral("a.jpg");
        const QString folder = start->root + QStringLiteral("Регистр/");
        QDir().mkpath(folder);
        QVERIFY(write_qt_jpeg(solid_picture(64, 48, Qt::darkRed), folder + QStringLiteral("a.jpg")));
        QVERIFY(write_qt_jpeg(solid_picture(64, 48, Qt::darkBlue), folder + QStringLiteral("A.JPG")));
        TForm_SE_files *window = service();
        window->open_file_service(19, 0, file_service_connect, 0, 0);
        QVERIFY(window->go_to_folder(folder) != 0);
        LBIEMV *strip = window->file_strip;
        QCOMPARE(strip->count(), 2);
        const std::vector<QString> listed = strip->paths.made_paths();
        const int line = int(std::find(listed.begin(), listed.end(), folder + connected) - listed.begin());
        const int other_line = int(std::find(listed.begin(), listed.end(), folder + other) - listed.begin());
        QVERIFY(line < 2 && other_line < 2);
        const int photos = row_count(photo_list);
        start->click_strip_line(line);
        QCOMPARE(window->state.current_file_path, folder + connected);
        QTest::mouseClick(window->connect_page->SB_ADD_file, Qt::LeftButton);

        QCOMPARE(row_count(photo_list), photos + 1);
        QCOMPARE(connected_row(folder + connected), photos);
        QCOMPARE(strip->paths.made_paths(), listed);
        QCOMPARE(strip->lists[line], photo_list);
        QCOMPARE(strip->rows[line], photos);
        QCOMPARE(strip->lists[other_line], 0);
        QVERIFY(strip->line_text(line).startsWith(QStringLiteral("[+]")));
        QVERIFY(!strip->line_text(other_line).startsWith(QStringLiteral("[+]")));
        for (const int kept : {sef_folder_list, sef_shown_list, sef_filtered_list}) {
            const SEF &files = window->file_lists[std::size_t(kept)];
            QCOMPARE(files.connected, 1);
            for (std::size_t i = 0; i < files.paths.size(); ++i) {
                const bool is_connected = files.paths[i] == folder + connected;
                QVERIFY(is_connected || files.paths[i] == folder + other);
                QCOMPARE(files.lists[i], is_connected ? photo_list : 0);
                if (is_connected)
                    QCOMPARE(files.rows[i], photos);
            }
        }
    }

    // The references page shows the connect page's file name and picture panels; the connect
    // page takes them back in their places.
    void theReferencesPageBorrowsTheFilePanels()
    {
        QVERIFY(!show_new_pictures(1).isEmpty());
        TForm_SE_files *window = service();
        ConnectPage *page = window->connect_page;
        window->SB_refClick();
        QCOMPARE(page->Panel_File_Parameters->parentWidget(),
                 static_cast<QWidget *>(window->references_page->Panel_File_Parameters_REF));
        QCOMPARE(page->Panel_ADD_IEV->parentWidget(),
                 static_cast<QWidget *>(window->references_page->Panel_REF_IEV));
        QCOMPARE(window->references_page->PageControl_REF->widget(1),
                 static_cast<QWidget *>(window->file_properties));
        QVERIFY(window->references_page->TS_set_ref->isAncestorOf(window->file_properties->Panel29));

        window->SB_addClick();
        QLayout *right = page->Panel_ADD_right->layout();
        QCOMPARE(right->itemAt(0)->widget(), static_cast<QWidget *>(page->Panel_File_Parameters));
        QCOMPARE(right->itemAt(1)->widget(), static_cast<QWidget *>(page->Panel_ADD_IEV));
        QVERIFY(page->Panel_File_Parameters->isVisible());
    }

    // The strip's " Вид " menu filters what the strip shows.
    void theViewMenuFiltersTheStrip()
    {
        const QString folder = show_new_pictures(2);
        QVERIFY(!folder.isEmpty());
        TForm_SE_files *window = service();
        QCOMPARE(window->file_strip->count(), 3);
        windows->actions << choose(3); // "Только фото"
        QTest::mouseClick(window->Panel_FILES_IN_PATH->SB_files_in_path_SETUP, Qt::LeftButton);
        QCOMPARE(window->file_strip->count(), 2);
        QCOMPARE(window->file_strip->find_path(folder + QStringLiteral("notes.txt"), 0), -1);
        windows->actions << choose(77); // "Все файлы"
        QTest::mouseClick(window->Panel_FILES_IN_PATH->SB_files_in_path_SETUP, Qt::LeftButton);
        QCOMPARE(window->file_strip->count(), 3);
    }

    // The connect page's "add a row" button offers the subject lists; a list of one row asks
    // whether to add that row.
    void theAddRowMenuAddsAnAutomaticReferenceRow()
    {
        QVERIFY(!show_new_pictures(1).isEmpty());
        TForm_SE_files *window = service();
        ConnectPage *page = window->connect_page;
        QVERIFY(row_count(school_list) >= 1);
        current_archive().lists[school_list].rows.resize(1);
        windows->actions << choose(school_list);
        QTest::mouseClick(page->SB_ADD_add_to_ref, Qt::LeftButton);
        QCOMPARE(page->auto_reference_rows.count(), 1);
        QCOMPARE(page->auto_reference_rows.list_at(0), school_list);
        QCOMPARE(page->CLB_set_auto_ref->item(0)->text(), row_title(school_list, 0));
    }

    // The settings page's "find missing files" reaches the missing-files search: a connected
    // file gone from disk is asked about and its row deleted.
    void theSettingsPageFindsMissingFiles()
    {
        const QString folder = show_new_pictures(1);
        QVERIFY(!folder.isEmpty());
        TForm_SE_files *window = service();
        const QString a = folder + QStringLiteral("a.jpg");
        const int photos = row_count(photo_list);
        QVERIFY(click_file(a));
        QTest::mouseClick(window->connect_page->SB_ADD_file, Qt::LeftButton);
        QCOMPARE(row_count(photo_list), photos + 1);
        QVERIFY(QFile::remove(a));

        shown_messages.clear();
        window->settings_page->SB_find_files_from_arch->click();
        QVERIFY(!shown_messages.isEmpty());
        QVERIFY2(shown_messages.first().startsWith(t_obnaruzheny_propavshie_fajly),
                 qPrintable(shown_messages.first()));
        QCOMPARE(row_count(photo_list), photos);
    }
};

int main(int argc, char *argv[])
{
    TestFileServiceConnecting test;
    return run_tests_on_screen(test, 1280, 1024, argc, argv);
}

#include "tst_fileserviceconnecting.moc"
