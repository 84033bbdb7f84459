#include "connect/addeimage/addeimageform.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "editing/connecting/batchattach.h"
#include "editing/referencepanel/referencetab.h"
#include "connect/addeimage/settingspage.h"
#include "connect/attach/fileattacher.h"
#include "connect/filemanager/copypanellisting.h"
#include "connect/filemanager/foldertree.h"
#include "editing/drives/drivewatch.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "model/accessors.h"
#include "model/archivefolders.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/rowrecords.h"
#include "model/secretview.h"
#include "model/waitwindow.h"
#include "services/formplacement.h"
#include "services/globalkeys.h"
#include "services/heartbeatstate.h"
#include "services/programstyle.h"
#include "storage/archivefiles.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/backups.h"
#include "texts/catalogue_texts.h"

TFormADD_EImage::TFormADD_EImage(DriveWatch &drives, ReferencePanel &references)
    : drives(drives)
{
    setObjectName(QStringLiteral("FormADD_EImage"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    make_menus();
    make_controls();
    make_reference_and_settings_pages(references);
    make_file_list_menus();
    make_entry_view(TabSheet2);
    make_attach_controls();
    SetTexts();
}

TFormADD_EImage::~TFormADD_EImage() = default;

void TFormADD_EImage::make_menus()
{
    MenuFile = menuBar()->addMenu(QString());
    N11 = MenuFile->addAction(QString(), this, [this] { N11Click(); });
    N12 = MenuFile->addAction(QString(), this, [this] { N12Click(); });
    MenuFile->addSeparator();
    N14 = MenuFile->addAction(QString(), this, [this] { N14Click(); });
    MenuScreen = menuBar()->addMenu(QString());
    N39 = MenuScreen->addAction(QString(), this, [this] { place_by_menu(3); });
    N38 = MenuScreen->addAction(QString(), this, [this] { place_by_menu(4); });
    N40 = MenuScreen->addAction(QString(), this, [this] { place_by_menu(0); });
    N11->setObjectName(QStringLiteral("N11"));
    N12->setObjectName(QStringLiteral("N12"));
    N14->setObjectName(QStringLiteral("N14"));
    N39->setObjectName(QStringLiteral("N39"));
    N38->setObjectName(QStringLiteral("N38"));
    N40->setObjectName(QStringLiteral("N40"));
}

QWidget *TFormADD_EImage::make_drive_panel(const QString &name,
                                           std::array<QToolButton *, connection_drive_buttons> &buttons,
                                           const QString &prefix)
{
    auto *panel = new QWidget;
    panel->setObjectName(name);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    static const char letters[] = "CDEFGH";
    for (int i = 0; i < connection_drive_buttons; ++i) {
        auto *button = new QToolButton(panel);
        button->setObjectName(prefix + QLatin1Char(letters[i]));
        button->setCheckable(true);
        button->setAutoExclusive(true);
        button->setText(QStringLiteral(" "));
        button->hide();
        row->addWidget(button);
        buttons[size_t(i)] = button;
    }
    row->addStretch(1);
    return panel;
}

void TFormADD_EImage::make_controls()
{
    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    PageControlTotalAdd = new QTabWidget(central);
    PageControlTotalAdd->setObjectName(QStringLiteral("PageControlTotalAdd"));
    column->addWidget(PageControlTotalAdd);
    setCentralWidget(central);

    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    TabSheet11 = new QWidget;
    TabSheet11->setObjectName(QStringLiteral("TabSheet11"));
    PageControlTotalAdd->addTab(TabSheet1, QString());
    PageControlTotalAdd->addTab(TabSheet2, QString());
    PageControlTotalAdd->addTab(TabSheet11, QString());

    PanelDrive = make_drive_panel(QStringLiteral("PanelDrive"), left_buttons, QStringLiteral("SB"));
    Panel14 = make_drive_panel(QStringLiteral("Panel14"), target_buttons, QStringLiteral("SD"));
    for (int i = 0; i < connection_drive_buttons; ++i) {
        connect(left_buttons[size_t(i)], &QToolButton::clicked, this, [this, i] { left_drive_click(i); });
        connect(target_buttons[size_t(i)], &QToolButton::clicked, this, [this, i] { target_drive_click(i); });
    }

    // The left tree's menu; its drive submenu lists every volume, also those without a button.
    PopupMenuDIR = new QMenu(this);
    PopupMenuDIR->setObjectName(QStringLiteral("PopupMenuDIR"));
    N8 = PopupMenuDIR->addMenu(QString());
    N8->setObjectName(QStringLiteral("N8"));
    // The rows whose files lie outside the Album, or beside it under its parent folder.
    N23 = PopupMenuDIR->addAction(QString());
    N23->setObjectName(QStringLiteral("N23"));
    N24 = PopupMenuDIR->addAction(QString());
    N24->setObjectName(QStringLiteral("N24"));
    connect(N23, &QAction::triggered, this, [this] {
        LIST_BOX found;
        ListRowsByPathKind(path_kind_absolute, found, true);
    });
    connect(N24, &QAction::triggered, this, [this] {
        LIST_BOX found;
        ListRowsByPathKind(path_kind_in_album_parent, found, true);
    });
    PanelDrive->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(PanelDrive, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenuDIR->popup(PanelDrive->mapToGlobal(at)); });

    make_file_manager_page();
    connect(PageControlTotalAdd, &QTabWidget::currentChanged, this, [this] { PageControlTotalAddChange(); });
}

void TFormADD_EImage::SetTexts()
{
    setWindowTitle(t_polnyj_redaktor_podklyucheniya_fajlov);
    MenuFile->setTitle(t_fajl);
    N11->setText(t_zapis_informacionnogo_fajla_alboma);
    N12->setText(t_zapis_rezervnoj_kopii_alboma);
    N14->setText(t_vyhod);
    MenuScreen->setTitle(t_ekran);
    N39->setText(t_vpisat_v_ekran);
    N38->setText(t_vo_ves_ekran);
    N40->setText(t_standartnyj_razmer);
    PageControlTotalAdd->setTabText(PageControlTotalAdd->indexOf(TabSheet1), t_poisk_fajlov_i_papok_kopirovanie);
    PageControlTotalAdd->setTabText(PageControlTotalAdd->indexOf(TabSheet2), t_podklyuchenie_k_albomu_redaktirovanie);
    PageControlTotalAdd->setTabText(PageControlTotalAdd->indexOf(TabSheet11), t_servis);
    N8->setTitle(t_vybrat_disk_dlya_prosmotra);
    N23->setText(t_vse_fajly_za_predelami_papki_alboma);
    N24->setText(t_vse_fajly_v_parallelnyh_papkah);
    SetPageTexts();
    SetFileManagerTexts();
    SetFileListTexts();
    ApplyHintSetting();
}

// The busy window's text while the editor loads: the stage in brackets.
static QString loading_text(const QString &stage)
{
    return t_zagruzka_redaktora + stage;
}

QString TFormADD_EImage::album_folder() const
{
    return archive_folders().album_folder;
}

// ---- Opening, showing, closing

void TFormADD_EImage::open_connection_editor_at(int list, int row)
{
    if (block_edit_without_access_code())
        return;
    editor_refresh_requested = 1;
    folder_list_armed = 0;
    PrepareForOpen();
    show();
    raise();
    activateWindow();
    editor_shown = 1;

    // After the coding window the attached-file index is built afresh.
    if (reindex_on_next_open) {
        drop_attached_file_index();
        reindex_on_next_open = 0;
    }
    if (list <= 0 || row < 0) {
        if (!current_file_path.isEmpty() && QFileInfo(folder_part_of(current_file_path)).isDir())
            set_left_tree(folder_part_of(current_file_path));
        BuildFileList();
        if (!current_file_path.isEmpty() && QFileInfo::exists(current_file_path))
            GoToFile(current_file_path);
    } else {
        // A subject row stands for the photo that shows it.
        if (list >= first_subject_list) {
            row = row_main_photo(list, row);
            list = photo_list;
        }
        current_entry = Entry{list, row, QString()};
        if (row >= 0) {
            current_file_path = row_file_path(list, row);
            current_entry.path = current_file_path;
            if (QFileInfo(folder_part_of(current_file_path)).isDir())
                set_left_tree(folder_part_of(current_file_path));
            BuildFileList();
            GoToRowFile(list, row);
        } else {
            BuildFileList();
        }
    }
    folder_list_armed = 1;
    colour_drive_buttons();
}

void TFormADD_EImage::PrepareForOpen()
{
    if (first_open_pending) {
        first_open_pending = false;
        show_wait(loading_text(QStringLiteral("1.0]")));
        // The design's own size, centred, until the "Экран" menu chooses another placing.
        apply_default_form_size(this);
        // The connect page shows only once the file list has entries.
        UpdateConnectTabVisibility(true);
        update_wait_text(loading_text(QStringLiteral("1.1]")));
    } else {
        main_list->clear();
        entry_count = 0;
    }
    copy_panel_shown = 0;
    PageControl2->setCurrentWidget(TabSheet3);
    place_form_by_setting(this, window_placing);
    SetTexts();
    update_wait_text(loading_text(QStringLiteral("1.2]")));
}

void TFormADD_EImage::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormADD_EImage::FormShow()
{
    // Slot 7 keeps the busy flag alone: the interval stays as the heartbeat has it.
    show_handled = true;
    timer_state_slots[connection_editor_timer_slot].busy = timer_busy;
    timer_busy = 1;
    QPalette colours = palette();
    colours.setColor(QPalette::Window, common_background_color);
    setPalette(colours);
    emit main_window_shown(0, 0);
    BindReferencePanel();
    changes.forced_apply = 0;
    reference_host->other_lists_menu_open = 0;
    SetTexts();
    ApplyLeftFolderChoice();
    ApplyTargetFolderChoice();
    PageControlTotalAdd->setCurrentWidget(TabSheet1);
    editor_page = 0;
    PlaceFileList();
    // The naming choice goes back to the file name at the first show of a run.
    if (first_show_pending) {
        LayOutPanels();
        options.title_file_name = AttachedFileName::name;
        update_wait_text(loading_text(QStringLiteral("3.0]")));
    }
    LoadSettings();
    update_wait_text(loading_text(QStringLiteral("4.0]")));
    first_show_pending = false;
    update_wait_text(loading_text(QStringLiteral("4.1]")));
    snapshot_change_counter(changes);
    reference_host->reference_panel().ref_panel_set_captions();
    close_wait();
}

void TFormADD_EImage::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    if (event->isAccepted() && show_handled)
        FormClose();
}

void TFormADD_EImage::FormClose()
{
    show_handled = false;
    editor_shown = 0;
    current_entry = Entry();
    entry_count = 0;
    ClearCurrentEntryView();
    reference_host->other_lists_menu_open = 0;
    marked_entries.clear();
    marked_paths.clear();
    // Found rows do not outlive the visit: the next opening lists the left folder.
    found_rows.clear();
    found_paths.clear();
    found_lists.clear();
    list_source = 0;
    stop_copy_listing();
    // The changes are applied before the main window reads the archive again, so that it shows
    // the repaired counts, names and main photos.
    apply_editor_changes(changes, false);
    emit main_window_shown(1, 1);
    timer_busy = timer_state_slots[connection_editor_timer_slot].busy;
}

void TFormADD_EImage::keyPressEvent(QKeyEvent *event)
{
    handle_global_key(event->key());
    QMainWindow::keyPressEvent(event);
}

// ---- Pages

void TFormADD_EImage::ShowPage(int page)
{
    editor_page = page;
    QWidget *sheets[] = {TabSheet1, TabSheet2, TabSheet11};
    if (page >= 0 && page < 3)
        PageControlTotalAdd->setCurrentWidget(sheets[page]);
}

void TFormADD_EImage::UpdateConnectTabVisibility(bool list_empty)
{
    const int tab = PageControlTotalAdd->indexOf(TabSheet2);
    if (list_empty && PageControlTotalAdd->currentWidget() == TabSheet2)
        ShowPage(0);
    PageControlTotalAdd->setTabVisible(tab, !list_empty);
}

void TFormADD_EImage::PageControlTotalAddChange()
{
    close_wait();
    QWidget *sheet = PageControlTotalAdd->currentWidget();
    editor_page = sheet == TabSheet1 ? 0 : sheet == TabSheet2 ? 1 : 2;
    if (editor_page == 2 && !PageControlService->isTabVisible(PageControlService->indexOf(TS_next_code)))
        PageControlService->setCurrentWidget(TS_setup);
    PlaceFileList();
    // The service tab opens on its statistics.
    if (editor_page == 2 && PageControlService->currentIndex() == 0)
        ShowStatistics();
    if (editor_page == 1) {
        main_list->reselect_current();
        UpdateFileManagerButtons();
        RefreshCurrentEntry();
        UpdateReferencePanel();
    }
    LoadSettings();
    Label_N_selected->clear();
}

// ---- Menu commands

bool TFormADD_EImage::AttachInProgress()
{
    if (!batch_attach_running())
        return false;
    show_message(t_proishodit_podklyuchenie_fajlov_k_albomu_pozhalujsta_podozhdite);
    return true;
}

void TFormADD_EImage::N11Click()
{
    if (AttachInProgress())
        return;
    save_current_archive();
    changes.forced_apply = 1;
}

void TFormADD_EImage::N12Click()
{
    if (AttachInProgress())
        return;
    backup_current_archive();
    changes.forced_apply = 1;
}

void TFormADD_EImage::N14Click()
{
    if (AttachInProgress())
        return;
    close();
}

void TFormADD_EImage::place_by_menu(int mode)
{
    window_placing = mode;
    place_form(this, mode);
}
