#include "shell/memorabledates/memorabledatessearch.h"

#include "model/accessors.h"
#include "model/listnumbers.h"
#include "model/memorabledates.h"
#include "model/secretview.h"
#include "shell/memorabledates/memorableperiod.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr int anniversary_step = 5;

VIC2_DATE exact_date(int day, int month, int year)
{
    VIC2_DATE date;
    reset_date(date);
    set_exact_date(date, day, month, year);
    return date;
}

VIC2_DATE day_range(const VIC2_DATE &start, const VIC2_DATE &end)
{
    VIC2_DATE range = start;
    range.to = end.from;
    range.is_range = 1;
    return range;
}

// The period's days by the options; false for a calendar month outside 1..12.
bool make_period(const MemorableDatesOptions &options, MemorableDatesResult &result)
{
    VIC2_DATE start = result.today;
    VIC2_DATE end;
    switch (options.period_kind) {
    case memorable_period_week:
        end = memorable_period_end(start, 7);
        break;
    case memorable_period_month:
        end = memorable_period_end(start, memorable_month_days(start.from.month));
        break;
    default: {
        const int month = options.chosen_month;
        if (month < 1 || month > 12)
            return false;
        start = exact_date(1, month, result.today.from.year);
        end = memorable_period_end(start, memorable_month_days(month));
        break;
    }
    }
    result.period_start = start;
    result.period_end = end;
    result.period = day_range(start, end);
    if (start.from.month == 12 && end.from.month == 1) {
        result.has_second_period = true;
        result.second_period = day_range(exact_date(1, 1, end.from.year), end);
        result.december_part = day_range(start, exact_date(31, 12, start.from.year));
    }
    return true;
}

// The row has a date in the period.
bool is_memorable(int match)
{
    return match == 3 || match == 4;
}

// The date comes round in the period: the same days, the period inside the date, two days at
// most a week apart, or the date inside the period (a birthday late in a calendar month has
// its age as one early in it).
bool counts(int comparison)
{
    return comparison == 1 || comparison == 2 || comparison == 3 || comparison == 101;
}

} // namespace

int memorable_date_age(int list, int row, const VIC2_DATE &date, const QString &title,
                       MemorableDatesResult &result)
{
    if (date_is_undefined(date) || !date_has_year(date.from) || date.from.no_year != 0)
        return 0; // a date without a year has no age
    int year = 0;
    if (counts(compare_dates(date, result.period, 0)))
        year = result.today.from.year;
    else if (result.has_second_period && counts(compare_dates(date, result.december_part, 0)))
        year = result.period_start.from.year;
    else if (result.has_second_period && counts(compare_dates(date, result.second_period, 0)))
        year = result.period_end.from.year; // the date comes round in the new year
    else
        return 0;
    const int age = year - date.from.year;
    if (age != 0 && age % anniversary_step == 0 && result.anniversaries.find(list, row) < 0) {
        result.anniversary_lines.append(QStringLiteral("[") + QString::number(age) + t_let
                                        + QStringLiteral("]  ") + date_display_text(date)
                                        + QStringLiteral("  (") + title + QLatin1Char(')'));
        result.anniversaries.add(list, row);
    }
    return age;
}

MemorableDatesResult search_memorable_dates(const QDate &today, const MemorableDatesOptions &options)
{
    MemorableDatesResult result;
    result.today = exact_date(today.day(), today.month(), today.year());
    reset_date(result.period);
    reset_date(result.second_period);
    reset_date(result.december_part);
    if (!make_period(options, result))
        return result;

    const int last = options.scope == memorable_scope_first_list ? person_list : last_list;
    for (int list = person_list; list <= last; ++list) {
        if (is_special_list(list))
            continue;
        for (int row = 0; row < row_count(list); ++row) {
            int match = build_memorable_dates(list, row, result.period, options.dates_considered);
            if (result.has_second_period && !is_memorable(match))
                match = build_memorable_dates(list, row, result.december_part, options.dates_considered);
            if (result.has_second_period && !is_memorable(match))
                match = build_memorable_dates(list, row, result.second_period, options.dates_considered);
            if (is_memorable(match) && row_is_shown(list, row))
                result.found.add(list, row);
        }
    }

    for (int i = 0; i < result.found.count(); ++i) {
        const int list = result.found.list_at(i);
        const int row = result.found.item_at(i);
        const QString title = row_title(list, row);
        // The first date, the end date and the further dates: the first age that is not 0 is
        // the row's; every one of them may give the anniversary.
        int age = 0;
        const int dates = 2 + extra_date_count(list, row);
        for (int k = 0; k < dates; ++k) {
            const int date_age = memorable_date_age(list, row, row_date(list, row, k), title, result);
            if (age == 0)
                age = date_age;
        }
        result.found_lines.append(
            age != 0 ? title + QStringLiteral(" [") + QString::number(age) + QLatin1Char(']') : title);
    }
    return result;
}
