#pragma once

struct VIC2_BASE;

// Checks a new relation code for cell (i, j) between persons i and j (rows of list 7) before
// it is set: a unique kind already present for i is refused; a descendant born no later than
// its ancestor (or an ancestor born no earlier) is doubtful and refused unless the user
// confirms. With warnings off nothing is shown and doubtful relations are refused.
// Returns 1 when the relation may be set, 0 when it is refused.
int check_relation(const VIC2_BASE &archive, int i, int j, int code, bool warnings);
int check_relation_dates(const VIC2_BASE &archive, int i, int j, int code);
