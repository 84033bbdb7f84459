#pragma once

#include "model/inexactdate.h"

// The days of a month in the memorable-dates window's periods: February always counts 28.
int memorable_month_days(int month);

// A plain day moved on by n days (n >= 0) through as many months as it takes, with February at
// 28 days: 30 January + 31 days is 2 March, not a 30 February. A period that starts on
// 1 December ends in December (on the 31st at the latest). A date that is not a plain day, or
// whose year would pass 9999, comes back unchanged.
VIC2_DATE memorable_period_end(const VIC2_DATE &start, int n);
