/*
 * Edits the row indexes of a folder and resets or counts a set of folders; add_item accepts a row
 * already present, so after remove_item another occurrence may remain.
 */
#include "model/folders.h"

#include <algorithm>

void FOLDER_V3::clear()
{
    *this = FOLDER_V3();
}

int FOLDER_V3::add_item(int row)
{
    items.push_back(row);
    return item_count();
}

int FOLDER_V3::remove_item(int row)
{
    const int pos = find_item(row);
    if (pos >= 0)
        items.erase(items.begin() + pos);
    return item_count();
}

int FOLDER_V3::find_item(int row) const
{
    const auto found = std::find(items.begin(), items.end(), row);
    return found == items.end() ? -1 : int(found - items.begin());
}

int clear_folders(VECTOR_FOLDER_V3 &set)
{
    set = VECTOR_FOLDER_V3();
    return 1;
}

int folder_vector_size(const VECTOR_FOLDER_V3 &set)
{
    // Counts the folders themselves, because the count field may be out of date.
    return int(set.folders.size());
}
