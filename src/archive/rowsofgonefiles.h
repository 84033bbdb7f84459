#pragma once

#include <QString>

#include <utility>
#include <vector>

#include "model/listbox.h"

// The step every deletion of connected files ends with: a row leaves the archive only once its
// file is gone from the disk, so a file the trash refused, or one the user kept, keeps its row.

// Deletes the rows of the set whose files no longer exist (a link counts as there). The (list,
// row) pairs deleted, in the order they went: list by list, the highest row of a list first, as
// delete_rows_together. taken names, for each row of the set (by its place), the path the
// deletion took away itself for it (unlinked, or moved into the trash), empty where it took none: a
// row whose path is that path, as the row names it, is gone without a second look at the disk;
// every other row's file is looked for.
std::vector<std::pair<int, int>> delete_rows_of_gone_files(const LIST_BOX &rows,
                                                           const std::vector<QString> &taken = {});

// Deletes every row of the set (a row named twice goes once), the rows of all its lists in one
// pass over the archive (delete_rows_of_lists) instead of one pass for every row: the records end
// as deleting them one by one, the highest row of a list first, leaves them. The (list, row) pairs
// deleted, in the order they went: list by list, the highest row of a list first, so that a list
// told of them in that order keeps its rows below right.
std::vector<std::pair<int, int>> delete_rows_together(const LIST_BOX &rows);

// Disconnecting many rows drops the index of connected files at once: building it again later
// costs less than keeping it up row by row. True above 5 percent of the photo rows.
bool detaching_drops_file_index(int rows_detached, int photo_rows);
