#pragma once

#include "model/listbox.h"

// The rows a request searches, by its scope (findconditions.h): the file lists (200, 2000),
// the subject lists from 7 to the last (300), lists 3 to 5 (400), lists 1 to the last (500), the
// rows of the given set in its order (1000), or the one list given (any other scope). The album
// list 6 is never searched, and only rows that are shown are: a secret row the view hides is no
// candidate. Rows come in list order and row order.
//
// Empties candidates first; returns the subject-lists flag: 1 for scopes 300 and 500, and for the
// set and the one list when the list given is a subject list (7 or more), else 0.
int build_candidates(int scope, int list, const LIST_BOX &set, LIST_BOX &candidates);
