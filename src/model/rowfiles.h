#pragma once

#include "model/listbox.h"

// The files of a row: the rows of the file lists 1..5 that a row refers to, gathered for the
// viewers, the slide show, the album windows and the main window's view buttons.

// Kinds of viewable files.
constexpr int row_files_pictures = 1; // photos that are not document copies, videos, sounds
constexpr int row_files_documents = 2; // photos that are document copies, lists 4 and 5
constexpr int row_files_all = 0; // any other kind: every file row
// The list selector of collect_viewable_files_of_row: 0 the lists 1..5, 100 the lists 1, 5
// and 4, any of 1..5 that list alone.
constexpr int row_files_document_lists = 100;

// Clears the set. For a row of a file list (1..5): every row of that list (only the shown ones
// when asked) and the result 0. Otherwise the rows of lists 1..5 (only_list 0) or of only_list
// that the row refers to, in reference order, the shown ones only when asked; the result is the
// number added.
int collect_files_of_row(int only_list, int list, int row, LIST_BOX &set, bool shown_only);
int collect_visible_files_of_row(int only_list, int list, int row, LIST_BOX &set);

// Clears the set and adds the shown rows of the selected file lists that the row refers to and
// that are of the kind; the number collected.
int collect_viewable_files_of_row(int list, int row, int kind, int selector, LIST_BOX &set);

// The photos the row refers to that are document copies, and the rows of list 5 it refers to,
// each viewable and shown.
int count_document_files_of_row(int list, int row);
