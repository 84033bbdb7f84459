// The main file list and the archive search: the rows found fill the list in place of the left
// folder's files, and a single row found is gone to in the file manager.

#include <QToolButton>

#include "connect/filemanager/filelisttab.h"
#include "connect/pagestate/connectioneditorhost.h"
#include "connect/pagestate/connectioneditorstate.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/rowrecords.h"
#include "shell/search/findentries.h"
#include "storage/archivepaths.h"
#include "texts/catalogue_texts.h"

// Fills the main file list with archive rows and leads the user to the file of a row or path. The
// scan by path kind and the answers of the search window both end in on_archive_search_result,
// whose mode either goes to one row's file or makes the found rows the list's contents. For the
// latter the rows go into the shared state and are collected anew before the filters run, since
// the filters choose from that collection. Going to a file first opens its folder in the left tree
// and then looks for the entry in the list.
int FileListTab::ListRowsByPathKind(int path_kind, LIST_BOX &set, bool report)
{
    set.clear();
    for (int list = photo_list; list <= other_file_list; ++list)
        for (int row = 0; row < row_count(list); ++row)
            if (const VIC2_ELEMENT *element = archive_row(list, row);
                element && element->path_kind == path_kind)
                set.add(list, row);
    if (set.count() == 0) {
        if (report)
            show_message(t_takie_fajly_ne_obnaruzheny);
        return 0;
    }
    on_archive_search_result(0, 0, 0, set);
    return set.count();
}

void FileListTab::SpeedButton10Click()
{
    find_in_file_lists(0, 1, this);
}

void FileListTab::SpeedButton2Click()
{
    LBIEMV &list = host.main_list();
    LIST_BOX rows;
    list.to_list_box_ex(rows, 1);
    const int n = list.count();
    if (n == 0) {
        show_message(t_fajly_v_spiske_otsutstvuyut);
        return;
    }
    QString hint = t_poisk_osuschestvlyaetsya_tolko_sredi_podklyuchennyh_k_albomu_fajlov;
    // The count is added only when some entries are not archive rows. With 5 entries of which 3
    // are rows, the hint names 3.
    if (rows.count() != n)
        hint += t_v_spiske + QString::number(rows.count()) + t_podklyuchennyh_fajlov;
    if (rows.count() == 0) {
        show_message(hint);
        return;
    }
    // The box gets the address of the flag in the state, so a tick made there keeps the hint away
    // on later clicks.
    if (!state.search_in_list_hint_off)
        message_box_with_check(2, 0, hint, QString(), t_ne_pokazyvat_eto_preduprezhdenie_v_dalnejshem,
                               &state.search_in_list_hint_off);
    find_in_row_set(0, 1, rows, this);
}

void FileListTab::take_search_result(int all_found, int list, int row, const LIST_BOX &found)
{
    // The flag is turned round here: a nonzero all_found becomes mode 0, which fills the list, and
    // zero becomes mode 1, which goes to the one row.
    on_archive_search_result(all_found ? 0 : 1, list, row, found);
}

void FileListTab::on_archive_search_result(int mode, int list, int row, const LIST_BOX &set)
{
    if (mode == 1) {
        GoToRowFile(list, row);
    } else {
        // While the source is 2, FileManagerPage::UpdateFileManagerButtons hides the folder tree.
        // DirectoryListBox1Change sets it back to 0.
        state.list_source = 2;
        state.found_rows = set;
        state.found_paths.clear();
        state.found_lists.clear();
        // Slot 0 counts all the rows, 1 the photos and 2 the rest: 3 photo rows and 2 others give
        // 5, 3, 2.
        state.found_counts = {};
        for (int i = 0; i < set.count(); ++i) {
            state.found_paths.push_back(row_file_path(set.list_at(i), set.item_at(i)));
            state.found_lists.push_back(set.list_at(i));
            ++state.found_counts[0];
            ++state.found_counts[set.list_at(i) == photo_list ? 1 : 2];
        }
        // The rows found are what the filters choose from until the left folder changes.
        sef_clear(collected);
        sef_fill_from_rows(collected, set);
        sef_count(collected);
        connected_at_build = collected.connected;
        total_at_build = collected.count;
        // setChecked emits no clicked signal, so no folder listing starts here and replaces the
        // found rows.
        SB_ff_folder_tmp->setChecked(true);
        ApplyListFilters();
    }
    LBIEMV &entries = host.main_list();
    host.update_file_manager_buttons();
    host.show_file_list_sheet();
    host.update_connect_tab_visibility(entries.count() == 0);
    host.offer_copy_sheet(entries.count() > 0);
    entries.reselect_current();
    find_bring_to_front();
}

// ---- Going to a file

void FileListTab::N43Click()
{
    LBIEMV &list = host.main_list();
    int row_list = 0;
    int row = 0;
    QString text;
    // Kind 1 is an archive row, given by its list and row. Kind 2 has only a path, read from the
    // list by index, so a negative index must be kept out before the cast to size_t.
    const int kind = list.current_entry(row_list, row, text);
    const int index = list.current_index();
    if (kind == 1)
        GoToRowFile(row_list, row);
    else if (kind == 2 && index >= 0)
        GoToFile(list.paths[size_t(index)]);
}

void FileListTab::GoToRowFile(int list, int row)
{
    const QString path = row_file_path(list, row);
    host.show_page(0);
    LBIEMV &entries = host.main_list();
    if (host.go_to_folder_of(path) && entries.count() > 0 && entries.find_item(list, row, 1) < 0)
        show_message(t_fajl_7 + path + t_ne_najden_2);
}

void FileListTab::GoToFile(const QString &path)
{
    LBIEMV &entries = host.main_list();
    if (host.go_to_folder_of(path) && entries.count() > 0 && entries.find_path(path, 1) < 0)
        show_message(t_fajl_7 + path + t_ne_najden_2);
    host.show_page(0);
}
