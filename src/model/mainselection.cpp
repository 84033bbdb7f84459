/*
 * Holds the shared selection sets and recognises the virtual list's three indexes.
 */
#include "model/mainselection.h"

RowReference goto_reference;
LIST_BOX work_photo_set;
LIST_BOX work_row_set;
LIST_BOX virtual_list_set;

bool is_virtual_list_index(int index)
{
    return index == 1000 || index == virtual_list_index || index == 3000;
}
