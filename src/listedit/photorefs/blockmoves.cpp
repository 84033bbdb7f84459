/*
 * Plans how marked entries of a list move as a block, working on positions alone. block_can_move
 * decides for both planners whether anything happens; block_targets gives the final positions and
 * block_moves the single steps, which apply_block_moves can replay on plain numbers.
 */
#include "listedit/photorefs/blockmoves.h"

namespace {

bool block_can_move(const std::vector<int> &marked, int count, int where)
{
    // Must come first, as front() on an empty vector is undefined.
    if (marked.empty() || int(marked.size()) > count)
        return false;
    const int k = int(marked.size());
    switch (where) {
    case 0:
    case -1:
        return marked.front() > 0;
    case 1:
    case 100:
        // With 5 entries and 2 marked, the last possible start is 3, so a first mark at 3 cannot
        // go down.
        return marked.front() < count - k;
    default:
        return false;
    }
}

} // namespace

std::vector<int> block_targets(const std::vector<int> &marked, int count, int where)
{
    // A refused block, or an unknown where, gets its own positions back.
    if (!block_can_move(marked, count, where))
        return marked;
    const int k = int(marked.size());
    int start = 0;
    switch (where) {
    case 0:
        start = 0;
        break;
    case -1:
        start = marked.front() - 1;
        break;
    case 1:
        start = marked.front() + 1;
        break;
    default:
        start = count - k;
        break;
    }
    std::vector<int> targets;
    for (int i = 0; i < k; ++i)
        targets.push_back(start + i);
    return targets;
}

std::vector<std::pair<int, int>> block_moves(const std::vector<int> &marked, int count, int where)
{
    std::vector<std::pair<int, int>> moves;
    if (!block_can_move(marked, count, where))
        return moves;
    const int k = int(marked.size());
    const std::vector<int> targets = block_targets(marked, count, where);
    switch (where) {
    case 0:
        // From the last marked entry back: each goes to the front, pushing the earlier ones on.
        for (int j = k - 1; j >= 0; --j)
            moves.emplace_back(marked[std::size_t(j)] + (k - 1 - j), 0);
        break;
    case 100:
        // From the first marked entry on: each goes to the end, the later ones moving up one.
        for (int i = 0; i < k; ++i)
            moves.emplace_back(marked[std::size_t(i)] - i, count - 1);
        break;
    case -1:
        // Front first: each move shifts only entries before its old place, so later marks keep
        // their positions.
        for (int i = 0; i < k; ++i)
            moves.emplace_back(marked[std::size_t(i)], targets[std::size_t(i)]);
        break;
    default:
        for (int i = k - 1; i >= 0; --i)
            moves.emplace_back(marked[std::size_t(i)], targets[std::size_t(i)]);
        break;
    }
    return moves;
}

std::vector<int> apply_block_moves(std::vector<int> entries, const std::vector<std::pair<int, int>> &moves)
{
    for (const auto &[from, to] : moves) {
        // A move outside the list is skipped and the rest still run.
        if (from < 0 || from >= int(entries.size()) || to < 0 || to >= int(entries.size()))
            continue;
        const int entry = entries[std::size_t(from)];
        entries.erase(entries.begin() + from);
        // The target counts in the list already shortened by one, so the highest valid target
        // appends.
        entries.insert(entries.begin() + to, entry);
    }
    return entries;
}
