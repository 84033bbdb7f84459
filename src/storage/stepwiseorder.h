#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "storage/pageprefault.h"

// Items put in order a little at a time by a stable merge sort: each call of advance does about
// the given number of comparisons, so that ordering the names of a folder of 200,000 files never
// holds the window up for long. The items themselves are moved (keep them small and plain), and
// Less is a plain comparison the compiler can see into.
template<class Item, class Less> class StepwiseOrder
{
public:
    explicit StepwiseOrder(Less less = Less())
        : less(std::move(less))
    {
    }

    // Starts ordering the items, taken over; the comparison's data must stay while ordering.
    void start(std::vector<Item> items, Less new_less)
    {
        less = std::move(new_less);
        current = std::move(items);
        next.clear();
        reserve_on_large_pages(next, current.size());
        next.resize(current.size());
        finished = false;
        presorting = true;
        merging = false;
        width = first_run;
        lo = 0;
    }

    // Orders on for about budget comparisons; true once the order is made.
    bool advance(int budget)
    {
        int work = 0;
        const std::size_t n = current.size();
        while (!finished && work < budget) {
            if (presorting) {
                if (lo < n) {
                    const std::size_t end = std::min(lo + first_run, n);
                    std::stable_sort(current.begin() + std::ptrdiff_t(lo),
                                     current.begin() + std::ptrdiff_t(end), less);
                    lo = end;
                    work += run_cost;
                    continue;
                }
                presorting = false;
                lo = 0;
                finished = width >= n;
                continue;
            }
            if (!merging) {
                if (lo >= n) {
                    // A pass is over: the runs are twice as long.
                    std::swap(current, next);
                    width *= 2;
                    lo = 0;
                    finished = width >= n;
                    continue;
                }
                mid = std::min(lo + width, n);
                hi = std::min(lo + 2 * width, n);
                left = lo;
                right = mid;
                out = lo;
                merging = true;
            }
            // Equal items keep their order: the left run's goes first.
            while (out < hi && work < budget) {
                if (right >= hi || (left < mid && !less(current[right], current[left])))
                    next[out++] = current[left++];
                else
                    next[out++] = current[right++];
                ++work;
            }
            if (out == hi) {
                merging = false;
                lo = hi;
            }
        }
        if (finished)
            next = std::vector<Item>();
        return finished;
    }

    bool done() const { return finished; }
    // The items in order, once done.
    const std::vector<Item> &order() const { return current; }
    void clear()
    {
        current = std::vector<Item>();
        next = std::vector<Item>();
        finished = true;
    }

private:
    // The runs sorted whole before the merging starts, and what sorting one costs in comparisons.
    static constexpr std::size_t first_run = 32;
    static constexpr int run_cost = 32 * 5;

    Less less;
    std::vector<Item> current;
    std::vector<Item> next;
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
