/*
 * Lays out the page from which the editor's pictures are written to disk: the picture to be
 * written, the choice of a folder, and the picture files in that folder. However a folder is
 * chosen, in the tree, the drive box, the visited list, the dialog or from the current item's
 * path, the choice ends in DirectoryListBox1Change, which notes it as visited and has
 * ge_refresh_folder_list(1) list its files and make it state.write_folder. The delete tick, the
 * visited folders and the write folder live in the shared GraphicEditorState. The writing itself
 * is left to the host and the SetItemWriter.
 */
#include "grapheditor/savepage/savepage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "editing/drives/drivewatch.h"
#include "editing/foldertree/foldertreemodel.h"
#include "grapheditor/pagestate/graphiceditorhost.h"
#include "grapheditor/pagestate/graphiceditorstate.h"
#include "grapheditor/writing/setitemwriter.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/viewfit.h"
#include "model/archivefolders.h"
#include "model/listnumbers.h"
#include "model/secretview.h"
#include "services/controlnames.h"
#include "services/namedwidgets.h"
#include "services/toolbuttons.h"
#include "shell/windows/shellwindows.h"
#include "storage/drives.h"
#include "storage/filekinds.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr int whole_visited_text_below = 19;
constexpr int visited_text_end = 18;
// Stretch factors of the columns: the files panel takes 319 and the middle column the rest of 522,
// which is 203.
constexpr int files_panel_share = 319;
constexpr int files_panel_whole = 522;

} // namespace

SavePage::SavePage(GraphicEditorState &state, GraphicEditorHost &host, ImageView &scan_view, SetItemWriter &writer,
                   DriveWatch &drives, QWidget *parent)
    : QWidget(parent)
    , state(state)
    , host(host)
    , view(scan_view)
    , writer(writer)
    , drives(drives)
{
    setObjectName(QStringLiteral("Panel_SAVE"));
    // The controls must exist before the drive box is filled, because filling it can already go to
    // the first visited folder, which uses the tree, the visited list and the file list.
    build_controls();
    create_drive_folder_boxes();
    enable_file_buttons();
}

SavePage::~SavePage()
{
    // The list is created without a parent, so no Qt parent deletes it. It goes here, while the
    // panel it was created in still exists, since the child widgets are deleted only after this
    // body.
    delete ge_folder_files;
}

void SavePage::build_controls()
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);

    // Left: the picture to be written and the write buttons.
    auto *left = new QVBoxLayout;
    PanelSaveImage = make_holder(this, "PanelSaveImage");
    auto *picture_box = new QVBoxLayout(PanelSaveImage);
    picture_box->setContentsMargins(0, 0, 0, 0);
    IEV_to_save = new ImageView(PanelSaveImage);
    IEV_to_save->setObjectName(QStringLiteral("IEV_to_save"));
    picture_box->addWidget(IEV_to_save);
    left->addWidget(PanelSaveImage, 1);
    SB_Save = make_tool_button(this, QStringLiteral("SB_Save"), {}, flat_text_button_look);
    SpeedButton11 = make_tool_button(this, QStringLiteral("SpeedButton11"), {}, flat_text_button_look);
    CheckBox_del_from_list = new QCheckBox(this);
    CheckBox_del_from_list->setObjectName(QStringLiteral("CheckBox_del_from_list"));
    // Set before toggled is connected, so taking over the stored choice does not run the handler.
    CheckBox_del_from_list->setChecked(state.delete_written_items);
    for (QWidget *control : {static_cast<QWidget *>(SB_Save), static_cast<QWidget *>(SpeedButton11),
                             static_cast<QWidget *>(CheckBox_del_from_list)})
        left->addWidget(control);
    row->addLayout(left, 1);

    // Middle: where the files go.
    auto *middle = new QVBoxLayout;
    SpeedButton12 = make_tool_button(this, QStringLiteral("SpeedButton12"), {}, flat_text_button_look);
    SB_create_dir = make_tool_button(this, QStringLiteral("SB_create_dir"), {}, flat_text_button_look);
    QWidget *Panel20 = make_holder(this, "Panel20");
    auto *drive_row = new QHBoxLayout(Panel20);
    drive_row->setContentsMargins(0, 0, 0, 0);
    DriveComboBox1 = new QComboBox(Panel20);
    DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
    drive_row->addWidget(DriveComboBox1);
    // The tree the other windows show: a folder whose name is no valid text has its line too.
    folder_model = new FolderTreeModel(this);
    DirectoryListBox1 = new QTreeView(this);
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    DirectoryListBox1->setModel(folder_model);
    DirectoryListBox1->setHeaderHidden(true);
    // Only the first column stays visible, whatever number of columns the model has.
    for (int column = 1; column < folder_model->columnCount(); ++column)
        DirectoryListBox1->hideColumn(column);
    Label3 = make_label(this, QStringLiteral("Label3"));
    ListBoxPaths = new QListWidget(this);
    ListBoxPaths->setObjectName(QStringLiteral("ListBoxPaths"));
    middle->addWidget(SpeedButton12);
    middle->addWidget(SB_create_dir);
    middle->addWidget(Panel20);
    middle->addWidget(DirectoryListBox1, 3);
    middle->addWidget(Label3);
    middle->addWidget(ListBoxPaths, 1);
    row->addLayout(middle, files_panel_whole - files_panel_share);

    // Right: the picture files of the folder.
    Panel54 = make_holder(this, "Panel54");
    auto *right = new QVBoxLayout(Panel54);
    right->setContentsMargins(0, 0, 0, 0);
    Label2 = make_label(Panel54, QStringLiteral("Label2"));
    right->addWidget(Label2);
    QWidget *files_panel = make_holder(Panel54, "PanelFolderFiles");
    right->addWidget(files_panel, 1);
    SpeedButton35 = make_tool_button(Panel54, QStringLiteral("SpeedButton35"), {}, flat_text_button_look);
    SpeedButton36 = make_tool_button(Panel54, QStringLiteral("SpeedButton36"), {}, flat_text_button_look);
    right->addWidget(SpeedButton35);
    right->addWidget(SpeedButton36);
    row->addWidget(Panel54, files_panel_share);

    ge_folder_files = new LBIEMV;
    LbiemvOptions options;
    options.double_click_opens = 1;
    options.wait_texts = 0;
    ge_folder_files->create(files_panel, QStringLiteral("F"), options);
    ge_folder_files->set_viewer_flag(1);
    connect_list_widget_requests(ge_folder_files, shell_windows());

    connect(SB_Save, &QToolButton::clicked, this, [this] { host.SB_SaveClick(); });
    connect(SpeedButton11, &QToolButton::clicked, this, [this] { this->writer.SpeedButton11Click(); });
    connect(CheckBox_del_from_list, &QCheckBox::toggled, this, [this](bool on) {
        this->state.delete_written_items = on;
        apply_write_hints();
    });
    connect(SpeedButton12, &QToolButton::clicked, this, [this] { SpeedButton12Click(); });
    connect(SB_create_dir, &QToolButton::clicked, this, [this] { SB_create_dirClick(); });
    connect(DriveComboBox1, &QComboBox::activated, this, [this](int index) { go_to_selected_drive(index); });
    // The selection model belongs to the model set above: setting another model on the tree would
    // replace it and lose this connection. changing_folder keeps out the moves go_to_folder makes
    // itself, as it calls DirectoryListBox1Change afterwards and the folder would be read twice.
    connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &index) {
                if (!changing_folder && index.isValid())
                    DirectoryListBox1Change(folder_model->filePath(index));
            });
    // A folder read again after a change on disk may put lines before the folder shown.
    connect(folder_model, &FolderTreeModel::folder_read, this, [this] {
        const QModelIndex index = folder_model->index(folder);
        if (index.isValid() && DirectoryListBox1->currentIndex() == index)
            DirectoryListBox1->scrollTo(index);
    });
    connect(ListBoxPaths, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { ListBoxPathsClick(ListBoxPaths->row(item)); });
    connect(ge_folder_files, &LBIEMV::clicked, this, [this] { enable_file_buttons(); });
    connect(ge_folder_files, &LBIEMV::mouse_pressed, this,
            [this](QObject *, Qt::MouseButton button, int, int, bool) {
                // The buttons are brought up to date before the menu is asked for, so whoever
                // answers the signal finds them matching the file just pressed.
                enable_file_buttons();
                if (button == Qt::RightButton)
                    emit folder_menu_requested();
            });
    connect(SpeedButton35, &QToolButton::clicked, this, [this] { SpeedButton35Click(); });
    connect(SpeedButton36, &QToolButton::clicked, this, [this] { SpeedButton36Click(); });
}

void SavePage::apply_texts()
{
    SB_Save->setText(t_zapisat_vybrannoe_izobrazhenie);
    SpeedButton11->setText(t_zapisat_vse_izobrazheniya);
    SpeedButton12->setText(t_vybrat_disk_i_papku_dlya_zapisi_fajlov);
    set_control_hint(SpeedButton12, t_vybor_diska_vybor_sozdanie_papki_dlya_zapisi_fajlov);
    SB_create_dir->setText(t_sozdat_novuyu_papku);
    Label2->setText(t_fajly_izobrazhenij_v_vybrannoj_papke);
    Label3->setText(t_prosmotrennye_papki);
    CheckBox_del_from_list->setText(t_posle_zapisi_udalyat_iz_spiska);
    SpeedButton35->setText(t_dobavit_v_nabor_dlya_redaktirovaniya_pechati);
    SpeedButton36->setText(t_obnovit_kartinku);
    set_control_hint(SpeedButton36, t_izmenit_v_fajle_izobrazhenie_predvaritelnogo_prosmotra);
    set_control_hint(DirectoryListBox1, t_vybor_papki);
    set_control_hint(ListBoxPaths, t_spisok_prosmotrennyh_papok);
    apply_write_hints();
}

void SavePage::apply_write_hints()
{
    {
        // With its signals on, a changed tick would run the toggled handler, which writes the
        // state and calls this method again. The inner block ends the hold before the hints are
        // set.
        const QSignalBlocker blocker(CheckBox_del_from_list);
        CheckBox_del_from_list->setChecked(state.delete_written_items);
    }
    const bool leaving = state.delete_written_items;
    set_control_hint(SB_Save, t_zapisat_fajl + (leaving ? t_udalit_izobrazhenie_iz_spiska_2 : QString()));
    set_control_hint(SpeedButton11, t_zapisat_vse_izobrazheniya_iz_spiska_s_avtomaticheskim_formirovaniem
                                        + (leaving ? t_udalit_izobrazheniya_iz_spiska : QString()));
}

void SavePage::ge_show_save_page()
{
    show_current_in_save_view();
    // Comes before go_to_folder because it can change state.write_folder to the folder of the
    // current item. An empty write folder leaves the page where it was.
    follow_item_folder();
    go_to_folder(state.write_folder);
    enable_file_buttons();
}

void SavePage::show_current_in_save_view()
{
    // Everything is emptied and disabled first, so the early return for no valid item or an empty
    // scan view leaves nothing that could be written.
    IEV_to_save->clear();
    PanelSaveImage->hide();
    SB_Save->setEnabled(false);
    SpeedButton11->setEnabled(false);
    if (!state.set.valid(state.set.current) || view.is_empty())
        return;
    IEV_to_save->set_image(view.image());
    PanelSaveImage->show();
    fit_view_capped(IEV_to_save);
    SB_Save->setEnabled(true);
    // Writing all is offered from two pictures on; a set of one has SB_Save alone.
    SpeedButton11->setEnabled(state.set.count() > 1);
}

void SavePage::follow_item_folder()
{
    const SCAN_LIST *item = state.set.current_item();
    if (!item || item->path.isEmpty() || !state.follow_item_folder)
        return;
    // Cleaned in the same way as the folder member, so that a plain comparison of the texts works:
    // "/a/b/../c" and "/a/c" count as one folder, and it is not read again.
    const QString item_folder = QDir::cleanPath(QFileInfo(item->path).absolutePath());
    if (item_folder != folder) {
        go_to_folder(item_folder);
        state.write_folder = item_folder;
    }
    const int found = ge_folder_files->find_path(item->path, 1);
    // Listing a folder selects its first file; when the item's own file is not in the list, that
    // selection is taken away, so another file does not pass for it.
    if (found < 0)
        ge_folder_files->select_none();
}

void SavePage::go_to_folder(const QString &path)
{
    if (path.isEmpty())
        return;
    const QString cleaned = QDir::cleanPath(path);
    {
        // Stops the tree's currentChanged handler while the line is set here; the one call at the
        // end does the work for both cases, also when the model has no line for the path and the
        // tree stays where it was.
        changing_folder = true;
        const QModelIndex index = folder_model->index(cleaned);
        if (index.isValid()) {
            DirectoryListBox1->setCurrentIndex(index);
            // The folder gone to stands amid its neighbours, not at the tree's edge.
            DirectoryListBox1->scrollTo(index, QAbstractItemView::PositionAtCenter);
        }
        changing_folder = false;
    }
    DirectoryListBox1Change(cleaned);
}

void SavePage::DirectoryListBox1Change(const QString &path)
{
    const QString cleaned = QDir::cleanPath(path);
    folder = cleaned;
    if (cleaned.size() > 2) {
        // The drive box shows the volume the folder lies on.
        int best = -1;
        int best_length = -1;
        for (int i = 0; i < DriveComboBox1->count(); ++i) {
            const QString root = DriveComboBox1->itemData(i).toString();
            // The slash lets a volume's own top match its root: "/media/usb" becomes
            // "/media/usb/". Of several matching roots the longest wins, so "/media/usb/x" belongs
            // to "/media/usb/" and not to "/". With no match the index stays -1 and the box shows
            // no drive.
            if ((cleaned + QLatin1Char('/')).startsWith(root) && root.size() > best_length) {
                best = i;
                best_length = int(root.size());
            }
        }
        const QSignalBlocker blocker(DriveComboBox1);
        DriveComboBox1->setCurrentIndex(best);
    }
    // Each folder is noted once, at its first visit; a later visit only finds its place again.
    int visited = int(state.visited_folders.indexOf(cleaned));
    if (visited < 0) {
        state.visited_folders.append(cleaned);
        visited = int(state.visited_folders.size()) - 1;
    }
    // Rows of the box and places in state.visited_folders must agree, since ListBoxPathsClick uses
    // the row as an index. Only a difference in count causes a refill, which fits a list that
    // grows by appending.
    if (ListBoxPaths->count() != state.visited_folders.size()) {
        ListBoxPaths->clear();
        for (const QString &seen : state.visited_folders)
            ListBoxPaths->addItem(visited_folder_text(seen));
    }
    ListBoxPaths->setCurrentRow(visited);
    ge_refresh_folder_list(1);
}

QString SavePage::visited_folder_text(const QString &seen)
{
    // Up to 18 characters are shown whole. A longer path keeps its end, which tells folders apart
    // best: the 22 characters of "/home/user/photos/2021" become "...e/user/photos/2021".
    if (seen.size() < whole_visited_text_below)
        return seen;
    return QStringLiteral("...") + seen.right(visited_text_end);
}

// Mode 1 reads the files of the present folder. Mode -1 goes to the Album's folder and mode 0 to
// the folder of the last file read, but only while the save page is shown and the folder differs.
// Going there comes back here with mode 1, so the call nests once and ends.
void SavePage::ge_refresh_folder_list(int mode)
{
    QString listed = folder;
    if (mode == -1)
        listed = QDir::cleanPath(archive_folders().album_folder);
    else if (mode == 0)
        listed = QDir::cleanPath(QFileInfo(state.last_file_read).absolutePath());
    if (mode != 1) {
        if (state.current_page != ge_page_save || listed == folder) {
            enable_file_buttons();
            return;
        }
        go_to_folder(listed);
        return;
    }
    // The folder listed is also the one written to, so what the user sees here and where the files
    // go stay the same.
    state.write_folder = listed;
    ge_folder_files->clear();
    const QDir directory(listed);
    const QStringList names = directory.entryList(QDir::Files | QDir::Hidden | QDir::System,
                                                  QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names) {
        const QString path = directory.filePath(name);
        // Only files whose kind is photo_list are listed; hidden ones are included by the filter
        // above, and the names are sorted without regard to case.
        if (file_kind_of_path(path) == photo_list)
            ge_folder_files->add_entry(name, 0, 0, path, 0);
    }
    if (ge_folder_files->count() > 0)
        ge_folder_files->select_first();
    // Comes after the selection, as the buttons depend on the list's current file; an empty folder
    // leaves them disabled.
    enable_file_buttons();
}

void SavePage::ListBoxPathsClick(int index)
{
    if (index >= 0 && index < state.visited_folders.size())
        go_to_folder(state.visited_folders[index]);
}

void SavePage::create_drive_folder_boxes()
{
    const QSignalBlocker blocker(DriveComboBox1);
    DriveComboBox1->clear();
    for (const MountedVolume &volume : drives.volumes()) {
        // An empty root would be the beginning of every path and so match every folder when the
        // drive is looked up.
        if (volume.root.isEmpty())
            continue;
        DriveComboBox1->addItem(volume.root, volume.root);
    }
    // Refilling the box lost its choice of drive, so the present folder is gone through again,
    // which also reads its files anew. On a page without a folder yet, the first visited one is
    // opened, the tree included; with neither, the page stays without a folder.
    if (!folder.isEmpty())
        DirectoryListBox1Change(folder);
    else if (!state.visited_folders.isEmpty())
        go_to_folder(state.visited_folders.constFirst());
}

void SavePage::go_to_selected_drive(int index)
{
    const QString root = DriveComboBox1->itemData(index).toString();
    if (root.isEmpty())
        return;
    // The last folder visited on the drive, or the drive's own top.
    QString target = root;
    // The loop runs to the end, so the match noted last wins. The order is that of first visits:
    // after visiting a, b and a again, b is taken.
    for (const QString &seen : state.visited_folders)
        if ((seen + QLatin1Char('/')).startsWith(root))
            target = seen;
    go_to_folder(target);
}

void SavePage::SpeedButton12Click()
{
    // Without the Album's access code the dialog only chooses: it makes no folder.
    QFileDialog::Options options = QFileDialog::ShowDirsOnly;
    if (editing_allowed == 0)
        options |= QFileDialog::ReadOnly;
    const QString chosen
        = QFileDialog::getExistingDirectory(window(), t_vybrat_disk_i_papku_dlya_zapisi_fajlov,
                                            folder.isEmpty() ? QDir::rootPath() : folder, options);
    // A cancelled dialog gives an empty text and the folder stays as it was.
    if (!chosen.isEmpty())
        go_to_folder(chosen);
}

void SavePage::SB_create_dirClick()
{
    // Only a folder really reported as made raises the change count.
    if (create_subfolder())
        ++state.change_count;
}

bool SavePage::folder_file_chosen() const
{
    // A negative index means that no file is current, as also in current_folder_file.
    return ge_folder_files->current_index() >= 0;
}

void SavePage::enable_file_buttons()
{
    const bool chosen = folder_file_chosen();
    SpeedButton35->setEnabled(chosen);
    SpeedButton36->setEnabled(chosen);
}

QString SavePage::current_folder_file() const
{
    const int index = ge_folder_files->current_index();
    // Without a current file the answer is an empty path, so a caller has to check for it before
    // using the file.
    if (index < 0)
        return {};
    int list = 0;
    int row = 0;
    QString path;
    ge_folder_files->entry_at(index, list, row, path);
    return path;
}
