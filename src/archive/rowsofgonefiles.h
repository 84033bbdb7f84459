#pragma once

#include <utility>
#include <vector>

#include "model/listbox.h"

// The step every deletion of connected files ends with: a row leaves the archive only once its
// file is gone from the disk, so a file the trash refused, or one the user kept, keeps its row.

// Deletes the rows of the set whose files no longer exist (a link counts as there), the highest
// row of a list first so that no row still to go moves. The (list, row) pairs deleted, in the
// order they went.
std::vector<std::pair<int, int>> delete_rows_of_gone_files(const LIST_BOX &rows);

// Disconnecting many rows drops the index of connected files at once: building it again later
// costs less than keeping it up row by row. True above 5 percent of the photo rows.
bool detaching_drops_file_index(int rows_detached, int photo_rows);
