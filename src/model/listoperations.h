#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

#include "model/listbox.h"

struct VIC2_BASE;
struct TOTAL_RELATIONS;
class TextLinesControl;

// Operations over whole lists and over the references of the rows of the current archive: new
// orders and sorting, re-pointing references, and the small reference and selection operations
// the editors use. Rows are addressed by (list, row). What also touches files (deleting, copying
// and moving rows, the order with its repair pass) is in archive/archiverows.h.

// ---- Order and sorting

// A new order: entry i is the old index of the row that takes position i; it must name every row
// of the list once. Puts the rows into that order and renumbers everything that points at them:
// references of all rows, the list's folders, map points, album sources and main photos, the
// albums themselves (list 6), the kinship matrix (list 7). 1 on success; 0 for a negative list or
// an order that is not one of the list's rows, which changes nothing. What the records derive is
// left as it was: reorder_list_rows (archive/archiverows.h) refreshes it afterwards.
int put_list_rows_in_order(int list, const std::vector<int> &new_order);
// Every reference into the list, in every row, through old index -> new position; returns the
// number of references the vector did not cover (left as they were).
int renumber_references_after_reorder(VIC2_BASE &archive, int list, const std::vector<int> &new_positions);
// The kinship matrix in the persons' new order: new cell (i, j) is old cell (order[i], order[j]).
void reorder_relation_matrix(TOTAL_RELATIONS &matrix, const std::vector<int> &new_order);

// Sort kinds
constexpr int sort_by_title = 0;
constexpr int sort_by_date = 1;
constexpr int sort_by_date_reversed = 2;

// Sorts rows: order receives their row indexes in the sorted order and the list box their titles
// in it. The result is the key width, 0 when there was nothing to order by. Equal keys keep the
// rows' given order; titles compare by the collation of the program (Latin before Cyrillic), dates
// by their day numbers.
int sort_list_box_rows(const LIST_BOX &rows, int sort_kind, TextLinesControl &list_box,
                       std::vector<int> &order);
// The same order as a set: each entry keeps its own list, so a set of rows of several lists sorts
// as one.
LIST_BOX sorted_list_box(const LIST_BOX &rows, int sort_kind);
int show_list_in_list_box(int list, int sort_kind, TextLinesControl &list_box, std::vector<int> &order);
int show_rows_in_list_box(int list, const std::vector<int> &rows, int sort_kind, TextLinesControl &list_box,
                          std::vector<int> &order);
// The start day of the row's first date as a decimal text (1 January 1000 for a row without one);
// empty when the date has no usable interval.
QString row_date_sort_key(int list, int row);

// ---- Re-pointing (copying and moving rows: archive/archiverows.h)

// References to (from list, from row) become references to (to list, to row); the number of rows
// changed.
int repoint_references(VIC2_BASE &archive, int from_list, int from_row, int to_list, int to_row);
int repoint_row_references(VIC2_BASE &archive, int list, int row, int from_list, int from_row, int to_list,
                           int to_row);

// ---- References

int add_row_reference(int list, int row, int list2, int row2); // one direction
bool has_reference(int list, int row, int list2, int row2);
// Both ways unless present; a photo becomes row 1's main photo when it has none.
void link_rows(int list, int row, int list2, int row2);
int add_references_both_ways(int list, int row, const LIST_BOX &rows); // the number of entries
// Mutual references to every entry; the last operation's result, or the entry count (0) when the
// set is empty.
int set_references_to_set(int list, int row, const LIST_BOX &rows);
// Moves the reference at position from to position to among the row's references into the target
// list; false when from names no reference.
bool move_row_reference(int list, int row, int target_list, int from, int to);
// The referenced rows that are shown, in order; the stored references are rewritten as the shown
// rows followed by the others. The out set's count.
int row_references_in_order(int list, int row, int target_list, LIST_BOX &out);
int count_real_references(int list, int row, int target_list); // not illustration-only
bool row_has_reference_links(int list, int row);
bool references_included_in(int list_a, int row_a, int list_b, int row_b);
bool set_main_photo_from_references(int list, int row);
int collect_photo_pages(int list, int row, bool with_self, std::vector<int> &pages);
// Adds every missing back reference between rows that are not illustration-only. A caller that
// shows the wait window itself passes true: it stays open.
void check_cross_references(bool wait_window_was_showing = false);

// ---- Selections and texts

int collect_row_files(int list, int row, LIST_BOX &out, bool clear_first);
// kind 1 only document copies, 2 only rows that are not, any other value all shown rows.
int collect_shown_rows(int first_list, int last_list, int kind, LIST_BOX &out, bool clear_first);
// The viewable entries that are not illustration-only; returns the number left out for that mark.
int filter_viewable_references(const LIST_BOX &source, LIST_BOX &out);
QString rows_summary_text(bool from_files, const LIST_BOX &rows, const QStringList &files, int at_most);
void show_address_in_memo(const QList<QString> &lines, TextLinesControl &memo, bool clear_first,
                          bool with_missing_text);
