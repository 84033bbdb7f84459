/*
 * Builds a frameless window with six modes, wires its controls to handlers, and turns raw mouse,
 * key, resize and show events into calls of those handlers. Construction runs from the top bar
 * through the pages and shared panels to the connections, since later steps use pointers set by
 * earlier ones. Pages are created inside a hidden panel, and the window keeps direct pointers to
 * many of their inner controls. After that, button clicks arrive through signal connections, while
 * clicks on pictures and resizes of panels arrive through eventFilter. The pages get the window's
 * state by reference and reach its other services through two host objects.
 */
#include "fileservice/fileservicewindow.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabWidget>
#include <QToolButton>

#include "editing/referencepanel/referencetab.h"
#include "fileservice/connect/connectpage.h"
#include "fileservice/connect/filepropertiespage.h"
#include "fileservice/connect/fileservicemenus.h"
#include "fileservice/connect/stripclick.h"
#include "fileservice/copypage/copypage.h"
#include "fileservice/fileservicecontrols.h"
#include "fileservice/fileservicereferencespage.h"
#include "fileservice/fileservicesearchpage.h"
#include "fileservice/fileserviceservicepage.h"
#include "fileservice/filestrippanel.h"
#include "fileservice/listspage/listspage.h"
#include "fileservice/searchanswers.h"
#include "fileservice/servicepages/accesscodepage.h"
#include "fileservice/servicepages/albumsettingspage.h"
#include "fileservice/servicepages/mainphotopage.h"
#include "fileservice/servicepages/rowcommands.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/picturecontrol.h"
#include "services/bevel.h"
#include "services/drivefolderboxes.h"
#include "services/namedwidgets.h"
#include "services/programstyle.h"
#include "services/toolbuttons.h"

// The answerers and hosts receive the window while its control pointers are still unset, so their
// construction must not read a control. They have to exist before build_pages, which dereferences
// both hosts.
TForm_SE_files::TForm_SE_files(ReferencePanel &reference_panel, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , search_answer(std::make_unique<FileSearchAnswer>(*this))
    , copy_target_answer(std::make_unique<CopyTargetSearchAnswer>(*this))
    , page_host(make_page_host(*this))
    , service_host(make_service_pages_host(*this))
    , panel(reference_panel)
{
    setObjectName(QStringLiteral("Form_SE_files"));
    // Closing this window does not count as closing the application's last window, so it cannot
    // end the program by itself.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAutoFillBackground(true);
    // The strip starts without a parent, so until something adopts it the window has to delete it;
    // the destructor checks for that.
    file_strip = new LBIEMV;

    build_top_bar();
    Panel_BKG_SE_files = make_panel(this, QStringLiteral("Panel_BKG_SE_files"));
    fs_column(Panel_BKG_SE_files);
    Panel_Buf_tmp = make_panel(this, QStringLiteral("Panel_Buf_tmp"));
    // build_pages and build_shared_panels add widgets through Panel_Buf_tmp->layout(), so the
    // panel needs its layout before either runs.
    fs_column(Panel_Buf_tmp);
    Panel_Buf_tmp->hide();
    Label_FirstMess = make_label(this, QStringLiteral("Label_FirstMess"));
    Label_FirstMess->setAlignment(Qt::AlignCenter);
    Label_FirstMess->hide();

    build_pages(reference_panel);
    // Moving the button into the hidden panel keeps it off the top bar. It remains in top_group
    // under the copy mode's number, so checking it from code still releases the visible mode
    // buttons.
    SB_copy->setParent(Panel_Buf_tmp);

    build_shared_panels();

    auto *column = fs_column(this);
    column->addWidget(PP_top);
    column->addWidget(Panel_BKG_SE_files, 1);

    connect_controls();
    connect_page_controls();
    // Runs last, when the controls above have been built and connected.
    FormCreate();
}

TForm_SE_files::~TForm_SE_files()
{
    // The controls go after the window's own members (its hosts among them): what they signal
    // while they go reaches the window no more.
    for (QObject *child : findChildren<QObject *>())
        child->disconnect(this);
    // A strip that sits in a panel is destroyed with that panel. Only one without a parent is
    // deleted here, since otherwise nothing would own it.
    if (file_strip && !file_strip->parent())
        delete file_strip;
}

// Creates the pages in the hidden buffer panel, then copies the pointers to their sheets into the
// window's own members. Those copies own nothing. The connect page must be built before its
// controls are handed to the references page, and the service page before its sheets are read.
void TForm_SE_files::build_pages(ReferencePanel &reference_panel)
{
    lists_page = new ListsPage(state, *page_host, Panel_Buf_tmp);
    search_page = new FileServiceSearchPage(Panel_Buf_tmp);
    connect_page = new ConnectPage(state, *page_host, Panel_Buf_tmp);
    references_page = new FileServiceReferencesPage(state, *page_host, reference_panel, Panel_Buf_tmp);
    reference_tab = references_page->reference_tab;
    file_properties = references_page->TS_set_var;
    // The references page lays out the connect page's buttons and tools as the right panel sizes.
    references_page->connect_page = connect_page->right_panel_controls();
    service_page = new FileServiceServicePage(state, *page_host, service_state, *service_host, auto_copier,
                                              Panel_Buf_tmp);
    main_photo_page = service_page->main_photo_page;
    copy_page = service_page->copy_page;
    small_photos_page = service_page->small_photos_page;
    code_page = service_page->code_page;
    rows_page = service_page->rows_page;
    settings_page = service_page->settings_page;
    // The casts give the list one element type, which the braced loop needs. Adding the pages to
    // the buffer's layout only parks them: they stay invisible as long as the hidden panel is
    // their parent.
    for (QWidget *page : {static_cast<QWidget *>(lists_page), static_cast<QWidget *>(search_page),
                          static_cast<QWidget *>(connect_page), static_cast<QWidget *>(references_page),
                          static_cast<QWidget *>(service_page)})
        Panel_Buf_tmp->layout()->addWidget(page);

    Panel61 = lists_page->Panel61;
    II_title = lists_page->II_title;
    // The picture's clicks are picked up in eventFilter, which passes them to the settings page.
    II_title->installEventFilter(this);
}

// Collects the list widgets that exist at the moment of the call: three while page_list is null,
// four once it is set. Callers should therefore ask again rather than keep an earlier result.
std::vector<LBIEMV *> TForm_SE_files::list_widgets() const
{
    std::vector<LBIEMV *> widgets{file_strip, lists_page->list_widget, copy_page->target_strip};
    if (main_photo_page->page_list)
        widgets.push_back(main_photo_page->page_list);
    return widgets;
}

// Creates the top bar's controls first and lays them out at the end. A mode's number serves three
// times here: as the index into the names, as the button's id in top_group and as its place in
// mode_buttons.
void TForm_SE_files::build_top_bar()
{
    PP_top = make_panel(this, QStringLiteral("PP_top"));
    PP_top->setFrameShape(QFrame::StyledPanel);
    PP_top_menu_SE = make_panel(PP_top, QStringLiteral("PP_top_menu_SE"));
    IMG_S = make_label(PP_top, QStringLiteral("IMG_S"), QStringLiteral("▭"));
    IMG_X = make_label(PP_top, QStringLiteral("IMG_X"), QStringLiteral("✕"));
    // These are plain labels without a clicked signal, so their presses are handled in
    // eventFilter.
    for (QLabel *picture : {IMG_S, IMG_X}) {
        picture->setAlignment(Qt::AlignCenter);
        picture->setFixedWidth(36);
        picture->setCursor(Qt::PointingHandCursor);
        QFont font = picture->font();
        font.setPixelSize(22);
        picture->setFont(font);
    }
    Bevel191 = new Bevel(PP_top);
    Bevel191->setObjectName(QStringLiteral("Bevel191"));
    Bevel191->setFixedWidth(4);

    top_group = new QButtonGroup(this);
    top_group->setExclusive(true);
    // The order must match the file_service_ mode constants: index 3, for example, is SB_ref and
    // file_service_references. Reordering the names alone would tie buttons to the wrong modes.
    const char *const names[] = {"SB_List", "SB_path", "SB_add", "SB_ref", "SB_copy", "SE_service"};
    for (int mode = 0; mode < 6; ++mode) {
        QToolButton *button
            = make_tool_button(PP_top_menu_SE, QString::fromLatin1(names[mode]), {}, text_button_look);
        button->setCheckable(true);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        top_group->addButton(button, mode);
        mode_buttons[size_t(mode)] = button;
    }
    SB_List = mode_buttons[0];
    SB_path = mode_buttons[1];
    SB_add = mode_buttons[2];
    SB_ref = mode_buttons[3];
    SB_copy = mode_buttons[4];
    SE_service = mode_buttons[5];
    SB_tmp_top = make_tool_button(PP_top_menu_SE, QStringLiteral("SB_tmp_top"), {}, text_button_look);
    SB_tmp_top->setCheckable(true);
    SB_tmp_top->hide();
    // Qt treats the id -1 as a request to assign one itself, and such ids start at -2. Code
    // looking for this button should compare the button, not the number -1, which checkedId
    // returns when nothing is checked.
    top_group->addButton(SB_tmp_top, -1);
    SB_total = make_tool_button(PP_top_menu_SE, QStringLiteral("SB_total"), {}, text_button_look);
    SB_total->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    LL_edit_comment = make_label(PP_top_menu_SE, QStringLiteral("LL_edit_comment"));
    LL_edit_comment->setWordWrap(true);
    LL_edit_comment->hide();
    PP_top_subregime = make_panel(PP_top, QStringLiteral("PP_top_subregime"));
    SB_find_files = make_tool_button(PP_top_subregime, QStringLiteral("SB_find_files"), {}, text_button_look);
    Label20 = make_label(PP_top_subregime, QStringLiteral("Label20"));
    Panel_list_editgor_comment = make_panel(PP_top_subregime, QStringLiteral("Panel_list_editgor_comment"));
    PP_top_subregime->hide();

    auto *menu = fs_row(PP_top_menu_SE, 2, 2);
    // The copy button is left out of the row because the constructor moves it to the hidden panel
    // later.
    for (int mode = 0; mode < 6; ++mode)
        if (mode != file_service_copy)
            menu->addWidget(mode_buttons[size_t(mode)]);
    menu->addWidget(SB_total);
    menu->addWidget(LL_edit_comment, 1);
    // While the comment label is hidden, this spacer takes the spare width and keeps the buttons
    // at the left. Once the label is shown, its stretch of 1 wins over the spacer's 0 and the
    // label gets the width.
    menu->addStretch(0);

    auto *bar = fs_row(PP_top, 2, 2);
    bar->addWidget(IMG_S);
    bar->addWidget(Bevel191);
    // The stretch gives the menu all spare width and so holds IMG_X at the right end of the bar.
    bar->addWidget(PP_top_menu_SE, 1);
    bar->addWidget(IMG_X);
}

// Places the panels that several pages share in their starting positions. It needs the search page
// and the layouts its constructor gave to the two hosts, so it must run after build_pages.
void TForm_SE_files::build_shared_panels()
{
    // The file strip's panel stands in the search page until a page takes it.
    Panel_FILES_IN_PATH = new FileStripPanel(search_page->Panel_TS_FILES_IN_PATH);
    search_page->Panel_TS_FILES_IN_PATH->layout()->addWidget(Panel_FILES_IN_PATH);

    // The file list of the connect, references and copy pages: the strip's host.
    Panel_List_of_files = make_panel(Panel_Buf_tmp, QStringLiteral("Panel_List_of_files"));
    Panel_FILES = make_panel(Panel_List_of_files, QStringLiteral("Panel_FILES"));
    fs_column(Panel_FILES);
    fs_column(Panel_List_of_files)->addWidget(Panel_FILES);
    Panel_Buf_tmp->layout()->addWidget(Panel_List_of_files);

    DLB_find_path = new DirectoryListBox(search_page->Panel_DLB_file);
    DLB_find_path->setObjectName(QStringLiteral("DLB_find_path"));
    search_page->Panel_DLB_file->layout()->addWidget(DLB_find_path);
    FLB_1 = new FileListBox(Panel_Buf_tmp);
    FLB_1->setObjectName(QStringLiteral("FLB_1"));
    FLB_1->hide();
}

// Ties controls to the window's handlers and installs the event filter on the panels it lays out.
// Passing the window as the context object of each lambda lets the destructor cut these
// connections with disconnect(this). The buttons use clicked, which setChecked does not emit, so
// checking a mode button from code does not run its handler again.
void TForm_SE_files::connect_controls()
{
    connect(SB_List, &QToolButton::clicked, this, [this] { SB_ListClick(); });
    connect(SB_path, &QToolButton::clicked, this, [this] { SB_pathClick(); });
    connect(SB_add, &QToolButton::clicked, this, [this] { SB_addClick(); });
    connect(SB_ref, &QToolButton::clicked, this, [this] { SB_refClick(); });
    connect(SE_service, &QToolButton::clicked, this, [this] { SE_serviceClick(); });
    connect(SB_total, &QToolButton::clicked, this, [this] { SB_totalClick(); });
    // Unlike clicked, currentChanged is also emitted when code switches the sheet. Because the
    // connection is made after the tabs were added, the change caused by adding the first tab does
    // not reach the handler.
    connect(service_page->PageControlService, &QTabWidget::currentChanged, this,
            [this] { PageControlServiceChange(); });

    FileServiceSearchPage *page = search_page;
    connect(page->SB_FOLDER_Archive, &QToolButton::clicked, this, [this] { SB_FOLDER_ArchiveClick(); });
    connect(page->SB_FOLDER_Desctop, &QToolButton::clicked, this, [this] { SB_FOLDER_DesctopClick(); });
    connect(page->SB_user, &QToolButton::clicked, this, [this] { SB_userClick(); });
    connect(page->SB_FOLDER_My_Photo, &QToolButton::clicked, this, [this] { SB_FOLDER_My_PhotoClick(); });
    connect(page->SB_file_HISTORY_view, &QToolButton::clicked, this, [this] { SB_file_HISTORY_viewClick(); });
    connect(page->SB_file_HISTORY_last_added, &QToolButton::clicked, this,
            [this] { SB_file_HISTORY_last_addedClick(); });
    connect(page->SB_all_disk, &QToolButton::clicked, this, [this] { SB_all_diskClick(); });
    connect(page->SB_undo_path, &QToolButton::clicked, this, [this] { SB_undo_pathClick(); });
    connect(page->SB_prev_level, &QToolButton::clicked, this, [this] { SB_prev_levelClick(); });
    connect(page->SB_PC, &QToolButton::clicked, this, [this] { SB_PCClick(); });
    connect(page->SB_go_to_add, &QToolButton::clicked, this, [this] { SB_go_to_addClick(); });
    connect(page->SB_find_in_archive, &QToolButton::clicked, this, [this] { SB_find_in_archiveClick(); });
    // The position is captured by value, so each button keeps its own number; the button at
    // position 0 calls drive_button_click(0).
    for (int position = 0; position < drive_button_count; ++position)
        connect(page->drive_buttons[size_t(position)], &QToolButton::clicked, this,
                [this, position] { drive_button_click(position); });

    FileStripPanel *strip = Panel_FILES_IN_PATH;
    connect(strip->SB_files_in_path, &QToolButton::clicked, this, [this] { SB_files_in_pathClick(); });
    connect(strip->SB_files_in_sub_path, &QToolButton::clicked, this,
            [this] { SB_files_in_sub_pathClick(); });
    connect(strip->SBF_select_all, &QToolButton::clicked, this, [this] { SBF_select_allClick(); });
    connect(strip->SBF_deselect, &QToolButton::clicked, this, [this] { SBF_deselectClick(); });
    connect(strip->SBF_selct_in_arch, &QToolButton::clicked, this, [this] { SBF_selct_in_archClick(); });
    connect(strip->SBF_select_NOT_in_arch, &QToolButton::clicked, this,
            [this] { SBF_select_NOT_in_archClick(); });

    // The tree reports a folder change by signal, and the handler takes no argument, so it has to
    // find the new folder itself.
    connect(DLB_find_path, &DirectoryListBox::directory_changed, this, [this] { DLB_find_pathChange(); });

    // The strip's own buttons whose work is the connect page's, and the filter menu.
    connect(strip->SB_delete_selcted_files, &QToolButton::clicked, this,
            [this] { connect_page->SB_delete_selcted_filesClick(); });
    connect(strip->SB_go_to_folder, &QToolButton::clicked, this,
            [this] { connect_page->SB_go_to_folderClick(); });
    // One function serves the pop-up menus, and the constant passed selects which one opens.
    connect(strip->SB_files_in_path_SETUP, &QToolButton::clicked, this,
            [this] { file_service_menu(menu_file_filter); });
    connect(connect_page->SB_ADD_add_to_ref, &QToolButton::clicked, this,
            [this] { file_service_menu(menu_add_auto_reference_row); });
    connect(connect_page->SB_ADD_create_line, &QToolButton::clicked, this,
            [this] { file_service_menu(menu_create_auto_reference_row); });

    // Resizes and clicks of panels and pictures come through the window's filter.
    for (QWidget *watched :
         {static_cast<QWidget *>(IMG_X), static_cast<QWidget *>(IMG_S),
          static_cast<QWidget *>(PP_top_menu_SE), static_cast<QWidget *>(PP_top),
          static_cast<QWidget *>(search_page->PP_top_PC),
          static_cast<QWidget *>(search_page->Panel_History_view), static_cast<QWidget *>(strip->Panel41),
          static_cast<QWidget *>(strip->Panel_SB_Files), static_cast<QWidget *>(strip->Panel_IEMV_SE_main),
          static_cast<QWidget *>(service_page->TS_serv_copy), static_cast<QWidget *>(Panel_List_of_files)})
        watched->installEventFilter(this);
}

// Connects page buttons whose work lies outside the page that shows them. The row commands take
// the service state and host as arguments, so they need nothing else from the window here.
void TForm_SE_files::connect_page_controls()
{
    // The lists page's row buttons whose work is the rows' and the main photos' (servicepages).
    ListsPage *page = lists_page;
    connect(page->SBL_set_date, &QToolButton::clicked, this,
            [this] { SBL_set_dateClick(service_state, *service_host); });
    connect(page->SBL_set_ALL_dates, &QToolButton::clicked, this,
            [this] { SBL_set_ALL_datesClick(service_state, *service_host); });
    connect(page->SBL_cut_main_photo, &QToolButton::clicked, this,
            [this] { SBL_cut_main_photoClick(service_state, *service_host); });
    connect(page->SB_set_line_ref, &QToolButton::clicked, this, [this] {
        // The reference and date editor shows lists 9 and 10, 11 and 12 together.
        panel.ref_panel_set_split_switch(false);
        SB_set_line_refClick(service_state, *service_host);
    });
    connect(page->SB_sort_lst, &QToolButton::clicked, this,
            [this] { SB_sort_lstClick(service_state, *service_host); });
    connect(page->SpeedButton14, &QToolButton::clicked, this,
            [this] { SpeedButton14Click(service_state, *service_host); });

    connect(search_page->SB_copy_to_AF, &QToolButton::clicked, this,
            [this] { copy_page->copy_current_folder_to_album(); });
    connect(service_page->PageControlServiceFiles, &QTabWidget::currentChanged, this, [this] {
        // The sheets are compared by pointer rather than by index, so reordering the tabs does not
        // break the test.
        if (service_page->PageControlServiceFiles->currentWidget() == service_page->TS_Code)
            code_page->TS_CodeShow();
    });
}

// Copying and service share one widget, because the copy page is a sheet of the service page;
// modes 4 and 5 therefore return the same pointer. Other values, such as a negative mode, give
// null, which the caller must handle.
QWidget *TForm_SE_files::page_of_mode(int mode) const
{
    switch (mode) {
    case file_service_lists:
        return lists_page;
    case file_service_search:
        return search_page;
    case file_service_connect:
        return connect_page;
    case file_service_references:
        return references_page;
    case file_service_copy:
    case file_service_service:
        return service_page;
    default:
        return nullptr;
    }
}

// ---- Events

void TForm_SE_files::keyPressEvent(QKeyEvent *event)
{
    // Only the key code is passed on, so FormKeyDown cannot tell modifiers from this call.
    FormKeyDown(event->key());
    event->accept();
}

// The window is dragged by its background and its top bar.
void TForm_SE_files::mousePressEvent(QMouseEvent *event)
{
    // Global coordinates are used because the window moves during the drag, which would shift
    // positions measured relative to it.
    drag.start(event->globalPosition().toPoint());
    event->accept();
}

void TForm_SE_files::mouseMoveEvent(QMouseEvent *event)
{
    drag.follow(this, event->globalPosition().toPoint());
    event->accept();
}

void TForm_SE_files::mouseReleaseEvent(QMouseEvent *event)
{
    drag.stop();
    event->accept();
}

void TForm_SE_files::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TForm_SE_files::closeEvent(QCloseEvent *event)
{
    // FormClose is skipped when window_open is already false, so a close event for a window that
    // is not open does not run the closing work.
    if (window_open)
        FormClose();
    QWidget::closeEvent(event);
}

// Handles events of the watched widgets before the widgets see them. Returning true ends the event
// here; the other paths reach the base class, which lets the widget process the event as usual. A
// widget needs both an installed filter and a branch here, since one without the other has no
// effect.
bool TForm_SE_files::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // The press must be consumed. A label ignores mouse presses, so it would otherwise travel
        // up to PP_top, which is watched too, and start a drag after the click was handled.
        if (watched == IMG_X) {
            IMG_XClick();
            return true;
        }
        if (watched == IMG_S) {
            IMG_SClick();
            return true;
        }
        if (watched == II_title) {
            settings_page->SpeedButton12Click();
            return true;
        }
        // A press on the bar starts the drag here and is consumed, so the window's mousePressEvent
        // does not start it a second time. Presses on the other watched panels go on to the widget
        // and may still reach that handler.
        if (watched == PP_top_menu_SE || watched == PP_top) {
            drag.start(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
            return true;
        }
        break;
    case QEvent::MouseMove:
        // The move is swallowed only if follow returns true; otherwise the widget receives it
        // normally.
        if (drag.follow(this, static_cast<QMouseEvent *>(event)->globalPosition().toPoint()))
            return true;
        break;
    case QEvent::MouseButtonRelease:
        // The release is passed on as well, and the window's own release handler may call stop
        // again, so stop has to tolerate being called when no drag is running.
        drag.stop();
        break;
    case QEvent::MouseButtonDblClick:
        if (watched == Panel_FILES_IN_PATH->Panel_IEMV_SE_main) {
            Panel_IEMV_SE_mainDblClick();
            return true;
        }
        break;
    case QEvent::Resize:
        // The handlers run before the panel processes its own resize event, and the event then
        // continues to the panel. A handler that resizes the panel it was called for can bring
        // control back here, so it must settle on a size.
        if (watched == search_page->PP_top_PC)
            PP_top_PCResize();
        else if (watched == search_page->Panel_History_view)
            Panel_History_viewResize();
        else if (watched == Panel_FILES_IN_PATH->Panel41)
            layout_go_to_and_delete_buttons();
        else if (watched == Panel_FILES_IN_PATH->Panel_IEMV_SE_main)
            Panel_IEMV_SE_mainResize();
        else if (watched == Panel_FILES_IN_PATH->Panel_SB_Files || watched == Panel_List_of_files)
            layout_strip_buttons();
        break;
    case QEvent::Show:
        // A show event comes each time the copy sheet becomes visible, whether by a tab change or
        // because the page around it is shown, so TS_serv_copyShow must cope with repeated calls.
        if (watched == service_page->TS_serv_copy)
            TS_serv_copyShow();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
