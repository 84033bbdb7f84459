#pragma once

#include <QString>

// The shared reference-rows selection (collected_reference_rows), which the pickers of reference
// rows offer, gets row 0 of list 19, then every row of lists 7 to 14 in list and row order. The
// number of rows collected.
int collect_reference_rows();

// The row pickers the lists page asks: the user picks one of the photos a row refers to. Both
// go through the window opener's row picker (shell/windowopener.h); a row without such photos
// is told so ("Ссылки на\n" + the photo list's name + "\nотсутствуют") and nothing is picked.

// The row's main photo among the photos it refers to that are not document copies, the current
// main photo preselected. The picked photo row, or -1.
int pick_main_photo_of_row(int list, int row, int preselected);

// One of the photos the row refers to. counter counts the presses since the row was chosen: each
// press starts one photo further on from the preselected one. The picked photo row, or -1.
int pick_referenced_row(const QString &title, int list, int row, int counter, int preselected);
