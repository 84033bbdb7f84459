/*
 * Makes test dates from a reset date, so that fields not given a value keep their reset state.
 */
#include "testdates.h"

VIC2_DATE date_point(int day, int month, int year, int precision, int qualifier, int no_year)
{
    VIC2_DATE date = undefined_date();
    date.from.day = day;
    date.from.month = month;
    date.from.year = year;
    date.from.precision = precision;
    date.from.qualifier = qualifier;
    date.from.no_year = no_year;
    return date;
}

VIC2_DATE timed(VIC2_DATE date, int seconds, const QString &name)
{
    // The parameter is a by-value copy, so the caller's own date is not changed.
    date.time_seconds = seconds;
    date.name = name;
    return date;
}

VIC2_DATE undefined_date()
{
    VIC2_DATE date;
    reset_date(date);
    return date;
}
