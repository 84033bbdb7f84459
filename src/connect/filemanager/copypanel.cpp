// The copy panel of the file manager: the target folder's tree, its drives and Album-folder
// button, the list of what the folder holds, filled a step at a time, and the copy buttons.

#include "connect/filemanager/copypanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QEvent>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "connect/attach/listdroptarget.h"
#include "connect/filemanager/copypanellisting.h"
#include "connect/filemanager/copyrules.h"
#include "connect/filemanager/drivebuttonrow.h"
#include "connect/filemanager/foldertree.h"
#include "connect/filemanager/lettercolours.h"
#include "connect/filemanager/subfoldercreation.h"
#include "connect/pagestate/connectioneditorhost.h"
#include "connect/pagestate/connectioneditorstate.h"
#include "editing/drives/drivewatch.h"
#include "editing/drives/mounttable.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvcontrols.h"
#include "model/archivefolders.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/textutils.h"
#include "model/waitwindow.h"
#include "services/controlnames.h"
#include "services/fonts.h"
#include "services/formscaling.h"
#include "shell/windows/shellwindows.h"
#include "storage/albumfolders.h"
#include "storage/nativepaths.h"
#include "storage/pathtexts.h"
#include "texts/catalogue_texts.h"

namespace {

// The panels' fixed sizes, in pixels at 96 pixels per inch.
constexpr int target_drive_panel_height = 36;
// Only a minimum width, set in LayOutPanels; the layout may give the button column more.
constexpr int copy_buttons_width = 165;
constexpr int copy_button_height = 28;
// This floor wins over the room there is: buttons stay 18 pixels high even when the panel leaves
// them only 10 each.
constexpr int least_copy_button_height = 18;
// The entry of the program's font table the copy panel's buttons take.
constexpr int copy_panel_font_entry = 11;

QToolButton *copy_panel_button(QWidget *parent, const QString &name, bool checkable)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setCheckable(checkable);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

QLabel *copy_panel_label(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

QString target_album_folder()
{
    return archive_folders().album_folder;
}

} // namespace

CopyPanel::CopyPanel(ConnectionEditorState &state, ConnectionEditorHost &host, DriveWatch &drives,
                     QWidget *parent)
    : QWidget(parent)
    , state(state)
    , host(host)
    , drives(drives)
{
    setObjectName(QStringLiteral("TabSheet4"));
    make_controls();
}

// Defined here, where CopyPanelListing is a complete type, because the pointer in copy_listing has
// to delete it.
CopyPanel::~CopyPanel() = default;

// Builds the whole panel once, from the top down: Panel12 with the folder row and the drives, and
// under it the tree, the list and the command buttons side by side. The widgets come first and the
// connections after them, since the handlers use the list, the listing and the buttons.
void CopyPanel::make_controls()
{
    Panel14 = new DriveButtonRow(QStringLiteral("Panel14"), QStringLiteral("SD"));
    connect(Panel14, &DriveButtonRow::drive_clicked, this, [this](int index) { target_drive_click(index); });
    auto *copy_column = new QVBoxLayout(this);
    // The top panel: the Album-folder button and the button that makes a folder, over the drives.
    Panel12 = new QWidget(this);
    Panel12->setObjectName(QStringLiteral("Panel12"));
    auto *top = new QVBoxLayout(Panel12);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    Panel86 = new QWidget(Panel12);
    Panel86->setObjectName(QStringLiteral("Panel86"));
    auto *folder_row = new QHBoxLayout(Panel86);
    folder_row->setContentsMargins(0, 0, 0, 0);
    folder_row->setSpacing(0);
    SB_KLV_folder_COPY = copy_panel_button(Panel86, QStringLiteral("SB_KLV_folder_COPY"), true);
    SpeedButton18 = copy_panel_button(Panel86, QStringLiteral("SpeedButton18"), true);
    // Never put into the row or shown: it only carries the opposite check state of the
    // Album-folder button, set wherever that one is set for a new target.
    SpeedButton18->hide();
    SpeedButton16 = copy_panel_button(Panel86, QStringLiteral("SpeedButton16"), false);
    // Both share the row's width until the Album-folder button reaches its part of it (set on
    // every resize); neither asks for a width of its own, so the part never holds the row wide.
    for (QToolButton *button : {SB_KLV_folder_COPY, SpeedButton16})
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    folder_row->addWidget(SB_KLV_folder_COPY);
    folder_row->addWidget(SpeedButton16);
    top->addWidget(Panel86);
    // Panel14 was made without a parent, before Panel12 existed; from here on Panel12 owns it.
    Panel14->setParent(Panel12);
    top->addWidget(Panel14);
    top->addStretch(1);
    // The size hint is taken after both buttons are in the row, as an empty row would give no
    // height for them.
    Panel86->setFixedHeight(Panel86->sizeHint().height());
    Panel14->setFixedHeight(target_drive_panel_height);
    copy_column->addWidget(Panel12);
    auto *copy_body = new QHBoxLayout;
    auto *tree_column = new QVBoxLayout;
    DirectoryListBox2 = new FolderTree(this);
    DirectoryListBox2->setObjectName(QStringLiteral("DirectoryListBox2"));
    tree_column->addWidget(DirectoryListBox2, 1);
    // The stretches 2, 3 and 2 share the width between the tree, the list and the buttons: of 700
    // pixels about 200, 300 and 200, as far as the minimum widths allow.
    copy_body->addLayout(tree_column, 2);
    auto *existing_column = new QVBoxLayout;
    Label7 = copy_panel_label(this, QStringLiteral("Label7"));
    existing_column->addWidget(Label7);
    PanelLB_IEMV_existn_fls = new QWidget(this);
    PanelLB_IEMV_existn_fls->setObjectName(QStringLiteral("PanelLB_IEMV_existn_fls"));
    existing_column->addWidget(PanelLB_IEMV_existn_fls, 1);
    copy_body->addLayout(existing_column, 3);
    PanelCopySB = new QWidget(this);
    PanelCopySB->setObjectName(QStringLiteral("PanelCopySB"));
    auto *commands = new QVBoxLayout(PanelCopySB);
    commands->setContentsMargins(0, 0, 0, 0);
    LabelFileCopy = copy_panel_label(PanelCopySB, QStringLiteral("LabelFileCopy"));
    SB_copy_file = copy_panel_button(PanelCopySB, QStringLiteral("SB_copy_file"), false);
    SB_move_file = copy_panel_button(PanelCopySB, QStringLiteral("SB_move_file"), false);
    Label12 = copy_panel_label(PanelCopySB, QStringLiteral("Label12"));
    SB_copy = copy_panel_button(PanelCopySB, QStringLiteral("SB_copy"), false);
    SB_move = copy_panel_button(PanelCopySB, QStringLiteral("SB_move"), false);
    for (QWidget *control : std::initializer_list<QWidget *>{LabelFileCopy, SB_copy_file, SB_move_file,
                                                             Label12, SB_copy, SB_move})
        commands->addWidget(control);
    commands->addStretch(1);
    copy_body->addWidget(PanelCopySB, 2);
    copy_column->addLayout(copy_body, 1);
    // The filter is needed because these two panels get their sizes from the layouts, not from a
    // resize handled by CopyPanel itself.
    Panel86->installEventFilter(this);
    PanelCopySB->installEventFilter(this);

    copy_list = new LBIEMV;
    copy_list->create_simple(PanelLB_IEMV_existn_fls, QStringLiteral("K"), 1, 0, 0);
    // The listing fills copy_list through a reference, so the list has to exist first.
    copy_listing = std::make_unique<CopyPanelListing>(*copy_list);
    // Runs when a listing has reached its end. The first row is selected as the default, and a
    // path left by show_file is looked up after that. The path is cleared whether it was found or
    // not, so that the next folder's listing does not look for it again.
    connect(copy_listing.get(), &CopyPanelListing::finished, this, [this] {
        copy_list->select_first();
        if (!copy_panel_file.isEmpty())
            copy_list->find_path(copy_panel_file, 1);
        copy_panel_file.clear();
        copy_list->reselect_current();
        host.update_file_manager_buttons();
        follow_target_drive();
        // Closes the window that DirectoryListBox2Change opened; for a listing broken off,
        // stop_copy_listing does this instead.
        close_wait();
    });

    connect(SB_KLV_folder_COPY, &QToolButton::clicked, this, [this] { SB_KLV_folder_COPYClick(); });
    // The Album-folder button says by its letters whether the target is the Album.
    connect(SB_KLV_folder_COPY, &QToolButton::toggled, this, [this](bool pressed) {
        // Tied to toggled and not to clicked, so the colour also follows setChecked calls made
        // from code.
        set_letter_colour(SB_KLV_folder_COPY, pressed ? QColor(Qt::blue) : design_colour(0xB7FFFF));
    });
    // The signal comes only on a change, so the colour of the unpressed start state is set by
    // hand.
    set_letter_colour(SB_KLV_folder_COPY, design_colour(0xB7FFFF));
    connect(DirectoryListBox2, &FolderTree::folder_changed, this, [this] { DirectoryListBox2Change(); });
    connect(SpeedButton16, &QToolButton::clicked, this, [this] { SpeedButton16Click(); });
    // The panel does no copying itself: it emits a request, and the flag is false for a copy and
    // true for a move, here and in the three connections below.
    connect(SB_copy_file, &QToolButton::clicked, this, [this] { emit copy_files_asked(false); });
    connect(SB_move_file, &QToolButton::clicked, this, [this] { emit copy_files_asked(true); });
    connect(SB_copy, &QToolButton::clicked, this, [this] { emit copy_folder_asked(false); });
    connect(SB_move, &QToolButton::clicked, this, [this] { emit copy_folder_asked(true); });
}

// LabelFileCopy and Label12 get no text here, as UpdateCopyPanel composes theirs from the marked
// files and the folders.
void CopyPanel::SetCopyPanelTexts()
{
    SB_KLV_folder_COPY->setText(t_papka_alboma);
    Label7->setText(t_v_papke_uzhe_imeyutsya_fajly);
    SpeedButton16->setText(t_sozdat_papku);
    SB_copy_file->setText(t_kopirovat);
    SB_move_file->setText(t_peremeschat);
    SB_copy->setText(t_kopirovat);
    SB_move->setText(t_peremeschat);
}

void CopyPanel::ApplyHintSetting(bool on)
{
    const std::pair<QWidget *, const QString *> hints[]
        = {{DirectoryListBox2, &t_poisk_papki_kuda_budut_kopirovatsya_peremeschatsya_fajly},
           {SpeedButton16, &t_perejti_v_papku_kuda_skopirovany_fajly}};
    for (const auto &[control, hint] : hints) {
        // The text is set whatever the setting is; the setting decides only whether it shows.
        set_control_hint(control, *hint);
        set_control_shows_hint(control, on);
    }
}

// The drives panel's height comes before TabSheet4Resize, which adds it into the fixed height of
// Panel12.
void CopyPanel::LayOutPanels()
{
    Panel14->setFixedHeight(target_drive_panel_height);
    PanelCopySB->setMinimumWidth(copy_buttons_width);
    TabSheet4Resize();
}

bool CopyPanel::eventFilter(QObject *watched, QEvent *event)
{
    // The rows follow the sizes their panels get from the panel's layout.
    if (event->type() == QEvent::Resize && (watched == Panel86 || watched == PanelCopySB))
        TabSheet4Resize();
    // The event is passed on, not consumed, so the watched panels still handle their own resize.
    return QWidget::eventFilter(watched, event);
}

// Both folder-row buttons would take half of the row each; the maximum holds the Album-folder
// button back. In a row 400 pixels wide it gets 150 and the other button the remaining 250. The
// row's height is fixed elsewhere, so this may run on every resize without setting off another one
// of Panel86.
void CopyPanel::TabSheet4Resize()
{
    // The Album-folder button takes three eighths of its row, the folder button the rest.
    SB_KLV_folder_COPY->setMaximumWidth(Panel86->width() * 3 / 8);
    QFont font = SB_KLV_folder_COPY->font();
    set_font_height(font, font_height_table_entry(copy_panel_font_entry));
    SB_KLV_folder_COPY->setFont(font);
    // A folder row 30 pixels high and the 36 of the drives make 67; the odd pixel goes to the
    // stretch at the end of the panel.
    Panel12->setFixedHeight(Panel86->height() + Panel14->height() + 1);
    lay_out_copy_buttons();
}

void CopyPanel::lay_out_copy_buttons()
{
    const QScreen *display = screen();
    // Without a screen the sizes are taken as at 96 pixels per inch.
    const double scale = display ? display->logicalDotsPerInch() / 96.0 : 1.0;
    // 28 pixels at the screen's scale, less when the labels above them need the room.
    const int labels = LabelFileCopy->sizeHint().height() + Label12->sizeHint().height();
    // What is left under the two labels, divided among the four buttons.
    const int room = (PanelCopySB->height() - labels) / 4;
    // At scale 1 with labels 40 pixels high together, a panel of 200 leaves 40 a button, so they
    // get their 28; a panel of 100 leaves 15, and they get the least height, 18. At scale 1.5 the
    // wish is 42, and the panel of 200 limits it to 40.
    const int height
        = std::max(least_copy_button_height, std::min(int(copy_button_height * scale), room));
    for (QToolButton *button : {SB_copy_file, SB_move_file, SB_copy, SB_move}) {
        button->setFixedHeight(height);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Off 96 pixels per inch the buttons take the font of the program's table.
        if (!is_96_dpi) {
            QFont font = button->font();
            set_font_height(font, font_height_table_entry(copy_panel_font_entry));
            button->setFont(font);
        }
    }
}

// ---- Drives and the Album folder

void CopyPanel::show_drives()
{
    Panel14->show_volumes(state.drive_box);
}

void CopyPanel::colour_drive_buttons()
{
    Panel14->colour_volumes(state.drive_box, drives.mount_table().sys_block_root(), true);
}

void CopyPanel::target_drive_click(int index)
{
    // The index is a position in state.drive_box, but the row has a limited number of drive
    // buttons, so both bounds hold.
    if (index < 0 || index >= std::min<int>(int(state.drive_box.size()), buttons_with_drives))
        return;
    const QString root = state.drive_box[index].root;
    // The drive box may be older than the mount table, so the volume is looked up again at the
    // click. If it has gone, neither the tree nor the choice changes, and ApplyTargetFolderChoice
    // below puts the buttons back to the earlier choice.
    if (!volume_listed(root, drives.mount_table().volumes())) {
        show_message(t_pozhalujsta_vstavte_disk_v_diskovod);
    } else {
        // The tree has to be at the drive before ApplyTargetFolderChoice runs, because for a drive
        // that method takes the folder from the tree.
        DirectoryListBox2->set_folder(root, root);
        SB_KLV_folder_COPY->setChecked(false);
        state.target_drive_choice = index;
    }
    ApplyTargetFolderChoice();
    colour_drive_buttons();
}

void CopyPanel::SB_KLV_folder_COPYClick()
{
    // A negative choice stands for the Album folder; from 0 up it is a position in the drive box.
    state.target_drive_choice = -1;
    ApplyTargetFolderChoice();
}

// Brings the buttons and the tree into line with state.target_drive_choice, which callers set
// beforehand. For the Album the tree goes to the Album folder; for a drive it keeps the folder it
// is in.
void CopyPanel::ApplyTargetFolderChoice()
{
    const bool album = state.target_drive_choice < 0;
    SB_KLV_folder_COPY->setChecked(album);
    SpeedButton18->setChecked(!album);
    if (!album)
        Panel14->press(state.target_drive_choice);
    QString folder = album ? target_album_folder() : DirectoryListBox2->folder();
    // A tree with no folder yet falls back to the Album folder; if that is empty too,
    // set_target_tree leaves the tree alone.
    if (folder.isEmpty())
        folder = target_album_folder();
    set_target_tree(folder);
    // Comes last, since the drive button to press is found from the folder the tree is in by now.
    follow_target_drive();
}

void CopyPanel::follow_target_drive()
{
    Panel14->press(drive_button_of(DirectoryListBox2->folder(), state.drive_box));
    // The pressed button's letters say which drive the target is on.
    colour_drive_buttons();
}

// ---- The target folder

void CopyPanel::set_target_tree(const QString &folder)
{
    if (folder.isEmpty())
        return;
    // The tree is given the root of the volume the folder lies on together with the folder.
    DirectoryListBox2->set_folder(folder, volume_root_of(folder, drives.mount_table().volumes()));
}

QString CopyPanel::target_tree_folder() const
{
    return DirectoryListBox2->folder();
}

bool CopyPanel::copy_listing_running() const
{
    // The null test lets this be asked before the listing has been made.
    return copy_listing && copy_listing->running();
}

// A listing broken off takes its busy window with it.
void CopyPanel::stop_copy_listing()
{
    // With nothing running the wait window is not touched, as it could belong to other work.
    if (!copy_listing->running())
        return;
    copy_listing->stop();
    close_wait();
}

// Starts the list anew for the tree's folder. A running listing is stopped before the list is
// cleared, or its next step could add rows of the old folder. While the sheet is not offered or
// the panel not shown, the list stays empty and state.target_folder keeps its value.
void CopyPanel::DirectoryListBox2Change()
{
    stop_copy_listing();
    copy_list->clear();
    if (!host.copy_sheet_offered() || !state.copy_panel_shown)
        return;
    const QString folder = DirectoryListBox2->folder();
    if (path_is_inside_library_folder(folder)) {
        host.update_file_manager_buttons();
        // The library folder is refused as a target: the tree is sent back to the Album folder,
        // and the target is then read from the tree, not from the refused path.
        SB_KLV_folder_COPYClick();
        state.target_folder = DirectoryListBox2->folder();
        return;
    }
    // UpdateCopyPanel and the copy commands take the target from here, not from the tree.
    state.target_folder = folder;
    // Opened before the start, so that the finished handler has a window to close even if the
    // listing ends at once.
    show_wait(t_sostavlenie_spiska_fajlov);
    copy_listing->start(folder);
}

void CopyPanel::SpeedButton16Click()
{
    if (host.attach_in_progress())
        return;
    const QString made = create_subfolder(DirectoryListBox2->folder());
    // An empty path means that no folder was made, so neither tree has anything to follow.
    if (made.isEmpty())
        return;
    // The tree goes into the new folder, and the left tree learns that its folder has one more.
    set_target_tree(made);
    host.check_trees_after_folder_change();
    // Concerns only a folder made directly in the left tree's folder: with the left tree at
    // /a/Years, a new /a/Years/2024 counts and /a/Years/2024/May does not.
    if (folder_key(folder_above(made)) == folder_key(host.left_tree_folder()))
        host.offer_subfolder_listing(true);
}

void CopyPanel::select_nearest_target_folder()
{
    select_nearest_existing_folder(*DirectoryListBox2, drives.mount_table().volumes());
}

// With 2 the target is listed again in any case; with another value the tree moves only when its
// folder is gone, one level up, as from /a/b/c to /a/b.
void CopyPanel::RefreshFolderView(int which)
{
    if (which == 2) {
        select_nearest_target_folder();
        // Called directly because the tree may have stayed in the same folder while its files
        // changed, as after a copy into it. A listing already started is simply broken off and
        // begun again.
        DirectoryListBox2Change();
    } else if (!is_folder_on_disk(DirectoryListBox2->folder())) {
        set_target_tree(folder_above(DirectoryListBox2->folder()));
    }
}

void CopyPanel::show_file(const QString &path)
{
    // The panel lists its folder in steps: the file is chosen once the listing ends.
    copy_panel_file = path;
    // The sheet has to be shown before the tree moves, as DirectoryListBox2Change lists nothing
    // for a hidden panel.
    host.show_copy_sheet();
    set_target_tree(folder_part_of(path));
    DirectoryListBox2Change();
}

// ---- What the panel allows and shows

QString CopyPanel::left_fs_type() const
{
    // One copy of the volume list serves both the search for the root and the loop, so the two
    // cannot disagree if a drive comes or goes.
    const QList<MountedVolume> volumes = drives.mount_table().volumes();
    const QString root = volume_root_of(state.left_folder, volumes);
    for (const MountedVolume &volume : volumes)
        if (volume.root == root)
            return volume.fs_type;
    // No volume with that root: the copy rules get an empty type.
    return QString();
}

// Collects the marked files afresh, lets copy_rules_of decide what is allowed, and puts the answer
// into the buttons, the host's menu items and the two labels. It has to run again after a change
// of the marks or of either folder.
void CopyPanel::UpdateCopyPanel()
{
    // Besides the count this refills state.marked_entries and state.marked_paths, which is why
    // front() can be used below when n is 1.
    const int n = host.main_list().collect_marked(state.marked_entries, state.marked_paths, 0);
    const CopyRules rules = copy_rules_of(CopyRuleInput{.marked = n,
                                                        .list_source = state.list_source,
                                                        .left_folder = state.left_folder,
                                                        .target_folder = state.target_folder,
                                                        .album_folder = target_album_folder(),
                                                        .left_fs_type = left_fs_type()});
    SB_copy_file->setEnabled(rules.copy_files);
    SB_move_file->setEnabled(rules.move_files);
    host.offer_copy_items(n, rules.copy_files, rules.copy_folder);
    QString files;
    if (n == 1)
        files = t_fajl_9 + name_part_of(state.marked_paths.front());
    else if (n > 1)
        files = t_otmechennye + QString::number(n) + QStringLiteral(") ") + plural_files_teen_rule(n);
    // With nothing marked the label stays empty, while the folder label below names both folders
    // in any case.
    if (n > 0)
        files += t_v_papku_4 + folder_display_name(state.target_folder) + QStringLiteral(" |");
    LabelFileCopy->setText(files);
    Label12->setText(t_papku_celikom + QStringLiteral("\n| ") + folder_display_name(state.left_folder)
                     + QStringLiteral(" |") + t_v_papku_4 + folder_display_name(state.target_folder)
                     + QStringLiteral(" |"));
    SB_copy->setEnabled(rules.copy_folder);
    SB_move->setEnabled(rules.move_folder);
}

void CopyPanel::update_folder_buttons()
{
    SpeedButton16->setEnabled(!path_is_inside_library_folder(state.left_folder));
    // Compared by key and not by text, so two spellings of one folder can match.
    const bool target_album = folder_key(state.target_folder) == folder_key(target_album_folder());
    // setChecked gives no clicked signal, so the tree does not move; only the colour of the
    // letters follows.
    SB_KLV_folder_COPY->setChecked(target_album);
    SpeedButton18->setChecked(!target_album);
}

// ---- The list of what the target folder holds

void CopyPanel::show_new_row(const QString &path, int list, int row)
{
    // A file the panel does not list gives a negative index, and nothing is changed.
    const int index = copy_list->find_path(path, 1);
    if (index >= 0)
        copy_list->set_entry(index, list, row, QStringLiteral(" "));
}

void CopyPanel::show_renamed_file(int list, int row, const QString &old_path, const QString &new_path)
{
    // The panel shows the file by its row, or a free file by its old path.
    const int index = list > 0 ? copy_list->find_item(list, row, 0) : copy_list->find_path(old_path, 0);
    if (index < 0)
        return;
    copy_list->set_entry(index, list, row, new_path);
    // A free file is shown by its name, so its text has to change along with its path.
    if (list == 0)
        copy_list->set_entry_text(index, name_part_of(new_path));
}

void CopyPanel::offer_list_drags(ListDropTarget &target) const
{
    target.take_drags_from(copy_list->list_box);
}

void CopyPanel::connect_list_requests(ShellWindows &windows)
{
    connect_list_widget_requests(copy_list, windows);
}
