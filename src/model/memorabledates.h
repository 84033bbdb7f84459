#pragma once

#include "model/inexactdate.h"

// How a row's dates relate to a window of days, day of year against day of year (the years are
// not compared): the memorable-dates window lists the rows whose dates fall into the coming days.
//
// Match codes:
//   0 no relation, or the row has no dates of the asked kind
//   1 the row's dates that do not overlap the window all lie before it
//   2 they all lie after it
//   3 a row date covers exactly the window's days; or the window is undefined and the row has no
//     dates; or window and a row date are the same kind of winter
//   4 a row date lies within the window (also the winter cases)
//   5 a row date overlaps the window by more than 3/10 of the row date's own length
// Kind: 1 the first date only, 2 the end date only, any other value every date of the row.
int build_memorable_dates(int list, int row, const VIC2_DATE &window, int kind);
