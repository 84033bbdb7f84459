/*
 * Builds the connection editor's window and runs its visits. The pages share one state object and
 * reach one another through the window, which makes them in the order they depend on each other.
 * Opening prepares the window, shows it, which runs FormShow, and then builds the file list for
 * the wanted file or row. Closing runs FormClose, which forgets the visit's entries, applies the
 * collected changes and gives the heartbeat its busy flag back. The window is hidden rather than
 * destroyed between visits, so each opening has to reset what the last one left.
 */
#include "connect/addeimage/addeimageform.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "connect/attach/fileattacher.h"
#include "connect/attach/listdroptarget.h"
#include "connect/codingtab/codingpage.h"
#include "connect/connecttab/connecttab.h"
#include "connect/duplicates/comparepage.h"
#include "connect/filemanager/copypanel.h"
#include "connect/filemanager/filelisttab.h"
#include "connect/filemanager/filemanagerpage.h"
#include "connect/multipage/multipagepage.h"
#include "connect/servicetab/othercodepage.h"
#include "connect/servicetab/servicetab.h"
#include "connect/servicetab/settingspage.h"
#include "editing/connecting/batchattach.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvcontrols.h"
#include "model/accessors.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/programsettings.h"
#include "model/secretview.h"
#include "model/waitwindow.h"
#include "services/formplacement.h"
#include "services/globalkeys.h"
#include "services/heartbeatstate.h"
#include "services/programstyle.h"
#include "shell/windows/grapheditorwindows.h"
#include "shell/windows/shellwindows.h"
#include "storage/archivefiles.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/backups.h"
#include "texts/catalogue_texts.h"

// The order of the steps is fixed: the main list needs the pages, the attacher needs the list
// widget and the copy panel, and SetTexts reaches into all the pages.
TFormADD_EImage::TFormADD_EImage(DriveWatch &drives, ReferencePanel &references)
    : drives(drives)
{
    setObjectName(QStringLiteral("FormADD_EImage"));
    // Closing just hides the window; the pages and their state serve the next opening.
    setAttribute(Qt::WA_DeleteOnClose, false);
    make_menus();
    make_pages(references);
    make_main_list();
    make_attacher();
    SetTexts();
}

// Defined here, where FileAttacher is a complete type, as the unique_ptr that owns it needs one to
// delete it.
TFormADD_EImage::~TFormADD_EImage() = default;

void TFormADD_EImage::make_menus()
{
    // Titles and captions stay empty until SetTexts fills them.
    MenuFile = menuBar()->addMenu(QString());
    N11 = MenuFile->addAction(QString(), this, [this] { N11Click(); });
    N12 = MenuFile->addAction(QString(), this, [this] { N12Click(); });
    MenuFile->addSeparator();
    N14 = MenuFile->addAction(QString(), this, [this] { N14Click(); });
    MenuScreen = menuBar()->addMenu(QString());
    // The numbers are placing modes for place_form: 3 fits the window into the screen, 4 takes the
    // whole screen, 0 is the standard size.
    N39 = MenuScreen->addAction(QString(), this, [this] { place_by_menu(3); });
    N38 = MenuScreen->addAction(QString(), this, [this] { place_by_menu(4); });
    N40 = MenuScreen->addAction(QString(), this, [this] { place_by_menu(0); });
    MenuHelp = menuBar()->addMenu(QString());
    N16 = MenuHelp->addAction(QString(), this, [this] { N16Click(); });
    N17 = MenuHelp->addAction(QString(), this, [this] { N17Click(); });
    N16->setObjectName(QStringLiteral("N16"));
    N17->setObjectName(QStringLiteral("N17"));
    make_font_buttons();
    N11->setObjectName(QStringLiteral("N11"));
    N12->setObjectName(QStringLiteral("N12"));
    N14->setObjectName(QStringLiteral("N14"));
    N39->setObjectName(QStringLiteral("N39"));
    N38->setObjectName(QStringLiteral("N38"));
    N40->setObjectName(QStringLiteral("N40"));
}

void TFormADD_EImage::make_pages(ReferencePanel &references)
{
    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    PageControlTotalAdd = new QTabWidget(central);
    PageControlTotalAdd->setObjectName(QStringLiteral("PageControlTotalAdd"));
    column->addWidget(PageControlTotalAdd);
    setCentralWidget(central);

    // The pages know one another only through the window: it makes the sheets the file manager
    // and the service tab hold, and hands them over.
    list_tab = new FileListTab(state, *this);
    // The copy panel and the list tab come before the file manager page because it is handed both.
    copy_page = new CopyPanel(state, *this, drives);
    manager_page = new FileManagerPage(state, *this, drives, list_tab, copy_page);
    connect_page = new ConnectTab(state, *this, references);
    settings = new ConnectionSettingsPage(state);
    other_code_page = new OtherCodePage(state, *list_tab);
    // The multipage and coding pages work on the connect tab's page control, so connect_page has
    // to exist by now.
    multipage_editor = new MultipagePage(state, *this, *connect_page->page_control(), *connect_page->multipage_sheet());
    coding = new CodingPage(state, *this, *list_tab, *connect_page->page_control());
    service_page = new ServiceTab(ServiceTabLinks{state, *this, *list_tab, *manager_page}, settings, other_code_page);
    duplicates_page = new ComparePage(state, *this);
    service_page->add_page(duplicates_page, t_poisk_odinakovyh_fajlov);
    // The tab order gives the page numbers 0, 1 and 2 used in state.editor_page. The change signal
    // is not connected yet, so adding the first tab does not run the page handler on a half-built
    // window.
    PageControlTotalAdd->addTab(manager_page, QString());
    PageControlTotalAdd->addTab(connect_page, QString());
    PageControlTotalAdd->addTab(service_page, QString());
}

void TFormADD_EImage::make_main_list()
{
    file_list_widget = new LBIEMV;
    list_tab->create_main_list(*file_list_widget);
    connect(file_list_widget, &LBIEMV::clicked, this, [this] { PanelMainList_1Click(); });
    connect(file_list_widget, &LBIEMV::double_clicked, this,
            [this](QObject *sender) { PanelMainList_1DblClick(sender); });
    connect(file_list_widget, &LBIEMV::mouse_pressed, this, [this](QObject *, Qt::MouseButton button) {
        if (button != Qt::RightButton)
            return;
        // The one list serves several pages, so the page shown decides which menu a right click
        // opens.
        if (state.editor_page == 0)
            list_tab->ShowFileManagerListMenu();
        else
            connect_page->ShowConnectListMenu();
    });
    // The widget shows its own hints; an open graphic editor comes to the front over the list.
    connect(file_list_widget, &LBIEMV::mouse_moved, this, [] { graphic_editor_windows().ge_bring_to_front(); });
    connect_page->ClearCurrentEntryView();
}

void TFormADD_EImage::make_attacher()
{
    // The window is its own attacher's host: the attacher sees it through this interface alone.
    FileAttacherHost &attach_host = *this;
    file_attacher
        = std::make_unique<FileAttacher>(attach_host, state.options, state.attach, state.current_file_path);
    // Qt calls the slots in the order they were connected. This one stays first, so that
    // state.editor_page is already the new page when UpdateAttachButtons runs.
    connect(PageControlTotalAdd, &QTabWidget::currentChanged, this, [this] { PageControlTotalAddChange(); });
    // The shown page changes which attach buttons apply; the list's own changes update them
    // where they happen.
    connect(PageControlTotalAdd, &QTabWidget::currentChanged, this, [this] { UpdateAttachButtons(); });

    // Lines dragged from the file lists onto the connect tab's entry view or its first page.
    list_drop = new ListDropTarget(this);
    list_drop->take_drags_from(file_list_widget->list_box);
    copy_page->offer_list_drags(*list_drop);
    connect_page->accept_list_drops(*list_drop);
}

// A step apart from the constructor, because the shell windows come from the caller.
void TFormADD_EImage::connect_list_requests(ShellWindows &windows)
{
    connect_list_widget_requests(file_list_widget, windows);
    copy_page->connect_list_requests(windows);
    service_page->connect_list_requests(windows);
}

// Runs in the constructor and again at each opening, so it may only set texts; anything added here
// would pile up.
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
    MenuHelp->setTitle(t_spravka);
    N16->setText(t_spravka_o_rabote_programmy);
    N17->setText(t_stroka_podskazka_vkl_vykl);
    Label5->setText(t_razmer_shrifta);
    // The tab is looked up by its sheet, so the captions stay right if the tab order changes.
    PageControlTotalAdd->setTabText(PageControlTotalAdd->indexOf(manager_page),
                                    t_poisk_fajlov_i_papok_kopirovanie);
    PageControlTotalAdd->setTabText(PageControlTotalAdd->indexOf(connect_page),
                                    t_podklyuchenie_k_albomu_redaktirovanie);
    PageControlTotalAdd->setTabText(PageControlTotalAdd->indexOf(service_page), t_servis);
    manager_page->SetFileManagerTexts();
    copy_page->SetCopyPanelTexts();
    list_tab->SetFileListTexts();
    connect_page->SetConnectTabTexts();
    service_page->SetServiceTabTexts();
    ApplyHintSetting();
}

void TFormADD_EImage::ApplyHintSetting()
{
    // Read at every call, and SetTexts ends with this method, so a hint switch changed while the
    // window was closed counts at the next opening.
    const bool on = program_settings().show_hints != 0;
    connect_page->ApplyHintSetting(on);
    manager_page->ApplyHintSetting(on);
    copy_page->ApplyHintSetting(on);
}

void TFormADD_EImage::LayOutPanels()
{
    manager_page->LayOutPanels();
    copy_page->LayOutPanels();
    list_tab->LayOutPanels();
    connect_page->LayOutPanels();
    multipage_editor->LayOutPanels();
    coding->LayOutPanels();
    duplicates_page->LayOutPanels();
    service_page->LayOutPanels();
}

// The busy window's text while the editor loads: the stage in brackets.
static QString loading_text(const QString &stage)
{
    // The stage arrives as "1.0]", with its closing bracket only, so a new stage has to be written
    // the same way.
    return t_zagruzka_redaktora + stage;
}

// ---- Opening, showing, closing

void TFormADD_EImage::open_connection_editor_at(int list, int row)
{
    // Asked before any state is touched, so a refused call leaves everything as it was.
    if (block_edit_without_access_code())
        return;
    // Makes the next refresh_connection_editor rebuild the drive boxes even if the mounts have not
    // changed.
    state.editor_refresh_requested = 1;
    state.folder_list_armed = 0;
    PrepareForOpen();
    // For a hidden window this runs FormShow before it returns; for one already visible it does
    // not, and only the steps below take effect.
    show();
    raise();
    activateWindow();
    // Set after the showing is done, because refresh_connection_editor does nothing while this is
    // 0.
    state.editor_shown = 1;

    // After the coding window the attached-file index is built afresh.
    if (state.reindex_on_next_open) {
        drop_attached_file_index();
        state.reindex_on_next_open = 0;
    }
    // A reference, not a copy: once the row's path is stored in state below, the folder test there
    // already sees the new file.
    const QString &current_file = state.current_file_path;
    if (list <= 0 || row < 0) {
        // If the folder is gone the tree stays where it is and the list is built for that place.
        if (!current_file.isEmpty() && QFileInfo(folder_part_of(current_file)).isDir())
            manager_page->set_left_tree(folder_part_of(current_file));
        list_tab->BuildFileList();
        if (!current_file.isEmpty() && QFileInfo::exists(current_file))
            list_tab->GoToFile(current_file);
    } else {
        // A subject row stands for the photo that shows it.
        if (list >= first_subject_list) {
            // The row is looked up before list is overwritten, as the lookup needs the subject
            // list. For list 8, row 3, the result is a photo row, and only then does list become
            // photo_list. A negative result ends in the branch that just builds the list.
            row = row_main_photo(list, row);
            list = photo_list;
        }
        state.current_entry = ConnectionEntry{list, row, QString()};
        if (row >= 0) {
            state.current_file_path = row_file_path(list, row);
            state.current_entry.path = state.current_file_path;
            if (QFileInfo(folder_part_of(current_file)).isDir())
                manager_page->set_left_tree(folder_part_of(current_file));
            list_tab->BuildFileList();
            list_tab->GoToRowFile(list, row);
        } else {
            list_tab->BuildFileList();
        }
    }
    state.folder_list_armed = 1;
    colour_drive_buttons();
}

// Uses up first_open_pending; FormShow has a flag of its own, first_show_pending, since it runs
// later, inside show().
void TFormADD_EImage::PrepareForOpen()
{
    if (state.first_open_pending) {
        state.first_open_pending = false;
        show_wait(loading_text(QStringLiteral("1.0]")));
        // The design's own size, centred, until the "Экран" menu chooses another placing.
        apply_default_form_size(this);
        // The connect page shows only once the file list has entries.
        UpdateConnectTabVisibility(true);
        update_wait_text(loading_text(QStringLiteral("1.1]")));
    } else {
        // Later openings keep the window's size and only drop the entries of the visit before; the
        // count has to go to 0 along with the widget's lines.
        file_list_widget->clear();
        state.entry_count = 0;
    }
    state.copy_panel_shown = 0;
    manager_page->show_file_list_sheet();
    // The mode place_by_menu stored is used again, so the user's choice lasts over closing and
    // reopening.
    place_form_by_setting(this, state.window_placing);
    SetTexts();
    update_wait_text(loading_text(QStringLiteral("1.2]")));
}

void TFormADD_EImage::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // A spontaneous event comes from the window system, as when a minimised window is restored.
    // Running FormShow then would throw the user back to the first page in the middle of a visit.
    if (!event->spontaneous())
        FormShow();
}

void TFormADD_EImage::FormShow()
{
    // Slot 7 keeps the busy flag alone: the interval stays as the heartbeat has it.
    show_handled = true;
    // The old flag is parked in the slot and FormClose puts it back. The two have to stay paired:
    // a second FormShow without a FormClose would park the 1 set here, and the flag would never
    // come down.
    timer_state_slots[connection_editor_timer_slot].busy = timer_busy;
    timer_busy = 1;
    QPalette colours = palette();
    colours.setColor(QPalette::Window, common_background_color);
    setPalette(colours);
    emit main_window_shown(0, 0);
    connect_page->BindReferencePanel();
    // Saving or backing up during the visit sets this to 1, so each visit starts from 0.
    state.changes.forced_apply = 0;
    connect_page->close_other_lists_menu();
    SetTexts();
    manager_page->ApplyLeftFolderChoice();
    copy_page->ApplyTargetFolderChoice();
    PageControlTotalAdd->setCurrentWidget(manager_page);
    // Set by hand as well, because the tab widget sends no signal when the file manager is already
    // the current page.
    state.editor_page = 0;
    PlaceFileList();
    // The naming choice goes back to the file name at the first show of a run.
    if (state.first_show_pending) {
        LayOutPanels();
        state.options.title_file_name = AttachedFileName::name;
        update_wait_text(loading_text(QStringLiteral("3.0]")));
    }
    settings->LoadSettings();
    coding->OfferCodingPage();
    update_wait_text(loading_text(QStringLiteral("4.0]")));
    state.first_show_pending = false;
    update_font_buttons();
    update_wait_text(loading_text(QStringLiteral("4.1]")));
    // Taken when the showing is all but done; FormClose hands the same state.changes to
    // apply_editor_changes.
    snapshot_change_counter(state.changes);
    connect_page->set_reference_captions();
    // Ends the busy window that PrepareForOpen put up at the first opening.
    close_wait();
}

void TFormADD_EImage::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    // The base class may refuse the event, so it goes first. show_handled lets FormClose run once
    // for each show, even if a hidden window is closed again.
    if (event->isAccepted() && show_handled)
        FormClose();
}

void TFormADD_EImage::FormClose()
{
    show_handled = false;
    // From here on refresh_connection_editor leaves the drive boxes alone.
    state.editor_shown = 0;
    state.current_entry = ConnectionEntry();
    state.entry_count = 0;
    connect_page->ClearCurrentEntryView();
    connect_page->close_other_lists_menu();
    // Marks are kept both as entries and as paths, and both have to go, or the next visit would
    // start with half of them.
    state.marked_entries.clear();
    state.marked_paths.clear();
    // Found rows do not outlive the visit: the next opening lists the left folder.
    state.found_rows.clear();
    state.found_paths.clear();
    state.found_lists.clear();
    state.list_source = 0;
    copy_page->stop_copy_listing();
    // The changes are applied before the main window reads the archive again, so that it shows
    // the repaired counts, names and main photos.
    apply_editor_changes(state.changes, false);
    emit main_window_shown(1, 1);
    // Given back last, so the flag stays up while the changes are applied and the main window
    // reads the archive.
    timer_busy = timer_state_slots[connection_editor_timer_slot].busy;
}

void TFormADD_EImage::keyPressEvent(QKeyEvent *event)
{
    // The base class gets the key too, whatever the global handler made of it.
    handle_global_key(event->key());
    QMainWindow::keyPressEvent(event);
}

// ---- Pages

void TFormADD_EImage::ShowPage(int page)
{
    state.editor_page = page;
    QWidget *sheets[] = {manager_page, connect_page, service_page};
    // The range test keeps any other number from reading past the three sheets. Switching the
    // sheet runs PageControlTotalAddChange, which arrives at the same page number.
    if (page >= 0 && page < 3)
        PageControlTotalAdd->setCurrentWidget(sheets[page]);
}

void TFormADD_EImage::UpdateConnectTabVisibility(bool list_empty)
{
    const int tab = PageControlTotalAdd->indexOf(connect_page);
    // The page is left before its tab is hidden; otherwise the tab widget would pick the next page
    // by itself.
    if (list_empty && PageControlTotalAdd->currentWidget() == connect_page)
        ShowPage(0);
    PageControlTotalAdd->setTabVisible(tab, !list_empty);
}

void TFormADD_EImage::PageControlTotalAddChange()
{
    close_wait();
    QWidget *sheet = PageControlTotalAdd->currentWidget();
    // Worked out from the sheet, since a click on a tab comes here without passing ShowPage. A
    // sheet that is neither of the first two counts as 2, the service tab.
    state.editor_page = sheet == manager_page ? 0 : sheet == connect_page ? 1 : 2;
    if (state.editor_page == 2)
        service_page->on_shown();
    // Comes after the page number is set, in FormShow as well, because the one list is shared by
    // the pages.
    PlaceFileList();
    if (state.editor_page == 1) {
        file_list_widget->reselect_current();
        manager_page->UpdateFileManagerButtons();
        connect_page->RefreshCurrentEntry();
        connect_page->UpdateReferencePanel();
    }
    settings->LoadSettings();
    connect_page->clear_selection_count();
}

void TFormADD_EImage::N58Click()
{
    // The settings are read even when the window is hidden; only the switch to their page needs it
    // visible.
    settings->LoadSettings();
    if (!isVisible())
        return;
    ShowPage(2);
    service_page->show_settings_page();
}

void TFormADD_EImage::restore_history_folder()
{
    manager_page->restore_history_folder();
}

// ---- Menu commands

bool TFormADD_EImage::AttachInProgress()
{
    // Saving, backing up and leaving by the menu ask this first and stop on true; the user has
    // then been told to wait, so the callers show nothing themselves.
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
    // Travels in state.changes to apply_editor_changes when the window closes.
    state.changes.forced_apply = 1;
}

void TFormADD_EImage::N12Click()
{
    if (AttachInProgress())
        return;
    backup_current_archive();
    state.changes.forced_apply = 1;
}

void TFormADD_EImage::N14Click()
{
    if (AttachInProgress())
        return;
    // Goes through closeEvent, so FormClose runs just as it does for the window's own close
    // button.
    close();
}

void TFormADD_EImage::place_by_menu(int mode)
{
    // Stored as well as applied, because PrepareForOpen places the window by it next time.
    state.window_placing = mode;
    place_form(this, mode);
}
