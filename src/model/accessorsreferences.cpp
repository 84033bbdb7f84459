/*
 * Reads a row's references by target list, checking the row and the target list before either
 * lookup.
 */
#include "model/accessors.h"

#include "model/currentarchive.h"

int row_reference_count(int list, int row, int target_list)
{
    VIC2_ELEMENT *element = archive_row(list, row);
    if (!element || target_list < 0 || target_list >= element->references.size())
        return 0;
    return element->reference_count(target_list);
}

int referenced_row(int list, int row, int target_list, int i)
{
    VIC2_ELEMENT *element = archive_row(list, row);
    // The index i is not checked here. Since 0 is also a real row index, take i from below
    // row_reference_count.
    if (!element || target_list < 0 || target_list >= element->references.size())
        return 0;
    return element->reference_at(target_list, i);
}
