/*
 * Converts between the stored inexact date, where precision, month code and a no-year flag
 * together say what is known, and the editor's working form, which says the same with a kind and a
 * year step. Opening goes through year_step_of and then kind_of, which needs the step; writing
 * back goes through precision_of. The kinds are 0 for no date, 1 for an exact day, 2 for a month,
 * 3 for a part of the year and 4 for a year, decade or century.
 */
#include "listedit/dateeditor/dateconversion.h"

namespace {

int year_step_of(const VIC2_ONE_DATE &point)
{
    if (point.no_year != 0)
        return 0;
    switch (point.precision) {
    case date_precision_day:
    case date_precision_month:
    case date_precision_year:
        return 1;
    case date_precision_decade:
        return 10;
    case date_precision_century:
        return 100;
    default:
        return 0; // a millennium has no step here
    }
}

// The order of the tests matters: a decade or century is kind 4 even when a month is stored with
// it, so the step is looked at before the month.
int kind_of(const VIC2_DATE &date, int year_step)
{
    const VIC2_ONE_DATE &point = date.from;
    if (date_is_undefined(date))
        return 0;
    if (date_is_plain_day(date))
        return 1;
    if (year_step >= 10)
        return 4;
    if (point.month != 0) {
        if (point.precision == date_precision_year)
            return 4;
        return point.month > 12 ? 3 : 2;
    }
    const bool year_precision = point.precision == date_precision_year
        || point.precision == date_precision_decade || point.precision == date_precision_century;
    return year_precision ? 4 : 0;
}

int precision_of(const V3_DATE &working)
{
    if (working.kind == 1)
        return date_precision_day;
    if (working.kind == 2 || working.kind == 3)
        return date_precision_month;
    if (working.year_scale == 10)
        return date_precision_decade;
    if (working.year_scale == 100)
        return date_precision_century;
    return date_precision_year;
}

} // namespace

V3_DATE vic2_date_to_v3(const VIC2_DATE &date)
{
    const VIC2_ONE_DATE &point = date.from;
    V3_DATE working;
    working.reset();
    working.name = date.name.text();
    working.day = point.day;
    working.month = point.month >= 1 && point.month <= 12 ? point.month : 0;
    // Month codes from 13 on hold a part of the year: 15 becomes part 3, and the working month is
    // then 0.
    working.part_of_year = point.month >= 13 ? point.month - 12 : 0;
    working.year = point.year;
    working.year_scale = year_step_of(point);
    if (date.time_seconds < 0) {
        clear_time_of_day(working.time);
    } else {
        // For example, 3725 seconds become 1:02:05.
        working.time.hour = date.time_seconds / 3600;
        working.time.minute = date.time_seconds % 3600 / 60;
        working.time.second = date.time_seconds % 60;
    }
    working.old_style = point.old_style;
    working.qualifier = point.qualifier;
    working.kind = kind_of(date, working.year_scale);
    return working;
}

void v3_date_to_vic2(const V3_DATE &working, VIC2_DATE &target)
{
    reset_date(target);
    // Name and time are written before the early return below, so a date with an undefined point
    // still carries them.
    target.name = working.name;
    target.time_seconds = time_of_day_is_set(working.time)
        ? working.time.hour * 3600 + working.time.minute * 60 + working.time.second
        : -1;
    if (working.kind == 0 || (working.kind == 4 && working.year_scale == 0))
        return; // the point stays as reset_date left it: undefined

    VIC2_ONE_DATE &point = target.from;
    point.precision = precision_of(working);
    point.day = working.day;
    // Kind 4 writes no month, which stays as reset_date left it.
    if (working.kind == 1 || working.kind == 2)
        point.month = working.month;
    else if (working.kind == 3)
        point.month = working.part_of_year + 12;
    point.year = working.year;
    point.no_year = working.year_scale == 0 ? 1 : 0;
    point.old_style = working.old_style;
    point.qualifier = working.kind == 1 ? 0 : working.qualifier;
}
