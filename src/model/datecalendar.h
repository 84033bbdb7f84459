#pragma once

#include <QString>

#include <array>

// Small calendar and number helpers shared by the date files of the model.
namespace date_calendar {

// Days of each month, February 28 (the leap day is added by the callers that allow it).
inline constexpr std::array<int, 12> month_days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
inline constexpr std::array<int, 12> days_before_month
    = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

inline bool gregorian_leap(int year)
{
    return year != 0 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0);
}

// Days of month 1..12; February 29 in a Gregorian leap year. 0 for any other month.
inline int days_in_month(int month, int year)
{
    if (month < 1 || month > 12)
        return 0;
    return month_days[month - 1] + ((month == 2 && gregorian_leap(year)) ? 1 : 0);
}

// "05", "23": the two digits of 0..99, "00" for anything else.
inline QString two_digits(int n)
{
    if (n < 0 || n > 99)
        return QStringLiteral("00");
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

// The decimal number with "0" in front when it is below 10 (also when it is negative).
inline QString padded_two(int n)
{
    return n < 10 ? QLatin1Char('0') + QString::number(n) : QString::number(n);
}

} // namespace date_calendar
