/*
 * Compares the dates of a row with a window of days by their place in the year and returns one
 * match code. The dates are gathered first and those crossing a year's end are split, so that the
 * comparison deals with intervals inside one year. Winters are settled before day numbers are
 * used, and a winter window may call the function again month by month. What remains is compared
 * interval by interval, the closest relation found deciding the code.
 */
#include "model/memorabledates.h"

#include <QList>

#include "model/messagebox.h"
#include "model/rowdates.h"

namespace {

constexpr int no_match = 0;
constexpr int all_before = 1;
constexpr int all_after = 2;
constexpr int exact_match = 3;
constexpr int within_window = 4;
constexpr int overlapping = 5;

constexpr int winter_at_year_end = 1;
constexpr int winter_at_year_start = 2;
constexpr int leap_year = 2000; // makes 29 February a valid day
constexpr int days_in_year = 365;
constexpr int days_past_new_year = 366;
constexpr int last_january_day = 32;
constexpr double least_overlap = 0.3;

constexpr int row_interval_error = 1;
constexpr int window_interval_error = 2;

VIC2_ONE_DATE exact_day(int day, int month, int year)
{
    VIC2_ONE_DATE point;
    reset_date_point(point);
    point.day = day;
    point.month = month;
    point.year = year;
    point.precision = date_precision_day;
    return point;
}

VIC2_DATE day_range_date(const VIC2_ONE_DATE &from, const VIC2_ONE_DATE &to)
{
    VIC2_DATE date;
    reset_date(date);
    date.from = from;
    date.to = to;
    date.is_range = 1;
    return date;
}

// The winter at the start of a year, as a range of exact days.
VIC2_DATE winter_months_range()
{
    return day_range_date(exact_day(1, 1, leap_year), exact_day(29, 2, leap_year));
}

VIC2_DATE month_window(int month)
{
    VIC2_DATE date;
    reset_date(date);
    date.from.day = 1;
    date.from.month = month;
    date.from.year = leap_year;
    date.from.precision = date_precision_month;
    return date;
}

// The interval of a date without years. 0 no usable interval; -1 an interval that ends before it
// starts; 1 a usable interval.
int interval_without_years(const VIC2_DATE &date, int &start, int &end)
{
    const int result = date_range_interval(date, start, end, 0);
    if (result == 0)
        return 0;
    // Tested before the sign of the result, so a reversed interval is reported as -1 even for an
    // open range. This -1 is not the one from date_range_interval, which becomes 0 below.
    if (end < start)
        return -1;
    return result > 0 ? 1 : 0; // -1 with a sound interval: an open range, which takes no part
}

} // namespace

int build_memorable_dates(int list, int row, const VIC2_DATE &window, int kind)
{
    QList<VIC2_DATE> dates;
    append_row_dates(list, row, dates, kind);
    const int window_winter = date_winter_kind(window);

    // Must come before the test for empty dates: an undefined window matches precisely the row
    // without dates, which the next test would answer with 0.
    if (date_is_undefined(window))
        return dates.isEmpty() ? exact_match : no_match;
    if (dates.isEmpty())
        return no_match;

    // Ranges across a year's end are split at it; other ranges take no part; a winter at the
    // year's end becomes its December and the first two months of the next year.
    int remembered_winter = 0;
    // Fixed before the loop, because the loop appends. The appended parts are ranges within one
    // year, and a second visit would reset them as ranges that take no part.
    const qsizetype gathered = dates.size();
    for (qsizetype i = 0; i < gathered; ++i) {
        VIC2_DATE &date = dates[i];
        const int winter = date_winter_kind(date);
        if (window_winter != 0 && winter != 0) {
            if (winter == window_winter)
                return exact_match;
            remembered_winter = winter;
        }
        if (date.is_range != 0) {
            if (date.to.year == date.from.year + 1) {
                // Built before date.to is overwritten, since it needs the old end. A range from
                // 20.12.1990 to 10.1.1991 becomes 20.12 to 31.12.1990 and 1.1 to 10.1.1991. The
                // append comes last because it may move the list's storage and leave the reference
                // "date" dangling.
                const VIC2_DATE second_part = day_range_date(exact_day(1, 1, date.to.year), date.to);
                date.to = exact_day(31, 12, date.from.year);
                dates.append(second_part);
            } else {
                reset_date(date);
            }
        } else if (winter == winter_at_year_end) {
            date.from.month = 12;
            date.from.precision = date_precision_month;
            dates.append(winter_months_range());
        }
    }

    // Reached when the row has a winter of the other kind than the window. It waits for the end of
    // the loop because a later date with the same kind of winter would still give an exact match.
    if (remembered_winter != 0)
        return within_window;

    if (window_winter != 0) {
        for (const VIC2_DATE &date : dates) {
            if (date_is_undefined(date))
                continue;
            const int winter = date_winter_kind(date);
            if (winter == winter_at_year_end)
                return exact_match;
            if (winter == winter_at_year_start)
                return within_window;
        }
        // The winter is tried as three separate month windows, and a date inside one of them, such
        // as 15 January, counts as within the winter.
        for (const int month : {12, 1, 2}) {
            if (build_memorable_dates(list, row, month_window(month), 0) == within_window)
                return within_window;
        }
        return no_match;
    }

    int window_start = 0;
    int window_end = 0;
    const int window_interval = interval_without_years(window, window_start, window_end);
    if (window_interval < 0) {
        show_internal_error(window_interval_error);
        return no_match;
    }
    if (window_interval == 0)
        return no_match;

    bool within = false;
    bool overlap = false;
    bool before = false;
    bool after = false;
    for (const VIC2_DATE &date : dates) {
        if (date_is_undefined(date))
            continue;
        int start = 0;
        int end = 0;
        const int interval = interval_without_years(date, start, end);
        // A reversed row interval is reported and skipped, and the other dates still decide; a
        // reversed window above ends the whole comparison.
        if (interval < 0) {
            show_internal_error(row_interval_error);
            continue;
        }
        if (interval == 0)
            continue;
        if (window_end > days_in_year && end < last_january_day)
            end += days_past_new_year;
        if (start == window_start && end == window_end)
            return exact_match;
        if (within || overlap)
            continue; // only an exact match can still change the answer
        // Touching one edge of the window is allowed, as the case of both edges being equal has
        // already returned.
        if (window_start <= start && end <= window_end) {
            within = true;
            continue;
        }
        // The length shared with the window, for a date that spans it, ends in it or starts in it.
        // For the window 100 to 110, a date from 105 to 120 shares 5 of its 15 days, about 0.33,
        // and overlaps; one from 105 to 125 shares 5 of 20, 0.25, and does not.
        int covered = 0;
        if (start <= window_start && window_end <= end)
            covered = window_end - window_start;
        else if (end >= window_start && end <= window_end)
            covered = end - window_start;
        else if (start >= window_start && start <= window_end)
            covered = window_end - start;
        // Keeps a one-day date out of the division below, where its length would be 0.
        if (end == start)
            covered = 0;
        if (covered > 0 && double(covered) / double(end - start) > least_overlap) {
            overlap = true;
            continue;
        }
        // A date with too small an overlap sets neither flag, so on its own it ends as no match.
        if (covered == 0) {
            if (end < window_start)
                before = true;
            else if (start > window_end)
                after = true;
        }
    }

    if (within)
        return within_window;
    if (overlap)
        return overlapping;
    // Dates on both sides of the window cancel each other out and give no_match.
    if (before && !after)
        return all_before;
    if (after && !before)
        return all_after;
    return no_match;
}
