#pragma once

#include <utility>
#include <vector>

// The single moves that take marked entries of an ordered list as a block: each move takes the
// entry at `first` out and inserts it at `second`, the moves running in the order given.
// where: 0 to the front, -1 one place up, 1 one place down, 100 to the end. marked holds the
// marked positions in increasing order, count the number of entries. A block that would pass an
// end gives no moves.
std::vector<std::pair<int, int>> block_moves(const std::vector<int> &marked, int count, int where);

// Where the block's entries stand after the moves, in their old order.
std::vector<int> block_targets(const std::vector<int> &marked, int count, int where);

// The entries after the moves, for checking a plan on plain numbers.
std::vector<int> apply_block_moves(std::vector<int> entries, const std::vector<std::pair<int, int>> &moves);
