/*
 * Works out where an entry goes for a direction code and moves a page or a row there. A move that
 * is impossible or changes nothing returns the old index and leaves the container alone.
 */
#include "listedit/rowpages/pageorder.h"

#include "model/folders.h"

namespace {

// The place an entry at index a of count entries goes to; -1 when it goes nowhere.
int page_target_index(int a, int count, int direction)
{
    if (a < 0 || a >= count)
        return -1;
    switch (direction) {
    case -100:
        return 0;
    case -1:
        return a > 0 ? a - 1 : -1;
    case 1:
        return a + 1 < count ? a + 1 : -1;
    case 100:
        return count - 1;
    default:
        return -1;
    }
}

} // namespace

int move_page_in(VECTOR_FOLDER_V3 &pages, int n, int direction)
{
    const int target = page_target_index(n, int(pages.folders.size()), direction);
    if (target < 0 || target == n)
        return n;
    pages.folders.move(n, target);
    return target;
}

int move_row_in(std::vector<int> &rows, int a, int direction)
{
    const int target = page_target_index(a, int(rows.size()), direction);
    if (target < 0 || target == a)
        return a;
    const int row = rows[std::size_t(a)];
    // The target is a place in the finished order: {4, 7, 9} with a 0 and direction 100 becomes
    // {7, 9}, then {7, 9, 4}.
    rows.erase(rows.begin() + a);
    rows.insert(rows.begin() + target, row);
    return target;
}
