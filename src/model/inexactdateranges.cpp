// Inexact dates as ranges of day numbers: comparing, matching and weekdays.
#include "model/inexactdate.h"

#include <QDate>

#include <cmath>
#include <cstdlib>

#include "model/datecalendar.h"

using date_calendar::days_before_month;
using date_calendar::gregorian_leap;

namespace {

// Day number 1460000 falls in April 3997, so a date in a later year can start behind it; day_range
// then moves the open end to far_future_day.
constexpr int after_end_with_year = 1460000;
// Days without a year run up to 365 (31 December), so 366 lies just behind them.
constexpr int after_end_without_year = 366;

// Callers check the arguments first: year 0..10099 (a century date may end 99 years after its
// year 9999), month 1..12, day 1..31; the results stay far below the int range.
int offset_of_year(int year)
{
    // Year 0 means "no year" and takes the numbers up to 365, so 1 January of year 1 is 366. Year
    // 5 starts after 1826: one leap day from (5 - 1) / 4 plus 365 * 5.
    return year == 0 ? 0 : (year - 1) / 4 + 365 * year;
}

int number_of_day(int day, int month, int year)
{
    int n = days_before_month[month - 1] + day;
    // The month table has no leap day, so a leap year adds one from March on: 1 March 2024 is day
    // 59 + 1 + 1 = 61 of its year.
    if (year != 0 && month > 2 && gregorian_leap(year))
        ++n;
    return n + offset_of_year(year);
}

int last_day_of_month(int month, int year)
{
    return date_calendar::month_days[month - 1] + ((month == 2 && year != 0 && gregorian_leap(year)) ? 1 : 0);
}

bool year_in_scale(int year)
{
    // number_of_day does not check its year, so the public functions ask this first.
    return year >= 0 && year <= date_max_year;
}

// Beyond the end of any date the scale holds: 31 December of the year 10099.
const int far_future_day = number_of_day(31, 12, date_max_year + 100);

// First and last month of periods 1..11 (period = month code - 12).
struct MonthSpan
{
    int first;
    int last;
};
// No span crosses the end of a year: December stands alone as period 5, apart from January and
// February in period 1. Month code 18 is period 6, January to March.
constexpr MonthSpan period_spans[11]
    = {{1, 2}, {3, 5}, {6, 8}, {9, 11}, {12, 12}, {1, 3}, {4, 6}, {7, 9}, {10, 12}, {1, 6}, {7, 12}};

} // namespace

int year_day_offset(int year)
{
    // The error value is -1 because 0 is the real offset of year 0.
    if (!year_in_scale(year))
        return -1;
    return offset_of_year(year);
}

// Returns 0 for a day that does not exist; real day numbers start at 1, so the two cannot be
// confused.
int day_number(int day, int month, int year)
{
    if (!year_in_scale(year) || month < 1 || month > 12)
        return 0;
    // Without a year 29 February is a day of its own, as anniversaries need it.
    const int last = year == 0 && month == 2 ? 29 : last_day_of_month(month, year);
    if (day < 1 || day > last)
        return 0;
    return number_of_day(day, month, year);
}

int month_first_day(int month, int year)
{
    return day_number(1, month, year);
}

int month_last_day(int month, int year)
{
    // The month must be checked before it is used, since month - 1 indexes the calendar tables.
    if (!year_in_scale(year) || month < 1 || month > 12)
        return 0;
    return number_of_day(last_day_of_month(month, year), month, year);
}

// Works in two steps: the kind sets the full range, then the qualifier narrows or opens it.
// Returns 1 for an exact day, 2 for a range and 0 for none. The bounds count only when the result
// is not 0, as the "after" qualifier sets an end even for a kind without a range.
int day_range(int kind, int day, int month, int period, int qualifier, int year, int scale, int &start,
              int &end)
{
    start = 0;
    end = 0;
    if (!year_in_scale(year))
        return 0;

    int result = 0;
    switch (kind) {
    case 1:
        // An exact day ignores the qualifier.
        start = end = day_number(day, month, year);
        return start != 0 ? 1 : 0;
    case 2:
        if (month >= 1 && month <= 12) {
            start = month_first_day(month, year);
            end = month_last_day(month, year);
            result = 2;
        }
        break;
    case 3:
        // Month code 24 gives period 12, which has no span here and so no range.
        if (period >= 1 && period <= 11) {
            start = month_first_day(period_spans[period - 1].first, year);
            end = month_last_day(period_spans[period - 1].last, year);
            result = 2;
        }
        break;
    case 4:
        // The given year is the first one of the span: 1990 with scale 10 runs from 1 January 1990
        // to 31 December 1999. Scale 0 leaves the date without a range.
        if (scale == 1 || scale == 10 || scale == 100) {
            start = number_of_day(1, 1, year);
            end = number_of_day(31, 12, year + scale - 1);
            result = 2;
        }
        break;
    default:
        break;
    }

    const int len = end - start;
    // About two ninths of the length, rounded. May has len 30 and f = 7, so its beginning is 1 to
    // 8 May, its middle 8 to 24 May and its end 24 to 31 May.
    const int f = int(std::trunc(len * 2.0 / 9.0 + 0.5));
    switch (qualifier) {
    case date_qualifier_beginning:
        end = start + f;
        break;
    case date_qualifier_first_half:
        // The second half starts at this same rounded day, so both halves of May contain the 16th.
        end = int(std::trunc(start + len * 0.5 + 0.5));
        break;
    case date_qualifier_middle:
        start = start + f;
        end = end - f;
        break;
    case date_qualifier_second_half:
        start = int(std::trunc(start + len * 0.5 + 0.5));
        break;
    case date_qualifier_end:
        start = end - f;
        break;
    // The open start is 0, below every real day number; the first day of the date itself still
    // belongs to the range.
    case date_qualifier_before:
        end = start;
        start = 0;
        break;
    case date_qualifier_after:
        start = end;
        if (year == 0) {
            end = after_end_without_year;
        } else {
            end = after_end_with_year;
            // The open end must stay after the start also for dates beyond the fixed end.
            if (end < start)
                end = far_future_day;
        }
        break;
    default:
        break;
    }
    return result;
}

// Translates the stored precision and month code into the kind, period and scale that day_range
// takes, and passes on its result.
int date_to_interval(const VIC2_ONE_DATE &point, int &start, int &end, int use_year)
{
    start = 0;
    end = 0;
    // An undefined point holds 1 January of no year; it must not compare as that day.
    if (date_point_is_undefined(point))
        return 0;
    // With years ignored, a year, decade or longer span has no day or month left to compare. This
    // relies on the order of the precision values.
    if (use_year == 0 && point.precision >= date_precision_year)
        return 0;
    int year = use_year != 0 ? point.year : 0;
    int scale = 0;
    switch (point.precision) {
    case date_precision_year:
        scale = 1;
        break;
    case date_precision_decade:
        scale = 10;
        break;
    case date_precision_century:
        scale = 100;
        break;
    default:
        break;
    }
    // A point marked as having no year overrides use_year; scale 0 also denies a range to
    // precisions of a year or more.
    if (point.no_year != 0) {
        year = 0;
        scale = 0;
    }
    int kind = 0;
    if (point.precision == date_precision_day)
        kind = 1;
    else if (point.precision == date_precision_month)
        kind = point.month <= 12 ? 2 : 3;
    else if (point.precision >= date_precision_year)
        kind = 4;
    else
        return 0;
    // The period is only read for month codes above 12; this keeps month - 12 in range.
    const int period = point.month > 12 ? point.month - 12 : 0;
    return day_range(kind, point.day, point.month, period, point.qualifier, year, scale, start, end);
}

namespace {

// The qualifier of an exact day is not part of the date (the texts do not show it either).
int effective_qualifier(const VIC2_ONE_DATE &point)
{
    return point.precision == date_precision_day ? date_qualifier_none : point.qualifier;
}

} // namespace

// Joins the start of the first point with the end of the second. Returns 0 if either has no range
// and -1 if the whole is open or reversed; otherwise the result is that of the first point, so 1
// can also come from a range that starts on an exact day.
int date_range_interval(const VIC2_DATE &date, int &start, int &end, int use_year)
{
    int result = date_to_interval(date.from, start, end, use_year);
    if (result != 0 && date.is_range != 0) {
        int to_start = 0, to_end = 0;
        if (date_to_interval(date.to, to_start, to_end, use_year) == 0)
            return 0;
        // Without years a range over New Year ends at a lower number: 20 December is 354 and 10
        // January is 10. The end of the first point is kept then.
        if (!(use_year == 0 && to_end < end))
            end = to_end;
        if (effective_qualifier(date.to) == date_qualifier_after
            || effective_qualifier(date.from) == date_qualifier_before)
            result = -1;
    }
    if (end < start)
        result = -1;
    return result;
}

// Returns a code for how b lies to a: 1 equal, 2 b inside a, 3 a inside b, 4 b later, 5 b earlier,
// 6 and 7 touching in one day. The tests build on each other, so their order matters. 0 also
// covers undefined, open and reversed dates.
int compare_dates(const VIC2_DATE &a, const VIC2_DATE &b, int use_year)
{
    int sa = 0, ea = 0, sb = 0, eb = 0;
    const int ra = date_range_interval(a, sa, ea, use_year);
    const int rb = date_range_interval(b, sb, eb, use_year);
    if (ra <= 0 || rb <= 0)
        return 0;
    if (sa == sb && ea == eb)
        return 1;
    // Must come before the later/earlier tests, which would claim these days: 1 and 5 May give
    // 101, but 1 and 10 May give 4.
    if (ra == 1 && rb == 1 && std::abs(sa - sb) <= 7)
        return 101;
    if (sb >= sa && eb <= ea)
        return 2;
    if (sa >= sb && ea <= eb)
        return 3;
    if (sb > ea)
        return 4;
    if (sa > eb)
        return 5;
    if (sb == ea)
        return 6;
    if (eb == sa)
        return 7;
    if (sb < sa && sa < eb && eb < ea)
        return 8;
    if (sa < sb && sb < ea && ea < eb)
        return 100 * ((eb - sa) / (ea - sa));
    return 0;
}

namespace {

// A zero length must not reach the division. The product fits an int, as day numbers stay below
// 3.7 million.
int overlap_score(int overlap, int length)
{
    return (length == 0 || overlap == 0) ? 50 : overlap * 100 / length;
}

} // namespace

// Scores how well a date fits a query: 1 is a full match and 0 none; other values grade a partial
// one.
int dates_match(const VIC2_DATE &query, const VIC2_DATE &date)
{
    const bool query_undefined = date_is_undefined(query);
    const bool date_undefined = date_is_undefined(date);
    if (query_undefined && date_undefined)
        return 1;
    if (query_undefined || date_undefined)
        return 0;

    // The stored date decides whether years count. If it has none, the query's year is dropped
    // too, so a query for a whole year finds nothing.
    const int use_year = date.from.no_year == 0 ? 1 : 0;
    int s1 = 0, e1 = 0, s2 = 0, e2 = 0;
    const int r1 = date_range_interval(date, s1, e1, use_year);
    const int r2 = date_range_interval(query, s2, e2, use_year);
    // A date without day range (a school year, a millennium, a year counted without years)
    // matches nothing: its empty range would otherwise equal every other empty range.
    if (r1 == 0 || r2 == 0)
        return 0;
    if (s1 == s2 && e1 == e2)
        return 1;

    const int len1 = e1 - s1;
    const int len2 = e2 - s2;
    if (len1 == 0 && len2 == 0) {
        // Equal days have returned already. Neighbouring days score 50, days 2 to 6 apart score
        // 20.
        const int distance = std::abs(s1 - s2);
        if (distance == 1)
            return 50;
        return distance < 7 ? 20 : 0;
    }
    // A single day fits only a short query range: at a length of 12 or more, such as a whole
    // month, the score is 0.
    if (len1 == 0)
        return (s1 >= s2 && s1 <= e2 && len2 < 12) ? 20 : 0;
    if (len2 == 0) {
        if (s2 >= s1 && s2 <= e1)
            return 2;
        if (s2 == s1 - 1 || s2 == e1 + 1)
            return 20;
    }

    // A partial overlap scores its percentage of the date's length: date 10..30 and query 5..25
    // share 15 of 20, which gives 75.
    int score = 0;
    if (s2 >= s1 && e2 <= e1)
        score = 2;
    else if (s2 < s1 && s1 < e2 && e2 < e1)
        score = overlap_score(e2 - s1, len1);
    else if (s1 < s2 && s2 < e1 && e1 < e2)
        score = overlap_score(e1 - s2, len1);
    else if (s2 < s1 && e2 > e1)
        score = 50;
    // An overlap of 4 in a date of length 100 scores 4 and becomes 0 here.
    if (score == 3 || score == 4)
        score = 0;
    return score;
}

int iso_weekday(int year, int month, int day)
{
    // Returns 0 for an impossible day; real weekdays run from 1 for Monday to 7 for Sunday, as
    // QDate counts them.
    if (year < 1 || year > date_max_year || month < 1 || month > 12 || day < 1
        || day > date_calendar::days_in_month(month, year))
        return 0;
    return QDate(year, month, day).dayOfWeek();
}

namespace {

int point_weekday(const VIC2_ONE_DATE &point)
{
    if (point.precision != date_precision_day || point.no_year != 0)
        return 0;
    return iso_weekday(point.year, point.month, point.day);
}

} // namespace

int date_weekday(const VIC2_DATE &date)
{
    if (date_is_undefined(date))
        return 0;
    return point_weekday(date.from);
}

// Returns 1 on the weekday itself, 50 close to it and 0 otherwise or when the weekday is unknown.
int date_on_weekday(const VIC2_DATE &date, int weekday)
{
    if (date_is_undefined(date) || weekday < 1 || weekday > 7)
        return 0;
    if (date.is_range != 0) {
        const int a = point_weekday(date.from);
        const int b = point_weekday(date.to);
        if (weekday == a || weekday == b)
            return 1;
        // Within one month, a range from Tuesday (2) to Friday (5) gives 50 for Wednesday (3).
        if (date.from.year == date.to.year && date.from.month == date.to.month && a < weekday && weekday < b)
            return 50;
        return 0;
    }
    const int a = point_weekday(date.from);
    if (a == 0)
        return 0;
    if (weekday == a)
        return 1;
    // Steps forward round the week, with + 7 keeping the value from going negative: from Sunday
    // (7) to Monday (1) is 1, and 6 means the day before.
    const int step = (weekday - a + 7) % 7;
    return (step == 1 || step == 6) ? 50 : 0;
}
