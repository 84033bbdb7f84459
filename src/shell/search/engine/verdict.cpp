/*
 * Folds scores in two independent ways. combine_scores merges one score at a time into a running
 * result and tells its caller when to stop. row_verdict takes the eight finished scores of a
 * candidate and stores their overall value in it.
 */
#include "shell/search/engine/verdict.h"

#include <algorithm>
#include <array>

#include "model/accessors.h"
#include "shell/search/engine/findconditions.h"

bool combine_scores(int score, int &result)
{
    if (score == 1 || result == 1) {
        result = 1;
        return true;
    }
    if (score == 2) {
        result = 2;
        return false;
    }
    // From 0, scores 45 and then 30 leave 45; a later 2 replaces it, and after that 60 changes
    // nothing.
    if (result != 2) {
        result = std::max(result, score);
        if (result < 20)
            result = 0;
    }
    return false;
}

int row_verdict(FIND_POS &candidate, int or_mode)
{
    candidate.overall = 0;
    if (!row_in_range(candidate.list, candidate.row))
        return 0;
    const std::array<int, 8> scores{candidate.time,   candidate.weekday,    candidate.reference_count,
                                    candidate.status, candidate.references, candidate.date,
                                    candidate.text,   candidate.type};
    int ones = 0;
    int twos = 0;
    // Both start values lie outside 20..99, so without an approximate score there is no
    // approximate match. Scores of 40 and 70 give 40 in [И] mode and 70 in [ИЛИ] mode.
    int approximate = or_mode ? 10 : 100;
    for (const int score : scores) {
        if (score == 1)
            ++ones;
        else if (score == 2)
            ++twos;
        else if (score >= 20)
            approximate = or_mode ? std::max(approximate, score) : std::min(approximate, score);
        else if (score == 0 && !or_mode)
            return 0;
    }
    const bool approximate_match = approximate >= 20 && approximate < 100;
    int overall = 0;
    if (or_mode) {
        if (ones > 0)
            overall = 1;
        else if (twos > 0)
            overall = 2;
        else if (approximate_match)
            overall = approximate;
    } else {
        if (ones == int(scores.size()))
            overall = 1;
        else if (ones + twos == int(scores.size()))
            overall = 2;
        else if (approximate_match)
            overall = approximate;
    }
    candidate.overall = overall;
    return overall;
}
