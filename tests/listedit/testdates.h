#pragma once

#include <QString>

#include "model/inexactdate.h"

// Dates of the date editor's tests, built field by field.

// One point: a day, or with a precision a month, year, decade or century; a qualifier; without a
// year when no_year is set.
VIC2_DATE date_point(int day, int month, int year, int precision = date_precision_day, int qualifier = 0,
                     int no_year = 0);
// The date with a time of day (seconds since midnight, -1 none) and a name.
VIC2_DATE timed(VIC2_DATE date, int seconds, const QString &name = {});
VIC2_DATE undefined_date();
