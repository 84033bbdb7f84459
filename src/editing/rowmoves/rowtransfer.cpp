/*
 * Guards the copy or move of a row between two different lists and reports what it did to both.
 */
#include "editing/rowmoves/rowtransfer.h"

#include "archive/archiverows.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "storage/attachedfileindex.h"

RowTransfer transfer_row(bool copy, int list, int row, int target_list)
{
    RowTransfer result;
    if (!row_exists(list, row) || target_list <= 0 || target_list == list)
        return result;
    drop_attached_file_index();
    result.new_row = copy_or_move_row(copy, list, row, target_list);
    if (result.new_row < 0)
        return result;
    // Both counts are taken after the transfer: a target now holding exactly one row was empty
    // before.
    result.source_emptied = row_count(list) == 0;
    result.target_first_row = row_count(target_list) == 1;
    possible_references.clear();
    return result;
}
