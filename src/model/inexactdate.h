#pragma once

#include <QString>

// One point of an inexact date: a day, a month or period, a year, a decade, a century or a
// millennium, possibly qualified ("в начале", "после", ...), possibly without a year.
struct VIC2_ONE_DATE
{
    int day = 1;       // 1..31, used only when precision is 0
    int month = 1;     // 1..12 months, 13..17 seasons, 18..21 quarters, 22..23 half-years, 24 school year; 0 undefined
    int year = 0;      // 1..9999; 0 no year
    int old_style = 0; // nonzero: given in the old (Julian) style
    int precision = 0; // 0 day, 1 month or period, 2 year, 3 decade, 4 century, 5 millennium
    int qualifier = 0; // 0 none, 1..7 (see date_qualifier_words)
    int no_year = 0;   // nonzero: the year is not given (anniversary-style date)

    bool operator==(const VIC2_ONE_DATE &) const = default;
};

// A date of a row: one point or a range of two, a time of day and a name.
struct VIC2_DATE
{
    VIC2_ONE_DATE from;
    VIC2_ONE_DATE to;
    int is_range = 0;
    int reserved = 0;       // carried and stored; nothing reads it
    int time_seconds = -1;  // seconds since midnight; negative: no time
    QString name;

    bool operator==(const VIC2_DATE &) const = default;
};

// Reset and tests
void reset_date_point(VIC2_ONE_DATE &point);
void reset_date(VIC2_DATE &date);
bool date_point_is_undefined(const VIC2_ONE_DATE &point);
bool date_is_undefined(const VIC2_DATE &date);
bool date_has_year(const VIC2_ONE_DATE &point);
bool date_is_plain_day(const VIC2_DATE &date);
bool date_is_valid(const VIC2_ONE_DATE &point);
bool full_date_is_valid(const VIC2_DATE &date);
int date_winter_kind(const VIC2_DATE &date);

// Texts
QString date_display_text(const VIC2_DATE &date);
QString date_to_text(const VIC2_DATE &date, int show_year);
