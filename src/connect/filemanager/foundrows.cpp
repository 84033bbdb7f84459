/*
 * Drops a deleted row from the search results, walking backwards so that a removal moves no entry
 * still to be checked.
 */
#include "connect/filemanager/foundrows.h"

#include "connect/pagestate/connectioneditorstate.h"

void forget_deleted_row(ConnectionEditorState &state, int list, int row)
{
    LIST_BOX &found = state.found_rows;
    for (int i = found.count() - 1; i >= 0; --i) {
        if (found.list_at(i) != list || found.item_at(i) != row)
            continue;
        found.remove_at(i);
        // The paths and lists may be shorter than found_rows.
        if (size_t(i) < state.found_paths.size())
            state.found_paths.erase(state.found_paths.begin() + i);
        if (size_t(i) < state.found_lists.size())
            state.found_lists.erase(state.found_lists.begin() + i);
    }
    found.shift_items_above(list, row);
}
