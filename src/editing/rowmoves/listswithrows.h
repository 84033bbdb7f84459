#pragma once

#include <vector>

// The lists from first to last (both included) that have rows, ascending: the lists a page offers
// for sorting or moving rows.
std::vector<int> lists_with_rows(int first, int last);
