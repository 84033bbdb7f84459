#pragma once

#include "model/inexactdate.h"
#include "model/simpledate.h"

// The date editor works on the editor's own form of a date (V3_DATE: a kind, a month and a part
// of the year apart, a year step) and turns it back into the archive's inexact date on OK.

// The working form of the date's first point, with its name and time of day. A range gives its
// first point only; an exact day with a qualifier opens as a month date.
V3_DATE vic2_date_to_v3(const VIC2_DATE &date);

// The archive's date of a working date, written over target: one point, never a range; no
// date (kind 0, or a year kind without a year) leaves the point undefined. An exact day never
// keeps a qualifier.
void v3_date_to_vic2(const V3_DATE &working, VIC2_DATE &target);
