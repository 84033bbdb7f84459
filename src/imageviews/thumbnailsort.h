#pragma once

class LBIEMV;

// New orders of the entries of a list widget by their rows: alphabetically, by first date, or by
// moving the current entry. The widget keeps its current entry selected. Only the widget's order
// changes; the archive keeps its own.

// Alphabetical order of the rows' titles, descending when descending is 1.
void sort_thumbnails_by_name(LBIEMV &widget, int descending);
// Order of the rows' first dates (collateorder.h); the rows without a year first when
// undated_first is 1, else last.
void sort_thumbnails_by_date(LBIEMV &widget, int descending, int undated_first);

// Where move_thumbnail moves the current entry.
constexpr int move_to_first = 0;
constexpr int move_one_up = -1;
constexpr int move_one_down = 1;
constexpr int move_to_last = 100;
// Moves the current entry to the first place, one up, one down or to the last place, held
// within the widget's entries; nothing without a current entry. True when it moved.
bool move_thumbnail(LBIEMV &widget, int where);
