// Opening the file service, its modes and top bar, and leaving it.

#include <QApplication>
#include <QButtonGroup>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

#include "archive/standardrows.h"
#include "editing/referencepanel/referencetab.h"
#include "fileservice/connect/connectpage.h"
#include "fileservice/copypage/copypage.h"
#include "fileservice/fileservicecontrols.h"
#include "fileservice/fileservicereferencespage.h"
#include "fileservice/fileservicesearchpage.h"
#include "fileservice/fileserviceservicepage.h"
#include "fileservice/fileservicewindow.h"
#include "fileservice/filestrippanel.h"
#include "fileservice/listspage/listspage.h"
#include "fileservice/servicepages/accesscodepage.h"
#include "fileservice/servicepages/mainphotopage.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/viewfit.h"
#include "model/archivefolders.h"
#include "model/currentarchive.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/secretview.h"
#include "model/textutils.h"
#include "model/titlerow.h"
#include "model/waitwindow.h"
#include "services/buttonrows.h"
#include "services/drivefolderboxes.h"
#include "services/globalkeys.h"
#include "services/popupmenu.h"
#include "shell/mainwindow.h"
#include "storage/archivepaths.h"
#include "storage/derivedrepair.h"
#include "texts/catalogue_texts.h"

namespace {

// Width in pixels of a top-bar button that is switched off; such a button is hidden as well.
constexpr int reduced_bar_button_width = 2;
constexpr int total_button_width = 192;

// Both ends count: 1 and 5 pass, 0 and 6 do not. Only for these lists does the opening look up a
// file path and force the references mode.
bool is_file_row_list(int list)
{
    return list >= 1 && list <= 5;
}

} // namespace

// ---- Opening

void TForm_SE_files::open_file_service(int list, int row, int mode, int page, int flag)
{
    // Editing waits for the access code; the code page, where the code is entered, opens.
    if (flag != file_service_decoding_flag && block_edit_without_access_code())
        return;
    // First half of a pair closed by show_picture_panel(0) at the end. The refusal above returns
    // before it, so a refused opening does not leave content_shown false.
    show_picture_panel(1);
    set_file_service_captions();

    // Reset on each opening, or an earlier request for the copy page would still be followed. A
    // negative mode keeps the mode of the last use.
    go_to_copy_page = false;
    if (mode >= 0)
        state.file_service_mode = mode;
    // The copy page is asked for through the page argument. It is turned into top-bar variant 2,
    // and the flag remembers the difference until the end of the opening.
    if (page == file_service_copy_page_variant) {
        go_to_copy_page = true;
        page = 2;
    }
    prepare_file_service();
    if (first_open) {
        // The lists mode's set-up runs once before the asked mode.
        const int asked = state.file_service_mode;
        set_file_service_mode(file_service_lists);
        // set_file_service_mode has just written the lists mode into the state, so the asked mode
        // is put back from the copy taken before the call.
        state.file_service_mode = asked;
        first_open = false;
    }
    // Variants 1 to 4 overwrite file_service_mode, so the list test has to follow: page 3 chooses
    // connect, yet with list 2 the opening ends in references.
    set_top_bar_mode(page);
    if (is_file_row_list(list))
        state.file_service_mode = file_service_references;

    // Cleared first, because a list outside 1 to 5 sets no new path and would otherwise keep the
    // file of the previous opening. The row then goes to the lists page or to the current file,
    // depending on the mode reached so far.
    state.current_file_path.clear();
    connect_file_text.clear();
    if (state.file_service_mode == file_service_lists) {
        state.lists_page_list = list;
        state.lists_page_row = row;
    } else if (state.file_service_mode >= file_service_search
               && state.file_service_mode <= file_service_copy) {
        state.current_file_list = list;
        state.current_file_row = row;
        if (is_file_row_list(list))
            state.current_file_path = full_file_path(current_archive(), list, row);
    }

    show();
    raise();
    activateWindow();

    // The page area stays hidden under "Подготовка данных..." while the window settles.
    Panel_BKG_SE_files->hide();
    Label_FirstMess->setText(t_podgotovka_dannyh);
    Label_FirstMess->setGeometry(0, PP_top->height(), width(), height() - PP_top->height());
    Label_FirstMess->show();
    Label_FirstMess->raise();
    // repaint() draws at once, so the notice is on the screen before the slow preparation below; a
    // queued update would wait for the event loop.
    repaint();
    prepare_file_service();
    drag.stop();
    if (QFileInfo(archive_folders().album_folder).isDir())
        copy_page->set_copy_target(archive_folders().album_folder);
    // The folder tree is read again; its folder is listed again when closing emptied the lists.
    const QString tree_folder
        = DLB_find_path->directory().isEmpty() ? archive_folders().album_folder : DLB_find_path->directory();
    // With the folder list still filled, the blocker keeps listeners of DLB_find_path from hearing
    // the change; otherwise the signal goes out. The blocker ends with its block.
    if (file_lists[sef_folder_list].filled) {
        const QSignalBlocker quiet(DLB_find_path);
        DLB_find_path->set_directory(tree_folder);
    } else {
        DLB_find_path->set_directory(tree_folder);
    }
    FLB_1->set_directory(DLB_find_path->directory());
    apply_small_screen_rules();
    Label_FirstMess->hide();
    // show_picture_panel(1) cleared this flag at the start, so unless a call in between set it,
    // the page area stays hidden until show_picture_panel(0).
    if (state.content_shown)
        Panel_BKG_SE_files->show();
    repaint();

    // The asked row is handed over as a search result with one entry. This comes before the mode
    // is set, because the mode's set-up reselects the current file.
    if (is_file_row_list(list)) {
        show_please_wait();
        LIST_BOX single;
        single.add(list, row);
        take_search_result(1, list, row, single);
        close_wait();
    }

    // The copy branch needs no mode call of its own: prepare_copy_page passes through the connect
    // and service modes. Variant 2 of the top bar already called it once, before the window was
    // shown; this call repeats the hosting and sizing with the lists read.
    if (go_to_copy_page) {
        prepare_copy_page();
        service_page->PageControlService->setCurrentWidget(service_page->TS_serv_copy);
        layout_strip_buttons();
    } else {
        set_file_service_mode(state.file_service_mode);
    }

    // Runs after the ordinary mode switch so that the code sheet wins whatever mode was asked for.
    if (flag == file_service_decoding_flag) {
        set_file_service_mode(file_service_service);
        service_page->PageControlService->setCurrentWidget(service_page->TS_old_service1);
        service_page->PageControlServiceFiles->setCurrentWidget(service_page->TS_Code);
        code_page->TS_CodeShow();
    } else if (mode == file_service_lists && row >= 0 && list != 19) {
        // This branch tests the mode argument, not the stored mode, so an opening with mode -1
        // that lands in the lists mode does not come here.
        lists_page->list_widget->select_entry(row);
        lists_page->Panel_IEV_ListClick();
        lists_page->show_current_row();
    }

    show_picture_panel(0);
    repaint();
}

// Flag 1 clears content_shown and hides PP_pic, but does not hide Panel_BKG_SE_files itself; code
// that hides that area reads content_shown before showing it again. Another value sets the flag
// and shows both.
void TForm_SE_files::show_picture_panel(int flag)
{
    if (flag == 1) {
        state.content_shown = false;
        lists_page->PP_pic->hide();
        return;
    }
    state.content_shown = true;
    Panel_BKG_SE_files->show();
    lists_page->PP_pic->show();
}

// ---- Modes

void TForm_SE_files::show_page(int mode)
{
    QWidget *page = page_of_mode(mode);
    // The outgoing page is parked in Panel_Buf_tmp, not deleted, so its widgets and their contents
    // are there at the next switch. For a mode without a page, shown_page goes on pointing to the
    // parked one.
    if (shown_page && shown_page != page) {
        shown_page->hide();
        shown_page->setParent(Panel_Buf_tmp);
        Panel_Buf_tmp->layout()->addWidget(shown_page);
    }
    // The shared panels go where the page shows them; the reference panel is bound to the
    // references page again on every switch.
    reference_tab->bind_reference_panel();
    reference_tab->prepare_reference_buttons();
    // A widget has one parent at a time, so each mode that needs a shared panel must claim it
    // again. For example, Panel_FILES_IN_PATH goes to the search page in search mode and back into
    // Panel_FILES in connect mode.
    switch (mode) {
    case file_service_search:
        host_panel(search_page->Panel_TS_FILES_IN_PATH, Panel_FILES_IN_PATH);
        host_panel(search_page->Panel_DLB_file, DLB_find_path);
        break;
    case file_service_connect:
        host_panel(connect_page->Panel_FILES, Panel_List_of_files);
        host_panel(Panel_FILES, Panel_FILES_IN_PATH);
        // The references case takes the file parameters and picture panels out of the connect
        // page, so this mode has to claim them back.
        connect_page->take_back_file_panels();
        break;
    case file_service_references:
        // The references page shows the connect page's file name and picture.
        host_panel(references_page->left_host, Panel_List_of_files);
        host_panel(Panel_FILES, Panel_FILES_IN_PATH);
        host_panel(references_page->Panel_File_Parameters_REF, connect_page->Panel_File_Parameters);
        host_panel(references_page->Panel_REF_IEV, connect_page->Panel_ADD_IEV);
        break;
    case file_service_copy:
        service_page->PageControlService->setCurrentWidget(service_page->TS_serv_copy);
        break;
    default:
        break;
    }
    if (page) {
        host_panel(Panel_BKG_SE_files, page);
        shown_page = page;
    }
    // The panels take their places now: the sizing rules that follow read their sizes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    fit_strip_columns();
    file_strip->unmark_all();
}

// Switches the mode in a fixed order: state and buttons, then show_page to bring the panels into
// place, then the filling of the page, and last the layout of the strip buttons, which needs the
// panels where they belong.
void TForm_SE_files::set_file_service_mode(int mode)
{
    close_wait();
    main_window_service_mode_stub();
    state.file_service_mode = mode;
    // Only the service case below sets this again, from the sheet that is current in
    // PageControlService.
    state.copy_page_shown = false;

    for (QToolButton *button : mode_buttons) {
        button->setAutoRaise(true);
        QPalette palette = button->palette();
        palette.setColor(QPalette::ButtonText, Qt::black);
        button->setPalette(palette);
    }
    // The range test guards the array index. A mode without a button, such as -1, checks
    // SB_tmp_top instead.
    if (mode >= 0 && mode < int(mode_buttons.size())) {
        mode_buttons[size_t(mode)]->setChecked(true);
        mode_buttons[size_t(mode)]->setAutoRaise(false);
    } else {
        SB_tmp_top->setChecked(true);
    }

    show_page(mode);

    switch (mode) {
    case file_service_lists:
        lists_page->show_list_on_lists_page(state.lists_page_list, state.lists_page_row);
        break;
    case file_service_search:
        // Asked before the current file is reselected, because the answer may move the window to
        // another folder.
        ask_copy_folder_question();
        layout_strip_buttons();
        PP_top_PCResize();
        reselect_current_file();
        show_drive_buttons();
        break;
    case file_service_connect:
        ask_copy_folder_question();
        reselect_current_file();
        break;
    case file_service_references:
        // reselect_current_file ends in a strip click, which would come before SBREF_0 is checked.
        // Clicks are held back during the set-up, and one call after the flag is cleared does the
        // work once.
        state.strip_clicks_suppressed = true;
        set_up_references_page();
        reselect_current_file();
        references_page->SBREF_0->setChecked(true);
        state.strip_clicks_suppressed = false;
        strip_click();
        break;
    case file_service_copy:
        reselect_current_file();
        break;
    case file_service_service:
        refresh_service_pages();
        state.copy_page_shown
            = service_page->PageControlService->currentWidget() == service_page->TS_serv_copy;
        break;
    default:
        break;
    }

    layout_strip_buttons();
    if (mode >= file_service_connect && mode <= file_service_copy && lists_page->IEV_LE->isVisible())
        fit_view_capped(lists_page->IEV_LE);
    layout_go_to_and_delete_buttons();
}

// The copy-folder question of the search and connect modes: files of a folder outside the
// Album were copied into it; the user may go to where they went.
void TForm_SE_files::ask_copy_folder_question()
{
    // Returning here leaves the copied folder untaken, so the question can still come up at a
    // later switch.
    if (path_kind == 0 || path_kind == path_kind_search_results)
        return;
    // Only after a copy, and once.
    const QString target = copy_page->take_copied_folder();
    // A prefix test, so folders below the Album's folder count too. The target is normalized first
    // to compare with the stored key.
    if (target.isEmpty() || !normalize_path(as_folder_text(target)).startsWith(album_folder_key))
        return;
    if (ask_custom(2, t_perejti_v_papku_kopirovaniya, t_fajly_v_ishodnoj_papke,
                   t_fajly_papki_byli_skopirovany_v_papku_alboma_perejti))
        go_to_folder(target);
}

void TForm_SE_files::reselect_current_file()
{
    file_strip->reselect_current();
    strip_click();
}

// ---- The top bar

void TForm_SE_files::set_top_bar_mode(int variant)
{
    PP_top_subregime->hide();
    // QWidget::setParent hides the widget it moves, so variant 1 has to make this panel visible
    // again at the end.
    Panel_list_editgor_comment->setParent(PP_top_subregime);
    LL_edit_comment->clear();
    LL_edit_comment->hide();

    const auto show_button = [this](int mode) {
        QToolButton *button = mode_buttons[size_t(mode)];
        button->setEnabled(true);
        button->setVisible(mode != file_service_copy);
        button->setText(long_captions[size_t(mode)]);
        // Measured from the caption, so it must follow setText; reduced_bar may have emptied the
        // text before.
        button->setFixedWidth(caption_width(button) + 12);
    };
    // The smaller variants start from this emptied bar and then restore the buttons they offer.
    // Called after show_button, it would wipe them again. SB_total stays as the way back to the
    // full bar.
    const auto reduced_bar = [this] {
        // An emptied mode button is not left on the bar as a sliver of a box.
        for (QToolButton *button : mode_buttons) {
            button->setText(QString());
            button->setEnabled(false);
            button->setFixedWidth(reduced_bar_button_width);
            button->hide();
        }
        SB_total->setEnabled(true);
        SB_total->show();
        SB_total->setFixedWidth(total_button_width);
        service_page->PageControlService->setTabVisible(
            service_page->PageControlService->indexOf(service_page->TS_main_photo_video), false);
    };

    switch (variant) {
    // The full bar leaves file_service_mode alone, so SB_totalClick widens the choice without
    // leaving the current page.
    case 0:
        for (int mode = 0; mode < 6; ++mode)
            show_button(mode);
        SB_total->setEnabled(false);
        SB_total->setFixedWidth(reduced_bar_button_width);
        SB_total->hide();
        for (QWidget *sheet : {service_page->TS_serv_copy, service_page->TS_main_photo_video})
            service_page->PageControlService->setTabVisible(service_page->PageControlService->indexOf(sheet),
                                                            true);
        break;
    case 1:
        reduced_bar();
        // Only the state changes here; the page itself follows when open_file_service calls
        // set_file_service_mode.
        state.file_service_mode = file_service_lists;
        break;
    case 2:
        reduced_bar();
        show_button(file_service_search);
        show_button(file_service_service);
        state.file_service_mode = file_service_service;
        prepare_copy_page();
        break;
    case 3:
        reduced_bar();
        show_button(file_service_search);
        show_button(file_service_connect);
        show_button(file_service_references);
        state.file_service_mode = file_service_connect;
        break;
    case 4:
        reduced_bar();
        show_button(file_service_search);
        show_button(file_service_references);
        state.file_service_mode = file_service_references;
        break;
    default:
        reduced_bar();
        break;
    }
    // The copy button stands on a hidden sheet and is never shown.
    SB_copy->hide();

    // Variant 2 is left out because prepare_copy_page switches modes itself, and that checks the
    // button.
    if (variant != 2 && state.file_service_mode >= 0 && state.file_service_mode < int(mode_buttons.size()))
        mode_buttons[size_t(state.file_service_mode)]->setChecked(true);

    if (variant == 1) {
        LL_edit_comment->setText(t_redaktirovanie_informacii_dlya_alboma_ustanovka_sozdanie_osnovnogo_foto
                                 + t_posle_sostavleniya_spiskov_mozhno_ustanovit_ssylki_dlya_fotografij);
        LL_edit_comment->show();
        Panel_list_editgor_comment->setVisible(true);
    }
}

void TForm_SE_files::prepare_copy_page()
{
    // SE_serviceClick, called below, calls this method again. The flag stops that inner call at
    // once; without it the two would call each other endlessly.
    if (copy_page_preparing)
        return;
    copy_page_preparing = true;
    // The height is the larger of the caption minimum and 215/579 of the right panel. A panel 800
    // high gives 800 * 215 / 579 = 297, and a minimum of 310 would win over it.
    if (!copy_page_prepared) {
        copy_page_prepared = true;
        // No lower than its buttons' captions need, which a low window has no more room for.
        copy_page->PageControl_COPY->setFixedHeight(
            std::max(copy_page->PageControl_COPY->minimumSizeHint().height(),
                     copy_page->Panel_Copy_Right->height() * 215 / 579));
        copy_page->prepare_page_first_time();
    }
    // Hidden so that the passing connect and service pages do not flash by. During an opening
    // content_shown is normally false, and the area stays hidden afterwards.
    Panel_BKG_SE_files->hide();
    SB_addClick();
    SE_serviceClick();
    // Must follow the two mode switches, since connect mode has just moved Panel_List_of_files
    // into its own page.
    host_panel(copy_page->PP_bkg_to_copy_from, Panel_List_of_files);
    host_panel(Panel_FILES, Panel_FILES_IN_PATH);
    if (state.content_shown)
        Panel_BKG_SE_files->show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    fit_strip_columns();
    copy_page_preparing = false;
}

// ---- Top-bar handlers

void TForm_SE_files::SB_totalClick()
{
    // Opened on the code page without the code, the window offers no way on to the editing.
    if (!block_edit_without_access_code())
        set_top_bar_mode(0);
}

// The folder is offered first because the connect mode asks about it while it is being set.
void TForm_SE_files::SB_addClick()
{
    copy_page->offer_copied_folder();
    set_file_service_mode(file_service_connect);
}

void TForm_SE_files::SB_refClick()
{
    copy_page->offer_copied_folder();
    set_file_service_mode(file_service_references);
}

void TForm_SE_files::SE_serviceClick()
{
    set_file_service_mode(file_service_service);
    prepare_copy_page();
    if (service_page->PageControlService->currentWidget() == service_page->TS_main_photo_video)
        main_photo_page->show_main_photo_page();
}

// The full bar comes first: it gives the connect button back its caption and width before the mode
// switch checks it.
void TForm_SE_files::SB_go_to_addClick()
{
    set_top_bar_mode(0);
    SB_addClick();
}

void TForm_SE_files::IMG_SClick()
{
    view_size_menu(this);
}

void TForm_SE_files::PageControlServiceChange()
{
    // Same rule as in the service mode's set-up, applied here when the sheet changes within the
    // mode.
    state.copy_page_shown = service_page->PageControlService->currentWidget() == service_page->TS_serv_copy;
    refresh_service_pages();
}

void TForm_SE_files::FormKeyDown(int key)
{
    // Escape is ignored too, so the window cannot be left by key in the middle of a listing.
    if (listing_running)
        return;
    if (key == Qt::Key_Escape)
        leave_file_service(true);
    else if (key == Qt::Key_F1 || key == Qt::Key_F11)
        handle_global_key(key);
}

// ---- Leaving

void TForm_SE_files::leave_file_service(bool check)
{
    // With check false the window closes without refreshing derived data or touching the title
    // row.
    if (check) {
        refresh_derived_data(current_archive());
        // An archive erased for a new Album stays new: the next start sets it up.
        if (!archive_waits_for_new_album_set_up())
            ensure_title_row();
    }
    close();
}

// ---- The list widgets on the heartbeat

void TForm_SE_files::lbiemv_timer_step()
{
    // A heartbeat can arrive while a listing runs; the widgets are not stepped until it has ended.
    if (listing_running || !isVisible())
        return;
    for (LBIEMV *strip : list_widgets())
        if (strip)
            strip->timer_step();
}

// Unlike the timer step, this also runs while the window is hidden, so the widgets have the new
// setting when it next opens.
void TForm_SE_files::apply_hint_setting_to_lbiemv()
{
    for (LBIEMV *strip : list_widgets())
        if (strip)
            strip->apply_hint_setting();
}
