/*
 * Works out how one choice in the date editor changes a date's kind, year and qualifier, and maps
 * months to days and seasons. In apply_date_choice_rules the parts follow in a fixed order, and a
 * later one overrides the kind set by an earlier one; the year is checked last, with the step
 * already in place.
 */
#include "listedit/dateeditor/datechoice.h"

#include <algorithm>

#include "model/inexactdate.h"

namespace {

constexpr int rounding_threshold = 1800; // earlier years are not rounded to their decade or century

// Step 1 keeps a day, a month or a part of the year; coarser steps give kind 4. A month (2) set to
// a decade becomes 4 and comes back as 2 when step 1 is chosen.
int kind_after_year_step(int step, int kind, bool month_mode_given)
{
    if (step == 0) {
        const bool no_month_down = kind != 1 && kind != 2 && kind != 3;
        if (!month_mode_given && no_month_down)
            return 0;
    }
    if (step == 0 || step == 1) {
        if (kind == 0)
            return 1;
        return kind == 4 ? 2 : kind;
    }
    return 4;
}

int kind_after_month_mode(int mode, int kind, int step)
{
    if (mode == 3)
        return 3;
    if (mode == 2)
        return step == 0 || step == 1 ? (kind == 1 ? 1 : 2) : 4;
    return step != 0 ? 4 : 0;
}

} // namespace

void apply_date_choice_rules(V3_DATE &date, const DateChoice &choice)
{
    const int before = date.kind;
    if (choice.year_step >= 0) {
        date.year_scale = choice.year_step;
        date.kind = kind_after_year_step(choice.year_step, before, choice.month_mode >= 0);
    }
    // Works from the kind before the choice but from the new year step.
    if (choice.month_mode >= 0)
        date.kind = kind_after_month_mode(choice.month_mode, before, date.year_scale);
    if (choice.day_mode == 1)
        date.kind = 1;
    else if (choice.day_mode == 0)
        date.kind = before == 3 ? 3 : 2;
    if (choice.qualifier >= 0)
        date.qualifier = choice.qualifier;
    check_date_year(date);
}

void check_date_year(V3_DATE &date)
{
    // Step 0 leaves here, which also keeps the remainder below from dividing by zero.
    if (date.year_scale == 0)
        return;
    date.year = std::clamp(date.year, 1, date_max_year);
    if (date.year > rounding_threshold)
        date.year -= date.year % date.year_scale;
}

int days_in_month(int month, int year, int year_step)
{
    static constexpr int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 31;
    if (month == 2 && year_step == 1 && is_leap_year(year))
        return 29;
    return lengths[month - 1];
}

// Winter is split: January and February are part 1, December is part 5. March to May give 2, and
// so does a month out of range.
int part_of_year_of_month(int month)
{
    if (month == 1 || month == 2)
        return 1;
    if (month >= 6 && month <= 8)
        return 3;
    if (month >= 9 && month <= 11)
        return 4;
    if (month == 12)
        return 5;
    return 2;
}

int month_of_part_of_year(int part)
{
    switch (part) {
    case 2:
        return 3;
    case 3:
        return 6;
    case 4:
        return 9;
    case 5:
        return 12;
    default:
        return 1;
    }
}
