#include "imageviews/exif/exifdate.h"

#include "imageviews/exif/imageparams.h"

namespace {

// The whole number written with the digits at text[from, from + length); -1 when any of them
// is missing or no digit.
int digits_at(const QString &text, int from, int length)
{
    if (from + length > text.size())
        return -1;
    int value = 0;
    for (int i = from; i < from + length; ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

// Seconds since midnight of the time from character 11 on; -1 when it is no time of the clock.
int time_of_day(const QString &text)
{
    constexpr int time_start = 11;
    const int hours = digits_at(text, time_start, 2);
    const int minutes = digits_at(text, time_start + 3, 2);
    const int seconds = digits_at(text, time_start + 6, 2);
    if (hours < 0 || minutes < 0 || seconds < 0 || hours > 23 || minutes > 59 || seconds > 59)
        return -1;
    const int total = time_to_seconds(hours, minutes, seconds);
    return is_valid_time_seconds(total) ? total : -1;
}

} // namespace

QString exif_shooting_date_text(const ImageParams &params)
{
    return params.EXIF_HasEXIFData ? params.EXIF_DateTimeOriginal : QString();
}

void set_from_exif(VIC2_DATE &date, const ImageParams &params)
{
    reset_date(date);
    const QString text = exif_shooting_date_text(params);
    if (text.isEmpty() || (text.at(0) != QLatin1Char('1') && text.at(0) != QLatin1Char('2')))
        return;
    const int year = digits_at(text, 0, 4);
    const int month = digits_at(text, 5, 2);
    const int day = digits_at(text, 8, 2);
    if (year < 0 || month < 0 || day < 0 || !set_exact_date(date, day, month, year))
        return;
    date.time_seconds = time_of_day(text);
}

QString exif_date_text(const ImageParams &params)
{
    VIC2_DATE date;
    set_from_exif(date, params);
    return date_display_text(date);
}
