#pragma once

class LIST_BOX;
class QListWidget;

// The list editor's check list of rows: a list box of checkable lines over the program-wide
// possible_references (model/currentarchive.h), one line per entry in entry order.

void clear_check_rows(QListWidget *check_list); // empties possible_references and the box
void uncheck_all_check_rows(QListWidget *check_list);
void fill_check_rows(QListWidget *check_list); // the rows' titles, all unchecked
// The current line's entry leaves possible_references; the other lines keep their marks.
void remove_selected_check_row(QListWidget *check_list);

// The rows that (list, row) references in lists 7 to 17 joined to possible_references, one
// line each, checked where (list, row) references the entry; rows of lists 1 to 5 show
// "[list name]" before their title. The joined set goes to check_set (possible_references is
// not changed) and done becomes 1. Nothing for list <= 0 or row < 0.
void build_check_rows_for(int list, int row, QListWidget *check_list, int &done, LIST_BOX *check_set);
