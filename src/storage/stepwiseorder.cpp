/*
 * A bottom-up merge sort of the indexes 0 to n-1 that can pause between steps. After start,
 * advance sorts runs of 32 in place, then merges neighbouring runs from current into next and
 * swaps the two after each pass. The position inside a merge is kept in members, so the next call
 * goes on at the same element.
 */
#include "storage/stepwiseorder.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace {
// The runs sorted whole before the merging starts.
constexpr std::size_t first_run = 32;
// What sorting one such run costs, counted in comparisons.
constexpr int run_cost = 32 * 5;
} // namespace

void StepwiseOrder::start(int n, Less new_less)
{
    less = std::move(new_less);
    // A negative count is taken as 0, and such an order is finished by the first advance with a
    // positive budget.
    current.resize(std::size_t(std::max(n, 0)));
    std::iota(current.begin(), current.end(), 0);
    next.assign(current.size(), 0);
    finished = false;
    presorting = true;
    merging = false;
    width = first_run;
    lo = 0;
}

bool StepwiseOrder::advance(int budget)
{
    int work = 0;
    const std::size_t n = current.size();
    while (!finished && work < budget) {
        if (presorting) {
            if (lo < n) {
                const std::size_t end = std::min(lo + first_run, n);
                std::stable_sort(current.begin() + std::ptrdiff_t(lo), current.begin() + std::ptrdiff_t(end),
                                 less);
                lo = end;
                // A run has a flat price and is never split, so a call can pass its budget: 200
                // lets two runs through, counted as 320.
                work += run_cost;
                continue;
            }
            presorting = false;
            lo = 0;
            // Up to 32 items the single sorted run is the whole order, and no merge follows.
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
            // With 70 items and width 32, the pair at 64 gets mid = hi = 70: the lone last run has
            // no partner and is copied over unchanged.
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
    return finished;
}
