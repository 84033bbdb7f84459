#pragma once

#include <QImage>
#include <QString>

// What a page of the graphic editor asks of the window that hosts it, or through the window of
// another page: the window's page buttons and left panel, the working set's panel, page 0 with
// its archive panel, and writing. The window implements it; the pages know each other only
// through it.
class GraphicEditorHost
{
public:
    virtual ~GraphicEditorHost() = default;

    // ---- The window
    virtual void ge_update_page_buttons() = 0;
    // The left panel and the scan view arranged for a page.
    virtual void ge_arrange_left_panel(int page) = 0;

    // ---- The working set's panel
    virtual void IEMV_scan_listImageSelect(int index) = 0;
    virtual void ge_select_item(int index) = 0;
    virtual void refresh_thumbnail(int index) = 0;
    virtual void show_current_label() = 0;
    // Its buttons that follow the set (remove, print).
    virtual void update_set_buttons() = 0;
    // Reads a picture file into the set; the new item's index, -1 when it could not be read.
    virtual int ge_load_file_into_set(const QString &path, int list, int row) = 0;
    // A part cut out of the scan view's picture joins the set; the item cut from stays current.
    virtual void add_cut_out(const QImage &part, int dpi) = 0;
    // The scan view's picture, just scanned, joins the set as a new unwritten item and becomes
    // current; false when it could not be stored.
    virtual bool add_scanned_picture() = 0;

    // ---- Page 0 and its archive panel
    virtual void ge_show_archive_panel(bool show) = 0;
    virtual void ge_update_scan_buttons() = 0;
    virtual void SB_ARClick() = 0;
    // The archive list's chosen entry, when one is offered, joins the set as its add button adds it.
    virtual void add_offered_archive_entry() = 0;
    // The archive list's choice is dropped.
    virtual void drop_archive_choice() = 0;

    // ---- Writing
    virtual void SB_SaveClick() = 0;
    // A file was written: the save page goes to its folder and shows it among the folder's files.
    virtual void show_written_file(const QString &path) = 0;
    // The current item, written, leaves the set (nothing is asked) with its pictures on the page.
    virtual void remove_written_item() = 0;
    // Switches to a page as its button does.
    virtual void switch_to_page(int page) = 0;

    // ---- The print page
    // Puts the current item's picture onto the page.
    virtual void place_current_picture() = 0;
    // An item left the set: its pictures leave the page, the later items' pictures follow them.
    virtual void ge_remove_item_pictures(int item) = 0;
    virtual void ge_update_print_buttons() = 0;
};
