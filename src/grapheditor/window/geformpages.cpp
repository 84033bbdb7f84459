#include "grapheditor/window/geform.h"

#include <QBoxLayout>
#include <QListWidget>
#include <QStackedWidget>
#include <QToolButton>

#include "imageviews/imageview.h"
#include "imageviews/viewfit.h"
#include "texts/catalogue_texts.h"

void TFormGE::ge_show_page(int page)
{
    const bool scan_view_first = page < 0;
    // Every other page's show step first settles the edits left on the edit page.
    if (page != ge_page_edit)
        ge_leave_edit_page();
    current_page = scan_view_first ? ge_page_scan : page;
    PanelListOfScan->setVisible(current_page != ge_page_edit && current_page != ge_page_setup);
    pages->setCurrentIndex(current_page);
    if (scan_view_first)
        ge_show_archive_panel(false);
    ge_arrange_left_panel(current_page);
    if (current_page == ge_page_edit)
        ge_show_edit_page();
    if (current_page == ge_page_scan) {
        ge_show_set_item(-1);
        ge_size_thumbnails();
        if (QListWidgetItem *item = IEMV_scan_list->currentItem())
            IEMV_scan_list->scrollToItem(item, QAbstractItemView::PositionAtCenter);
    }
    colour_page_buttons();
}

void TFormGE::ge_select_page(int page, bool run_click)
{
    current_page = page;
    for (int i = 0; i < ge_page_count; ++i)
        page_buttons[i]->setChecked(i == page);
    if (run_click)
        ge_show_page(page);
}

void TFormGE::colour_page_buttons()
{
    // The pressed button keeps the normal text colour, the others are white.
    for (int i = 0; i < ge_page_count; ++i) {
        page_buttons[i]->setChecked(i == current_page);
        page_buttons[i]->setStyleSheet(i == current_page ? QString() : QStringLiteral("color: white;"));
    }
}

void TFormGE::ge_update_page_buttons()
{
    const bool any = !set.empty();
    page_buttons[ge_page_edit]->setVisible(any && !print_mode);
    page_buttons[ge_page_print]->setVisible(any);
    const bool save = (any || files_written > 0) && !print_mode;
    page_buttons[ge_page_save]->setVisible(save);
    page_buttons[ge_page_setup]->setVisible(save);
    if (!page_buttons[ge_page_edit]->isHidden())
        SB_menu_TMP->hide();
}

void TFormGE::ge_arrange_left_panel(int page)
{
    PP_add_file->setVisible(page == ge_page_scan);
    PanelAddToPrint->setVisible(page == ge_page_print);
    // The scan view is page 0's picture and the picture the edit page works on.
    if (page == ge_page_edit) {
        // Under the page's tools, taking all the room they leave.
        static_cast<QBoxLayout *>(PanelEditImage->layout())->addWidget(IEV_to_crop, 1);
        IEV_to_crop->show();
    } else if (IEV_to_crop->parentWidget() != scan_stack) {
        scan_stack->insertWidget(0, IEV_to_crop);
        ge_show_archive_panel(archive_shown);
    }
    if (IEV_to_crop->isVisible())
        fit_view_capped(IEV_to_crop);
}

void TFormGE::enter_print_mode()
{
    ge_select_page(ge_page_print, true);
    page_buttons[ge_page_print]->show();
    ge_show_archive_panel(true);
    page_buttons[ge_page_edit]->hide();
    page_buttons[ge_page_save]->hide();
    page_buttons[ge_page_setup]->hide();
    SB_menu_TMP->show();
    page_buttons[ge_page_scan]->setText(t_fajly_dlya_pechati);
}

void TFormGE::leave_print_mode()
{
    ge_select_page(ge_page_print, false);
    print_mode = false;
    page_buttons[ge_page_scan]->setText(t_skanirovanie_poluchenie_izobrazheniya);
    SB_menu_TMP->hide();
    ge_update_page_buttons();
    ge_select_page(ge_page_edit, true);
}
