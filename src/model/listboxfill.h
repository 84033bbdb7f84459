#pragma once

#include "model/listbox.h"

class TextLinesControl;

// Filling a LIST_BOX from the current archive, and the checks callers make before they touch the
// archive with a pair taken from a set.

// Appends (L, r) for every row r of list L in row order; with skip_illustrations the rows marked
// illustration-only stay out, with skip_document_copies the rows marked as document copies. The
// number of entries added.
int fill_list_rows(int list, bool skip_illustrations, bool skip_document_copies, LIST_BOX &box,
                   bool clear_first);
int fill_visible_list_rows(int list, LIST_BOX &box);
// Clears the set and appends the shown rows the row references, list by list ascending, each list
// in reference order. Target -1: lists 7..20; 0: lists 1..20; t: list t only.
int collect_linked_rows(int list, int row, LIST_BOX &box, int target);
// Removes line n from the control and entry n from the set, then selects: mode -1 no line, 0 the
// first, any other mode the line selected before when it still exists, else the last. The set's
// new count.
int remove_list_box_row(TextLinesControl &control, LIST_BOX &box, int mode, int n);
bool reference_valid(int list, int row); // 0 < list < 21 and a row of that list
bool current_reference_valid(); // of the row the main window shows

// The list and the row the main window shows; -1 at start. Kept by the main window's navigation;
// the information-file reader sets the list to the archive's start list.
extern int main_current_list;
extern int main_current_row;
