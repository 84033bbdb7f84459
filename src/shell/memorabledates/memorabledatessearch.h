#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "model/inexactdate.h"
#include "model/listbox.h"

// The search of the memorable-dates window: the subject rows with a date, by day and month in
// any year, in a period of the year from today, their ages and their anniversaries (ages that
// are a non-zero multiple of 5).

// Scope, period and dates of the search, as the window's buttons set them.
constexpr int memorable_scope_all_lists = 0; // lists 7 to the last
constexpr int memorable_scope_first_list = 1; // list 7 only
constexpr int memorable_period_week = 0;
constexpr int memorable_period_month = 1;
constexpr int memorable_period_calendar_month = 2;
constexpr int memorable_week_tag = 100; // the button tags of the period buttons
constexpr int memorable_month_tag = 200;

struct MemorableDatesOptions
{
    int scope = memorable_scope_first_list;
    int period_kind = memorable_period_week;
    int chosen_month = memorable_week_tag; // 1..12 for a calendar month
    int dates_considered = 0; // 0 all dates, 1 only first dates, 2 only end dates
};

struct MemorableDatesResult
{
    VIC2_DATE today;
    VIC2_DATE period; // a range from the start to the end
    VIC2_DATE period_start;
    VIC2_DATE period_end;
    // A period from December into January also looks at 1 January to the end.
    bool has_second_period = false;
    VIC2_DATE second_period;
    // With a second period, the first one's days in December: the row comparison counts days
    // without years and would take a period into the next year for its first day alone.
    VIC2_DATE december_part;
    LIST_BOX found; // in list and row order
    QStringList found_lines; // the titles, with " [age]" for a non-zero age
    LIST_BOX anniversaries;
    QStringList anniversary_lines; // "[age лет]  date  (title)"
};

MemorableDatesResult search_memorable_dates(const QDate &today, const MemorableDatesOptions &options);

// The age a date of a row gives in the period: 0 when the date does not count (undefined, no
// year, or not in the period by day and month), else the years from the date's year to the
// year in which the period meets it, negative for a date in a later year. A date that
// counts with an age that is a non-zero multiple of 5 adds the row's anniversary line once.
int memorable_date_age(int list, int row, const VIC2_DATE &date, const QString &title,
                       MemorableDatesResult &result);
