/*
 * Opens the editor, either on a row, another list or the shared viewing set (ge_open_set), or on a
 * copy of a given list with a receiver for the closing answer (ge_open_list_copy). Both first ask
 * about unwritten changes if the window is shown, then reset it, fill the archive list and select
 * an entry. ge_show_window comes after that, because it loads the selected entry into the working
 * set and picks the page from print_mode. An opening refused at the question changes nothing and
 * only brings the window forward.
 */
#include "grapheditor/window/geform.h"

#include <QFileInfo>

#include "grapheditor/scanpage/archivepanel.h"
#include "grapheditor/scanpage/scanpage.h"
#include "grapheditor/setuppage/setuppage.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "model/accessors.h"
#include "model/archivefolders.h"
#include "model/listnumbers.h"
#include "model/secretview.h"
#include "model/waitcursor.h"
#include "model/mainselection.h"
#include "services/programstyle.h"
#include "services/screenarea.h"
#include "shell/openeranswers.h"
#include "storage/filekinds.h"

namespace {

// A list of fewer entries than this opens beside its thumbnails.
constexpr int list_and_thumbnails_limit = 300;

} // namespace

void TFormGE::ge_reset_window(int kind)
{
    const CursorWait wait;
    ge_apply_texts();
    closing = false;
    ge_clear_all();
    open_kind = kind;
    // Every opening writes into the Album folder first.
    state.write_folder = archive_folders().album_folder;
    if (first_opening) {
        first_opening = false;
        // On the screen the editor is opened from, not always the first.
        const QRect area = available_work_area(this);
        // A work area of 1920 by 1040 gives the full 1100 by 760, while one of 1024 by 728 is
        // filled completely.
        resize(area.size().boundedTo(QSize(1100, 760)));
        // rect() is in the window's own coordinates, so its centre is half the window's size. With
        // that larger area at the origin, (959, 519) - (549, 379) puts the corner at (410, 140).
        move(area.center() - rect().center());
        // The layout reads the window's width, so it follows the resize.
        ge_first_layout();
    }
    PanelScanImage->ge_show_archive_panel(true);
}

void TFormGE::take_new_receiver(GraphicEditorCloseReceiver *on_close)
{
    // A caller still waiting for the previous opening's answer gets it before it is forgotten.
    GraphicEditorCloseReceiver *previous = close_receiver;
    // The new receiver is stored before the old one is called, so a callback that looks at
    // close_receiver finds the new one. A receiver that opens the editor again for itself gets no
    // answer here.
    close_receiver = on_close;
    if (previous && previous != on_close)
        previous->graphic_editor_closed(state.change_count);
}

void TFormGE::ge_open_set(int kind, int list, int row, int type, LBIEMV *source)
{
    // Unwritten pictures are never dropped unasked; kept, the editor stays as it was.
    if (shown && !ask_to_drop_changes()) {
        ge_bring_to_front();
        return;
    }
    close_flag = 0;
    take_new_receiver(nullptr);
    ge_reset_window(kind);
    // A row outside the list counts as having no photo; a row opening then shows an empty archive
    // list.
    const int photo = row >= 0 && row < row_count(list) ? row_main_photo(list, row) : -1;
    print_mode = type == ge_type_print;
    LBIEMV &archive = *ge_archive_list();
    archive.clear();
    int selected = -1;
    if (type == ge_type_row) {
        if (photo >= 0) {
            add_item_photos_to_lbiemv(list, row, 1, archive);
            selected = archive.count() > 0 ? 0 : -1;
        }
    } else if (source) {
        const CursorWait wait;
        const int source_current = source->current_index();
        for (int i = 0; i < source->count(); ++i) {
            int entry_list = 0;
            int entry_row = 0;
            QString path;
            source->entry_at(i, entry_list, entry_row, path);
            // One entry can add several rows or none. If the list holds 5 rows and the current
            // entry adds 3, row 5 is selected; if it adds none, the selection is not set by it.
            const int first = archive.count();
            if (entry_list > 0) {
                const int main_photo = row_main_photo(entry_list, entry_row);
                // An entry needs a main photo, and both its own row and that photo must be visible
                // as files.
                if (main_photo < 0 || !row_visible_as_file(entry_list, entry_row)
                    || !row_visible_as_file(photo_list, main_photo))
                    continue;
                add_item_photos_to_lbiemv(entry_list, entry_row, 1, archive);
            } else if (file_kind_of_path(path) == photo_list) {
                // An entry without a list is a bare file; it is taken only if its kind is a photo,
                // and is shown under its file name.
                archive.add_entry(QFileInfo(path).fileName(), 0, 0, path, 0);
            } else {
                continue;
            }
            if (i == source_current && archive.count() > first)
                selected = first;
        }
    } else {
        // The shared viewing set of the main window and the photo viewer.
        const CursorWait wait;
        for (int i = 0; i < work_row_set.count(); ++i) {
            if (work_row_set.list_at(i) != photo_list)
                continue;
            const int entry_row = work_row_set.item_at(i);
            if (!row_visible_as_file(photo_list, entry_row))
                continue;
            const int first = archive.count();
            add_item_photos_to_lbiemv(photo_list, entry_row, 1, archive);
            if (i != work_row_set.current_index || archive.count() <= first)
                continue;
            // The last row added is the default. If the photo added rows 4 to 7, row 7 is selected
            // unless the loop below finds the page that was passed.
            selected = archive.count() - 1;
            // A multipage photo opens on the page the viewer shows (the row it passed).
            if (photo_page_count(photo_list, entry_row) > 0 && list == photo_list) {
                for (int entry = first; entry < archive.count(); ++entry) {
                    int entry_list = 0;
                    int page_row = 0;
                    QString path;
                    archive.entry_at(entry, entry_list, page_row, path);
                    if (entry_list == photo_list && page_row == row)
                        selected = entry;
                }
            }
        }
    }
    // Selected before the window is shown, since showing it takes the selected entry into the set.
    if (selected >= 0)
        archive.select_entry(selected);
    ge_show_window();
    // The set is filled while the window is shown, so only now is it known whether there is a
    // picture to print.
    if (print_mode && !state.set.empty())
        enter_print_mode();
    // A set of 299 entries opens with thumbnails beside the list; one of 300 keeps the list's
    // present view.
    if (type == ge_type_set && archive.count() < list_and_thumbnails_limit)
        archive.apply_view_command(view_list_and_pictures);
}

void TFormGE::ge_open_list_copy(int kind, LBIEMV &source, GraphicEditorCloseReceiver *on_close, int offset)
{
    if (shown && !ask_to_drop_changes()) {
        ge_bring_to_front();
        return;
    }
    close_flag = offset;
    print_mode = false;
    ge_reset_window(kind);
    take_new_receiver(on_close);
    LBIEMV &archive = *ge_archive_list();
    source.copy_entries_to(archive, 2);
    int list = 0;
    int row = 0;
    QString text;
    const int current = source.current_entry(list, row, text);
    if (current >= 0) {
        QString path;
        // The current entry is read again by its index to get its path, which a bare file is
        // looked up by.
        source.entry_at(current, list, row, path);
        // The entry is found by what it is, by list and row or by path, and its old position
        // serves only when the copy has no match.
        const int found = list > 0 ? archive.find_item(list, row, 0) : archive.find_path(path, 0);
        archive.select_entry(found >= 0 ? found : current);
    }
    ge_show_window();
}

void TFormGE::ge_show_window()
{
    closing = false;
    // Makes the next poll read the mount list anew for this opening.
    drives_to_reread = true;
    // Ovals are cut out on the background the settings page chose.
    PanelSetup->recompute_oval_colour();
    show();
    ge_show_page(-1);
    PanelScanImage->ge_show_archive_panel(true);
    ge_select_page(print_mode ? ge_page_print : ge_page_scan, true);
    if (ge_archive_list()->current_index() >= 0) {
        // Runs the same steps as the add button, so an entry selected by the opening is loaded
        // just like one picked by hand.
        PanelScanImage->archive_panel().SB_add_from_archiveClick();
        // The edit page is opened after the picture has been loaded; in print mode the print page
        // stays open.
        if (!print_mode)
            ge_select_page(ge_page_edit, true);
    }
    ge_update_page_buttons();
    ge_bring_to_front();
}
