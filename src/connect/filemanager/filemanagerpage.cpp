// The file manager page of the connection editor: the left folder tree with its drive buttons,
// Album-folder button and history, and the folder menu. The tree stays out of the library
// folder.

#include "connect/filemanager/filemanagerpage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "connect/filemanager/copypanel.h"
#include "connect/filemanager/drivebuttonrow.h"
#include "connect/filemanager/filelisttab.h"
#include "connect/filemanager/foldertree.h"
#include "connect/pagestate/connectioneditorhost.h"
#include "connect/pagestate/connectioneditorstate.h"
#include "editing/drives/drivewatch.h"
#include "editing/drives/mounttable.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "model/archivefolders.h"
#include "model/currentarchive.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/rowrecords.h"
#include "model/waitwindow.h"
#include "services/controlnames.h"
#include "storage/albumfolders.h"
#include "storage/archivepaths.h"
#include "storage/folderlisting.h"
#include "storage/nativepaths.h"
#include "storage/pageprefault.h"
#include "storage/realfolders.h"
#include "texts/catalogue_texts.h"

namespace {

// A folder walked whole is read in long steps: the busy window stands meanwhile.
constexpr int folder_listing_step_ms = 200;
// FolderListing::step takes both this and the time limit. CollectFolderFiles repeats the step
// until it reports the end, so the limits cut a walk into pieces and do not shorten its result.
constexpr int folder_listing_step_entries = 100000;

// The panels' fixed sizes, in pixels at 96 pixels per inch.
constexpr int drive_panel_height = 36;
constexpr int left_panel_width = 270;
constexpr int history_panel_height = 177;

// The button is made checkable because the Album-folder button shows a state. One that only gives
// a command, such as SB_create_dir, has to turn this off afterwards.
QToolButton *file_manager_button(QWidget *parent, const QString &name)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setCheckable(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

// Asked anew at each use and not kept, because DirectoryListBox1Change can move the Album folder
// while the page is open.
QString album_folder()
{
    return archive_folders().album_folder;
}

// A longer folder shows as "..." and this many of its last characters.
constexpr int folder_busy_line_length = 21;

// The busy line of a walk: the files found so far and the folder, a long one by its end.
QString folder_busy_line(int files, const QString &folder)
{
    // With 12 files, the folder /a/b gives "12  /a/b". A folder of exactly 21 characters is still
    // shown whole; one of 30 gives "12..." and its last 21 characters, the part that changes as
    // the walk goes deeper.
    const QString shown = folder.size() <= folder_busy_line_length
                              ? QStringLiteral("  ") + folder
                              : QStringLiteral("...") + folder.right(folder_busy_line_length);
    return QString::number(files) + shown;
}

} // namespace

// The menu must be made first: make_controls places the drive row made there, opens the menu from
// the tree and the history, and inserts further items before N23. The two sheets come from outside
// and are only put on tabs here.
FileManagerPage::FileManagerPage(ConnectionEditorState &state, ConnectionEditorHost &host, DriveWatch &drives,
                                 QWidget *file_list_sheet, QWidget *copy_sheet, QWidget *parent)
    : QWidget(parent)
    , state(state)
    , host(host)
    , drives(drives)
{
    setObjectName(QStringLiteral("TabSheet1"));
    make_folder_menu();
    make_controls(file_list_sheet, copy_sheet);
}

void FileManagerPage::make_folder_menu()
{
    // Made without a parent, because the panel it belongs to does not exist yet. make_controls
    // hands it to Panel23, which owns it from then on.
    PanelDrive = new DriveButtonRow(QStringLiteral("PanelDrive"), QStringLiteral("SB"));
    connect(PanelDrive, &DriveButtonRow::drive_clicked, this, [this](int index) { left_drive_click(index); });
    PopupMenuDIR = new QMenu(this);
    PopupMenuDIR->setObjectName(QStringLiteral("PopupMenuDIR"));
    // A sub-menu that stays empty until show_drives fills it with the volumes.
    N8 = PopupMenuDIR->addMenu(QString());
    N8->setObjectName(QStringLiteral("N8"));
    N23 = PopupMenuDIR->addAction(QString());
    N23->setObjectName(QStringLiteral("N23"));
    N24 = PopupMenuDIR->addAction(QString());
    N24->setObjectName(QStringLiteral("N24"));
    connect(N23, &QAction::triggered, this, [this] { host.list_rows_by_path_kind(path_kind_absolute); });
    connect(N24, &QAction::triggered, this,
            [this] { host.list_rows_by_path_kind(path_kind_in_album_parent); });
    PanelDrive->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(PanelDrive, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenuDIR->popup(PanelDrive->mapToGlobal(at)); });
}

void FileManagerPage::make_controls(QWidget *file_list_sheet, QWidget *copy_sheet)
{
    auto *page = new QHBoxLayout(this);

    // The left side: the Album folder above the drives, the tree, the history.
    auto *left = new QVBoxLayout;
    Panel23 = new QWidget(this);
    Panel23->setObjectName(QStringLiteral("Panel23"));
    auto *top = new QVBoxLayout(Panel23);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    Panel80 = new QWidget(Panel23);
    Panel80->setObjectName(QStringLiteral("Panel80"));
    auto *album_row = new QHBoxLayout(Panel80);
    album_row->setContentsMargins(0, 0, 0, 0);
    SB_KLV_folder = file_manager_button(Panel80, QStringLiteral("SB_KLV_folder"));
    SB_KLV_folder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    SpeedButton11 = file_manager_button(Panel80, QStringLiteral("SpeedButton11"));
    // Kept out of the layout as well. It only carries the opposite state of the Album-folder
    // button, which the code sets along with it.
    SpeedButton11->hide();
    album_row->addWidget(SB_KLV_folder);
    top->addWidget(Panel80);
    PanelDrive->setParent(Panel23);
    top->addWidget(PanelDrive);
    top->addStretch(1);
    // The top panel holds the Album-folder row and the drive row, and one pixel more.
    Panel80->setFixedHeight(Panel80->sizeHint().height());
    PanelDrive->setFixedHeight(drive_panel_height);
    // The two heights are fixed above before they are read back here. An Album row 30 high gives
    // 30 + 36 + 1 = 67.
    Panel23->setFixedHeight(Panel80->height() + PanelDrive->height() + 1);
    left->addWidget(Panel23);
    DirectoryListBox1 = new FolderTree(this);
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    DirectoryListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DirectoryListBox1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenuDIR->popup(DirectoryListBox1->mapToGlobal(at)); });
    left->addWidget(DirectoryListBox1, 3);
    SB_create_dir = file_manager_button(this, QStringLiteral("SB_create_dir"));
    SB_create_dir->setCheckable(false);
    left->addWidget(SB_create_dir);
    history_label = new QLabel(this);
    history_label->setObjectName(QStringLiteral("history_label"));
    left->addWidget(history_label);
    ListBox_history_of_paths = new QListWidget(this);
    ListBox_history_of_paths->setObjectName(QStringLiteral("ListBox_history_of_paths"));
    // A right click on the visited folders opens the folder menu, as on the tree.
    ListBox_history_of_paths->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ListBox_history_of_paths, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // For a scroll area the point is given in the viewport's coordinates, so it is mapped from
        // the viewport and not from the list's frame.
        PopupMenuDIR->popup(ListBox_history_of_paths->viewport()->mapToGlobal(at));
    });
    left->addWidget(ListBox_history_of_paths, 1);
    page->addLayout(left, 2);

    // The right side: the file list and the copy panel.
    PageControl2 = new QTabWidget(this);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    TabSheet3 = file_list_sheet;
    TabSheet4 = copy_sheet;
    // The copy commands of both sheets run here, beside the two trees they change.
    if (auto *copy_panel = qobject_cast<CopyPanel *>(copy_sheet)) {
        // The sheets arrive as plain widgets. For a widget of another class the cast gives null,
        // and its tab is shown without these commands. Both sheets lead to the same two methods,
        // so a copy runs alike from either.
        connect(copy_panel, &CopyPanel::copy_files_asked, this, [this](bool move) { CopyMarkedFiles(move); });
        connect(copy_panel, &CopyPanel::copy_folder_asked, this, [this](bool move) { CopyFolder(move); });
    }
    if (auto *file_list = qobject_cast<FileListTab *>(file_list_sheet)) {
        connect(file_list, &FileListTab::copy_files_asked, this, [this](bool move) { CopyMarkedFiles(move); });
        connect(file_list, &FileListTab::copy_folder_asked, this, [this](bool move) { CopyFolder(move); });
    }
    PageControl2->addTab(TabSheet3, QString());
    PageControl2->addTab(TabSheet4, QString());
    page->addWidget(PageControl2, 5);

    connect(SB_KLV_folder, &QToolButton::clicked, this, [this] { SB_KLV_folderClick(); });
    connect(DirectoryListBox1, &FolderTree::folder_changed, this, [this] { DirectoryListBox1Change(); });
    connect(ListBox_history_of_paths, &QListWidget::itemClicked, this, [this] { ListBox_history_of_pathsClick(); });
    // Connected after the tabs are added: adding the first tab makes it current and emits
    // currentChanged, which would call the host while the page is still being built.
    connect(PageControl2, &QTabWidget::currentChanged, this, [this] {
        // The target folder is listed only while the copy panel is shown.
        state.copy_panel_shown = PageControl2->currentWidget() == TabSheet4 ? 1 : 0;
        if (state.copy_panel_shown)
            host.list_target_folder();
        else
            host.stop_copy_listing();
        host.update_copy_panel();
    });

    // The folder menu's commands on the left folder.
    N4 = PopupMenuDIR->addAction(QString());
    N4->setObjectName(QStringLiteral("N4"));
    N64 = PopupMenuDIR->addAction(QString());
    N64->setObjectName(QStringLiteral("N64"));
    N63 = PopupMenuDIR->addAction(QString());
    N63->setObjectName(QStringLiteral("N63"));
    connect(N4, &QAction::triggered, this, [this] { N4Click(); });
    // A photo or video, or any file, chosen from the left folder.
    connect(N64, &QAction::triggered, this, [this] { host.choose_file_of_kind(1); });
    connect(N63, &QAction::triggered, this, [this] { host.choose_file_of_kind(4); });
    make_folder_commands();
    // Comes after N23 and N64 are in the menu, because the searches are inserted before them, and
    // after make_folder_commands, so that N69 ends up last.
    make_search_items();
    connect(PopupMenuDIR, &QMenu::aboutToShow, this, [this] { UpdateFolderMenu(); });
}

// The menu's searches, in the menu's order: the listing with sub-folders after the drives, the
// search panel before the rows outside the Album, the file lists' search after them and the
// pattern search last.
void FileManagerPage::make_search_items()
{
    // Makes the action without putting it in the menu: the parent only owns it, and the insert
    // calls below choose its place.
    const auto item = [this](const char *name) {
        auto *action = new QAction(PopupMenuDIR);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    N60 = item("N60");
    N61 = item("N61");
    N62 = item("N62");
    N69 = item("N69");
    // insertAction puts the new item right before the one named, so two calls with the same anchor
    // keep their order: N60, N61, N23.
    PopupMenuDIR->insertAction(N23, N60);
    PopupMenuDIR->insertAction(N23, N61);
    PopupMenuDIR->insertAction(N64, N62);
    PopupMenuDIR->addAction(N69);
    connect(N60, &QAction::triggered, this, [this] { host.list_folder_with_subfolders(); });
    connect(N61, &QAction::triggered, this, [this] { host.show_search_panel(); });
    connect(N62, &QAction::triggered, this, [this] { host.search_file_lists(); });
    connect(N69, &QAction::triggered, this, [this] {
        // The list is brought to the front before the pattern is asked for, so the user sees the
        // entries being searched.
        host.show_file_list_sheet();
        host.search_list_by_pattern();
    });
}

void FileManagerPage::SetFileManagerTexts()
{
    N8->setTitle(t_vybrat_disk_dlya_prosmotra);
    N23->setText(t_vse_fajly_za_predelami_papki_alboma);
    N24->setText(t_vse_fajly_v_parallelnyh_papkah);
    SB_KLV_folder->setText(t_papka_alboma);
    history_label->setText(t_istoriya_prosmotra_papok);
    PageControl2->setTabText(PageControl2->indexOf(TabSheet3), t_fajly);
    PageControl2->setTabText(PageControl2->indexOf(TabSheet4), t_kopirovanie);
    SB_create_dir->setText(t_sozdat_papku);
    N64->setText(t_poisk_foto_video);
    N63->setText(t_poisk_fajla);
    N60->setText(t_spisok_fajlov_v_papke_i_vo_vseh_vlozhennyh);
    N61->setText(t_poisk_fajlov);
    N62->setText(t_poisk_fajla_v_albome);
    N69->setText(t_poisk_fajla_po_shablonu);
    UpdateFolderMenu();
}

void FileManagerPage::ApplyHintSetting(bool on)
{
    // The table holds the addresses of the texts, so each call reads them as they are then. The
    // hint is set whether or not hints are on; only its showing follows the flag.
    const std::pair<QWidget *, const QString *> hints[]
        = {{DirectoryListBox1, &t_poisk_fajlov_i_papok},
           {ListBox_history_of_paths, &t_spisok_uzhe_prosmotrennyh_papok}};
    for (const auto &[control, hint] : hints) {
        set_control_hint(control, *hint);
        set_control_shows_hint(control, on);
    }
}

void FileManagerPage::LayOutPanels()
{
    // The tree gets only a least width and may grow with the page, while the drive row and the
    // history keep fixed heights and leave the rest of the height to the tree.
    PanelDrive->setFixedHeight(drive_panel_height);
    DirectoryListBox1->setMinimumWidth(left_panel_width);
    ListBox_history_of_paths->setFixedHeight(history_panel_height);
}

// ---- Drives and the Album folder

void FileManagerPage::show_drives()
{
    // The buttons and the drive menu are built from the same state.drive_box. left_drive_choice is
    // an index into it, so this must run again whenever the volumes change.
    PanelDrive->show_volumes(state.drive_box);
    // Takes away the items of the last call, which would otherwise stand beside the new ones.
    N8->clear();
    for (const MountedVolume &volume : state.drive_box) {
        const QString root = volume.root;
        // The root is captured by value, since drive_box may hold other volumes by the time the
        // item is chosen.
        QAction *item = N8->addAction(root, this, [this, root] { OnDriveMenuItem(root); });
        item->setObjectName(QLatin1Char('Z') + root);
    }
}

void FileManagerPage::colour_drive_buttons()
{
    PanelDrive->colour_volumes(state.drive_box, drives.mount_table().sys_block_root(), false);
}

// Asks the drive watch's mount table and not state.drive_box, because a drive that still has a
// button may be gone. On refusal it shows a message and leaves the tree alone. On success the tree
// stands at the root, but left_drive_choice is left to the caller, which must set it before
// ApplyLeftFolderChoice.
bool FileManagerPage::SelectLeftDrive(const QString &root)
{
    // A drive that is not ready is a volume no longer mounted.
    if (!volume_listed(root, drives.mount_table().volumes())) {
        show_message(t_pozhalujsta_vstavte_disk_v_diskovod);
        return false;
    }
    DirectoryListBox1->set_folder(root, root);
    SB_KLV_folder->setChecked(false);
    return true;
}

void FileManagerPage::left_drive_click(int index)
{
    // The smaller of the number of volumes and the number of buttons is the limit. With 3 volumes
    // no index above 2 gets through to drive_box.
    if (index < 0 || index >= std::min<int>(int(state.drive_box.size()), buttons_with_drives))
        return;
    if (SelectLeftDrive(state.drive_box[index].root))
        state.left_drive_choice = index;
    // Runs after a refused drive too: the choice is then unchanged, and the button that was
    // clicked gives way to the one that still holds.
    ApplyLeftFolderChoice();
}

void FileManagerPage::OnDriveMenuItem(const QString &root)
{
    if (!SelectLeftDrive(root))
        return;
    state.left_drive_choice = -1;
    for (int i = 0; i < std::min<int>(int(state.drive_box.size()), buttons_with_drives); ++i)
        if (state.drive_box[i].root == root)
            state.left_drive_choice = i;
    ApplyLeftFolderChoice();
}

void FileManagerPage::SelectLeftDriveOfPath(const QString &path)
{
    // While no drives have been shown yet, the volumes come straight from the mount table, so a
    // path can be placed even then.
    const QString root
        = volume_root_of(path, state.drive_box.isEmpty() ? drives.mount_table().volumes() : state.drive_box);
    if (SelectLeftDrive(root))
        state.left_drive_choice = drive_button_of(root, state.drive_box);
    ApplyLeftFolderChoice();
}

void FileManagerPage::SB_KLV_folderClick()
{
    // -1 stands for the Album folder; values from 0 up are drive buttons.
    state.left_drive_choice = -1;
    ApplyLeftFolderChoice();
}

// Brings the buttons and the tree in line with left_drive_choice. For a drive the tree's own
// folder is kept, so SelectLeftDrive must have moved the tree to that drive beforehand. For the
// Album folder, or when the tree has no folder yet, the Album folder is opened.
void FileManagerPage::ApplyLeftFolderChoice()
{
    const bool album = state.left_drive_choice < 0;
    SB_KLV_folder->setChecked(album);
    SpeedButton11->setChecked(!album);
    if (!album)
        PanelDrive->press(state.left_drive_choice);
    QString folder = album ? album_folder() : DirectoryListBox1->folder();
    if (folder.isEmpty())
        folder = album_folder();
    set_left_tree(folder);
    // Comes last because it goes by the folder the tree now shows: with the Album folder chosen,
    // the button of the volume it lies on is pressed as well.
    follow_left_drive();
}

// An empty folder leaves the tree as it is. A change of folder comes back through folder_changed
// to DirectoryListBox1Change, which does the rest of the work, so callers need not build the list
// themselves.
void FileManagerPage::set_left_tree(const QString &folder)
{
    if (folder.isEmpty())
        return;
    DirectoryListBox1->set_folder(folder, volume_root_of(folder, drives.mount_table().volumes()));
}

QString FileManagerPage::left_tree_folder() const
{
    return DirectoryListBox1->folder();
}

// The drive buttons follow the tree's volume; none is pressed for a volume without a button.
void FileManagerPage::follow_left_drive()
{
    PanelDrive->press(drive_button_of(DirectoryListBox1->folder(), state.drive_box));
}

// ---- The left folder

void FileManagerPage::DirectoryListBox1Change()
{
    // Must come before UpdateFileManagerButtons, which keeps the tree hidden as long as the source
    // is 2, the found rows.
    state.list_source = 0;
    host.hide_other_code();
    // The marks belong to the entries of the folder just left, so the paths, the entries and their
    // count go together before the copy panel is updated from them.
    state.marked_paths.clear();
    state.marked_entries.clear();
    state.marked_count = 0;
    host.update_copy_panel();

    const QString folder = DirectoryListBox1->folder();
    if (!state.allow_library_folder && path_is_inside_library_folder(folder)) {
        show_message(t_sluzhebnaya_papka_nedostupna_dlya_prosmotra);
        host.main_list().clear();
        UpdateFileManagerButtons();
        state.entry_count = 0;
        // An Album folder inside the library folder would lead straight back here.
        if (path_is_inside_library_folder(archive_folders().album_folder)) {
            // The whole record is copied, changed and handed back, so the other folders in it stay
            // as they were.
            ArchiveFolders folders = archive_folders();
            folders.album_folder = folder_above(folders.album_folder);
            set_archive_folders(folders);
        }
        if (path_is_inside_library_folder(current_archive().root_dir))
            current_archive().root_dir = folder_above(current_archive().root_dir);
        state.left_folder = album_folder();
        // Sends the tree to the Album folder, whose change comes through this method again. This
        // pass has to end here, or the refused folder would go into left_folder and the history.
        SB_KLV_folderClick();
        return;
    }

    // A zero flag skips the listing for this one change only: it is armed again right after, so
    // the next change builds the list.
    if (state.folder_list_armed)
        host.build_file_list();
    state.folder_list_armed = 1;
    host.clear_current_entry_view();
    UpdateFileManagerButtons();
    state.left_folder = folder;
    // The copy target starts as the first folder visited. Once it is set, moving about in the left
    // tree does not change it.
    if (state.target_folder.isEmpty())
        state.target_folder = folder;
    AddPathToHistory(folder, true);
    host.update_copy_panel();
    // The listing with sub-folders is offered only where there are some.
    host.offer_subfolder_listing(DirectoryListBox1->folder_has_subfolders());
    follow_left_drive();
    UpdateFolderMenu();
}

// False, after a message, when the path's folder is not on disk; the tree then stays where it is.
// FileListTab reads false as a sign not to report the file as missing too.
bool FileManagerPage::go_to_folder_of(const QString &path)
{
    const QString folder = folder_part_of(path);
    if (!is_folder_on_disk(folder)) {
        show_message(t_papka + folder + t_ne_najdena);
        return false;
    }
    // The choice is set directly and not through SelectLeftDrive, so the tree goes straight to the
    // folder without first opening and listing the drive's root.
    state.left_drive_choice = drive_button_of(folder, state.drive_box);
    set_left_tree(folder);
    follow_left_drive();
    return true;
}

void FileManagerPage::show_history_lines()
{
    // The rows of the widget must keep the order of the history's lines, keys and folders:
    // ListBox_history_of_pathsClick uses the row as an index into them. After a rename or a
    // removal the whole list is therefore written again.
    ListBox_history_of_paths->clear();
    ListBox_history_of_paths->addItems(history.lines);
    ListBox_history_of_paths->setCurrentRow(history.index_of(DirectoryListBox1->folder()));
}

void FileManagerPage::rename_in_history(const QString &old_folder, const QString &new_folder)
{
    history.rename_folder(old_folder, new_folder, album_folder());
    show_history_lines();
}

void FileManagerPage::forget_in_history(const QString &folder)
{
    history.remove_folder(folder);
    show_history_lines();
}

int FileManagerPage::AddPathToHistory(const QString &folder, bool select)
{
    // The number of entries before the call tells a new folder from a known one. With 4 known, an
    // index of 4 is new and gets a line, while an index of 2 is a folder visited before, and its
    // line is only selected.
    const int known = int(history.keys.size());
    const int index = history.add(folder, album_folder());
    if (index >= known)
        ListBox_history_of_paths->addItem(history.lines[index]);
    // Selecting from code does not emit itemClicked, so the click handler does not run and open
    // the folder again.
    if (select)
        ListBox_history_of_paths->setCurrentRow(index);
    return index;
}

void FileManagerPage::ListBox_history_of_pathsClick()
{
    int line = ListBox_history_of_paths->currentRow();
    if (line < 0 || line >= int(history.keys.size()))
        return;
    // A click on the line of the folder already open does not list it again; only the drive
    // buttons are brought in line.
    if (history.keys[size_t(line)] != folder_key(DirectoryListBox1->folder())) {
        // A history line opens the folder as it was visited; the key only compares.
        const QString folder = history.folder_at(line);
        if (!is_folder_on_disk(folder)) {
            show_message(t_papka_ne_najdena + folder);
            // A folder that has gone is replaced by the first history line, so both the selection
            // and the index used below move to 0.
            line = 0;
            ListBox_history_of_paths->setCurrentRow(0);
        }
        set_left_tree(history.folder_at(line));
    }
    follow_left_drive();
}

void FileManagerPage::restore_history_folder()
{
    if (history.keys.empty())
        return;
    const QString folder = as_folder_text(album_folder());
    history.keys[0] = folder_key(folder);
    history.folders[0] = folder;
    state.left_drive_choice = -1;
    set_left_tree(folder);
    ListBox_history_of_paths->setCurrentRow(0);
}

void FileManagerPage::CheckTreesAfterFolderChange()
{
    const QString left = DirectoryListBox1->folder();
    const QString target = host.target_tree_folder();
    // Asked both ways round, since either tree may stand above the other: a left folder /a/b with
    // the target /a counts, and so does the reverse. For /a and /c neither tree is touched.
    if (path_is_under_folder(left, target) || path_is_under_folder(target, left)) {
        select_nearest_existing_folder(*DirectoryListBox1, drives.mount_table().volumes());
        host.select_nearest_target_folder();
    }
}

// The first half of deleting a folder, to be called while it still exists: the tree steps out to
// the folder above, and the folder is remembered. RefreshFolderView with 1 is the second half and
// takes it out of the history if it is really gone.
void FileManagerPage::LeaveFolder(const QString &folder)
{
    const QString key = folder_key(folder);
    const QString left = folder_key(DirectoryListBox1->folder());
    left_for_deletion = folder;
    if (left.startsWith(key))
        set_left_tree(folder_above(as_folder_text(folder)));
}

void FileManagerPage::RefreshFolderView(int which)
{
    if (which == 1) {
        // A folder left to be deleted that went takes its history lines along.
        if (!left_for_deletion.isEmpty() && !is_folder_on_disk(left_for_deletion))
            forget_in_history(left_for_deletion);
        // Forgotten even if the folder is still there, so that a later refresh does not act on a
        // deletion that did not happen.
        left_for_deletion.clear();
        select_nearest_existing_folder(*DirectoryListBox1, drives.mount_table().volumes());
        // Called outright, so the list is built anew even when the tree stays in the same folder
        // and has no change to report.
        DirectoryListBox1Change();
    } else {
        host.refresh_target_folder(which);
    }
}

// Mode 0 reads the left tree's folder, 1 that folder with all its sub-folders, and any other value
// the copy panel's target folder without them. The paths given are replaced and their number is
// returned. The wait window opened here is closed only at the end, so a return added in between
// would have to close it too.
int FileManagerPage::CollectFolderFiles(int mode, std::vector<QString> &paths)
{
    paths.clear();
    const bool with_subfolders = mode == 1;
    // A folder reached through a link, or that is itself a link to a folder of the Album, lists
    // its files as the folder it leads to does: the connected ones are their rows.
    const QString start = folder_as_album_names_it(with_subfolders || mode == 0 ? DirectoryListBox1->folder()
                                                                                : host.target_tree_folder());
    if (!with_subfolders)
        show_wait(t_poisk_fajlov_v_papke);
    else if (folder_key(start) == folder_key(album_folder()))
        show_wait(t_poisk_fajlov_v_papke_arhiva);
    else
        show_wait(t_poisk_fajlov_v_vybrannoj_papke);
    FolderListing listing(start, with_subfolders);
    if (with_subfolders) {
        // The busy line names each folder as the walk reaches it, with the files found so far.
        update_wait_text(QString(40, QLatin1Char('.')));
        // Makes a step end at each folder as well. Otherwise a step could run through many small
        // folders within its limits, and the busy line would name only some of them.
        listing.stop_between_folders(true);
        QString shown;
        bool done = false;
        while (!done) {
            done = listing.step(folder_listing_step_ms, folder_listing_step_entries);
            const QString line = folder_busy_line(int(listing.paths().size()), listing.folder_being_read());
            // The window is written to only when the line differs. The first line always does,
            // since it begins with a number and shown starts empty.
            if (line != shown)
                update_wait_text(line);
            shown = line;
        }
    } else {
        // The step itself does the work, so the body is empty. A single folder has no busy line to
        // renew.
        while (!listing.step(folder_listing_step_ms, folder_listing_step_entries)) {
        }
    }
    // The listing's paths are the folder's text joined with each name.
    reserve_on_large_pages(paths, std::size_t(listing.paths().size()));
    // The room was reserved just before, so the copy fills it without the vector growing step by
    // step.
    paths.assign(listing.paths().cbegin(), listing.paths().cend());
    close_wait();
    return int(paths.size());
}

// ---- Buttons

void FileManagerPage::UpdateFileManagerButtons()
{
    LBIEMV &list = host.main_list();
    // Counted from the list each time, so the state follows the entries even after some have left
    // it. The updates further down come after it and can rely on the new count.
    state.marked_count = list.marked_count();
    DirectoryListBox1->setVisible(state.list_source != 2);
    SB_create_dir->setVisible(state.list_source != 2);
    SB_create_dir->setEnabled(!path_is_inside_library_folder(state.target_folder));
    // The buttons of the other pages that follow the marks and the folders.
    host.update_page_buttons();
    // The folders are compared by their keys and not by their texts, as in the history, so two
    // spellings with one key count as the same folder.
    const bool left_album = folder_key(DirectoryListBox1->folder()) == folder_key(album_folder());
    SB_KLV_folder->setChecked(left_album);
    SpeedButton11->setChecked(!left_album);
    list.clear_if_empty();
    host.update_copy_panel();
}

// ---- The file list and the copy panel

void FileManagerPage::show_file_list_sheet()
{
    // When this changes the tab, the currentChanged handler runs and stops the copy panel's
    // listing. With the sheet already in front there is no signal, and nothing else happens.
    PageControl2->setCurrentWidget(TabSheet3);
}

void FileManagerPage::show_copy_sheet()
{
    // Here the same handler sets copy_panel_shown and has the target folder listed, so a caller
    // need not ask for the listing itself.
    PageControl2->setCurrentWidget(TabSheet4);
}

bool FileManagerPage::file_list_sheet_shown() const
{
    return PageControl2->currentWidget() == TabSheet3;
}

void FileManagerPage::offer_copy_sheet(bool offered)
{
    // The tab is hidden and not removed, so the sheet stays in the tab widget with its text, and
    // indexOf still finds it for copy_sheet_offered.
    PageControl2->setTabVisible(PageControl2->indexOf(TabSheet4), offered);
}

bool FileManagerPage::copy_sheet_offered() const
{
    // Tells whether the tab can be chosen, not whether it is in front; file_list_sheet_shown asks
    // about the front sheet.
    return PageControl2->isTabVisible(PageControl2->indexOf(TabSheet4));
}
