#pragma once

#include <vector>

// A new stored order of a list's rows, as the list editor's sort page and the sort dialog apply
// it: position k of the order holds the old index of the row that comes k-th.

// True when the order names every row of the list exactly once; a list that gained or lost rows
// since the order was made is not covered.
bool order_covers_list(int list, const std::vector<int> &order);

// Puts the list's rows into the order and renumbers everything that points at them; the
// attached-file index goes, since the rows it names moved. False, changing nothing, when the
// order does not cover the list.
bool apply_list_order(int list, const std::vector<int> &order);
