#pragma once

class QListWidget;

// The item index of a list box is its focused line (currentRow); in a multi-select list it is
// not necessarily selected.

// Optionally deselects every line, then selects line index when it exists; in every case the
// item index becomes index (-1: none). True when index >= 0.
bool select_list_box_index(QListWidget *list, int index, bool deselect_others);
// select_list_box_index of the list's own item index, the other lines deselected.
bool reselect_list_box_item(QListWidget *list);
// Makes index the focused line without touching the selection (-1: none).
void set_list_box_item_index(QListWidget *list, int index);
