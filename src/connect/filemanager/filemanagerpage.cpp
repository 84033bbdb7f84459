// The file manager page of the connection editor: the left folder tree with its drive buttons,
// Album-folder button and history, and the copy panel with the target folder's tree and what
// that folder already holds. Both trees stay out of the library folder.

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "connect/addeimage/addeimageform.h"
#include "connect/addeimage/lettercolours.h"
#include "connect/filemanager/copypanellisting.h"
#include "connect/filemanager/copyrules.h"
#include "connect/filemanager/foldertree.h"
#include "editing/drives/drivewatch.h"
#include "editing/drives/mounttable.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "model/accessors.h"
#include "model/archivefolders.h"
#include "model/currentarchive.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/textutils.h"
#include "model/waitwindow.h"
#include "shell/windows/grapheditorwindows.h"
#include "storage/albumfolders.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/drives.h"
#include "storage/filekinds.h"
#include "storage/folderlisting.h"
#include "storage/folderscan.h"
#include "storage/pathtexts.h"
#include "texts/catalogue_texts.h"

namespace {

// A folder walked whole is read in long steps: the busy window stands meanwhile.
constexpr int folder_listing_step_ms = 200;
constexpr int folder_listing_step_entries = 100000;

// The folder above, in its real case: the folder keys compare, a real path opens.
QString parent_of(const QString &folder)
{
    QString path = as_folder_text(folder);
    if (path.size() <= 1)
        return QString();
    path.chop(1);
    return folder_part_of(path);
}

QToolButton *make_button(QWidget *parent, const QString &name, bool checkable)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setCheckable(checkable);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

QLabel *make_label(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

} // namespace

void TFormADD_EImage::make_file_manager_page()
{
    auto *page = new QHBoxLayout(TabSheet1);

    // The left side: drives and the Album folder, the tree, the history.
    auto *left = new QVBoxLayout;
    auto *drive_row = new QHBoxLayout;
    drive_row->addWidget(PanelDrive, 1);
    SB_KLV_folder = make_button(TabSheet1, QStringLiteral("SB_KLV_folder"), true);
    SpeedButton11 = make_button(TabSheet1, QStringLiteral("SpeedButton11"), true);
    SpeedButton11->hide();
    drive_row->addWidget(SB_KLV_folder);
    left->addLayout(drive_row);
    DirectoryListBox1 = new FolderTree(TabSheet1);
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    DirectoryListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DirectoryListBox1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenuDIR->popup(DirectoryListBox1->mapToGlobal(at)); });
    left->addWidget(DirectoryListBox1, 3);
    SB_create_dir = make_button(TabSheet1, QStringLiteral("SB_create_dir"), false);
    left->addWidget(SB_create_dir);
    history_label = make_label(TabSheet1, QStringLiteral("history_label"));
    left->addWidget(history_label);
    ListBox_history_of_paths = new QListWidget(TabSheet1);
    ListBox_history_of_paths->setObjectName(QStringLiteral("ListBox_history_of_paths"));
    left->addWidget(ListBox_history_of_paths, 1);
    page->addLayout(left, 2);

    // The right side: the file list and the copy panel.
    PageControl2 = new QTabWidget(TabSheet1);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    TabSheet3 = new QWidget;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    TabSheet4 = new QWidget;
    TabSheet4->setObjectName(QStringLiteral("TabSheet4"));
    PageControl2->addTab(TabSheet3, QString());
    PageControl2->addTab(TabSheet4, QString());
    page->addWidget(PageControl2, 5);

    auto *list_column = new QVBoxLayout(TabSheet3);
    auto *search_row = new QHBoxLayout;
    SpeedButton2 = make_button(TabSheet3, QStringLiteral("SpeedButton2"), false);
    SpeedButton10 = make_button(TabSheet3, QStringLiteral("SpeedButton10"), false);
    SpeedButton19 = make_button(TabSheet3, QStringLiteral("SpeedButton19"), false);
    SpeedButton1 = make_button(TabSheet3, QStringLiteral("SpeedButton1"), false);
    for (QToolButton *button : {SpeedButton2, SpeedButton10, SpeedButton19, SpeedButton1})
        search_row->addWidget(button);
    search_row->addStretch(1);
    list_column->addLayout(search_row);
    make_filter_panel(list_column);
    PanelMainList_1 = new QWidget(TabSheet3);
    PanelMainList_1->setObjectName(QStringLiteral("PanelMainList_1"));
    list_column->addWidget(PanelMainList_1, 1);

    auto *copy_column = new QVBoxLayout(TabSheet4);
    auto *target_row = new QHBoxLayout;
    target_row->addWidget(Panel14, 1);
    SB_KLV_folder_COPY = make_button(TabSheet4, QStringLiteral("SB_KLV_folder_COPY"), true);
    SpeedButton18 = make_button(TabSheet4, QStringLiteral("SpeedButton18"), true);
    SpeedButton18->hide();
    target_row->addWidget(SB_KLV_folder_COPY);
    copy_column->addLayout(target_row);
    auto *copy_body = new QHBoxLayout;
    auto *tree_column = new QVBoxLayout;
    DirectoryListBox2 = new FolderTree(TabSheet4);
    DirectoryListBox2->setObjectName(QStringLiteral("DirectoryListBox2"));
    tree_column->addWidget(DirectoryListBox2, 1);
    SpeedButton16 = make_button(TabSheet4, QStringLiteral("SpeedButton16"), false);
    tree_column->addWidget(SpeedButton16);
    copy_body->addLayout(tree_column, 2);
    auto *existing_column = new QVBoxLayout;
    Label7 = make_label(TabSheet4, QStringLiteral("Label7"));
    existing_column->addWidget(Label7);
    PanelLB_IEMV_existn_fls = new QWidget(TabSheet4);
    PanelLB_IEMV_existn_fls->setObjectName(QStringLiteral("PanelLB_IEMV_existn_fls"));
    existing_column->addWidget(PanelLB_IEMV_existn_fls, 1);
    copy_body->addLayout(existing_column, 3);
    auto *commands = new QVBoxLayout;
    LabelFileCopy = make_label(TabSheet4, QStringLiteral("LabelFileCopy"));
    SB_copy_file = make_button(TabSheet4, QStringLiteral("SB_copy_file"), false);
    SB_move_file = make_button(TabSheet4, QStringLiteral("SB_move_file"), false);
    Label12 = make_label(TabSheet4, QStringLiteral("Label12"));
    SB_copy = make_button(TabSheet4, QStringLiteral("SB_copy"), false);
    SB_move = make_button(TabSheet4, QStringLiteral("SB_move"), false);
    for (QWidget *control : std::initializer_list<QWidget *>{LabelFileCopy, SB_copy_file, SB_move_file, Label12,
                                                              SB_copy, SB_move})
        commands->addWidget(control);
    commands->addStretch(1);
    copy_body->addLayout(commands, 2);
    copy_column->addLayout(copy_body, 1);

    main_list = new LBIEMV;
    main_list->create_simple(PanelMainList_1, QStringLiteral("M"), 1, 0, 1);
    copy_list = new LBIEMV;
    copy_list->create_simple(PanelLB_IEMV_existn_fls, QStringLiteral("K"), 1, 0, 0);
    copy_listing = std::make_unique<CopyPanelListing>(*copy_list);
    connect(copy_listing.get(), &CopyPanelListing::finished, this, [this] {
        copy_list->select_first();
        if (!copy_panel_file.isEmpty())
            copy_list->find_path(copy_panel_file, 1);
        copy_panel_file.clear();
        copy_list->reselect_current();
        UpdateFileManagerButtons();
        follow_target_drive();
        close_wait();
    });

    connect(SB_KLV_folder, &QToolButton::clicked, this, [this] { SB_KLV_folderClick(); });
    connect(SB_KLV_folder_COPY, &QToolButton::clicked, this, [this] { SB_KLV_folder_COPYClick(); });
    // The copy panel's Album-folder button says by its letters whether the target is the Album.
    connect(SB_KLV_folder_COPY, &QToolButton::toggled, this, [this](bool pressed) {
        set_letter_colour(SB_KLV_folder_COPY, pressed ? QColor(Qt::blue) : design_colour(0xB7FFFF));
    });
    set_letter_colour(SB_KLV_folder_COPY, design_colour(0xB7FFFF));
    connect(DirectoryListBox1, &FolderTree::folder_changed, this, [this] { DirectoryListBox1Change(); });
    connect(DirectoryListBox2, &FolderTree::folder_changed, this, [this] { DirectoryListBox2Change(); });
    connect(ListBox_history_of_paths, &QListWidget::itemClicked, this, [this] { ListBox_history_of_pathsClick(); });
    connect(PageControl2, &QTabWidget::currentChanged, this, [this] {
        // The target folder is listed only while the copy panel is shown.
        copy_panel_shown = PageControl2->currentWidget() == TabSheet4 ? 1 : 0;
        if (copy_panel_shown)
            DirectoryListBox2Change();
        else
            stop_copy_listing();
        UpdateCopyPanel();
    });
    connect(SpeedButton10, &QToolButton::clicked, this, [this] { SpeedButton10Click(); });
    // A photo or video, or any file, chosen from the left folder.
    connect(SpeedButton19, &QToolButton::clicked, this, [this] { ChooseFileOfKind(DirectoryListBox1->folder(), 1, true); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { ChooseFileOfKind(DirectoryListBox1->folder(), 4, true); });

    // The folder menu's commands on the left folder.
    N4 = PopupMenuDIR->addAction(QString());
    N4->setObjectName(QStringLiteral("N4"));
    N64 = PopupMenuDIR->addAction(QString());
    N64->setObjectName(QStringLiteral("N64"));
    N63 = PopupMenuDIR->addAction(QString());
    N63->setObjectName(QStringLiteral("N63"));
    connect(N4, &QAction::triggered, this, [this] { N4Click(); });
    connect(N64, &QAction::triggered, SpeedButton19, &QToolButton::click);
    connect(N63, &QAction::triggered, SpeedButton1, &QToolButton::click);
    connect(PopupMenuDIR, &QMenu::aboutToShow, this, [this] { UpdateFolderMenu(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
}

void TFormADD_EImage::SetFileManagerTexts()
{
    SB_KLV_folder->setText(t_papka_alboma);
    SB_KLV_folder_COPY->setText(t_papka_alboma);
    history_label->setText(t_istoriya_prosmotra_papok);
    PageControl2->setTabText(PageControl2->indexOf(TabSheet3), t_fajly);
    PageControl2->setTabText(PageControl2->indexOf(TabSheet4), t_kopirovanie);
    Label7->setText(t_v_papke_uzhe_imeyutsya_fajly);
    SpeedButton16->setText(t_sozdat_papku);
    SB_create_dir->setText(t_sozdat_papku);
    SB_copy_file->setText(t_kopirovat);
    SB_move_file->setText(t_peremeschat);
    SB_copy->setText(t_kopirovat);
    SB_move->setText(t_peremeschat);
    SpeedButton2->setText(t_poisk_v_vybrannom_spiske);
    SpeedButton10->setText(t_poisk_fajla_v_albome);
    SpeedButton19->setText(t_poisk_foto_video);
    SpeedButton1->setText(t_poisk_fajla);
    N64->setText(t_poisk_foto_video);
    N63->setText(t_poisk_fajla);
    UpdateFolderMenu();
    SetFilterTexts();
}

// ---- Drives and the Album folder

int TFormADD_EImage::drive_button_of(const QString &folder) const
{
    const QString root = volume_root_of(folder, drive_box);
    for (int i = 0; i < std::min<int>(int(drive_box.size()), connection_drive_buttons - 1); ++i)
        if (drive_box[i].root == root)
            return i;
    return -1;
}

QString TFormADD_EImage::left_fs_type() const
{
    const QList<MountedVolume> volumes = drives.mount_table().volumes();
    const QString root = volume_root_of(left_folder, volumes);
    for (const MountedVolume &volume : volumes)
        if (volume.root == root)
            return volume.fs_type;
    return QString();
}

bool TFormADD_EImage::volume_mounted(const QString &root) const
{
    for (const MountedVolume &volume : drives.mount_table().volumes())
        if (volume.root == as_folder_text(root))
            return true;
    return false;
}

bool TFormADD_EImage::SelectLeftDrive(const QString &root)
{
    // A drive that is not ready is a volume no longer mounted.
    if (!volume_mounted(root)) {
        show_message(t_pozhalujsta_vstavte_disk_v_diskovod);
        return false;
    }
    DirectoryListBox1->set_folder(root, root);
    SB_KLV_folder->setChecked(false);
    return true;
}

void TFormADD_EImage::left_drive_click(int index)
{
    if (index < 0 || index >= std::min<int>(int(drive_box.size()), connection_drive_buttons - 1))
        return;
    if (SelectLeftDrive(drive_box[index].root))
        left_drive_choice = index;
    ApplyLeftFolderChoice();
}

void TFormADD_EImage::target_drive_click(int index)
{
    if (index < 0 || index >= std::min<int>(int(drive_box.size()), connection_drive_buttons - 1))
        return;
    const QString root = drive_box[index].root;
    if (!volume_mounted(root)) {
        show_message(t_pozhalujsta_vstavte_disk_v_diskovod);
    } else {
        DirectoryListBox2->set_folder(root, root);
        SB_KLV_folder_COPY->setChecked(false);
        target_drive_choice = index;
    }
    ApplyTargetFolderChoice();
    colour_drive_buttons();
}

void TFormADD_EImage::OnDriveMenuItem(const QString &root)
{
    if (!SelectLeftDrive(root))
        return;
    left_drive_choice = -1;
    for (int i = 0; i < std::min<int>(int(drive_box.size()), connection_drive_buttons - 1); ++i)
        if (drive_box[i].root == root)
            left_drive_choice = i;
    ApplyLeftFolderChoice();
}

void TFormADD_EImage::SelectLeftDriveOfPath(const QString &path)
{
    const QString root = volume_root_of(path, drive_box.isEmpty() ? drives.mount_table().volumes() : drive_box);
    if (SelectLeftDrive(root))
        left_drive_choice = drive_button_of(root);
    ApplyLeftFolderChoice();
}

void TFormADD_EImage::SB_KLV_folderClick()
{
    left_drive_choice = -1;
    ApplyLeftFolderChoice();
}

void TFormADD_EImage::SB_KLV_folder_COPYClick()
{
    target_drive_choice = -1;
    ApplyTargetFolderChoice();
}

void TFormADD_EImage::ApplyLeftFolderChoice()
{
    const bool album = left_drive_choice < 0;
    SB_KLV_folder->setChecked(album);
    SpeedButton11->setChecked(!album);
    if (!album && left_drive_choice < connection_drive_buttons)
        left_buttons[size_t(left_drive_choice)]->setChecked(true);
    QString folder = album ? album_folder() : DirectoryListBox1->folder();
    if (folder.isEmpty())
        folder = album_folder();
    set_left_tree(folder);
    follow_left_drive();
}

void TFormADD_EImage::ApplyTargetFolderChoice()
{
    const bool album = target_drive_choice < 0;
    SB_KLV_folder_COPY->setChecked(album);
    SpeedButton18->setChecked(!album);
    if (!album && target_drive_choice < connection_drive_buttons)
        target_buttons[size_t(target_drive_choice)]->setChecked(true);
    QString folder = album ? album_folder() : DirectoryListBox2->folder();
    if (folder.isEmpty())
        folder = album_folder();
    set_target_tree(folder);
    follow_target_drive();
}

void TFormADD_EImage::set_left_tree(const QString &folder)
{
    if (folder.isEmpty())
        return;
    DirectoryListBox1->set_folder(folder, volume_root_of(folder, drives.mount_table().volumes()));
}

void TFormADD_EImage::set_target_tree(const QString &folder)
{
    if (folder.isEmpty())
        return;
    DirectoryListBox2->set_folder(folder, volume_root_of(folder, drives.mount_table().volumes()));
}

// The drive buttons follow the tree's volume; none is pressed for a volume without a button.
void TFormADD_EImage::follow_left_drive()
{
    const int button = drive_button_of(DirectoryListBox1->folder());
    if (button >= 0)
        left_buttons[size_t(button)]->setChecked(true);
}

void TFormADD_EImage::follow_target_drive()
{
    const int button = drive_button_of(DirectoryListBox2->folder());
    if (button >= 0)
        target_buttons[size_t(button)]->setChecked(true);
}

// ---- The graphic editor on the main file list

void TFormADD_EImage::SB1_edit_ADDClick()
{
    graphic_editor_windows().ge_edit_list_items(3, *main_list, this, t_graficheskij_redaktor);
}

void TFormADD_EImage::graphic_editor_closed(int changes)
{
    if (changes > 0)
        DirectoryListBox1Change();
}

// ---- The left folder

void TFormADD_EImage::DirectoryListBox1Change()
{
    list_source = 0;
    PageControlService->setTabVisible(PageControlService->indexOf(TS_next_code), false);
    marked_paths.clear();
    marked_entries.clear();
    marked_count = 0;
    UpdateCopyPanel();

    const QString folder = DirectoryListBox1->folder();
    if (!allow_library_folder && path_is_inside_library_folder(folder)) {
        show_message(t_sluzhebnaya_papka_nedostupna_dlya_prosmotra);
        main_list->clear();
        UpdateFileManagerButtons();
        entry_count = 0;
        // An Album folder inside the library folder would lead straight back here.
        if (path_is_inside_library_folder(archive_folders().album_folder)) {
            ArchiveFolders folders = archive_folders();
            folders.album_folder = parent_of(folders.album_folder);
            set_archive_folders(folders);
        }
        if (path_is_inside_library_folder(current_archive().root_dir))
            current_archive().root_dir = parent_of(current_archive().root_dir);
        left_folder = album_folder();
        SB_KLV_folderClick();
        return;
    }

    if (folder_list_armed)
        BuildFileList();
    folder_list_armed = 1;
    ClearCurrentEntryView();
    UpdateFileManagerButtons();
    left_folder = folder;
    if (target_folder.isEmpty())
        target_folder = folder;
    AddPathToHistory(folder, true);
    UpdateCopyPanel();
    // The listing with sub-folders is offered only where there are some.
    SB_ff_subfolder->setVisible(
        !QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    follow_left_drive();
    UpdateFolderMenu();
}

int TFormADD_EImage::AddPathToHistory(const QString &folder, bool select)
{
    const int known = int(path_history.keys.size());
    const int index = path_history.add(folder, album_folder());
    if (index >= known)
        ListBox_history_of_paths->addItem(path_history.lines[index]);
    if (select)
        ListBox_history_of_paths->setCurrentRow(index);
    return index;
}

void TFormADD_EImage::ListBox_history_of_pathsClick()
{
    int line = ListBox_history_of_paths->currentRow();
    if (line < 0 || line >= int(path_history.keys.size()))
        return;
    if (path_history.keys[size_t(line)] != folder_key(DirectoryListBox1->folder())) {
        // A history line opens the folder as it was visited; the key only compares.
        const QString folder = path_history.folder_at(line);
        if (!QFileInfo(folder).isDir()) {
            show_message(t_papka_ne_najdena + folder);
            line = 0;
            ListBox_history_of_paths->setCurrentRow(0);
        }
        set_left_tree(path_history.folder_at(line));
    }
    follow_left_drive();
}

void TFormADD_EImage::restore_history_folder()
{
    if (path_history.keys.empty())
        return;
    const QString folder = as_folder_text(album_folder());
    path_history.keys[0] = folder_key(folder);
    path_history.folders[0] = folder;
    left_drive_choice = -1;
    set_left_tree(folder);
    ListBox_history_of_paths->setCurrentRow(0);
}

QString TFormADD_EImage::select_nearest_existing_folder(FolderTree *tree)
{
    // Climbs to "/" at worst: a missing folder is never left chosen.
    QString folder = as_folder_text(tree->folder());
    while (folder.size() > 1 && !QFileInfo(folder).isDir())
        folder = as_folder_text(parent_of(folder));
    if (folder.isEmpty())
        folder = QStringLiteral("/");
    tree->set_folder(folder, volume_root_of(folder, drives.mount_table().volumes()));
    return folder;
}

void TFormADD_EImage::CheckTreesAfterFolderChange()
{
    const QString left = DirectoryListBox1->folder();
    const QString target = DirectoryListBox2->folder();
    if (path_is_under_folder(left, target) || path_is_under_folder(target, left)) {
        select_nearest_existing_folder(DirectoryListBox1);
        select_nearest_existing_folder(DirectoryListBox2);
    }
}

void TFormADD_EImage::LeaveFolder(const QString &folder)
{
    const QString key = folder_key(folder);
    const QString left = folder_key(DirectoryListBox1->folder());
    if (left.startsWith(key))
        set_left_tree(parent_of(as_folder_text(folder)));
}

void TFormADD_EImage::RefreshFolderView(int which)
{
    if (which == 1) {
        select_nearest_existing_folder(DirectoryListBox1);
        DirectoryListBox1Change();
    } else if (which == 2) {
        select_nearest_existing_folder(DirectoryListBox2);
        DirectoryListBox2Change();
    } else if (!QFileInfo(DirectoryListBox2->folder()).isDir()) {
        set_target_tree(parent_of(DirectoryListBox2->folder()));
    }
}

int TFormADD_EImage::CollectFolderFiles(int mode, std::vector<QString> &paths)
{
    paths.clear();
    show_wait(t_poisk_fajlov_v_papke);
    if (mode == 0 || mode == 2) {
        FolderTree *tree = mode == 0 ? DirectoryListBox1 : DirectoryListBox2;
        for (const QString &name : tree->file_names())
            paths.push_back(joined_path(tree->folder(), name));
    } else if (mode == 1) {
        FolderListing listing(DirectoryListBox1->folder(), true);
        while (!listing.step(folder_listing_step_ms, folder_listing_step_entries)) {
        }
        paths.assign(listing.paths().cbegin(), listing.paths().cend());
    }
    close_wait();
    return int(paths.size());
}

bool TFormADD_EImage::copy_listing_running() const
{
    return copy_listing && copy_listing->running();
}

// ---- The target folder

// A listing broken off takes its busy window with it.
void TFormADD_EImage::stop_copy_listing()
{
    if (!copy_listing->running())
        return;
    copy_listing->stop();
    close_wait();
}

void TFormADD_EImage::DirectoryListBox2Change()
{
    stop_copy_listing();
    copy_list->clear();
    if (!PageControl2->isTabVisible(PageControl2->indexOf(TabSheet4)) || !copy_panel_shown)
        return;
    const QString folder = DirectoryListBox2->folder();
    if (path_is_inside_library_folder(folder)) {
        UpdateFileManagerButtons();
        SB_KLV_folder_COPYClick();
        target_folder = DirectoryListBox2->folder();
        return;
    }
    target_folder = folder;
    show_wait(t_sostavlenie_spiska_fajlov);
    copy_listing->start(folder);
}

// ---- Buttons

void TFormADD_EImage::UpdateFileManagerButtons()
{
    marked_count = main_list->marked_count();
    DirectoryListBox1->setVisible(list_source != 2);
    SB_create_dir->setVisible(list_source != 2);
    SpeedButton16->setEnabled(!path_is_inside_library_folder(left_folder));
    SB_create_dir->setEnabled(!path_is_inside_library_folder(target_folder));
    if (N96_)
        N96_->setEnabled(marked_count > 1);
    SpeedButton2->setEnabled(main_list->reference_count() > 1);
    SpeedButton10->setEnabled(current_archive().total_rows(0) > 1);
    const bool target_album = folder_key(target_folder) == folder_key(album_folder());
    SB_KLV_folder_COPY->setChecked(target_album);
    SpeedButton18->setChecked(!target_album);
    const bool left_album = folder_key(DirectoryListBox1->folder()) == folder_key(album_folder());
    SB_KLV_folder->setChecked(left_album);
    SpeedButton11->setChecked(!left_album);
    main_list->clear_if_empty();
    UpdateCopyPanel();
}

void TFormADD_EImage::UpdateCopyPanel()
{
    const int n = main_list->collect_marked(marked_entries, marked_paths, 0);
    const CopyRules rules = copy_rules_of(CopyRuleInput{.marked = n,
                                                        .list_source = list_source,
                                                        .left_folder = left_folder,
                                                        .target_folder = target_folder,
                                                        .album_folder = album_folder(),
                                                        .left_fs_type = left_fs_type()});
    SB_copy_file->setEnabled(rules.copy_files);
    SB_move_file->setEnabled(rules.move_files);
    if (NS1) {
        NS1->setEnabled(rules.copy_files && n == 1);
        NS2->setEnabled(rules.copy_files && n > 1);
    }
    QString files;
    if (n == 1)
        files = t_fajl_9 + name_part_of(marked_paths.front());
    else if (n > 1)
        files = t_otmechennye + QString::number(n) + QStringLiteral(") ") + plural_files_teen_rule(n);
    if (n > 0)
        files += t_v_papku_4 + folder_display_name(target_folder) + QStringLiteral(" |");
    LabelFileCopy->setText(files);
    Label12->setText(t_papku_celikom + QStringLiteral("\n| ") + folder_display_name(left_folder)
                     + QStringLiteral(" |") + t_v_papku_4 + folder_display_name(target_folder)
                     + QStringLiteral(" |"));
    SB_copy->setEnabled(rules.copy_folder);
    SB_move->setEnabled(rules.move_folder);
    if (NS3)
        NS3->setText(rules.copy_folder ? t_papku_celikom + QStringLiteral("  [ ") + last_folder_name(left_folder)
                                             + QStringLiteral(" ]")
                                       : t_papku_celikom);
    if (NS3)
        NS3->setEnabled(rules.copy_folder);
}
