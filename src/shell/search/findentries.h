#pragma once

#include <QString>

#include <memory>

#include "model/listbox.h"
#include "shell/openeranswers.h"

class TFormFind_3;

// How the windows of the program open the search window: through the installed shell windows
// (ShellWindows::find_open), with an owner code (the opener's overlay slot, 0 for none; 11
// keeps the search window on top), a scope, a mode (0 one row, 1 one row or all rows, 500 all
// rows only) and the receiver that gets the chosen row or all shown rows.

// find_open with an empty text.
void find_open_scope(int owner, int scope, int mode, int list, LIST_BOX &set, SearchResultReceiver *receiver);
// The one list (list 6, the albums, is never searched).
void find_in_list(int owner, int list, int mode, SearchResultReceiver *receiver);
// Lists 1 to the last.
void find_in_all_lists(int owner, int mode, SearchResultReceiver *receiver);
// The file lists 1 to 5.
void find_in_file_lists(int owner, int mode, SearchResultReceiver *receiver);
// The rows of the set.
void find_in_row_set(int owner, int mode, LIST_BOX &set, SearchResultReceiver *receiver);

// Brings the search window to the front when it has been made and is open.
void find_bring_to_front();

// Window 26 as the creation of windows on first use makes it: the window made once (with the
// loading text), recorded in the table of windows; 1 when it exists.
int ensure_find_form(std::unique_ptr<TFormFind_3> &window);
