/*
 * Switches the graphic editor's window between its pages and keeps the page buttons in step.
 * ge_select_page marks a button and, if asked, runs ge_show_page, which stores the page in state,
 * turns the stack, places the shared picture view and then calls the page's own show step. Button
 * colours and visibility are derived from the current page, the set's contents and print_mode, so
 * those must be up to date first. Entering and leaving print mode are sequences of these same
 * steps.
 */
#include "grapheditor/window/geform.h"

#include <QStackedWidget>
#include <QToolButton>

#include "grapheditor/editpage/editpage.h"
#include "grapheditor/printpage/printpage.h"
#include "grapheditor/savepage/savepage.h"
#include "grapheditor/scanpage/scanpage.h"
#include "grapheditor/setpanel/setpanel.h"
#include "grapheditor/setuppage/setuppage.h"
#include "imageviews/imageview.h"
#include "imageviews/viewfit.h"
#include "texts/catalogue_texts.h"

void TFormGE::ge_show_page(int page)
{
    // A negative page means the scan page with the picture view in front instead of the archive
    // panel; any other value leaves that choice as it was.
    const bool scan_view_first = page < 0;
    // Every other page's show step first settles the edits left on the edit page.
    if (page != ge_page_edit)
        PanelEditImage->ge_leave_edit_page();
    state.current_page = scan_view_first ? ge_page_scan : page;
    const int current = state.current_page;
    PanelListOfScan->setVisible(current != ge_page_edit && current != ge_page_setup);
    pages->setCurrentIndex(current);
    if (scan_view_first)
        PanelScanImage->ge_show_archive_panel(false);
    ge_arrange_left_panel(current);
    if (current == ge_page_edit)
        PanelEditImage->ge_show_edit_page();
    if (current == ge_page_scan) {
        PanelListOfScan->ge_show_set_item(-1);
        // Resized before centring, because a new grid size moves the thumbnails.
        PanelListOfScan->ge_size_thumbnails();
        PanelListOfScan->centre_current_thumbnail();
    }
    if (current == ge_page_save || current == ge_page_print) {
        PanelListOfScan->ge_show_set_item(-1);
        PanelListOfScan->centre_current_thumbnail();
    }
    if (current == ge_page_save)
        PanelSave->ge_show_save_page();
    if (current == ge_page_print)
        PanelPrintPage->ge_show_print_page();
    if (current == ge_page_setup)
        PanelSetup->PAGE_setupShow();
    colour_page_buttons();
}

void TFormGE::ge_select_page(int page, bool run_click)
{
    // With run_click false only the stored page and the buttons change; the visible page stays,
    // and the edit page is not settled.
    state.current_page = page;
    for (int i = 0; i < ge_page_count; ++i)
        page_buttons[i]->setChecked(i == page);
    if (run_click)
        ge_show_page(page);
}

void TFormGE::colour_page_buttons()
{
    // The pressed button keeps the normal text colour, the others are white.
    for (int i = 0; i < ge_page_count; ++i) {
        page_buttons[i]->setChecked(i == state.current_page);
        page_buttons[i]->setStyleSheet(i == state.current_page ? QString() : QStringLiteral("color: white;"));
    }
}

void TFormGE::ge_update_page_buttons()
{
    const bool any = !state.set.empty();
    page_buttons[ge_page_edit]->setVisible(any && !print_mode);
    page_buttons[ge_page_print]->setVisible(any);
    // Written files keep saving and setup reachable after the set is emptied: no items and
    // files_written 1 still shows both buttons, outside print mode.
    const bool save = (any || state.files_written > 0) && !print_mode;
    page_buttons[ge_page_save]->setVisible(save);
    page_buttons[ge_page_setup]->setVisible(save);
    if (!page_buttons[ge_page_edit]->isHidden())
        SB_menu_TMP->hide();
}

void TFormGE::ge_arrange_left_panel(int page)
{
    PanelListOfScan->arrange_for_page(page);
    // The scan view is page 0's picture and the picture the edit page works on.
    if (page == ge_page_edit)
        PanelEditImage->take_scan_view();
    else
        PanelScanImage->take_back_scan_view();
    // Refitted after the hand-over, as the view may now stand in a place of another size.
    if (IEV_to_crop->isVisible())
        fit_view_capped(IEV_to_crop);
}

void TFormGE::enter_print_mode()
{
    ge_select_page(ge_page_print, true);
    page_buttons[ge_page_print]->show();
    PanelScanImage->ge_show_archive_panel(true);
    page_buttons[ge_page_edit]->hide();
    page_buttons[ge_page_save]->hide();
    page_buttons[ge_page_setup]->hide();
    SB_menu_TMP->show();
    page_buttons[ge_page_scan]->setText(t_fajly_dlya_pechati);
    PanelPrintPage->SB_add_to_printClick();
}

void TFormGE::leave_print_mode()
{
    ge_select_page(ge_page_print, false);
    // Cleared before ge_update_page_buttons, which would otherwise keep the edit, save and setup
    // buttons hidden.
    print_mode = false;
    page_buttons[ge_page_scan]->setText(t_skanirovanie_poluchenie_izobrazheniya);
    SB_menu_TMP->hide();
    ge_update_page_buttons();
    ge_select_page(ge_page_edit, true);
}
