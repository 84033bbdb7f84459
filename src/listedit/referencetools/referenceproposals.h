#pragma once

#include <QStringList>

#include <cstdint>
#include <unordered_set>

#include "model/listbox.h"

// Pairs of rows offered to the user on the reference sub-pages of the list editor: "from"
// should reference "to". Each pair has its line, the from row's title, "  ] ссылка на [ " and
// the to row's title.
struct ReferenceProposals
{
    LIST_BOX from;
    LIST_BOX to;
    QStringList lines;
    // The pairs already offered, in both orders, so that a pair is offered once.
    std::unordered_set<std::uint64_t> offered;

    void clear();
    int count() const { return from.count(); }
    // Appends the pair unless it, or its reverse, is offered already; true when appended.
    bool add_once(int list, int row, int list2, int row2);
    // Appends the pair without asking whether it is there.
    void add(int list, int row, int list2, int row2);
};

// The line of a pair of rows: "A  ] ссылка на [ B".
QString reference_line(int list, int row, int list2, int row2);

// Empties the set and adds every row of the file lists 1 to 5, list by list; the count.
int collect_all_file_rows(LIST_BOX &set);

// The proposals for the row X = (list, row): for each candidate F, in order, that references X,
// each row F references in the target lists (only_list above 0, else lists 7 to 17), in list
// order and stored order, that is not X and that X does not reference yet, unless the pair is
// already offered either way. With clear the proposals are emptied first. The number added.
int propose_references(int list, int row, const LIST_BOX &candidates, int only_list, bool clear,
                       ReferenceProposals &proposals);

// The proposals of propose_references for every row of lists 7 to 17, list by list and row by
// row, through every row of lists 1 to 5, appended. The number added.
int propose_references_for_all_lists(ReferenceProposals &proposals);

// The one-way references: every reference of a row of lists 1 to 17 (list 6 skipped) whose
// referenced row does not reference it back, in list, row, target list and stored order,
// appended. The number added.
int find_one_way_references(ReferenceProposals &proposals);
