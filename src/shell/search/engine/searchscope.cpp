/*
 * Turns a search scope into the list of rows to be scored. Scopes that cover a range of lists go
 * through add_lists and add_shown_rows, while a given set is filtered entry by entry. The returned
 * flag tells whether the search counts as one over subject lists.
 */
#include "shell/search/engine/searchscope.h"

#include "model/accessors.h"
#include "model/listnumbers.h"
#include "model/rowrecords.h"
#include "model/secretview.h"
#include "shell/search/engine/findconditions.h"

namespace {

void add_shown_rows(int list, LIST_BOX &candidates)
{
    // Ranges such as the one for all lists run across the album list, so it is dropped here.
    if (list == album_list)
        return;
    const int rows = row_count(list);
    for (int row = 0; row < rows; ++row)
        if (row_is_shown(list, row))
            candidates.add(list, row);
}

void add_lists(int first, int last, LIST_BOX &candidates)
{
    for (int list = first; list <= last; ++list)
        add_shown_rows(list, candidates);
}

} // namespace

int build_candidates(int scope, int list, const LIST_BOX &set, LIST_BOX &candidates)
{
    // candidates must not be the same object as set, which would be emptied before it is read.
    candidates.clear();
    const int last = list_count - 1;
    switch (scope) {
    case scope_file_lists:
    case scope_file_name:
        add_lists(first_file_list, last_file_list, candidates);
        return 0;
    case scope_subject_lists:
        add_lists(first_subject_list, last, candidates);
        return 1;
    case scope_media_lists:
        add_lists(sound_list, last_file_list, candidates);
        return 0;
    case scope_all_lists:
        add_lists(first_file_list, last, candidates);
        return 1;
    case scope_row_set:
        for (int i = 0; i < set.count(); ++i) {
            const int entry_list = set.list_at(i);
            const int entry_row = set.item_at(i);
            // These entries bypass add_shown_rows, so both of its checks are repeated.
            if (entry_list != album_list && row_is_shown(entry_list, entry_row))
                candidates.add(entry_list, entry_row);
        }
        break;
    default:
        add_shown_rows(list, candidates);
        break;
    }
    // Reached for a row set or a single list. The flag follows the list argument, not the lists in
    // the set.
    return list >= first_subject_list ? 1 : 0;
}
