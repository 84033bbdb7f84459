#pragma once

#include <QString>

#include "model/raretext.h"

// One point of an inexact date: a day, a month or period, a year, a decade, a century or a
// millennium, possibly qualified ("в начале", "после", ...), possibly without a year. Packed
// into 8 bytes: every row holds two dates, and a row's size decides the size of an archive of
// many thousands of photos. Each field holds every value a date can have; the information-file
// reader keeps what it reads within the fields (date_point_field_max and below).
struct VIC2_ONE_DATE
{
    int day : 8 = 1; // 1..31, used only when precision is 0
    // 1..12 months, 13..17 seasons, 18..21 quarters, 22..23 half-years, 24 school year; 0 undefined
    int month : 8 = 1;
    int year : 16 = 0; // 1..9999; 0 no year
    int old_style : 4 = 0; // nonzero: given in the old (Julian) style
    int precision : 4 = 0; // 0 day, 1 month or period, 2 year, 3 decade, 4 century, 5 millennium
    int qualifier : 4 = 0; // 0 none, 1..7 (see date_qualifier_words)
    int no_year : 4 = 0; // nonzero: the year is not given (anniversary-style date)

    bool operator==(const VIC2_ONE_DATE &) const = default;
};

// A date of a row: one point or a range of two, a time of day and a name. 32 bytes: the
// range flag shares a word with the time, and the name (most dates have none) is one pointer.
struct VIC2_DATE
{
    VIC2_ONE_DATE from;
    VIC2_ONE_DATE to;
    int is_range : 8 = 0;
    int time_seconds : 24 = -1; // seconds since midnight; negative: no time
    int reserved = 0; // carried and stored; nothing reads it
    RARE_TEXT name;

    bool operator==(const VIC2_DATE &) const = default;
};

// The ranges the packed fields hold: a value read from a file outside them is taken as the
// nearest one inside (no writer stores such values; a valid date never needs them).
constexpr int date_day_field_min = -128;
constexpr int date_day_field_max = 127; // day and month
constexpr int date_year_field_min = -32768;
constexpr int date_year_field_max = 32767;
constexpr int date_flag_field_min = -8;
constexpr int date_flag_field_max = 7; // old_style, precision, qualifier, no_year
constexpr int date_range_field_min = -128;
constexpr int date_range_field_max = 127; // is_range
constexpr int date_time_field_min = -(1 << 23);
constexpr int date_time_field_max = (1 << 23) - 1; // time_seconds

// Values of the fields
enum : int {
    date_precision_day = 0,
    date_precision_month = 1,
    date_precision_year = 2,
    date_precision_decade = 3,
    date_precision_century = 4,
    date_precision_millennium = 5,
};
enum : int {
    date_qualifier_none = 0,
    date_qualifier_beginning = 1,
    date_qualifier_first_half = 2,
    date_qualifier_middle = 3,
    date_qualifier_second_half = 4,
    date_qualifier_end = 5,
    date_qualifier_before = 6,
    date_qualifier_after = 7,
};
constexpr int date_last_period_code = 24; // month codes 1..24
constexpr int date_max_year = 9999;
constexpr int seconds_per_day = 24 * 3600;

// Reset and tests
void reset_date_point(VIC2_ONE_DATE &point);
void reset_date(VIC2_DATE &date);
bool date_point_is_undefined(const VIC2_ONE_DATE &point); // reset state (no_year not looked at) or month 0
bool date_is_undefined(const VIC2_DATE &date);
bool date_has_year(const VIC2_ONE_DATE &point);
bool date_is_plain_day(const VIC2_DATE &date); // defined, no range, exact day, no qualifier, month 1..12
bool date_is_valid(const VIC2_ONE_DATE &point);
bool full_date_is_valid(const VIC2_DATE &date);
int date_winter_kind(const VIC2_DATE &date); // 1 winter at the end of the year, 2 at its start, else 0

// Whether a day, month and year fit the fields of a point as they are (a value outside them is
// never part of a valid date).
bool date_fields_fit(int day, int month, int year);

// Setting
int set_exact_date(VIC2_DATE &date, int day, int month, int year); // 1, or 0 and a reset date
void set_date_to_now(VIC2_DATE &date, int with_time);
void set_date_to_today(VIC2_DATE &date);
// A copy of a plain day moved by n days within one month step (February counts 28 days);
// anything else shows "Ошибка даты No 7" and returns the copy unchanged.
VIC2_DATE add_days_to_date(const VIC2_DATE &source, int n);
// Reads a camera date text "YYYY:MM:DD HH:MM:SS"; time_text receives the part after the date.
VIC2_DATE parse_date_text(const QString &text, QString &time_text);

// Texts
QString date_display_text(const VIC2_DATE &date);
QString date_to_text(const VIC2_DATE &date, int show_year);
QString date_point_text(const VIC2_ONE_DATE &point, int show_year);
QString date_point_display_text(const VIC2_ONE_DATE &point, int show_year);
QString date_with_time_text(const VIC2_DATE &date, int time_word, int brackets);
QString date_text_with_parts(const VIC2_DATE &date, int undefined_text, int with_name, int with_time,
                             int time_word, int brackets);
QString date_full_text(const VIC2_DATE &date);
QString date_short_text(const VIC2_DATE &date);
QString date_numeric_text(const VIC2_DATE &date, int mode); // mode < 2: "05.03.2000", else "05_03_2000"
QString today_numeric_text(int mode);
QString now_text(); // the system's short date and long time

// Time of day (seconds since midnight)
QString date_time_text(const VIC2_DATE &date); // "HH:MM:SS", empty without a time
QString date_time_sort_text(const VIC2_DATE &date); // the same, "00000000" without a time
QString seconds_to_time_text(int seconds, int &hours, int &minutes, int &secs);
QString seconds_to_time_text(int seconds);
int time_to_seconds(int hours, int minutes, int seconds); // -1 when the sum leaves the int range
bool is_valid_time_seconds(int seconds); // 0 <= seconds < 24 * 3600

// Day numbers. Every date is a closed range [start, end] of whole day numbers; 1 January 2000
// is 730500, and without a year the days of one year are 1..365. Out-of-range arguments give
// no day number (0; -1 from year_day_offset) and no range (result 0, start = end = 0).
int day_number(int day, int month, int year);
int month_first_day(int month, int year);
int month_last_day(int month, int year);
int year_day_offset(int year);
// kind 1 exact day, 2 month, 3 period (1..11; 12 the school year has no range), 4 year scale
// (1, 10, 100); result 0 no range, 1 one day, 2 a span.
int day_range(int kind, int day, int month, int period, int qualifier, int year, int scale, int &start,
              int &end);
int date_to_interval(const VIC2_ONE_DATE &point, int &start, int &end, int use_year);
// -1 for a range that is open ("до" at its start, "после" at its end) or reversed.
int date_range_interval(const VIC2_DATE &date, int &start, int &end, int use_year);

// Comparison. compare_dates codes: 0 no comparable ranges; 1 the same days; 101 two exact days
// at most 7 days apart; 2 b inside a; 3 a inside b; 4 b after a; 5 b before a; 6 b starts on
// a's last day; 7 b ends on a's first day; 8 b overlaps the start of a; 100, 200, ... b overlaps
// the end of a.
int compare_dates(const VIC2_DATE &a, const VIC2_DATE &b, int use_year);
// Search score: 1 the same days, 2 the first date lies inside the second, 20 and 50 near or
// overlapping, a percentage for larger overlaps, 0 no match. The year counts unless the second
// date's year is not given.
int dates_match(const VIC2_DATE &query, const VIC2_DATE &date);
int time_distance_to_range(const VIC2_DATE &date, int from_seconds, int to_seconds);

// Weekdays: 1 Monday .. 7 Sunday, 0 none.
int iso_weekday(int year, int month, int day);
int date_weekday(const VIC2_DATE &date);
int date_on_weekday(const VIC2_DATE &date, int weekday); // 1 that weekday, 50 a neighbouring one, else 0
