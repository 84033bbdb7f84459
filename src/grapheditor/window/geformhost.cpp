/*
 * Forwards the requests of the pages to the set panel, the scan, save and print pages or the
 * writer, so that one page can act on another without holding a pointer to it. The targets are
 * made in build_controls, and each part receives the window in its constructor while the later
 * ones are still null, so a constructor must not make a request that reaches a part built after
 * it.
 */
#include "grapheditor/window/geform.h"

#include "grapheditor/printpage/printpage.h"
#include "grapheditor/savepage/savepage.h"
#include "grapheditor/scanpage/archivepanel.h"
#include "grapheditor/scanpage/scanpage.h"
#include "grapheditor/setpanel/setpanel.h"

// The window's answers to its pages: each is passed to the part that owns it.

void TFormGE::IEMV_scan_listImageSelect(int index)
{
    PanelListOfScan->IEMV_scan_listImageSelect(index);
}

void TFormGE::ge_select_item(int index)
{
    PanelListOfScan->ge_select_item(index);
}

void TFormGE::refresh_thumbnail(int index)
{
    PanelListOfScan->refresh_thumbnail(index);
}

void TFormGE::show_current_label()
{
    PanelListOfScan->show_current_label();
}

void TFormGE::update_set_buttons()
{
    PanelListOfScan->update_set_buttons();
}

int TFormGE::ge_load_file_into_set(const QString &path, int list, int row)
{
    return PanelListOfScan->ge_load_file_into_set(path, list, row);
}

void TFormGE::add_cut_out(const QImage &part, int dpi)
{
    PanelListOfScan->add_cut_out(part, dpi);
}

bool TFormGE::add_scanned_picture()
{
    return PanelListOfScan->add_scanned_picture();
}

void TFormGE::ge_show_archive_panel(bool show)
{
    PanelScanImage->ge_show_archive_panel(show);
}

void TFormGE::ge_update_scan_buttons()
{
    PanelScanImage->ge_update_scan_buttons();
    // The save page's picture is the current item's.
    if (state.current_page == ge_page_save)
        PanelSave->show_current_in_save_view();
    // The print page depends on the set whichever page is open, so this is not tied to the current
    // page as the save view is.
    PanelPrintPage->ge_update_print_buttons();
}

void TFormGE::SB_ARClick()
{
    PanelScanImage->SB_ARClick();
}

void TFormGE::add_offered_archive_entry()
{
    PanelScanImage->archive_panel().add_offered_entry();
}

void TFormGE::drop_archive_choice()
{
    PanelScanImage->archive_panel().drop_choice();
}

void TFormGE::SB_SaveClick()
{
    item_writer.SB_SaveClick();
}

void TFormGE::show_written_file(const QString &path)
{
    PanelSave->show_written_file(path);
}

void TFormGE::remove_written_item()
{
    // The set panel removes whatever item is current, so the written item must still be the
    // current one here.
    PanelListOfScan->remove_current_item();
}

void TFormGE::switch_to_page(int page)
{
    ge_select_page(page, true);
    // The buttons are refreshed after the switch, so that they are set for the new page.
    ge_update_page_buttons();
}

void TFormGE::place_current_picture()
{
    PanelPrintPage->SB_add_to_printClick();
}

void TFormGE::ge_remove_item_pictures(int item)
{
    PanelPrintPage->ge_remove_item_pictures(item);
}

void TFormGE::ge_update_print_buttons()
{
    PanelPrintPage->ge_update_print_buttons();
}
