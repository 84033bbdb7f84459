/*
 * Runs the list editor window: a tab widget of pages, a menu bar and the course of one visit from
 * show to close. The pages given `state` share the edited list and row through it, and the window
 * carries requests between pages. open_list_editor() sets the list and row and shows the window;
 * showEvent() leads to FormShow() and prepare_list_editor(), closeEvent() to FormClose(), which
 * applies the visit's changes. In between, a change of tab runs PageControlEditListChange(), which
 * checks the access-code lock and then fills the page shown.
 */
#include "listedit/listeditor/listeditorform.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

#include "imageviews/lbiemv/lbiemv.h"
#include "listedit/listeditor/activatepage.h"
#include "listedit/listeditor/archivetitlefields.h"
#include "listedit/listeditor/editorwidgets.h"
#include "listedit/listeditor/listspage.h"
#include "listedit/listeditor/listtextfiles.h"
#include "listedit/listeditor/albumservicepage.h"
#include "listedit/listeditor/mainphotopage.h"
#include "listedit/listeditor/newarchivepage.h"
#include "listedit/listeditor/pagesofrowspage.h"
#include "listedit/listeditor/rowpage.h"
#include "listedit/listeditor/servicepage.h"
#include "listedit/movepage/movepage.h"
#include "listedit/photorefs/photorefspage.h"
#include "listedit/referencetools/findreferencespage.h"
#include "listedit/sortpage/sortpage.h"
#include "listedit/statustab/rowstatustabs.h"
#include "model/accessors.h"
#include "model/archiveoperations.h"
#include "model/commonutilities.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/programsettings.h"
#include "model/rowdates.h"
#include "model/secretview.h"
#include "model/waitwindow.h"
#include "services/controlnames.h"
#include "services/formplacement.h"
#include "services/globalkeys.h"
#include "services/heartbeatstate.h"
#include "services/namedwidgets.h"
#include "services/programstyle.h"
#include "shell/mainwindow.h"
#include "shell/media/soundplayback.h"
#include "storage/archivefiles.h"
#include "storage/backups.h"
#include "texts/catalogue_texts.h"

namespace {

// Lists 1 to 16 are the ones open_list_editor() searches for rows. The 1 is also the lower end of
// the file lists whose rows the connection editor can show; last_file_list_number is the upper
// end.
constexpr int first_chooser_list = 1;
constexpr int last_chooser_list = 16;
constexpr int fallback_list = 17;
constexpr int last_file_list_number = 5;

// The lists of the menu "Выбор списка" by the tags its items carry; tag 23 (list 19) has no item.
struct ListMenuTag
{
    int tag;
    int list;
};
// Tags are neither consecutive nor equal to list numbers, so both the captions and the handler
// look them up here: tag 5 is list 7, tag 13 is list 11. Lists 5 and 6 have no entry, so this menu
// does not offer them.
constexpr ListMenuTag list_menu_tags[] = {{0, 1},   {1, 2},   {2, 3},   {3, 4},   {5, 7},
                                          {6, 8},   {9, 9},   {10, 10}, {13, 11}, {14, 12},
                                          {16, 13}, {17, 14}, {20, 15}, {21, 16}, {22, 17}};

// The service sub-pages of the menu "Сервис", in the order of its items.
constexpr ServiceSubPage service_menu_pages[]
    = {ServiceSubPage::new_album, ServiceSubPage::sort, ServiceSubPage::move_rows,
       ServiceSubPage::find_references, ServiceSubPage::add_references};

// The tabs a lock of editing takes away and the next preparation offers again.
constexpr ListEditorTab lockable_tabs[]
    = {ListEditorTab::row, ListEditorTab::main_photo, ListEditorTab::pages_of_rows, ListEditorTab::service,
       ListEditorTab::photo};

// Editing wants the access code and it was not entered.
bool editing_locked()
{
    return editing_waits_for_access_code();
}

} // namespace

TFormListEditor_v3::TFormListEditor_v3()
{
    setObjectName(QStringLiteral("FormListEditor_v3"));
    // Closing only hides the window. The same object is shown again at the next visit, which is
    // why first_show_done and last_placement can carry over.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The captions set at the end go to the pages and to the menu items, so both have to be made
    // before them.
    make_pages();
    make_menus();
    set_editor_captions();
}

// Defaulted here, where rowstatustabs.h is included: row_status_tabs is a unique_ptr, and
// destroying it needs the complete type.
TFormListEditor_v3::~TFormListEditor_v3() = default;

void TFormListEditor_v3::make_pages()
{
    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    PageControlEditList = new QTabWidget(central);
    PageControlEditList->setObjectName(QStringLiteral("PageControlEditList"));
    column->addWidget(PageControlEditList);
    setCentralWidget(central);

    lists_page = new ListEditorListsPage(state, *this);
    main_photo_page = new ListEditorMainPhotoPage(state, *this);
    pages_of_rows_page = new ListEditorPagesOfRowsPage;
    service_page = new ListEditorServicePage(state);
    row_page = new ListEditorRowPage(state, *this);
    // The sheet pointers name the same objects as the page pointers, seen as plain widgets;
    // sheet() and the comparisons with the current tab use them.
    TabSheetEditList = lists_page;
    TabSheetEditString = row_page;
    TabSheetMainPhoto = main_photo_page;
    TS_CreateFolders = pages_of_rows_page;
    TabSheetService = service_page;
    photo_page = new ListEditorPhotoPage(state, *this);
    TS_photo = photo_page;
    TabSheetSetSecret = make_holder(nullptr, QStringLiteral("TabSheetSetSecret"));
    // The order of this list is the order of the tabs. Their captions stay empty until
    // set_editor_captions() finds each tab by its sheet.
    for (QWidget *page : {TabSheetEditList, TabSheetEditString, TabSheetMainPhoto, TS_CreateFolders,
                          TabSheetService, TS_photo, TabSheetSetSecret})
        PageControlEditList->addTab(page, QString());
    // Connected after the tabs are added, because adding the first tab already changes the current
    // one and the handler uses pages that are made further down.
    connect(PageControlEditList, &QTabWidget::currentChanged, this, [this] { PageControlEditListChange(); });
    // Showing the new-album sub-page by any route starts the new-archive mode; the way out of it
    // is in set_new_archive_mode().
    connect(service_page, &ListEditorServicePage::sub_page_changed, this, [this] {
        if (service_page->sub_page_shown(ServiceSubPage::new_album))
            set_new_archive_mode(1);
    });
    title_fields = new ArchiveTitleFields(lists_page->EditArchiveName, service_page->album_page->EditBaseName1, this);
    list_files = new ListEditorListFiles(state, this);
    connect(lists_page, &ListEditorListsPage::list_text_files_wanted, this, [this] { list_files->popup(); });
    connect(list_files, &ListEditorListFiles::rows_added, this, [this] { lists_page->ListBoxMainListsClick(); });
    connect(service_page->new_archive_page, &ListEditorNewArchivePage::archive_erased, this,
            [this] { on_archive_erased(); });
    make_row_service_pages();
    connect_reference_pages();
}

void TFormListEditor_v3::make_row_service_pages()
{
    sort_page = new ListEditorSortPage(state, *this);
    move_page = new ListEditorMovePage(state, *this);
    // The sort and move pages are no tabs of their own; they lie inside sub-pages of the service
    // page, which therefore has to exist before this method runs.
    service_page->place_in_sub_page(ServiceSubPage::sort, sort_page);
    service_page->place_in_sub_page(ServiceSubPage::move_rows, move_page);
    connect(service_page, &ListEditorServicePage::sub_page_changed, this, [this] { on_service_sub_page_changed(); });
    // The lists page still shows the old order after a sort, so its tab is brought up and the list
    // is read again.
    connect(sort_page, &ListEditorSortPage::editor_list_reordered, this, [this] {
        activate_editor_tab(ListEditorTab::lists);
        lists_page->ListBoxMainListsClick();
    });
    row_status_tabs = std::make_unique<RowStatusTabs>(state, row_page, row_page->PageControlLE_bottom);
}

void TFormListEditor_v3::on_service_sub_page_changed()
{
    // Lines chosen for moving do not outlast a change of sub-page, whichever sub-page comes next.
    move_page->forget_chosen_lines();
    if (service_page->sub_page_shown(ServiceSubPage::sort))
        sort_page->TS_service_SORTShow();
    if (service_page->sub_page_shown(ServiceSubPage::move_rows))
        move_page->fill_move_source_lists();
}

void TFormListEditor_v3::connect_reference_pages()
{
    connect(lists_page, &ListEditorListsPage::photo_search_result, photo_page,
            &ListEditorPhotoPage::take_photo_search_result);
    ListEditorFindReferencesPage *find_page = service_page->find_references_page;
    connect(find_page, &ListEditorFindReferencesPage::go_to_row_wanted, this,
            [this](int list, int row) { go_to_editor_row(list, row, true); });
    // The kinship setting shows on the proposals sub-page and on the row page.
    connect(find_page->CheckBox5, &QCheckBox::toggled, row_page->CheckBox6, &QCheckBox::setChecked);
    // The two connections do not run in a circle, since toggled is emitted only on a real change:
    // ticking CheckBox5 ticks CheckBox6, whose signal finds CheckBox5 ticked already and ends
    // there.
    connect(row_page->CheckBox6, &QCheckBox::toggled, find_page->CheckBox5, &QCheckBox::setChecked);
}

// The items are made without texts. set_editor_menus() writes them and can write them again
// whenever the list, the row or the mode changes, so a new item needs its text there too.
void TFormListEditor_v3::make_menus()
{
    MenuFile = menuBar()->addMenu(QString());
    MenuWriteAlbum = MenuFile->addAction(QString(), this, [this] { write_album(false); });
    MenuWriteBackup = MenuFile->addAction(QString(), this, [this] { write_album(true); });
    MenuFile->addSeparator();
    MenuLeave = MenuFile->addAction(QString(), this, [this] { close_list_editor(); });

    MenuList = menuBar()->addMenu(QString());
    MenuChooseList = MenuList->addMenu(QString());
    for (const ListMenuTag &entry : list_menu_tags) {
        QAction *item = MenuChooseList->addAction(QString());
        item->setData(entry.tag);
        const int tag = entry.tag;
        connect(item, &QAction::triggered, this, [this, tag] { on_list_menu_item(tag); });
    }
    MenuAddRow = MenuList->addAction(QString(), this, [this] { lists_page->SB_add_string_to_listClick(); });
    MenuDeleteRow
        = MenuList->addAction(QString(), this, [this] { lists_page->SB_delete_string_from_listClick(); });
    MenuFindInAlbum = MenuList->addAction(QString(), this,
                                          [this] { lists_page->start_editor_search(search_in_all_lists); });
    MenuFindInList = MenuList->addAction(QString(), this,
                                         [this] { lists_page->start_editor_search(search_in_editor_list); });
    MenuGoToFile = MenuList->addAction(QString(), this, [this] { go_to_file(); });
    // The commands of this menu act on the lists page, so its tab is brought up first; the
    // captions and enabled states are then set for the list and row as they stand when the menu
    // opens.
    connect(MenuList, &QMenu::aboutToShow, this, [this] {
        activate_editor_tab(ListEditorTab::lists);
        set_editor_menus();
    });

    MenuRow = menuBar()->addMenu(QString());
    MenuRowFindInList = MenuRow->addAction(
        QString(), this, [this] { lists_page->start_editor_search(search_in_editor_list); });
    MenuPossible = MenuRow->addMenu(QString());
    MenuCreatePossible = MenuPossible->addAction(QString(), this, [this] { row_page->SpeedButton7Click(); });
    MenuCreateRow = MenuPossible->addAction(QString(), this, [this] { row_page->SpeedButton1Click(); });
    MenuAddChecked = MenuPossible->addAction(QString(), this, [this] { row_page->SpeedButton16Click(); });
    MenuRemovePossible = MenuPossible->addAction(QString(), this, [this] { row_page->SpeedButton3Click(); });
    MenuClearPossible = MenuPossible->addAction(QString(), this, [this] { row_page->SpeedButton18Click(); });
    MenuFirstDate = MenuRow->addAction(QString(), this, [this] { row_page->edit_row_date(1); });
    MenuSecondDate = MenuRow->addAction(QString(), this, [this] { row_page->edit_row_date(2); });
    MenuEditComment = MenuRow->addAction(QString(), this, [this] { row_page->SB_edit_commentClick(); });
    connect(MenuRow, &QMenu::aboutToShow, this, [this] { open_row_menu(); });

    MenuService = menuBar()->addMenu(QString());
    // The items carry no tag and get their texts by position, so service_menu_pages and the texts
    // in set_editor_menus() have to keep the same order.
    for (const ServiceSubPage sub_page : service_menu_pages)
        MenuService->addAction(QString(), this, [this, sub_page] { show_service_sub_page(sub_page); });

    MenuScreen = menuBar()->addMenu(QString());
    MenuFitWorkArea = MenuScreen->addAction(QString(), this, [this] { place_list_editor(3, true); });
    MenuFullScreen = MenuScreen->addAction(QString(), this, [this] { place_list_editor(4, true); });
    MenuBaseSize = MenuScreen->addAction(QString(), this, [this] { place_list_editor(0, true); });
    MenuFitProportional = MenuScreen->addAction(QString(), this, [this] { place_list_editor(1, true); });

    MenuHelp = menuBar()->addMenu(QString());
    MenuHelpF1 = MenuHelp->addAction(QString(), this, [] { handle_global_key(Qt::Key_F1); });
    MenuHints = MenuHelp->addAction(QString(), this, [this] { lists_page->click_hint_switch(); });
}

// ---- Texts

void TFormListEditor_v3::set_editor_captions()
{
    setWindowTitle(t_polnyj_redaktor_spiskov);
    const std::pair<QWidget *, QString> pages[] = {
        {TabSheetEditList, t_redaktirovanie_spiskov}, {TabSheetEditString, t_redaktirovanie_stroki_spiska},
        {TabSheetMainPhoto, t_osnovnoe_foto},         {TS_CreateFolders, t_raspredelenie_strok},
        {TabSheetService, t_servis},                  {TS_photo, t_foto},
        {TabSheetSetSecret, t_kod_dostupa}};
    for (const auto &[sheet, caption] : pages)
        PageControlEditList->setTabText(PageControlEditList->indexOf(sheet), caption);
    service_page->set_captions();
    lists_page->set_captions();
    row_page->set_captions();
    list_files->set_captions();
    main_photo_page->set_captions();
    set_editor_menus();
}

// Writes the texts and enabled states of the menus from `state`, new_archive_mode and what the
// pages offer. Nothing is remembered between calls, so it can be called after any change and as
// often as needed.
void TFormListEditor_v3::set_editor_menus()
{
    // The pages, made first, may ask before the menus exist.
    if (!MenuFile)
        return;
    MenuFile->setTitle(t_fajl);
    MenuWriteAlbum->setText(t_zapis_alboma);
    MenuWriteBackup->setText(t_zapis_rezervnoj_kopii_alboma);
    // While a new archive is being set up, writing, the list menu and the row menu are all off;
    // leaving the mode calls this method again and frees them.
    MenuWriteAlbum->setEnabled(!new_archive_mode);
    MenuWriteBackup->setEnabled(!new_archive_mode);
    MenuLeave->setText(t_vyhod_iz_rezhima_redaktirovaniya);
    MenuList->setTitle(t_spisok);
    MenuList->setEnabled(!new_archive_mode);
    MenuChooseList->setTitle(t_vybor_spiska);
    set_list_menu_items();
    // Only the closing bracket is added here, so the caption put before it has to bring the
    // opening one.
    const QString list_in_brackets = list_name(state.editor_list) + QLatin1Char(']');
    MenuAddRow->setText(t_dobavit_stroku_v_spisok + list_in_brackets);
    MenuAddRow->setEnabled(lists_page->add_row_offered());
    MenuDeleteRow->setText(t_udalit_stroku_iz_spiska + list_in_brackets);
    MenuDeleteRow->setEnabled(state.editor_row_valid != 0);
    MenuFindInAlbum->setText(t_poisk_stroki_v_albome);
    MenuFindInList->setText(t_poisk_stroki_v_spiske + list_in_brackets);
    set_row_menu_items();
    // Only a valid row of lists 1 to 5 can be shown in the connection editor. go_to_file() tests
    // the same range, so the two have to change together.
    const bool file_row = state.editor_row_valid && state.editor_list >= first_chooser_list
        && state.editor_list <= last_file_list_number;
    MenuGoToFile->setText(t_perejti_k_fajlu
                          + (file_row ? row_title(state.editor_list, state.editor_row) : QString())
                          + QLatin1Char(']'));
    MenuGoToFile->setEnabled(file_row);
    MenuService->setTitle(t_servis);
    const QString service_items[] = {t_formirovanie_novogo_alboma, t_sortirovka_vybrannogo_spiska,
                                     t_peremeschenie_strok, t_poisk_dopolnitelnyh_ssylok, t_dobavlenie_ssylok};
    const QList<QAction *> actions = MenuService->actions();
    // The bound of 5 is the number of texts above; an action added beyond it would stay without a
    // text until the array and the bound both grow.
    for (int i = 0; i < actions.size() && i < 5; ++i)
        actions[i]->setText(service_items[i]);
    MenuScreen->setTitle(t_ekran);
    MenuFitWorkArea->setText(t_vpisat_v_rabochuyu_oblast_ekrana);
    MenuFullScreen->setText(t_vo_ves_ekran);
    MenuBaseSize->setText(t_bazovyj_razmer_1024x768);
    MenuFitProportional->setText(t_vpisat_proporcionalno);
    MenuHelp->setTitle(t_spravka);
    MenuHelpF1->setText(t_spravka_o_rabote_programmy);
    MenuHints->setText(t_vkl_vykl_stroki_podskazki);
}

void TFormListEditor_v3::set_list_menu_items()
{
    // An item finds its list by the tag stored in it, not by its place in the menu, so items may
    // be reordered freely.
    for (QAction *item : MenuChooseList->actions()) {
        const int tag = item->data().toInt();
        for (const ListMenuTag &entry : list_menu_tags)
            if (entry.tag == tag)
                item->setText(list_name(entry.list));
    }
}

void TFormListEditor_v3::set_row_menu_items()
{
    const int list = state.editor_list;
    const bool row = state.editor_row_valid != 0;
    const QString list_in_brackets = list_name(list) + QLatin1Char(']');
    MenuRow->setTitle(t_stroka_spiska);
    MenuRow->setEnabled(!new_archive_mode && row && !is_special_list(list));
    MenuRowFindInList->setText(t_poisk_stroki_v_spiske + list_in_brackets);
    // A search within the list is offered from two rows up.
    MenuRowFindInList->setEnabled(row_count(list) > 1);
    MenuPossible->setTitle(t_spisok_dostupnyh_ssylok);
    MenuCreatePossible->setText(t_sozdat_spisok_dostupnyh_ssylok);
    MenuCreateRow->setText(t_sozdat_novuyu_stroku_v_spiske);
    MenuAddChecked->setText(t_dobavit_v_spisok_dostupnyh_ssylok_vse_otmechennye_stroki);
    MenuRemovePossible->setText(t_udalit_stroku_iz_spiska_dostupnyh_ssylok_2);
    MenuRemovePossible->setEnabled(row_page->remove_line_offered());
    MenuClearPossible->setText(t_steret_spisok_dostupnyh_ssylok_2);
    MenuFirstDate->setText(t_ustanovit_datu_2 + list_date_name(list, 0) + QLatin1Char(']'));
    MenuFirstDate->setEnabled(row);
    MenuSecondDate->setText(t_ustanovit_datu_2 + list_date_name(list, 1) + QLatin1Char(']'));
    // The files' rows have one date.
    MenuSecondDate->setEnabled(row && (list < first_file_list || list > last_file_list));
    MenuEditComment->setText(t_redaktirovat_kommentarij);
    MenuEditComment->setEnabled(row);
}

void TFormListEditor_v3::refresh_editor_menus()
{
    set_editor_menus();
}

void TFormListEditor_v3::open_row_menu()
{
    // The row commands work on the row page, so it is opened first when the edited row is valid.
    // The menus are set afterwards, because opening the page can change what they offer.
    if (state.editor_row_valid && PageControlEditList->currentWidget() != TabSheetEditString)
        lists_page->open_row_page();
    set_editor_menus();
}

void TFormListEditor_v3::apply_editor_hints()
{
    const bool on = program_settings().show_hints != 0;
    lists_page->show_hint_setting(on);
    const QList<QWidget *> hinted = lists_page->hinted_controls() + row_page->hinted_controls()
        + sort_page->hinted_controls() + move_page->hinted_controls() + photo_page->hinted_controls();
    // The controls of five pages are gathered in one list and switched here; the main photo page
    // is given the setting and applies it itself.
    for (QWidget *control : hinted)
        set_control_shows_hint(control, on);
    main_photo_page->apply_hints(on);
}

// Mode 1 enters the setting up of a new archive and every other value ends it: 0 when the window
// is shown, 2 after the archive was erased, 3 when the user goes to another tab.
void TFormListEditor_v3::set_new_archive_mode(int mode)
{
    // Worked out before new_archive_mode is overwritten, so that a repeated mode 1 does not
    // prepare the page a second time.
    const bool entering = mode == 1 && !new_archive_mode;
    new_archive_mode = mode == 1;
    if (entering) {
        service_page->new_archive_page->follow_check_box();
        state.chooser_refill_pending = true;
    }
    if (mode == 0) {
        // Erasing is allowed anew at every visit.
        service_page->new_archive_page->CheckBox1->setChecked(false);
        service_page->new_archive_page->follow_check_box();
    }
    // Each way out puts the service page back on its album sub-page. That change does not start
    // the mode again, since only the new-album sub-page does so.
    if (mode != 1) {
        if (!service_page->sub_page_shown(ServiceSubPage::album))
            service_page->show_sub_page(ServiceSubPage::album);
        if (mode == 2) {
            // new_archive_mode is already false here, so the tab change this causes does not call
            // back with mode 3.
            activate_editor_tab(ListEditorTab::lists);
            state.chooser_refill_pending = true;
            lists_page->fill_list_chooser();
        }
    }
    set_editor_menus();
}

void TFormListEditor_v3::clear_editor_views()
{
    lists_page->clear_views();
    row_page->clear_views();
    main_photo_page->clear_views();
    pages_of_rows_page->clear_views();
    sort_page->clear_views();
    move_page->clear_views();
    service_page->find_references_page->clear_views();
}

// ---- Opening, showing, closing

void TFormListEditor_v3::open_list_editor(int list, int row)
{
    // Comes before anything is touched: when the access code blocks editing, the list, the row and
    // the window stay as they were.
    if (block_edit_without_access_code())
        return;
    ensure_editor_view(0);
    if (list < 1) {
        // Without a list from the caller, the list of the last visit is kept and the row passed in
        // goes with it.
        if (state.editor_list >= 1) {
            list = state.editor_list;
        } else {
            // The first list with rows, at its remembered row; list 17 when they are all empty.
            for (list = first_chooser_list; list <= last_chooser_list; ++list) {
                if (row_count(list) > 0) {
                    row = archive_list(list)->current_row;
                    break;
                }
            }
            if (list > last_chooser_list)
                list = fallback_list;
        }
    }
    if (list != 0) {
        // The choice is written to the archive, to the list and to the editor's state, so that all
        // three agree on the current list and row.
        current_archive().current_list = list;
        state.editor_list = list;
        if (VIC2_OBJECT *object = archive_list(list))
            object->current_row = row;
        state.editor_row = row;
    }
    // Rows count from 0: in a list of 5 rows, 0 to 4 are valid, while -1 and 5 give 0. Code that
    // reads the edited row tests this flag first.
    state.editor_row_valid
        = state.editor_list > 0 && state.editor_row >= 0 && state.editor_row < row_count(state.editor_list)
        ? 1
        : 0;
    activate_editor_tab(ListEditorTab::lists);
    if (isVisible()) {
        // Already shown: the lists page goes to the row without refilling its chooser.
        if (state.editor_list > 0)
            lists_page->go_to_editor_row(state.editor_list, state.editor_row, false);
        raise();
        activateWindow();
        return;
    }
    // Showing the window runs showEvent() and with it FormShow(), which does the preparation; the
    // branch above skips that because the window is already prepared.
    show();
    raise();
    activateWindow();
}

void TFormListEditor_v3::close_list_editor()
{
    // FormClose() clears state.open, so a second call after closing does nothing.
    if (state.open && isVisible())
        close();
}

void TFormListEditor_v3::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. They must not prepare the editor again in the middle of a visit.
    if (!event->spontaneous())
        FormShow();
}

void TFormListEditor_v3::FormShow()
{
    // The home view's mosaic keeps still while the editor is open.
    busy_before_show = timer_busy;
    // The value saved above comes back in FormClose(), so a flag that was set before the visit is
    // still set after it.
    timer_busy = 1;
    activate_editor_tab(ListEditorTab::lists);
    show_editor_tab(ListEditorTab::access_code, false);
    service_page->hide_reference_status_tab();
    QPalette colours = palette();
    colours.setColor(QPalette::Window, common_background_color);
    setPalette(colours);
    // Cleared at the start, so that FormClose() reacts only to links changed during this visit.
    document_links_changed = 0;
    set_new_archive_mode(0);
    // Size, place and the kinship box get their defaults only once; later visits keep what the
    // user left.
    if (!first_show_done) {
        first_show_done = true;
        apply_default_form_size(this);
        place_form_default(this);
        layout_list_editor();
        // Kinship is asked for persons ticked for a person until the user turns it off (the
        // find page's box follows).
        row_page->CheckBox6->setChecked(true);
    }
    set_editor_captions();
    apply_editor_hints();
    prepare_list_editor();
    // Not forced: with mode 0 or the mode used last, the window stays where the user put it.
    place_list_editor(placement_mode, false);
    emit main_window_shown(0, 0);
    // Taken after all the preparation, just before the user can act; FormClose() hands the same
    // `changes` to apply_editor_changes().
    snapshot_change_counter(changes);
}

void TFormListEditor_v3::prepare_list_editor()
{
    // Tabs are shown and changed below while state.open is already true. This flag keeps
    // PageControlEditListChange() from filling pages for those changes.
    state.being_prepared = true;
    state.open = true;
    state.chooser_refill_pending = true;
    // Stays 0 while the views are emptied and is 1 again before the chooser is filled, so that
    // code testing it can tell the clearing from later work.
    state.edits_armed = 0;
    clear_editor_views();
    apply_editor_hints();
    state.edits_armed = 1;
    // A lock of the last visit ends with it: the pages are offered again, as the list allows.
    for (const ListEditorTab tab : lockable_tabs)
        show_editor_tab(tab, true);
    // The photo lines of the row page are filled again at its first showing.
    row_page->forget_photo_lines();
    lists_page->fill_list_chooser();
    activate_editor_tab(ListEditorTab::lists);
    service_page->show_album_tab();
    // Goes through setText, which emits no textEdited, so showing the title does not count as a
    // change of the archive.
    title_fields->show_archive_title();
    state.being_prepared = false;
}

void TFormListEditor_v3::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    // An ignored event leaves the window open, so the visit goes on. The test of state.open keeps
    // FormClose() to one run per visit.
    if (event->isAccepted() && state.open)
        FormClose();
}

void TFormListEditor_v3::FormClose()
{
    process_messages();
    lbiemv_form_close_hook();
    clear_editor_views();
    state.row_page_shown = false;
    // From here on a change of tab no longer fills the lists, row, photo or rows pages, whose
    // views were just emptied.
    state.open = false;
    if (document_links_changed) {
        document_links_changed = 0;
        on_document_links_changed();
    }
    // The changes are applied before the main window reads the archive again, so that it shows
    // the repaired counts, names and main photos.
    apply_editor_changes(changes, false);
    emit main_window_shown(1, 1);
    main_window_refresh_stub();
    // Last of all, after the main window was told to read the archive again, so the flag stays set
    // through the whole close.
    timer_busy = busy_before_show;
}

void TFormListEditor_v3::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // The key is used up whatever the answer; with a no the window simply stays open.
    if (key == Qt::Key_Escape) {
        if (ask_yes_no(t_vyhodim_iz_rezhima_redaktirovaniya))
            close_list_editor();
        return;
    }
    if (key == Qt::Key_F1 || key == Qt::Key_F11) {
        handle_global_key(key);
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// ---- Pages

QWidget *TFormListEditor_v3::sheet(ListEditorTab tab) const
{
    switch (tab) {
    case ListEditorTab::lists:
        return TabSheetEditList;
    case ListEditorTab::row:
        return TabSheetEditString;
    case ListEditorTab::main_photo:
        return TabSheetMainPhoto;
    case ListEditorTab::pages_of_rows:
        return TS_CreateFolders;
    case ListEditorTab::service:
        return TabSheetService;
    case ListEditorTab::photo:
        return TS_photo;
    case ListEditorTab::access_code:
        return TabSheetSetSecret;
    }
    // Every tab is handled above; this serves a value outside the enumeration and gives the
    // function a result on all paths.
    return TabSheetEditList;
}

void TFormListEditor_v3::show_editor_tab(ListEditorTab tab, bool visible)
{
    const int index = PageControlEditList->indexOf(sheet(tab));
    // indexOf gives -1 for a sheet that is not among the tabs. The second test also spares the
    // lists page an update when nothing changes.
    if (index < 0 || PageControlEditList->isTabVisible(index) == visible)
        return;
    PageControlEditList->setTabVisible(index, visible);
    if (lists_page)
        lists_page->update_list_edit_states();
}

void TFormListEditor_v3::set_editor_tab_enabled(ListEditorTab tab, bool enabled)
{
    PageControlEditList->setTabEnabled(PageControlEditList->indexOf(sheet(tab)), enabled);
}

void TFormListEditor_v3::activate_editor_tab(ListEditorTab tab)
{
    activate_page(PageControlEditList, sheet(tab));
}

void TFormListEditor_v3::go_to_editor_row(int list, int row, bool open_row_page)
{
    lists_page->go_to_editor_row(list, row, open_row_page);
}

// Makes sure the list widget of one page exists before it is used. The numbers are the kinds of
// make_editor_view(): 0 and 1 lie on the lists and main photo pages, 2 and 3 on the pages of rows;
// other numbers are ignored.
void TFormListEditor_v3::ensure_editor_view(int kind)
{
    switch (kind) {
    case 0:
        lists_page->ensure_rows_view();
        break;
    case 1:
        main_photo_page->ensure_main_photo_view();
        break;
    case 2:
        pages_of_rows_page->ensure_list_rows_view();
        break;
    case 3:
        pages_of_rows_page->ensure_page_rows_view();
        break;
    default:
        break;
    }
}

// Swaps the editing tabs for the access-code tab and tells whether it did, so that the caller can
// stop. The lists tab is not among those hidden and stays as the way back.
bool TFormListEditor_v3::lock_editor_without_access_code(bool forced)
{
    // Without the code the lists page may still be looked at: on it the lock works only when
    // forced, on other pages in either case.
    if (!editing_locked() || (!forced && PageControlEditList->currentWidget() == TabSheetEditList))
        return false;
    // The access-code page first, so that hiding the others never moves the current page.
    show_editor_tab(ListEditorTab::access_code, true);
    // This runs PageControlEditListChange() once more inside the present call; that inner run sees
    // the access-code tab and returns early, so the lock is not entered twice.
    activate_editor_tab(ListEditorTab::access_code);
    for (const ListEditorTab tab : lockable_tabs)
        show_editor_tab(tab, false);
    repaint();
    return true;
}

// Runs on every change of tab, by the user or by code. The order matters: sound and waiting end
// first, then the page left behind is settled, then the lock is tested, and only then is the new
// page filled.
void TFormListEditor_v3::PageControlEditListChange()
{
    close_wait();
    stop_all_playback();
    QWidget *shown = PageControlEditList->currentWidget();
    // The access-code tab lasts only as long as it is current; going to another tab hides it.
    if (shown != TabSheetSetSecret)
        show_editor_tab(ListEditorTab::access_code, false);
    if (shown == TabSheetSetSecret)
        return;
    // Called on a change to any other page, not just when the main photo page was the one left, so
    // it has to cope with having nothing to leave.
    if (shown != TabSheetMainPhoto)
        main_photo_page->leave_main_photo_page();
    if (shown != TabSheetService && new_archive_mode)
        set_new_archive_mode(3);
    const bool row_pages = shown == TabSheetEditString || shown == TabSheetMainPhoto;
    // When the lock steps in, another tab is current by now, so `shown` is out of date and nothing
    // below may run.
    if (lock_editor_without_access_code(row_pages))
        return;
    state.row_page_shown = shown == TabSheetEditString;
    // A page is filled when it is shown, not when the row changes, so it takes up whatever row is
    // current at that moment.
    if (shown == TabSheetEditString && state.open && !state.being_prepared) {
        row_page->fill_reference_lists();
        row_status_tabs->show_for_edited_row();
    }
    // Chooses between reading the whole list again and only marking the current row; the full
    // reading is needed after a move, since the lines shown no longer match the list.
    if (shown == TabSheetEditList && state.open && !state.being_prepared) {
        // Rows moved into or out of the edited list: it is shown again.
        if (move_page->take_editor_list_outdated())
            lists_page->ListBoxMainListsClick();
        else
            lists_page->select_current_row();
    }
    // The tab's visibility is tested too, so that a main photo page that is not offered for the
    // list is not filled.
    if (shown == TabSheetMainPhoto && state.open && !state.being_prepared
        && PageControlEditList->isTabVisible(PageControlEditList->indexOf(TabSheetMainPhoto)))
        main_photo_page->fill_main_photo_page();
    if (shown == TabSheetService)
        service_page->open_service_page();
    if (shown == TS_CreateFolders && state.open && !state.being_prepared)
        pages_of_rows_page->fill_pages_page(state.editor_list);
    if (shown == TS_photo && state.open && !state.being_prepared)
        photo_page->fill_photo_page();
}

void TFormListEditor_v3::show_service_sub_page(ServiceSubPage sub_page)
{
    activate_editor_tab(ListEditorTab::service);
    // Activating the service tab can end on the access-code tab when the lock steps in, so the
    // sub-page is shown only if the service page really became current.
    if (PageControlEditList->currentWidget() == TabSheetService)
        service_page->show_sub_page(sub_page);
}

// ---- Placement and layout

void TFormListEditor_v3::place_list_editor(int mode, bool forced)
{
    // After a first placement, an unforced call acts only for a new mode other than 0: with
    // last_placement 3, modes 0 and 3 return here and mode 1 goes on. The menu commands force, so
    // choosing the same mode again restores the placement.
    if (!forced && last_placement >= 0 && (mode == 0 || mode == last_placement))
        return;
    place_form(this, mode);
    last_placement = mode;
    layout_list_editor();
}

void TFormListEditor_v3::layout_list_editor()
{
    lists_page->fit_to_window_width(width());
}

void TFormListEditor_v3::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    layout_list_editor();
}

// ---- Menu commands

void TFormListEditor_v3::on_list_menu_item(int tag)
{
    for (const ListMenuTag &entry : list_menu_tags) {
        if (entry.tag != tag)
            continue;
        activate_editor_tab(ListEditorTab::lists);
        // The list opens at the row it remembers; without a list object the row is -1, which means
        // no valid row.
        const VIC2_OBJECT *object = archive_list(entry.list);
        go_to_editor_row(entry.list, object ? object->current_row : -1, false);
        return;
    }
}

void TFormListEditor_v3::write_album(bool backup)
{
    // A backup leaves the change count as it is, since the album's own file was not written.
    if (backup)
        backup_current_archive();
    else if (save_current_archive())
        current_archive().change_count = 0; // a failed or refused write leaves the count
    // A written file refreshes the archive's derived data when the window closes.
    changes.forced_apply = 1;
}

void TFormListEditor_v3::on_archive_erased()
{
    // First, because it ends the mode, returns to the lists page and refills the chooser from the
    // erased archive; the title fields follow with the archive's present title.
    set_new_archive_mode(2);
    title_fields->show_archive_title();
    // The main window shows the empty archive, refreshed, when the editor closes.
    changes.forced_apply = 1;
    clear_auto_ref_list();
}

void TFormListEditor_v3::go_to_file()
{
    // Tested here as well as in the menu, whose enabled state dates from the last
    // set_editor_menus() call.
    if (!state.editor_row_valid || state.editor_list < first_chooser_list
        || state.editor_list > last_file_list_number)
        return;
    show_in_connection_editor(state.editor_list, state.editor_row);
}

// ---- What the window passes on

void TFormListEditor_v3::show_in_connection_editor(int list, int row)
{
    // close() runs FormClose() before it returns, so the edits are applied and the main window is
    // refreshed before the connection editor is asked for.
    close_list_editor();
    emit connection_editor_wanted(list, row);
}

void TFormListEditor_v3::clear_auto_ref_list()
{
    emit auto_reference_rows_outdated();
}

void TFormListEditor_v3::start_editor_search(int origin)
{
    // Requests that come through the window also hand over the row page's other_refs_list, which
    // the lists page could not reach by itself.
    lists_page->start_editor_search(origin, row_page->other_refs_list);
}

void TFormListEditor_v3::show_found_reference(int origin, int list, int row)
{
    row_page->select_found_line(origin, list, row);
}

void TFormListEditor_v3::open_row_dates_next()
{
    // Only leaves a request for the row page; no page is opened or changed here.
    row_page->dates_tab_requested = true;
}
