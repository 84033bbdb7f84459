#pragma once

#include <vector>

#include "model/listbox.h"
#include "shell/search/engine/findconditions.h"
#include "shell/search/engine/rowscores.h"

// One search over a set of candidate rows: every candidate scored by the conditions of the
// kind of search, then sorted by its verdict into three grades. The window keeps one run and
// reuses it from search to search.
class SearchRun
{
public:
    std::vector<FIND_POS> positions; // the candidates of the last run with their scores
    LIST_BOX absolute; // verdict 1
    LIST_BOX exact; // verdict 2
    LIST_BOX approximate; // any other verdict but 0

    // Scores the candidates for a search by date (search_by_date: the condition date only),
    // by text (search_by_text: the search text in titles and comments, ignoring case) or by all
    // conditions that take part (search_combined), under the wait window; the number of rows
    // found.
    int run(int kind, const LIST_BOX &candidates, const SearchConditions &search);

    // The grade a finished run shows first: 1 absolute and exact, 2 absolute, 3 exact,
    // 4 approximate, 0 nothing found. With both absolute and exact rows, both are given in
    // combined, the absolute rows first; otherwise combined is emptied.
    int grade(LIST_BOX &combined) const;

    // Everything emptied.
    void clear();

private:
    void score_combined(FIND_POS &position, const SearchConditions &search, const TextCondition &text) const;
};
