#pragma once

#include <utility>
#include <vector>

#include "model/archiverecords.h"

// Rows of an archive together with their files: a deleted photo row takes its small photo (and
// the camera's thumbnail beside it) off the disk, a moved row goes with its small photo, a new
// order is followed by the pass that refreshes and repairs what the records derive.

// Deletes a row with every trace of it (VIC2_BASE::remove_row) and, for a photo row, its
// small-photo file, whatever the view permissions: a deleted row's small photo goes even while
// secret photos are hidden. 0 when the row does not exist, else 1 plus the number of rows that
// had it as main photo.
int delete_row(VIC2_BASE &archive, int list, int row);
int delete_archive_row(int list, int row); // of the current archive
// Deletes rows of one list together (VIC2_BASE::remove_rows: the records end as delete_row of each
// in the given order leaves them), the small photos of photo rows with them. Rows are named by
// their places before any of them goes. The number of rows deleted.
int delete_rows(VIC2_BASE &archive, int list, const QList<int> &rows);
// Deletes rows of several lists as delete_rows of each in turn, in the given order, going through
// the archive once for all of them (remove_rows_of_lists, model/rowsremoval.h). The number of
// rows deleted.
int delete_rows_of_lists(VIC2_BASE &archive, const std::vector<std::pair<int, QList<int>>> &rows);

// Appends a copy of the current archive's row to the target list; a move then deletes the row
// it came from (delete_row). The new row's index, -1 when the row does not exist.
int copy_or_move_row(bool copy, int list, int row, int target_list);

// Puts the current archive's list into a new order (put_list_rows_in_order,
// model/listoperations.h), then refreshes what the records derive (refresh_derived_data). 1 on
// success; 0 for a negative list or an order that is not one of the list's rows, which changes
// nothing.
int reorder_list_rows(int list, const std::vector<int> &new_order);
