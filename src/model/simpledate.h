#pragma once

#include <QString>

// A time of day as the date editor keeps it; hour -2 means no time.
struct TimeOfDay
{
    int hour = -2;
    int minute = 0;
    int second = 0;

    bool operator==(const TimeOfDay &) const = default;
};

void clear_time_of_day(TimeOfDay &time);
bool time_of_day_is_set(const TimeOfDay &time);
// Brings a time back into the clock after the editor's spin buttons: an unset time becomes
// 0:0:0; each part that ran past its end starts again at the other end (no carry).
void wrap_time_of_day(TimeOfDay &time);
QString time_of_day_text(const TimeOfDay &time); // "09:05:00"; empty when no time is set

// The date editor's working form of one date point: a kind with separate month and
// part-of-year fields and a year scale instead of the packed month code and precision.
struct V3_DATE
{
    QString name; // the name of the edited date
    int day = 1; // day of the month
    int month = 1; // 1..12; 0 when the date is not a month date
    int part_of_year = 3; // 1..12 = period codes 13..24 less 12 (seasons, quarters, half-years, school year)
    int year = 2000;
    int year_scale = 0; // 0 no year, 1 year, 10 decade, 100 century
    int kind = 0; // 0 no date, 1 exact day, 2 month, 3 part of the year, 4 year by year_scale
    int qualifier = 0; // 0..7, the qualifier words of inexact dates
    int old_style = 0; // carried to and from the inexact date
    TimeOfDay time;

    void reset();
    bool is_empty() const;
    int kind_code() const;
    bool is_exact_day(bool strict) const;
    bool has_time() const;
    QString text() const; // the text the date editor shows

    bool operator==(const V3_DATE &) const = default;
};

bool is_leap_year(int year); // Gregorian; false for year 0
int seconds_since_midnight(); // of the current clock time
