/*
 * Resets, tests, sets, shifts and parses inexact dates. date_is_valid judges a single point;
 * full_date_is_valid builds on it, adds the rules for ranges and also accepts an undefined date.
 * Parsed numbers reach the packed fields through set_exact_date, which checks them both before and
 * after storing.
 */
#include "model/inexactdate.h"

#include <QDateTime>

#include <cstdint>

#include "model/datecalendar.h"
#include "model/messagebox.h"
#include "texts/catalogue_texts.h"

using date_calendar::days_in_month;
using date_calendar::month_days;

void reset_date_point(VIC2_ONE_DATE &point)
{
    point = VIC2_ONE_DATE();
}

void reset_date(VIC2_DATE &date)
{
    date = VIC2_DATE();
}

bool date_point_is_undefined(const VIC2_ONE_DATE &point)
{
    // Month 0 is enough whatever the other fields hold. The second test matches a freshly reset
    // point, 1 January of year 0.
    if (point.month == 0)
        return true;
    return point.day == 1 && point.month == 1 && point.year == 0 && point.old_style == 0
        && point.qualifier == 0 && point.precision == 0;
}

bool date_is_undefined(const VIC2_DATE &date)
{
    // One defined end makes a range defined; full_date_is_valid is what refuses such a half-filled
    // range.
    return date_point_is_undefined(date.from) && (date.is_range == 0 || date_point_is_undefined(date.to));
}

bool date_has_year(const VIC2_ONE_DATE &point)
{
    return point.no_year == 0;
}

bool date_is_plain_day(const VIC2_DATE &date)
{
    const VIC2_ONE_DATE &p = date.from;
    // Period codes above 12 are excluded because add_days_to_date relies on this test before it
    // indexes month_days with month - 1.
    return !date_is_undefined(date) && date.is_range == 0 && p.precision == date_precision_day
        && p.qualifier == date_qualifier_none && p.month >= 1 && p.month <= 12;
}

bool date_is_valid(const VIC2_ONE_DATE &point)
{
    if (point.year < 1 || point.year > date_max_year)
        return false;
    // Only the codes of the month and period table have words and day ranges.
    if (point.month < 1 || point.month > date_last_period_code)
        return false;
    // The day matters at this precision only: 29 February passes for 2000 but not for 1900, while
    // a point given as a month passes whatever its day field holds.
    if (point.precision == date_precision_day)
        return point.month <= 12 && point.day >= 1 && point.day <= days_in_month(point.month, point.year);
    return true;
}

bool full_date_is_valid(const VIC2_DATE &date)
{
    // This has to come before the undefined test, which would otherwise accept a range with both
    // ends undefined.
    if (date.is_range != 0 && (date_point_is_undefined(date.from) || date_point_is_undefined(date.to)))
        return false;
    if (date_is_undefined(date))
        return true;
    if (!date_is_valid(date.from))
        return false;
    if (date.is_range == 0)
        return true;
    if (!date_is_valid(date.to))
        return false;
    int from_start = 0, from_end = 0, to_start = 0, to_end = 0;
    date_to_interval(date.from, from_start, from_end, 1);
    date_to_interval(date.to, to_start, to_end, 1);
    // The ends may overlap: from the year 2001 to May 2001 passes, but from March 2001 to February
    // 2001 does not.
    return to_end >= from_start;
}

int date_winter_kind(const VIC2_DATE &date)
{
    const VIC2_ONE_DATE &from = date.from;
    if (from.precision == date_precision_month) {
        if (from.month == 17)
            return 1;
        if (from.month == 13)
            return 2;
    }
    // The span from 1 January to 29 February also stands for winter at the start of a year. The
    // years are not compared, and an end on 28 February gives 0.
    if (date.is_range != 0 && from.precision == date_precision_day && from.day == 1 && from.month == 1
        && date.to.day == 29 && date.to.month == 2)
        return 2;
    return 0;
}

bool date_fields_fit(int day, int month, int year)
{
    return day >= date_day_field_min && day <= date_day_field_max && month >= date_day_field_min
        && month <= date_day_field_max && year >= date_year_field_min && year <= date_year_field_max;
}

int set_exact_date(VIC2_DATE &date, int day, int month, int year)
{
    // Everything goes, including the name, the time and the range end, even when the new day is
    // then refused.
    reset_date(date);
    // Tested as plain ints because the fields are narrow: a month of 257 would be stored as 1 and
    // then pass date_is_valid.
    if (!date_fields_fit(day, month, year))
        return 0;
    date.from.day = day;
    date.from.month = month;
    date.from.year = year;
    if (!date_is_valid(date.from)) {
        reset_date(date);
        return 0;
    }
    return 1;
}

void set_date_to_now(VIC2_DATE &date, int with_time)
{
    // One reading of the clock, so that the day and the time agree around midnight.
    const QDateTime now = QDateTime::currentDateTime();
    // The reset also sets day precision and a time of -1, so without with_time the date carries no
    // time.
    reset_date(date);
    date.from.day = now.date().day();
    date.from.month = now.date().month();
    date.from.year = now.date().year();
    if (with_time != 0)
        date.time_seconds = now.time().msecsSinceStartOfDay() / 1000;
}

void set_date_to_today(VIC2_DATE &date)
{
    set_date_to_now(date, 0);
}

VIC2_DATE add_days_to_date(const VIC2_DATE &source, int n)
{
    VIC2_DATE result = source;
    // result is not touched until every test has passed, so a refusal returns the source's values.
    const auto refuse = [&result]() {
        show_message_plain(t_oshibka_daty_no + QStringLiteral("7"));
        return result;
    };
    if (!date_is_plain_day(source) || !date_is_valid(source.from))
        return refuse();

    const VIC2_ONE_DATE &from = source.from;
    int month = from.month;
    int year = from.year;
    // Summed in 64 bits, since an n near the int limit would overflow.
    std::int64_t day = std::int64_t(from.day) + n;
    // A window that starts on 1 December stays in December.
    if (month == 12 && from.day == 1 && day >= 31)
        day = 31;
    if (day > month_days[month - 1]) {
        // Traced: 20 December 2001 plus 15 is day 35, less 31 gives 4 January 2002. 31 January
        // plus 40 is day 71, less 31 leaves 40, which February cannot hold, so it is refused.
        day -= month_days[month - 1];
        ++month;
        if (month > 12) {
            month = 1;
            ++year;
        }
    }
    // One month step is all the step can take; a day it cannot form is refused, not stored.
    if (day < 1 || day > month_days[month - 1] || year > date_max_year)
        return refuse();

    result.from.day = int(day);
    result.from.month = month;
    result.from.year = year;
    return result;
}

namespace {

// The number made by the leading decimal digits of text[first, first + count); 0 when there are none.
int leading_number(const QString &text, int first, int count)
{
    int value = 0;
    // Stops at the first character that is not a digit, so "5:" gives 5 and " 5" gives 0.
    // Positions past the end of the text add nothing.
    for (int i = first; i < first + count && i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

} // namespace

VIC2_DATE parse_date_text(const QString &text, QString &time_text)
{
    VIC2_DATE date;
    // Texts starting with another character, such as "0000:00:00", give a reset date, and
    // time_text keeps what the caller had in it.
    if (text.isEmpty() || (text.at(0) != QLatin1Char('1') && text.at(0) != QLatin1Char('2')))
        return date;

    // The result is not looked at: "2001:02:30 12:30:00" leaves the day reset, yet its time is
    // still stored below. The separators at positions 4 and 7 are skipped unchecked.
    set_exact_date(date, leading_number(text, 8, 2), leading_number(text, 5, 2), leading_number(text, 0, 4));
    // The date takes 10 characters and one separator follows, so the time starts at index 11.
    time_text = text.size() > 11 ? text.mid(11) : QString();
    if (time_text.isEmpty()) {
        date.time_seconds = -1;
        return date;
    }
    // Missing parts count as 0: "12:30" gives 12, 30 and 0, which is 45000 seconds.
    const int hours = leading_number(time_text, 0, 2);
    const int minutes = leading_number(time_text, 3, 2);
    const int seconds = leading_number(time_text, 6, 2);
    // A time of day outside the clock (such as "99:99:99") is not stored as one.
    if (hours > 23 || minutes > 59 || seconds > 59)
        date.time_seconds = -1;
    else
        date.time_seconds = time_to_seconds(hours, minutes, seconds);
    return date;
}
