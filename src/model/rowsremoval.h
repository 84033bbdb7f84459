#pragma once

#include <QList>

#include <utility>
#include <vector>

struct VIC2_BASE;

// Removes rows of several lists together, leaving the records as VIC2_BASE::remove_rows of each
// list in turn, in the given order, would: the rows of a list are named by their places before
// any of them goes. Every row of the archive is gone through once for all the lists (album rows
// go one by one between them), and the listeners hear of the rows, list by list, once every
// list's rows have gone. The number of rows removed.
int remove_rows_of_lists(VIC2_BASE &archive, const std::vector<std::pair<int, QList<int>>> &rows);
