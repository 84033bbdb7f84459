#include "model/folders.h"

void FOLDER_V3::clear()
{
    items.clear();
    name.clear();
    reserved = 0;
}

int FOLDER_V3::add_item(int row)
{
    items.append(row);
    return item_count();
}

int FOLDER_V3::remove_item(int row)
{
    const int pos = find_item(row);
    if (pos >= 0)
        items.removeAt(pos);
    return item_count();
}

int FOLDER_V3::find_item(int row) const
{
    return int(items.indexOf(row));
}

int clear_folders(VECTOR_FOLDER_V3 &set)
{
    set.folders.clear();
    set.count = 0;
    return 1;
}

int folder_vector_size(const VECTOR_FOLDER_V3 &set)
{
    return int(set.folders.size());
}
