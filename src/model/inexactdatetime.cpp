// The time of day of inexact dates, in seconds since midnight.
#include "model/inexactdate.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "model/datecalendar.h"

int time_to_seconds(int hours, int minutes, int seconds)
{
    // Summed in 64 bits because 596524 hours would already overflow an int. Parts are not held to
    // the clock: 25 hours give 90000.
    const std::int64_t total = std::int64_t(hours) * 3600 + std::int64_t(minutes) * 60 + seconds;
    if (total < INT_MIN || total > INT_MAX)
        return -1;
    return int(total);
}

// Returns an empty text for seconds outside the day. A negative value leaves the parts at 0, but
// 90000 still reports 25 hours; 36930 gives 10:15:30.
QString seconds_to_time_text(int seconds, int &hours, int &minutes, int &secs)
{
    hours = 0;
    minutes = 0;
    secs = 0;
    if (seconds < 0)
        return QString();
    hours = seconds / 3600;
    minutes = (seconds % 3600) / 60;
    secs = seconds % 60;
    if (hours > 23)
        return QString();
    return date_calendar::two_digits(hours) + QStringLiteral(":") + date_calendar::two_digits(minutes)
        + QStringLiteral(":") + date_calendar::two_digits(secs);
}

QString seconds_to_time_text(int seconds)
{
    int hours = 0, minutes = 0, secs = 0;
    return seconds_to_time_text(seconds, hours, minutes, secs);
}

bool is_valid_time_seconds(int seconds)
{
    return seconds >= 0 && seconds < seconds_per_day;
}

QString date_time_text(const VIC2_DATE &date)
{
    return seconds_to_time_text(date.time_seconds);
}

QString date_time_sort_text(const VIC2_DATE &date)
{
    const QString text = date_time_text(date);
    // Eight zeros sort before "00:00:00", since '0' comes before ':', so dates without a time
    // precede midnight.
    return text.isEmpty() ? QStringLiteral("00000000") : text;
}

int time_distance_to_range(const VIC2_DATE &date, int from_seconds, int to_seconds)
{
    // A stored time outside the clock counts as no time, as it does in the texts.
    if (!is_valid_time_seconds(date.time_seconds))
        return 0;
    const std::int64_t time = date.time_seconds;
    const std::int64_t a = from_seconds;
    const std::int64_t b = to_seconds;
    if (a <= time && time <= b)
        return 1;
    // An empty span matches its one second alone; leaving here also keeps b - a from being a zero
    // divisor.
    if (a == b)
        return 0;
    std::int64_t distance;
    if (time < a && time > b)
        distance = std::min(a - time, time - b);
    else
        distance = time < a ? a - time : time - b;
    // Distance as a percentage of the span. For 10:00 to 11:00, the time 11:30 is 50 percent away
    // and returns 50, while 13:00 returns 200.
    const std::int64_t percent = distance * 100 / (b - a);
    if (percent < 100)
        return 50;
    return int(std::min<std::int64_t>(percent, INT_MAX));
}
