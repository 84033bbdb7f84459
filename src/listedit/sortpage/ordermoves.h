#pragma once

#include <vector>

// One manual move within an order of rows: where -1 takes the entry at line to the first place,
// 1 to the last place; otherwise step -1 or 1 swaps it with its neighbour above or below. The
// entry's new line, or -1 when nothing moved (no such line, or no place to go).
int move_in_order(std::vector<int> &order, int line, int where, int step);
