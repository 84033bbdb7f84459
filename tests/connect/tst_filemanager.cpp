#include <QtTest>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <cstdio>
#include <memory>

#include "app/program.h"
#include "connect/addeimage/addeimageform.h"
#include "connect/connectmodule.h"
#include "connect/connecttab/connecttab.h"
#include "connect/connecttab/rowstatustext.h"
#include "connect/filemanager/copypanel.h"
#include "connect/filemanager/filelisttab.h"
#include "connect/filemanager/filemanagerpage.h"
#include "connect/filemanager/foldertree.h"
#include "connect/pagestate/connectionoptions.h"
#include "connectioneditorprogram.h"
#include "drivefakes.h"
#include "editing/drives/drivewatch.h"
#include "editing/foldertree/foldertreemodel.h"
#include "exifpictures.h"
#include "fixturealbum.h"
#include "fixturemessages.h"
#include "imageviews/exif/exifdate.h"
#include "imageviews/exif/exifread.h"
#include "imageviews/exif/imageparams.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvcontrols.h"
#include "model/accessors.h"
#include "model/archivefolders.h"
#include "model/currentarchive.h"
#include "model/inexactdate.h"
#include "model/listnumbers.h"
#include "model/pathnames.h"
#include "model/rowrecords.h"
#include "model/textutils.h"
#include "shell/heartbeat.h"
#include "shell/maincommands.h"
#include "shell/mainwindow.h"
#include "shell/search/findwindow.h"
#include "shell/shellmodule.h"
#include "shell/windows/connectwindows.h"
#include "storage/albumfolders.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/filedates.h"
#include "storage/infofile.h"
#include "texts/catalogue_texts.h"
#include "windowshots.h"

namespace {

using Editor = TFormADD_EImage;

QStringList history_lines(const Editor *editor)
{
    const auto *history = control_of<QListWidget>(editor, "ListBox_history_of_paths");
    QStringList lines;
    for (int i = 0; i < history->count(); ++i)
        lines << history->item(i)->text();
    return lines;
}

bool write_picture(const QString &path)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    return picture.save(path, "JPG");
}

} // namespace

// The connection editor's file manager and file list, in the program as build_program makes it,
// over a fixture Album with three connected photos and a mount table the test sets.
class TestFileManager : public QObject
{
    Q_OBJECT

    ConnectionEditorProgram program;
    std::unique_ptr<fixture::FixtureAlbum> album;
    std::unique_ptr<fixture::MessageRecorder> messages;
    FakeMountTable mounts;

    Editor *editor() const { return program.editor(); }
    template<class W = QWidget> W *control(const char *name) const { return control_of<W>(editor(), name); }
    std::array<QToolButton *, 6> left_buttons() const
    {
        return drive_buttons(editor(), QStringLiteral("SB"));
    }
    LBIEMV *list() const { return control<LBIEMV>("M1"); }
    QString photos() const { return album->album() + QStringLiteral("photos/"); }

    void open_at(const QString &folder)
    {
        connect_windows().open_connection_editor_at(0, 0, QString());
        editor()->file_manager()->set_left_tree(folder);
        editor()->file_list_tab()->BuildFileList();
    }

    // A folder beside the Album holding the named files, written as pictures.
    QString outside_folder(const QStringList &files)
    {
        const QString folder = album->outside(QStringLiteral("card/"));
        QDir().mkpath(folder);
        for (const QString &name : files)
            write_picture(folder + name);
        return folder;
    }

    int index_of(const QString &name) const
    {
        for (int i = 0; i < list()->count(); ++i)
            if (name_part_of(list()->paths[size_t(i)]) == name)
                return i;
        return -1;
    }

    void click_line(int index)
    {
        LbiemvListBox *lines = list()->list_box;
        const QRect at = lines->visualItemRect(lines->item(index));
        QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, at.center());
    }

private slots:
    void initTestCase()
    {
        program.start(mounts);
    }

    void cleanupTestCase()
    {
        program.end();
    }

    void init()
    {
        fixture::AlbumOptions options;
        options.archive = true;
        options.photos = 3;
        album = std::make_unique<fixture::FixtureAlbum>(options);
        QVERIFY(album->is_valid());
        messages = std::make_unique<fixture::MessageRecorder>(fixture::Unanswered::no);
        mount_root_only(mounts);
        program->main->show();
    }

    void cleanup()
    {
        program.close_editor();
        editor()->state.left_drive_choice = -1;
        editor()->state.target_drive_choice = -1;
        messages.reset();
        album.reset();
    }

    // What the copy panel allows, from the two folders, the left folder's volume and what the
    // list shows. Found rows are not a folder listing: the same folder on both sides is no copy
    // onto itself then.
    void copyButtons_data()
    {
        QTest::addColumn<QString>("left"); // "photos", "card" (a disc), "/", "photos link"
        QTest::addColumn<QString>("target"); // "album", "photos", "/", "photos link"
        QTest::addColumn<bool>("found_rows");
        QTest::addColumn<bool>("copy_files");
        QTest::addColumn<bool>("move_files");
        QTest::addColumn<bool>("copy_folder");
        QTest::addColumn<bool>("move_folder");
        QTest::newRow("photos into the Album") << "photos" << "album" << false << true << true << true << true;
        QTest::newRow("a disc keeps its files") << "card" << "album" << false << true << false << true << false;
        QTest::newRow("the root as left folder") << "/" << "album" << false << true << true << false << false;
        QTest::newRow("the root as target") << "photos" << "/" << false << false << false << true << true;
        QTest::newRow("the same folder") << "photos" << "photos" << false << false << false << false << false;
        QTest::newRow("found rows, the same folder") << "photos" << "photos" << true << true << true << false << false;
        // A link in the Album to the folder is that folder, as the left folder as the target.
        QTest::newRow("the target a link to the left folder")
            << "photos" << "photos link" << false << false << false << false << false;
        QTest::newRow("the left folder a link to the target")
            << "photos link" << "photos" << false << false << false << false << false;
    }
    void copyButtons()
    {
        QFETCH(QString, left);
        QFETCH(QString, target);
        QFETCH(bool, found_rows);
        QFETCH(bool, copy_files);
        QFETCH(bool, move_files);
        QFETCH(bool, copy_folder);
        QFETCH(bool, move_folder);
        const QString card = outside_folder({QStringLiteral("a.jpg")});
        mounts.add(card, QStringLiteral("iso9660"), QStringLiteral("/dev/sr0"));
        const QString photos_link = album->album() + QStringLiteral("photos link/");
        QVERIFY(QFile::link(QDir::cleanPath(photos()), QDir::cleanPath(photos_link)));
        const auto folder_of = [&](const QString &name) {
            return name == QLatin1String("photos")        ? photos()
                   : name == QLatin1String("card")        ? card
                   : name == QLatin1String("album")       ? album->album()
                   : name == QLatin1String("photos link") ? photos_link
                                                          : name;
        };
        const QString left_folder = folder_of(left);
        const QString target_folder = folder_of(target);
        open_at(left_folder);
        editor()->copy_panel()->set_target_tree(target_folder);
        editor()->state.target_folder = as_folder_text(target_folder);
        if (found_rows) {
            LIST_BOX rows;
            rows.add(photo_list, 0);
            rows.add(photo_list, 1);
            editor()->file_list_tab()->on_archive_search_result(0, 0, 0, rows);
            QCOMPARE(editor()->state.list_source, 2);
        }
        // The root may hold no file to mark: one is put in its list.
        if (list()->count() == 0 && left == QLatin1String("/"))
            list()->add_entry(QStringLiteral("root file"), 0, 0, QStringLiteral("/root file"), 0);
        QVERIFY(list()->count() > 0);
        list()->mark_entry(0, true);
        editor()->copy_panel()->UpdateCopyPanel();
        QCOMPARE(control<QToolButton>("SB_copy_file")->isEnabled(), copy_files);
        QCOMPARE(control<QToolButton>("SB_move_file")->isEnabled(), move_files);
        QCOMPARE(control<QToolButton>("SB_copy")->isEnabled(), copy_folder);
        QCOMPARE(control<QToolButton>("SB_move")->isEnabled(), move_folder);
        QCOMPARE(control<QAction>("NS1")->isEnabled(), copy_files);
        if (list()->marked_count() == 1)
            QVERIFY(control<QLabel>("LabelFileCopy")->text().startsWith(QStringLiteral("Файл\n")));
        QVERIFY(control<QLabel>("Label12")->text().startsWith(QStringLiteral("Папку целиком\n| ")));
    }

    // The copy panel's buttons copy or move the marked files, or the left folder whole, into the
    // target folder: the files arrive under their own names; a moved connected file takes its row
    // along, the index finds it there and the information file on disk says so; a copy inside the
    // Album leaves the row on its file.
    void copyPanelButtonsCopyAndMove_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("moved");
        QTest::addColumn<bool>("folder");
        QTest::newRow("copy the marked files") << "SB_copy_file" << false << false;
        QTest::newRow("move the marked files") << "SB_move_file" << true << false;
        QTest::newRow("copy the folder") << "SB_copy" << false << true;
        QTest::newRow("move the folder") << "SB_move" << true << true;
    }
    void copyPanelButtonsCopyAndMove()
    {
        QFETCH(QString, button);
        QFETCH(bool, moved);
        QFETCH(bool, folder);
        ConnectionOptions &options = editor()->state.options;
        options.ask_before_copy = false;
        options.ask_before_move = false;
        options.ask_copy_inside_album = false;
        const QString trip = album->album() + QStringLiteral("Trip/");
        QVERIFY(QDir().mkpath(trip));
        QVERIFY(write_picture(trip + QStringLiteral("Loose.jpg")));
        const int row = album->add_file_row(photo_list, QStringLiteral("в поездке"), QStringLiteral("Trip/Shot.jpg"));
        drop_attached_file_index();
        QFile::remove(album->info_file());
        const QString target = album->album() + QStringLiteral("copies/");
        QVERIFY(QDir().mkpath(target));

        open_at(trip);
        editor()->copy_panel()->set_target_tree(target);
        editor()->state.target_folder = target;
        QCOMPARE(list()->count(), 2);
        list()->mark_all();
        editor()->copy_panel()->UpdateCopyPanel();
        auto *clicked = control<QToolButton>(button.toLatin1().constData());
        QVERIFY(clicked->isEnabled());
        clicked->click();

        QCOMPARE(messages->texts(), QStringList());
        const QString arrived = folder ? target + QStringLiteral("Trip/") : target;
        for (const QString &name : {QStringLiteral("Loose.jpg"), QStringLiteral("Shot.jpg")}) {
            QVERIFY2(QFileInfo::exists(arrived + name), qPrintable(arrived + name));
            QCOMPARE(QFileInfo::exists(trip + name), !moved);
        }
        const QString row_file = (moved ? arrived : trip) + QStringLiteral("Shot.jpg");
        QCOMPARE(row_file_path(photo_list, row), row_file);
        int found_list = 0;
        int found_row = -1;
        QCOMPARE(find_attached_file(row_file, photo_list, found_list, found_row, false), 1);
        QCOMPARE(found_row, row);
        if (moved) {
            VIC2_BASE written;
            QCOMPARE(read_archive_file(written, album->info_file()), 1);
            QCOMPARE(written.lists[photo_list].rows[row].file_path,
                     current_archive().lists[photo_list].rows[row].file_path);
        } else {
            QCOMPARE(find_attached_file(arrived + QStringLiteral("Shot.jpg"), photo_list, found_list, found_row,
                                        false),
                     0);
        }
    }

    // The history shows a folder whole up to 26 characters and by its last 26 beyond; the Album
    // folder by name. A folder typed in another case is the same entry.
    void historyLines()
    {
        open_at(photos());
        const QString whole = QStringLiteral("/") + QString(25, QLatin1Char('w'));
        const QString cut = QStringLiteral("/") + QString(26, QLatin1Char('c'));
        const int first = editor()->file_manager()->AddPathToHistory(whole, true);
        const int second = editor()->file_manager()->AddPathToHistory(cut, true);
        QCOMPARE(editor()->file_manager()->AddPathToHistory(cut.toUpper(), true), second);
        const QStringList lines = history_lines(editor());
        QCOMPARE(lines.size(), second + 1);
        QCOMPARE(lines[first], whole);
        QCOMPARE(lines[second], QStringLiteral("...") + cut.right(26));
        QCOMPARE(lines[0], QStringLiteral("[ ПАПКА АЛЬБОМА ]"));
        QCOMPARE(control<QListWidget>("ListBox_history_of_paths")->currentRow(), second);
    }

    // A history line opens its folder; a folder gone since tells its real path and the first
    // line is used.
    void historyLineOfAFolderGone()
    {
        const QString folder = album->album() + QStringLiteral("Trip 2001/");
        QVERIFY(QDir().mkpath(folder));
        open_at(folder);
        open_at(photos());
        const int line = editor()->file_manager()->path_history().index_of(folder);
        QVERIFY(line > 0);
        control<QListWidget>("ListBox_history_of_paths")->setCurrentRow(line);
        editor()->file_manager()->ListBox_history_of_pathsClick();
        QCOMPARE(editor()->state.left_folder, folder);
        QVERIFY(messages->texts().isEmpty());

        editor()->file_manager()->set_left_tree(photos());
        QVERIFY(QDir(folder).removeRecursively());
        control<QListWidget>("ListBox_history_of_paths")->setCurrentRow(line);
        editor()->file_manager()->ListBox_history_of_pathsClick();
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("Папка не найдена\n\n") + folder});
        QCOMPARE(control<QListWidget>("ListBox_history_of_paths")->currentRow(), 0);
        QCOMPARE(folder_key(editor()->state.left_folder), folder_key(album->album()));
    }

    // The library folder is never shown: the tree goes back to the Album folder.
    void theLibraryFolderIsClosed()
    {
        open_at(photos());
        editor()->file_manager()->set_left_tree(album->library());
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("Служебная папка недоступна для просмотра")});
        QCOMPARE(folder_key(editor()->state.left_folder), folder_key(album->album()));
        QCOMPARE(folder_key(control<FolderTree>("DirectoryListBox1")->folder()), folder_key(album->album()));
        QVERIFY(control<QToolButton>("SB_KLV_folder")->isChecked());
        // The copy panel's tree goes back without a word.
        control<QTabWidget>("PageControl2")->setCurrentWidget(control("TabSheet4"));
        editor()->copy_panel()->set_target_tree(album->small_photos());
        QCOMPARE(folder_key(control<FolderTree>("DirectoryListBox2")->folder()), folder_key(album->album()));
        QCOMPARE(messages->texts().size(), 1);
    }

    // Setting another Album folder makes it the first history entry, and the left tree goes
    // there.
    void anotherAlbumFolder()
    {
        open_at(photos());
        const ArchiveFolders saved = archive_folders();
        const QString other = album->outside(QStringLiteral("Other Album/"));
        QVERIFY(QDir().mkpath(other));
        ArchiveFolders moved = saved;
        moved.album_folder = other;
        set_archive_folders(moved);
        setup_file_lib_folders();
        QCOMPARE(editor()->file_manager()->path_history().keys[0], folder_key(other));
        QCOMPARE(editor()->state.left_folder, other);
        QCOMPARE(control<QListWidget>("ListBox_history_of_paths")->currentRow(), 0);
        // The line opens the real path of the new Album folder.
        editor()->file_manager()->set_left_tree(photos());
        control<QListWidget>("ListBox_history_of_paths")->setCurrentRow(0);
        editor()->file_manager()->ListBox_history_of_pathsClick();
        QCOMPARE(editor()->state.left_folder, other);
        set_archive_folders(saved);
        setup_file_lib_folders();
    }

    // A tree whose folder went away climbs to the nearest folder that exists.
    void aFolderGoneClimbsToOneThatExists()
    {
        const QString deep = album->outside(QStringLiteral("a/b/c/"));
        QVERIFY(QDir().mkpath(deep));
        open_at(deep);
        QVERIFY(QDir(album->outside(QStringLiteral("a/b/"))).removeRecursively());
        editor()->file_manager()->RefreshFolderView(1);
        QCOMPARE(editor()->state.left_folder, album->outside(QStringLiteral("a/")));
        QVERIFY(QDir(album->outside()).removeRecursively());
        editor()->file_manager()->RefreshFolderView(1);
        QCOMPARE(editor()->state.left_folder, album->base());
    }

    // Both trees show their chosen folder, though the folders before it are read only after
    // the folder was chosen.
    void theTreesShowTheirFolder()
    {
        const QString many = album->outside(QStringLiteral("many/"));
        for (int i = 0; i < 150; ++i)
            QVERIFY(QDir().mkpath(many + QStringLiteral("f%1").arg(i, 3, 10, QLatin1Char('0'))));
        const QString last = many + QStringLiteral("f149/");
        open_at(last);
        editor()->copy_panel()->set_target_tree(last);
        control<QTabWidget>("PageControl2")->setCurrentWidget(control("TabSheet4"));
        for (FolderTree *tree :
             {control<FolderTree>("DirectoryListBox1"), control<FolderTree>("DirectoryListBox2")}) {
            QCOMPARE(tree->folder(), last);
            auto *model = qobject_cast<FolderTreeModel *>(tree->model());
            // The folder's line is below those of its 149 neighbours once they are read.
            QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(model->index(many.chopped(1))), 150, 30000);
            const QModelIndex line = model->index(last.chopped(1));
            QTRY_VERIFY_WITH_TIMEOUT(tree->viewport()->rect().contains(tree->visualRect(line).center()), 30000);
            QCOMPARE(tree->currentIndex(), model->index(last.chopped(1)));
        }
    }

    // A folder that vanishes under the tree while the editor is open (another program deletes
    // it) is no choice of the user's: the view moves its line to a neighbour, but the chosen
    // folder and its list stay until the user chooses again.
    void aFolderVanishingUnderTheTreeChoosesNothing()
    {
        const QString parent = album->outside(QStringLiteral("vanishing/"));
        for (const QString &name : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})
            QVERIFY(QDir().mkpath(parent + name));
        const QString chosen = parent + QStringLiteral("b/");
        open_at(chosen);
        FolderTree *tree = control<FolderTree>("DirectoryListBox1");
        auto *model = qobject_cast<FolderTreeModel *>(tree->model());
        QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(model->index(parent.chopped(1))), 3, 30000);
        QCOMPARE(tree->currentIndex(), model->index(chosen.chopped(1)));
        QSignalSpy told(tree, &FolderTree::folder_changed);

        QVERIFY(QDir(chosen).removeRecursively());
        QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(model->index(parent.chopped(1))), 2, 30000);
        QCOMPARE(told.count(), 0);
        QCOMPARE(tree->folder(), chosen);
        QCOMPARE(editor()->state.left_folder, chosen);

        // The user's own choice still counts.
        tree->setCurrentIndex(model->index(parent + QStringLiteral("a")));
        QCOMPARE(told.count(), 1);
        QCOMPARE(editor()->state.left_folder, parent + QStringLiteral("a/"));
    }

    // The copy panel's Album-folder button has blue letters while pressed, light yellow ones
    // otherwise.
    void theCopyPanelAlbumButtonColours()
    {
        open_at(photos());
        control<QTabWidget>("PageControl2")->setCurrentWidget(control("TabSheet4"));
        QToolButton *button = control<QToolButton>("SB_KLV_folder_COPY");
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(button->isChecked());
        QCOMPARE(button->palette().color(QPalette::ButtonText), QColor(Qt::blue));
        editor()->copy_panel()->set_target_tree(photos());
        editor()->state.target_folder = photos();
        editor()->file_manager()->UpdateFileManagerButtons();
        QVERIFY(!button->isChecked());
        QCOMPARE(button->palette().color(QPalette::ButtonText), QColor(0xFF, 0xFF, 0xB7));
    }

    // A folder with its sub-folders yields every file below it, names that are no valid text
    // included.
    void collectingAFolderWithItsSubfolders()
    {
        const QString top = outside_folder({QStringLiteral("a.jpg")});
        QVERIFY(QDir().mkpath(top + QStringLiteral("inner/deeper")));
        write_picture(top + QStringLiteral("inner/b.jpg"));
        write_picture(top + QStringLiteral("inner/deeper/c.jpg"));
        const QByteArray odd = QFile::encodeName(top + QStringLiteral("inner/")) + QByteArray("x\xff.jpg");
        FILE *file = std::fopen(odd.constData(), "w");
        QVERIFY(file);
        std::fclose(file);
        open_at(top);
        std::vector<QString> paths;
        QCOMPARE(editor()->file_manager()->CollectFolderFiles(1, paths), 4);
        QStringList names;
        for (const QString &path : paths)
            names << path.mid(top.size());
        QCOMPARE(names, (QStringList{QStringLiteral("a.jpg"), QStringLiteral("inner/b.jpg"),
                                     QStringLiteral("inner/x") + QChar(0xFFFD) + QStringLiteral(".jpg"),
                                     QStringLiteral("inner/deeper/c.jpg")}));
    }

    // A volume that went away since the drives were listed is "not ready": the tree stays.
    void aDriveThatIsNotReady()
    {
        const QString card = outside_folder({QStringLiteral("a.jpg")});
        mounts.add(card, QStringLiteral("vfat"), QStringLiteral("/dev/sdb1"));
        open_at(photos());
        heartbeat_idle_work();
        QCOMPARE(left_buttons()[1]->toolTip(), card);
        QTest::mouseClick(left_buttons()[1], Qt::LeftButton);
        QCOMPARE(editor()->state.left_folder, card);
        QCOMPARE(editor()->state.left_drive_choice, 1);
        editor()->file_manager()->SB_KLV_folderClick();
        mount_root_only(mounts);
        QTest::mouseClick(left_buttons()[1], Qt::LeftButton);
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("Пожалуйста, вставьте диск в дисковод")});
        QCOMPARE(folder_key(editor()->state.left_folder), folder_key(album->album()));
    }

    // The copy panel lists the target folder a step at a time: connected files by their rows'
    // titles, other files by name.
    void theCopyPanelListsTheTargetFolder()
    {
        write_picture(photos() + QStringLiteral("loose.jpg"));
        open_at(album->album());
        editor()->copy_panel()->set_target_tree(photos());
        control<QTabWidget>("PageControl2")->setCurrentWidget(control("TabSheet4"));
        QCOMPARE(editor()->state.copy_panel_shown, 1);
        QTRY_VERIFY_WITH_TIMEOUT(!editor()->copy_panel()->copy_listing_running(), 30000);
        QStringList texts;
        for (int i = 0; i < control<LBIEMV>("K1")->count(); ++i)
            texts << control<LBIEMV>("K1")->line_text(i).trimmed();
        texts.sort();
        QCOMPARE(texts, (QStringList{QStringLiteral("loose.jpg"), row_title(photo_list, 0), row_title(photo_list, 1),
                                     row_title(photo_list, 2)}));
        QCOMPARE(editor()->state.target_folder, photos());
    }

    // ---- The file list

    // A double click with several marks leaves only the clicked entry marked.
    void doubleClickKeepsOneMark()
    {
        open_at(photos());
        QCOMPARE(list()->count(), 3);
        list()->mark_all();
        QCOMPARE(list()->marked_count(), 3);
        // The list's double click on line 1 while all three lines stay selected, as the second
        // click of a double click with the Ctrl key leaves them.
        list()->list_box->set_item_index(1);
        emit list()->list_box->double_clicked();
        QCOMPARE(list()->marked_count(), 1);
        QVERIFY(list()->is_marked(1));
        QCOMPARE(editor()->state.marked_count, 1);
    }

    // Marking one coded picture offers the other access code for it.
    void aCodedPictureShowsTheOtherCodeTab()
    {
        const QString folder = outside_folder({QStringLiteral("a.jpg")});
        write_picture(folder + QStringLiteral("secret.EIM"));
        open_at(folder);
        const int coded = index_of(QStringLiteral("secret.EIM"));
        QVERIFY(coded >= 0);
        QTabWidget *pages = control<QTabWidget>("PageControlService");
        QVERIFY(!pages->isTabVisible(pages->indexOf(control("TS_next_code"))));
        click_line(coded);
        QCOMPARE(list()->marked_count(), 1);
        QVERIFY(pages->isTabVisible(pages->indexOf(control("TS_next_code"))));
        QCOMPARE(pages->tabText(pages->indexOf(control("TS_next_code"))),
                 QStringLiteral("Другой код доступа"));
        QCOMPARE(control<QLabel>("Label_FN_new_code")->text(), QStringLiteral("secret.EIM"));
        click_line(index_of(QStringLiteral("a.jpg")));
        QVERIFY(!pages->isTabVisible(pages->indexOf(control("TS_next_code"))));
    }

    // The properties of a file: its folder, the row's title, the size, and for a photo the
    // EXIF date, or the file's own date when it has none.
    void fileProperties_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("shot_at"); // the EXIF date written, none when empty
        QTest::newRow("a connected photo without EXIF date") << true << QString();
        QTest::newRow("a free photo with an EXIF date") << false << QStringLiteral("2001:05:17 10:20:30");
    }
    void fileProperties()
    {
        QFETCH(bool, connected);
        QFETCH(QString, shot_at);
        QString path = row_file_path(photo_list, 1);
        if (!connected) {
            path = photos() + QStringLiteral("shot.jpg");
            QImage picture(40, 30, QImage::Format_RGB32);
            picture.fill(Qt::darkCyan);
            QVERIFY(write_jpeg_with_exif(path, picture, {{QStringLiteral("Exif.Photo.DateTimeOriginal"), shot_at}}));
        }
        open_at(photos());
        const int index = connected ? list()->find_item(photo_list, 1, 1) : list()->find_path(path, 1);
        QVERIFY(index >= 0);
        list()->mark_entry(index, true);
        editor()->file_list_tab()->N71Click();
        QString expected = QStringLiteral("Файл [") + name_part_of(path) + QStringLiteral("] в папке\n") + photos()
                           + QStringLiteral("\n");
        if (connected)
            expected += QStringLiteral("\nНазвание в Альбоме - \"") + row_title(photo_list, 1) + QStringLiteral("\"\n");
        expected += QStringLiteral("\nРазмер файла = ");
        QCOMPARE(messages->texts().size(), 1);
        const QString text = messages->texts().first();
        QVERIFY2(text.startsWith(expected), qPrintable(text));
        if (shot_at.isEmpty()) {
            QVERIFY2(text.endsWith(QStringLiteral("\nДата последнего изменения - ")
                                   + date_numeric_text(file_date(path), 0)),
                     qPrintable(text));
        } else {
            ImageParams params;
            QVERIFY(read_image_params_from_file(params, path));
            VIC2_DATE taken;
            set_from_exif(taken, params);
            QVERIFY(!date_is_undefined(taken));
            QVERIFY2(text.endsWith(QLatin1Char('\n') + date_full_text(taken)), qPrintable(text));
            QVERIFY(date_full_text(taken).contains(QStringLiteral("2001")));
        }
    }

    // "Отключить от Альбома" needs an entry to disconnect: not a lone free file.
    void disconnectItems_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("one free file") << QStringList{QStringLiteral("a.jpg")} << false;
        QTest::newRow("a free file among others") << QStringList{QStringLiteral("a.jpg"), QStringLiteral("b.jpg")} << true;
    }
    void disconnectItems()
    {
        QFETCH(QStringList, files);
        QFETCH(bool, enabled);
        open_at(outside_folder(files));
        QCOMPARE(list()->count(), files.size());
        click_line(0);
        editor()->file_list_tab()->ShowFileManagerListMenu(false);
        QCOMPARE(control<QAction>("N48")->isEnabled(), enabled);
        editor()->connect_tab()->ShowConnectListMenu(false);
        QVERIFY(!control<QAction>("N90")->isEnabled()); // one free file marked and current
        list()->mark_all();
        editor()->connect_tab()->ShowConnectListMenu(false);
        QCOMPARE(control<QAction>("N90")->isEnabled(), enabled);
        QCOMPARE(control<QAction>("N45")->text(), QStringLiteral("Удалить файл"));
    }

    // A row's status marks, each in brackets, in a fixed order.
    void rowStatusText_data()
    {
        QTest::addColumn<bool>("secret");
        QTest::addColumn<bool>("illustration");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << false << false << row_status_ordinary << QString();
        QTest::newRow("secret") << true << false << row_status_ordinary << QStringLiteral("[секретн.]");
        QTest::newRow("all") << true << true << row_status_optional << QStringLiteral("[секретн.][иллюстр.][необязат.]");
        QTest::newRow("special") << false << true << row_status_special << QStringLiteral("[иллюстр.][особ.]");
    }
    void rowStatusText()
    {
        QFETCH(bool, secret);
        QFETCH(bool, illustration);
        QFETCH(int, status);
        QFETCH(QString, text);
        VIC2_ELEMENT *row = archive_row(photo_list, 0);
        row->secret = secret;
        row->illustration_only = illustration;
        row->status = status;
        QCOMPARE(row_status_text(photo_list, 0), text);
    }

    // Going to a row's file whose folder is gone names the folder; a file missing from its
    // folder names the file.
    void goingToAFileThatIsGone()
    {
        open_at(album->album());
        QVERIFY(QFile::remove(row_file_path(photo_list, 2)));
        editor()->file_list_tab()->GoToRowFile(photo_list, 2);
        QCOMPARE(editor()->state.left_folder, photos());
        QCOMPARE(messages->texts(),
                 QStringList{QStringLiteral("Файл\n\n") + row_file_path(photo_list, 2) + QStringLiteral("\n\nне найден")});
        QVERIFY(QDir(photos()).removeRecursively());
        editor()->file_list_tab()->GoToRowFile(photo_list, 0);
        QCOMPARE(messages->texts().last(), QStringLiteral("Папка\n\n") + photos() + QStringLiteral("\n\nне найдена"));
    }

    // Searching within the list says how many of its files are connected.
    void searchWithinTheList()
    {
        write_picture(photos() + QStringLiteral("loose 1.jpg"));
        write_picture(photos() + QStringLiteral("loose 2.jpg"));
        open_at(photos());
        QCOMPARE(list()->count(), 5);
        editor()->state.search_in_list_hint_off = 0;
        editor()->file_list_tab()->SpeedButton2Click();
        QVERIFY(!messages->texts().isEmpty());
        QVERIFY(messages->texts().first().endsWith(QStringLiteral("\n(в списке - 3 подключенных файлов)")));
        if (program->shell->find)
            program->shell->find->close();
    }

    // Through the program: the editors menu opens the editor, the trees are walked, the copy
    // panel lists its folder and the archive search fills the list with the rows found.
    void throughTheProgram()
    {
        write_picture(photos() + QStringLiteral("loose.jpg"));
        QVERIFY(program.open_from_editors_menu());
        QCOMPARE(folder_key(editor()->state.left_folder), folder_key(album->album()));

        // Walking the left tree down into the photos lists them.
        FolderTree *tree = control<FolderTree>("DirectoryListBox1");
        auto *model = qobject_cast<FolderTreeModel *>(tree->model());
        QVERIFY(model);
        tree->setCurrentIndex(model->index(photos()));
        QCOMPARE(editor()->state.left_folder, photos());
        QCOMPARE(list()->count(), 4);
        QCOMPARE(control<QListWidget>("ListBox_history_of_paths")->currentRow(),
                 editor()->file_manager()->path_history().index_of(photos()));

        // The copy panel, on the photos, while the left tree shows a card's files.
        const QString card = outside_folder({QStringLiteral("IMG_0001.jpg"), QStringLiteral("IMG_0002.jpg")});
        tree->setCurrentIndex(model->index(card.chopped(1)));
        QCOMPARE(editor()->state.left_folder, card);
        QCOMPARE(list()->count(), 2);
        FolderTree *target_tree = control<FolderTree>("DirectoryListBox2");
        target_tree->setCurrentIndex(qobject_cast<FolderTreeModel *>(target_tree->model())->index(photos().chopped(1)));
        QTest::mouseClick(control<QTabWidget>("PageControl2")->tabBar(), Qt::LeftButton, {},
                          control<QTabWidget>("PageControl2")->tabBar()->tabRect(1).center());
        QCOMPARE(editor()->state.copy_panel_shown, 1);
        QTRY_VERIFY_WITH_TIMEOUT(!editor()->copy_panel()->copy_listing_running(), 30000);
        QCOMPARE(editor()->state.target_folder, photos());
        QCOMPARE(control<LBIEMV>("K1")->count(), 4);
        click_line(index_of(QStringLiteral("IMG_0002.jpg")));
        QVERIFY(control<QToolButton>("SB_copy_file")->isEnabled());
        QVERIFY(control<QLabel>("LabelFileCopy")->text().contains(QStringLiteral("IMG_0002.jpg")));
        QTest::qWait(50); // the lists lay their lines out when the events go on
        save_shot(editor(), QStringLiteral("file-manager-copy-panel"));

        // The archive search over the file lists: all the rows found fill the list.
        control<QTabWidget>("PageControl2")->setCurrentWidget(control("TabSheet3"));
        QVERIFY(control<QToolButton>("SpeedButton10")->isEnabled());
        QTest::mouseClick(control<QToolButton>("SpeedButton10"), Qt::LeftButton);
        TFormFind_3 *find = program->shell->find.get();
        QVERIFY(find);
        QVERIFY(find->isVisible());
        find->search.text = QStringLiteral("photo");
        find->start_search(1);
        QCOMPARE(find->result_view->count(), 3);
        find->update_select_button();
        QTest::mouseClick(find->SB_SelectList, Qt::LeftButton);
        QCOMPARE(editor()->state.list_source, 2);
        QCOMPARE(list()->count(), 3);
        QCOMPARE(editor()->state.found_counts[1], 3);
        QVERIFY(control<FolderTree>("DirectoryListBox1")->isHidden());
        QTest::qWait(50); // the lists lay their lines out when the events go on
        save_shot(editor(), QStringLiteral("file-manager-found-rows"));
        // A new left folder ends the found rows.
        QTest::mouseClick(control<QToolButton>("SB_KLV_folder"), Qt::LeftButton);
        editor()->file_manager()->set_left_tree(photos());
        QCOMPARE(editor()->state.list_source, 0);
        QVERIFY(!control<FolderTree>("DirectoryListBox1")->isHidden());
        if (find->isVisible())
            find->close();
    }
};

QTEST_MAIN(TestFileManager)
#include "tst_filemanager.moc"
