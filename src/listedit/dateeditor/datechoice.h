#pragma once

#include "model/simpledate.h"

// What one choice in the date editor changes; -1 leaves a part as it is.
struct DateChoice
{
    int year_step = -1; // 0 no year, 1 year, 10 decade, 100 century
    int month_mode = -1; // 0 not set, 2 month, 3 season
    int qualifier = -1; // 0 none, 1..7
    int day_mode = -1; // 0 not set, 1 a day
};

// The kind of date that follows a choice, the qualifier, then the year check below. The kind
// before the choice decides, as the pressed buttons show it: "no month" is down for every kind
// but a day, a month and a part of the year.
void apply_date_choice_rules(V3_DATE &date, const DateChoice &choice);

// While a year step is set the year stays within 1..9999 (the day numbers of a date need no
// more) and a year after 1800 is rounded down to the step: 1987 is the decade 1980 and the
// century 1900.
void check_date_year(V3_DATE &date);

// Days of the month as the day grid offers them: February has 29 only for an exact leap year.
int days_in_month(int month, int year, int year_step);

// The part of the year (1..5 the seasons) a month falls in, and the month a part of the year
// starts the month buttons on.
int part_of_year_of_month(int month);
int month_of_part_of_year(int part);
