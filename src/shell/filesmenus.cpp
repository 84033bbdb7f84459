/*
 * Runs the menu commands that search the archive, jump to a row, or open the viewer on whole lists
 * of files. A command fills a menu or a row set, waits for the choice, and passes the resulting
 * list and row, or set of rows, to the windows behind shell_windows(). The row sets are shared
 * members that keep their content between commands, so they have to be refilled before each use.
 */
#include "shell/maincommands.h"

#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listboxfill.h"
#include "model/listnumbers.h"
#include "model/listoperations.h"
#include "model/programconstants.h"
#include "services/dropdownmenu.h"
#include "shell/commandwindows.h"
#include "shell/windows/listeditwindows.h"
#include "shell/windows/shellwindows.h"
#include "texts/catalogue_texts.h"

namespace {

enum SearchMenuId { id_find_photos = 1, id_find_rows = 2, id_memorable_dates = 4 };
constexpr int scope_file_lists = 200; // lists 1 to 5
constexpr int scope_subject_lists = 300; // lists 7 to the last

// These ids share a menu with plain list numbers and must stay outside first_file_list to
// last_file_list, or all_files_command would take them for a list.
enum FilesMenuId { id_documents = 100, id_all_files = 110 };

int document_copy_photos()
{
    int count = 0;
    if (const VIC2_OBJECT *photos = archive_list(photo_list))
        for (const VIC2_ELEMENT &row : photos->rows)
            if (row.document_copy != 0)
                ++count;
    return count;
}

void go_to(int list, int row)
{
    shell_windows().go_to_row(list, row);
}

// The photo and video viewer on every visible row of the list.
void view_all_rows(int list, const QString &caption)
{
    LIST_BOX rows;
    fill_visible_list_rows(list, rows);
    shell_windows().view_all_files(rows, caption);
}

} // namespace

void MainCommands::search_and_dates_menu_command()
{
    clear_menu1();
    add_menu1_item(t_znamenatelnye_daty, id_memorable_dates);
    add_menu1_separator();
    add_menu1_item(t_poisk_foto_video, id_find_photos);
    add_menu1_item(t_poisk_stroki_v_spiskah, id_find_rows);
    add_menu1_separator();
    // The set may still hold rows that all_files_command collected, so it is emptied before the
    // search window gets it.
    work_photo_set.clear();

    const int chosen = show_menu1(t_poisk_podbor_daty);
    const QString caption = chosen_menu1_caption(chosen);
    switch (chosen) {
    case id_find_photos:
    case id_find_rows:
        shell_windows().find_open(0, chosen == id_find_photos ? scope_file_lists : scope_subject_lists,
                                  chosen == id_find_photos ? 0 : 1, 1, work_photo_set, this,
                                  QString(), caption);
        break;
    case id_memorable_dates:
        // The target is read from the shared goto_reference after the window returns; a list of 0
        // or less means there is nowhere to go.
        if (shell_windows().show_memorable_dates(0, caption) && goto_reference.list > 0)
            go_to(goto_reference.list, goto_reference.row);
        break;
    default:
        break;
    }
}

// Three outcomes: all hits together replace the virtual list, which is then shown; a single hit in
// a subject list moves to its row; a single hit in a lower-numbered list opens the viewer on the
// whole found set, placed at that row.
void MainCommands::take_search_result(int all_found, int list, int row, const LIST_BOX &found)
{
    if (all_found) {
        virtual_list_set = found;
        shell_windows().show_list(virtual_list_index);
    } else if (list >= first_subject_list) {
        go_to(list, row);
    } else {
        shell_windows().view_set_at_row(found, list, row, t_rezultat_poiska, this);
    }
}

void MainCommands::go_to_reference(int list, int row)
{
    go_to(list, row);
}

void MainCommands::all_files_command()
{
    const int document_photos = document_copy_photos();
    int others = 0;
    for (int list = video_list; list <= last_file_list; ++list)
        others += row_count(list);
    // The menu is skipped when it would offer nothing beyond photos. With 40 photos, no document
    // copy and no other rows, the viewer opens at once; a single text row makes others 1 and
    // brings up the menu.
    if (document_photos == 0 && others == 0) {
        view_all_rows(photo_list, t_vse_foto);
        return;
    }

    clear_menu1();
    add_menu1_separator();
    // For the single lists the item id is the list number itself, which the range check after the
    // menu passes straight to view_all_rows.
    add_menu1_item_styled(t_vse_foto, row_count(photo_list) != 0, photo_list, 0);
    add_menu1_separator();
    // Documents are photos marked as document copies plus all text rows, so 0 copies and 3 texts
    // still make this condition true.
    add_menu1_item_styled(t_vse_3 + documents_word + QLatin1Char(']'),
                          document_photos + row_count(text_list) != 0, id_documents, 1);
    add_menu1_separator();
    add_menu1_item_styled(t_vse_video, row_count(2) != 0, 2, 1);
    add_menu1_item_styled(t_vse_zvukozapisi, row_count(3) != 0, 3, 1);
    add_menu1_separator();
    add_menu1_item_styled(t_vse_tekstovye_fajly, row_count(5) != 0, 5, 1);
    add_menu1_item_styled(t_vse_prochie_fajly, row_count(4) != 0, 4, 1);
    add_menu1_separator();
    add_menu1_item_styled(t_vse_fajly_vse, row_count(photo_list) + others != 0, id_all_files, 0);

    const int chosen = show_menu1(t_prosmotr_podklyuchennyh_k_albomu_fajlov);
    const QString caption = chosen_menu1_caption(chosen);
    if (chosen >= first_file_list && chosen <= last_file_list) {
        view_all_rows(chosen, caption);
    } else if (chosen == id_documents) {
        // Both calls work on the same set, photos first and texts second, and only the first
        // passes true at the end. The viewer opens once, on the shared result.
        collect_shown_rows(photo_list, photo_list, 1, work_photo_set, true);
        collect_shown_rows(text_list, text_list, 0, work_photo_set, false);
        shell_windows().view_all_files(work_photo_set, caption);
    } else if (chosen == id_all_files) {
        collect_shown_rows(first_file_list, last_file_list, 0, work_photo_set, true);
        shell_windows().view_all_files(work_photo_set, caption);
    }
}

void MainCommands::all_lists_command()
{
    // Cleared first, because the loop only adds and rows from an earlier call would otherwise be
    // offered again.
    work_row_set.clear();
    for (int list = first_subject_list; list <= 14; ++list)
        for (int row = 0; row < row_count(list); ++row)
            work_row_set.add(list, row);
    int list = 0;
    int row = 0;
    // list and row count only when the picker returns true; otherwise the current place is kept.
    if (list_edit_windows().pick_row_from_set_at(t_stroki_spiskov_alboma, work_row_set, 0, list, row))
        go_to(list, row);
}
