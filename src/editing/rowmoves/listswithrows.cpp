/*
 * Scans an inclusive range of list numbers; when first exceeds last the result is empty.
 */
#include "editing/rowmoves/listswithrows.h"

#include "model/accessors.h"

std::vector<int> lists_with_rows(int first, int last)
{
    std::vector<int> lists;
    for (int list = first; list <= last; ++list)
        if (row_count(list) > 0)
            lists.push_back(list);
    return lists;
}
