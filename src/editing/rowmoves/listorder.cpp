/*
 * Accepts a new row order only when it is a permutation of the list's current rows, then drops the
 * attached-file index and hands the order on for the actual moving.
 */
#include "editing/rowmoves/listorder.h"

#include <cstddef>

#include "archive/archiverows.h"
#include "model/accessors.h"
#include "storage/attachedfileindex.h"

bool order_covers_list(int list, const std::vector<int> &order)
{
    const int rows = row_count(list);
    if (list <= 0 || int(order.size()) != rows)
        return false;
    // For three rows {2, 0, 1} passes, while {0, 0, 1} fails at its second 0, already seen.
    std::vector<bool> seen(order.size(), false);
    for (const int row : order) {
        if (row < 0 || row >= rows || seen[std::size_t(row)])
            return false;
        seen[std::size_t(row)] = true;
    }
    return true;
}

bool apply_list_order(int list, const std::vector<int> &order)
{
    if (!order_covers_list(list, order))
        return false;
    drop_attached_file_index();
    return reorder_list_rows(list, order) != 0;
}
