#pragma once

#include <cstddef>
#include <functional>
#include <vector>

// The order of n items (their indexes 0..n-1) made a little at a time by a stable merge sort:
// each call of advance does about the given number of comparisons, so that ordering the names
// of a folder of 200,000 files never holds the window up for long.
class StepwiseOrder
{
public:
    using Less = std::function<bool(int, int)>;

    void start(int n, Less less);
    // Orders on for about budget comparisons; true once the order is made.
    bool advance(int budget);
    bool done() const { return finished; }
    // The indexes in order, once done.
    const std::vector<int> &order() const { return current; }

private:
    Less less;
    std::vector<int> current;
    std::vector<int> next;
    bool finished = true;
    bool presorting = false; // short runs are sorted first, then merged in passes
    std::size_t width = 0; // the length of the ordered runs this pass merges in pairs
    bool merging = false; // a merge of current[lo, mid) and current[mid, hi) into next is under way
    std::size_t lo = 0;
    std::size_t mid = 0;
    std::size_t hi = 0;
    std::size_t left = 0;
    std::size_t right = 0;
    std::size_t out = 0;
};
