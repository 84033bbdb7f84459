#pragma once

#include <QString>

#include <vector>

#include "model/listbox.h"

// The alphabetical and date orders of the sort dialog, which the main window and the file
// service use on their own lists too. Texts compare case-insensitively by the program's
// collation (Latin before Cyrillic); equal texts are ordered by the decimal text of their
// positions, so that position 10 comes between 1 and 2, as the lines of a sorted list box did.

// The positions of the texts in alphabetical order (reversed when reverse is 1); the number of
// positions. Empty, and 0, when every text is empty.
int collate_order(const std::vector<QString> &names, std::vector<int> &order, int reverse);

// The entries of set ordered by their rows' titles into sorted; its count. A set whose titles are
// all empty keeps its order.
int sort_list_box_by_title(const LIST_BOX &set, LIST_BOX &sorted, int descending);

// The entries of set ordered by their rows' first dates into sorted; its count. Rows whose first
// date has no year (a day and month only, or no date at all) form the undated group, which goes
// first when undated_first is 1, else last; within it the days of the year come before the rows
// without a date. Descending reverses each group.
int sort_list_box_by_date(const LIST_BOX &set, LIST_BOX &sorted, int descending, int undated_first);

// The key sort_list_box_by_date orders a row by: the first day of its first date (a date without
// a year counts in year 0, a row without a date as 1 January 1800); dated is false for the
// undated group.
int row_date_order_key(int list, int row, bool &dated);
