#include "listedit/sortpage/ordermoves.h"

#include <cstddef>
#include <utility>

int move_in_order(std::vector<int> &order, int line, int where, int step)
{
    const int count = int(order.size());
    if (line < 0 || line >= count)
        return -1;
    const int moved = order[std::size_t(line)];
    if (where == -1 || where == 1) {
        order.erase(order.begin() + line);
        if (where == -1)
            order.insert(order.begin(), moved);
        else
            order.push_back(moved);
        // The selection stays on the line the user worked at, ready for the next row.
        return line;
    }
    const int target = line + step;
    if ((step != -1 && step != 1) || target < 0 || target >= count)
        return -1;
    std::swap(order[std::size_t(line)], order[std::size_t(target)]);
    return target;
}
