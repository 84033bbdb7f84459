#include "listedit/listeditor/listeditorform.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "imageviews/lbiemv/lbiemv.h"
#include "listedit/listeditor/listspage.h"
#include "model/accessors.h"
#include "model/archiveoperations.h"
#include "model/commonutilities.h"
#include "model/currentarchive.h"
#include "model/messagebox.h"
#include "model/programsettings.h"
#include "model/secretview.h"
#include "model/waitwindow.h"
#include "services/formplacement.h"
#include "services/globalkeys.h"
#include "services/heartbeatstate.h"
#include "services/programstyle.h"
#include "shell/mainwindow.h"
#include "shell/media/soundplayback.h"
#include "storage/archivefiles.h"
#include "storage/backups.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr int first_chooser_list = 1;
constexpr int last_chooser_list = 16;
constexpr int fallback_list = 17;
constexpr int last_file_list_number = 5;
// The right column's share of the window's width.
constexpr int right_column_parts = 385;
constexpr int width_parts = 1024;

// The lists of the menu "Выбор списка" by the tags its items carry; tag 23 (list 19) has no item.
struct ListMenuTag
{
    int tag;
    int list;
};
constexpr ListMenuTag list_menu_tags[] = {{0, 1},   {1, 2},   {2, 3},   {3, 4},   {5, 7},
                                          {6, 8},   {9, 9},   {10, 10}, {13, 11}, {14, 12},
                                          {16, 13}, {17, 14}, {20, 15}, {21, 16}, {22, 17}};

// Editing wants the access code and it was not entered.
bool editing_locked()
{
    return current_archive().secret_row_groups != 0 && access_code_entered == 0;
}

QWidget *named_page(const QString &name)
{
    auto *page = new QWidget;
    page->setObjectName(name);
    return page;
}

} // namespace

TFormListEditor_v3::TFormListEditor_v3()
{
    setObjectName(QStringLiteral("FormListEditor_v3"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    make_pages();
    lists_page = new ListEditorListsPage(*this);
    make_menus();
    set_editor_captions();
}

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

    TabSheetEditList = named_page(QStringLiteral("TabSheetEditList"));
    TabSheetEditString = named_page(QStringLiteral("TabSheetEditString"));
    TabSheetMainPhoto = named_page(QStringLiteral("TabSheetMainPhoto"));
    TS_CreateFolders = named_page(QStringLiteral("TS_CreateFolders"));
    TabSheetService = named_page(QStringLiteral("TabSheetService"));
    TS_photo = named_page(QStringLiteral("TS_photo"));
    TabSheetSetSecret = named_page(QStringLiteral("TabSheetSetSecret"));
    for (QWidget *sheet : {TabSheetEditList, TabSheetEditString, TabSheetMainPhoto, TS_CreateFolders,
                           TabSheetService, TS_photo, TabSheetSetSecret})
        PageControlEditList->addTab(sheet, QString());

    // The lists page: the rows on the left, the right column beside them.
    auto *lists = new QHBoxLayout(TabSheetEditList);
    lists->setContentsMargins(0, 0, 0, 0);
    Panel1 = named_page(QStringLiteral("Panel1"));
    Panel2 = named_page(QStringLiteral("Panel2"));
    lists->addWidget(Panel1, 1);
    lists->addWidget(Panel2);
    auto *left = new QVBoxLayout(Panel1);
    PanelMainLE_List = named_page(QStringLiteral("PanelMainLE_List"));
    left->addWidget(PanelMainLE_List, 1);
    CheckBox14 = new QCheckBox(Panel1);
    CheckBox14->setObjectName(QStringLiteral("CheckBox14"));
    left->addWidget(CheckBox14);
    connect(CheckBox14, &QCheckBox::clicked, this, [this] { CheckBox14Click(); });

    PanelSelectMainPhoto = named_page(QStringLiteral("PanelSelectMainPhoto"));
    (new QVBoxLayout(TabSheetMainPhoto))->addWidget(PanelSelectMainPhoto);
    PanelListToFolder = named_page(QStringLiteral("PanelListToFolder"));
    PanelFolderList = named_page(QStringLiteral("PanelFolderList"));
    auto *folders = new QHBoxLayout(TS_CreateFolders);
    folders->addWidget(PanelListToFolder);
    folders->addWidget(PanelFolderList);

    make_service_pages();
    connect(PageControlEditList, &QTabWidget::currentChanged, this, [this] { PageControlEditListChange(); });
}

void TFormListEditor_v3::make_service_pages()
{
    PageControlService = new QTabWidget(TabSheetService);
    PageControlService->setObjectName(QStringLiteral("PageControlService"));
    (new QVBoxLayout(TabSheetService))->addWidget(PageControlService);
    TS_list_of_service_functions = named_page(QStringLiteral("TS_list_of_service_functions"));
    TS_Create_New_Archive = named_page(QStringLiteral("TS_Create_New_Archive"));
    TS_service_SORT = named_page(QStringLiteral("TS_service_SORT"));
    TS_move_lines = named_page(QStringLiteral("TS_move_lines"));
    TS_set_auto_references = named_page(QStringLiteral("TS_set_auto_references"));
    TS_Add_References = named_page(QStringLiteral("TS_Add_References"));
    TS_SET_Status_SRC = named_page(QStringLiteral("TS_SET_Status_SRC"));
    TS_load = named_page(QStringLiteral("TS_load"));
    for (QWidget *sheet : {TS_list_of_service_functions, TS_Create_New_Archive, TS_service_SORT, TS_move_lines,
                           TS_set_auto_references, TS_Add_References, TS_SET_Status_SRC, TS_load})
        PageControlService->addTab(sheet, QString());
}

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
    MenuGoToFile = MenuList->addAction(QString(), this, [this] { go_to_file(); });
    connect(MenuList, &QMenu::aboutToShow, this, [this] {
        activate_page(PageControlEditList, TabSheetEditList);
        set_editor_menus();
    });

    MenuService = menuBar()->addMenu(QString());
    const std::array<QWidget *, 5> service_sheets{TS_Create_New_Archive, TS_service_SORT, TS_move_lines,
                                                  TS_set_auto_references, TS_Add_References};
    for (QWidget *sheet : service_sheets)
        MenuService->addAction(QString(), this, [this, sheet] { show_service_sub_page(sheet); });

    MenuScreen = menuBar()->addMenu(QString());
    MenuFitWorkArea = MenuScreen->addAction(QString(), this, [this] { place_list_editor(3, true); });
    MenuFullScreen = MenuScreen->addAction(QString(), this, [this] { place_list_editor(4, true); });
    MenuBaseSize = MenuScreen->addAction(QString(), this, [this] { place_list_editor(0, true); });
    MenuFitProportional = MenuScreen->addAction(QString(), this, [this] { place_list_editor(1, true); });

    MenuHelp = menuBar()->addMenu(QString());
    MenuHelpF1 = MenuHelp->addAction(QString(), this, [] { handle_global_key(Qt::Key_F1); });
    MenuHints = MenuHelp->addAction(QString(), this, [this] { CheckBox14->click(); });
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
    const std::pair<QWidget *, QString> service[] = {
        {TS_list_of_service_functions, t_albom_3},
        {TS_Create_New_Archive, t_novyj_albom},
        {TS_service_SORT, t_sortirovka},
        {TS_move_lines, t_peremeschenie_strok},
        {TS_set_auto_references, t_poisk_dopolnitelnyh_ssylok},
        {TS_Add_References, t_dobavlenie_ssylok},
        {TS_SET_Status_SRC, t_status_ssylok},
        {TS_load, t_zagruzka}};
    for (const auto &[sheet, caption] : service)
        PageControlService->setTabText(PageControlService->indexOf(sheet), caption);
    CheckBox14->setText(t_stroka_podskazka_vkl);
    set_editor_menus();
}

void TFormListEditor_v3::set_editor_menus()
{
    MenuFile->setTitle(t_fajl);
    MenuWriteAlbum->setText(t_zapis_alboma);
    MenuWriteBackup->setText(t_zapis_rezervnoj_kopii_alboma);
    MenuLeave->setText(t_vyhod_iz_rezhima_redaktirovaniya);
    MenuList->setTitle(t_spisok);
    MenuChooseList->setTitle(t_vybor_spiska);
    set_list_menu_items();
    const bool file_row = editor_row_valid && editor_list >= first_chooser_list && editor_list <= last_file_list_number;
    MenuGoToFile->setText(t_perejti_k_fajlu + (file_row ? row_title(editor_list, editor_row) : QString())
                          + QLatin1Char(']'));
    MenuGoToFile->setEnabled(file_row);
    MenuService->setTitle(t_servis);
    const QString service_items[] = {t_formirovanie_novogo_alboma, t_sortirovka_vybrannogo_spiska,
                                     t_peremeschenie_strok, t_poisk_dopolnitelnyh_ssylok, t_dobavlenie_ssylok};
    const QList<QAction *> actions = MenuService->actions();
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
    for (QAction *item : MenuChooseList->actions()) {
        const int tag = item->data().toInt();
        for (const ListMenuTag &entry : list_menu_tags)
            if (entry.tag == tag)
                item->setText(list_name(entry.list));
    }
}

void TFormListEditor_v3::apply_editor_hints()
{
    const QSignalBlocker quiet(CheckBox14);
    CheckBox14->setChecked(program_settings().show_hints != 0);
}

// ---- Opening, showing, closing

void TFormListEditor_v3::open_list_editor(int list, int row)
{
    if (block_edit_without_access_code())
        return;
    ensure_editor_view(0);
    if (list < 1) {
        if (editor_list >= 1) {
            list = editor_list;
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
        current_archive().current_list = list;
        editor_list = list;
        if (VIC2_OBJECT *object = archive_list(list))
            object->current_row = row;
        editor_row = row;
    }
    editor_row_valid = editor_list > 0 && editor_row >= 0 && editor_row < row_count(editor_list) ? 1 : 0;
    activate_page(PageControlEditList, TabSheetEditList);
    if (isVisible()) {
        // Already shown: the lists page goes to the row without refilling its chooser.
        if (editor_list > 0)
            lists_page->go_to_editor_row(editor_list, editor_row, false);
        raise();
        activateWindow();
        return;
    }
    show();
    raise();
    activateWindow();
}

void TFormListEditor_v3::close_list_editor()
{
    if (open && isVisible())
        close();
}

void TFormListEditor_v3::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormListEditor_v3::FormShow()
{
    // The home view's mosaic keeps still while the editor is open.
    busy_before_show = timer_busy;
    timer_busy = 1;
    activate_page(PageControlEditList, TabSheetEditList);
    show_editor_tab(TabSheetSetSecret, false);
    PageControlService->setTabVisible(PageControlService->indexOf(TS_SET_Status_SRC), false);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, common_background_color);
    setPalette(colours);
    document_links_changed = 0;
    if (!first_show_done) {
        first_show_done = true;
        apply_default_form_size(this);
        place_form_default(this);
        layout_list_editor();
    }
    set_editor_captions();
    apply_editor_hints();
    prepare_list_editor();
    place_list_editor(placement_mode, false);
    emit main_window_shown(0, 0);
    snapshot_change_counter(changes);
}

void TFormListEditor_v3::prepare_list_editor()
{
    being_prepared = true;
    open = true;
    chooser_refill_pending = true;
    edits_armed = 0;
    apply_editor_hints();
    edits_armed = 1;
    // A lock of the last visit ends with it: the pages are offered again, as the list allows.
    for (QWidget *sheet : {TabSheetEditString, TabSheetMainPhoto, TS_CreateFolders, TabSheetService, TS_photo})
        show_editor_tab(sheet, true);
    lists_page->fill_list_chooser();
    activate_page(PageControlEditList, TabSheetEditList);
    PageControlService->setTabVisible(PageControlService->indexOf(TS_list_of_service_functions), true);
    being_prepared = false;
}

void TFormListEditor_v3::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    if (event->isAccepted() && open)
        FormClose();
}

void TFormListEditor_v3::FormClose()
{
    process_messages();
    lbiemv_form_close_hook();
    row_page_shown = false;
    open = false;
    if (document_links_changed) {
        document_links_changed = 0;
        on_document_links_changed();
    }
    // The changes are applied before the main window reads the archive again, so that it shows
    // the repaired counts, names and main photos.
    apply_editor_changes(changes, false);
    emit main_window_shown(1, 1);
    main_window_refresh_stub();
    timer_busy = busy_before_show;
}

void TFormListEditor_v3::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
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

void TFormListEditor_v3::show_editor_tab(QWidget *sheet, bool visible)
{
    const int tab = PageControlEditList->indexOf(sheet);
    if (tab < 0 || PageControlEditList->isTabVisible(tab) == visible)
        return;
    PageControlEditList->setTabVisible(tab, visible);
    if (lists_page)
        lists_page->update_list_edit_states();
}

void TFormListEditor_v3::activate_page(QTabWidget *pages, QWidget *sheet)
{
    if (pages->currentWidget() != sheet)
        pages->setCurrentWidget(sheet);
}

void TFormListEditor_v3::go_to_editor_row(int list, int row, bool open_row_page)
{
    lists_page->go_to_editor_row(list, row, open_row_page);
}

void TFormListEditor_v3::ensure_editor_view(int kind)
{
    if (kind < 0 || kind >= int(views.size()) || views[size_t(kind)])
        return;
    QWidget *panels[] = {PanelMainLE_List, PanelSelectMainPhoto, PanelListToFolder, PanelFolderList};
    LbiemvOptions options;
    options.thumbnail_size = kind == 0 ? 60 : 80;
    auto *view = new LBIEMV;
    view->create(panels[kind], QStringLiteral("LE%1").arg(kind), options);
    view->share_form_key_handler(this);
    views[size_t(kind)] = view;
}

bool TFormListEditor_v3::lock_editor_without_access_code(bool forced)
{
    if (!editing_locked() || (!forced && PageControlEditList->currentWidget() == TabSheetEditList))
        return false;
    // The access-code page first, so that hiding the others never moves the current page.
    show_editor_tab(TabSheetSetSecret, true);
    activate_page(PageControlEditList, TabSheetSetSecret);
    for (QWidget *sheet : {TabSheetEditString, TabSheetMainPhoto, TS_CreateFolders, TabSheetService, TS_photo})
        show_editor_tab(sheet, false);
    repaint();
    return true;
}

void TFormListEditor_v3::PageControlEditListChange()
{
    close_wait();
    stop_all_playback();
    QWidget *sheet = PageControlEditList->currentWidget();
    if (sheet != TabSheetSetSecret)
        show_editor_tab(TabSheetSetSecret, false);
    if (sheet == TabSheetSetSecret)
        return;
    const bool row_pages = sheet == TabSheetEditString || sheet == TabSheetMainPhoto;
    if (lock_editor_without_access_code(row_pages))
        return;
    row_page_shown = sheet == TabSheetEditString;
    if (sheet == TabSheetEditList && open && !being_prepared)
        lists_page->select_current_row();
    if (sheet == TabSheetService)
        open_service_page();
}

void TFormListEditor_v3::open_service_page()
{
    if (being_prepared)
        return;
    const int tab = PageControlService->indexOf(TS_list_of_service_functions);
    PageControlService->setTabVisible(tab, true);
    activate_page(PageControlService, TS_list_of_service_functions);
}

void TFormListEditor_v3::show_service_sub_page(QWidget *sheet)
{
    activate_page(PageControlEditList, TabSheetService);
    if (PageControlEditList->currentWidget() == TabSheetService)
        activate_page(PageControlService, sheet);
}

// ---- Placement and layout

void TFormListEditor_v3::place_list_editor(int mode, bool forced)
{
    if (!forced && last_placement >= 0 && (mode == 0 || mode == last_placement))
        return;
    place_form(this, mode);
    last_placement = mode;
    layout_list_editor();
}

void TFormListEditor_v3::layout_list_editor()
{
    Panel2->setFixedWidth(width() * right_column_parts / width_parts);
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
        activate_page(PageControlEditList, TabSheetEditList);
        const VIC2_OBJECT *object = archive_list(entry.list);
        go_to_editor_row(entry.list, object ? object->current_row : -1, false);
        return;
    }
}

void TFormListEditor_v3::write_album(bool backup)
{
    if (backup)
        backup_current_archive();
    else
        save_current_archive();
    // A written file refreshes the archive's derived data when the window closes.
    changes.forced_apply = 1;
}

void TFormListEditor_v3::CheckBox14Click()
{
    // The program-wide hints flip as with F11; while F11 makes the windows apply them, a click
    // made by code is not passed on again.
    if (hint_toggle_guard == 1)
        handle_global_key(Qt::Key_F11);
    apply_editor_hints();
}

void TFormListEditor_v3::go_to_file()
{
    if (!editor_row_valid || editor_list < first_chooser_list || editor_list > last_file_list_number)
        return;
    const int list = editor_list;
    const int row = editor_row;
    close_list_editor();
    emit connection_editor_wanted(list, row);
}
