/*
 * Moves a plain day forward by counting off whole months from a fixed table, with no leap-year
 * test.
 */
#include "shell/memorabledates/memorableperiod.h"

#include <array>

namespace {

constexpr std::array<int, 12> month_days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

} // namespace

int memorable_month_days(int month)
{
    return month >= 1 && month <= 12 ? month_days[std::size_t(month - 1)] : 0;
}

VIC2_DATE memorable_period_end(const VIC2_DATE &start, int n)
{
    VIC2_DATE end = start;
    if (!date_is_plain_day(start) || n < 0)
        return end;
    int day = start.from.day;
    int month = start.from.month;
    int year = start.from.year;
    qint64 remaining = qint64(day) + n;
    if (month == 12 && day == 1 && remaining >= 31)
        remaining = 31;
    // 25 February + 7 gives 32, which less 28 leaves 4 March. The result is written only after the
    // loop, so an early return gives the start date back.
    while (remaining > memorable_month_days(month)) {
        remaining -= memorable_month_days(month);
        if (++month > 12) {
            month = 1;
            if (++year > date_max_year)
                return end;
        }
    }
    end.from.day = int(remaining);
    end.from.month = month;
    end.from.year = year;
    return end;
}
