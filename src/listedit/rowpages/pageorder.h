#pragma once

#include <vector>

struct VECTOR_FOLDER_V3;

// Moving pages of a list and rows within a page. Directions: -100 first, -1 one up, 1 one down,
// 100 last; any other value moves nothing.

// The page at index n takes its new place with its name, rows and further integer; the others
// keep their order. The page's new index (n when nothing moved).
int move_page_in(VECTOR_FOLDER_V3 &pages, int n, int direction);

// The entry at index a of the rows takes its new place, the others keeping their order. The
// entry's new index (a when nothing moved).
int move_row_in(std::vector<int> &rows, int a, int direction);
