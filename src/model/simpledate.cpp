/*
 * Holds the time and date values of the date editor and turns them into text. A time is unset
 * while its hour is -2, and the time functions test that through time_of_day_is_set. V3_DATE::text
 * branches on kind and year_scale and takes its month and period words from period_word.
 */
#include "model/simpledate.h"

#include <QTime>

#include "model/datecalendar.h"
#include "texts/catalogue_texts.h"

void clear_time_of_day(TimeOfDay &time)
{
    time = TimeOfDay();
}

bool time_of_day_is_set(const TimeOfDay &time)
{
    return time.hour != -2;
}

void wrap_time_of_day(TimeOfDay &time)
{
    // The unset mark has to go first: the hour test below would turn -2 into 23.
    if (!time_of_day_is_set(time)) {
        time.hour = 0;
        time.minute = 0;
        time.second = 0;
    }
    // Each part wraps alone, so 10:60:00 becomes 10:00:00 and the hour stays 10.
    if (time.hour < 0)
        time.hour = 23;
    else if (time.hour > 23)
        time.hour = 0;
    if (time.minute < 0)
        time.minute = 59;
    else if (time.minute > 59)
        time.minute = 0;
    if (time.second < 0)
        time.second = 59;
    else if (time.second > 59)
        time.second = 0;
}

QString time_of_day_text(const TimeOfDay &time)
{
    if (!time_of_day_is_set(time))
        return QString();
    const QString colon = QStringLiteral(":");
    return date_calendar::padded_two(time.hour) + colon + date_calendar::padded_two(time.minute) + colon
        + date_calendar::padded_two(time.second);
}

void V3_DATE::reset()
{
    *this = V3_DATE();
}

bool V3_DATE::is_empty() const
{
    return kind == 0;
}

int V3_DATE::kind_code() const
{
    return kind;
}

bool V3_DATE::is_exact_day(bool strict) const
{
    // The strict form also asks for a year: a day and month with year_scale 0 pass only when
    // strict is false.
    return kind == 1 && (!strict || year_scale == 1);
}

bool V3_DATE::has_time() const
{
    return time_of_day_is_set(time);
}

namespace {

// Month and period words by code 1..24; codes outside the table have no word.
QString period_word(int code, bool genitive)
{
    // Codes start at 1 and the tables at 0, hence code - 1 below; code 0 is the callers' way to
    // get an empty word.
    if (code < 1 || code > int(period_names.size()))
        return QString();
    return genitive ? period_names_genitive[code - 1] : period_names[code - 1];
}

} // namespace

QString V3_DATE::text() const
{
    const QString space = QStringLiteral(" ");
    if (kind == 0)
        return t_date_undefined;
    const QString y = QString::number(year);
    if (kind == 1) {
        QString result
            = QString::number(day) + space + period_word(month >= 1 && month <= 12 ? month : 0, true);
        if (year_scale != 0)
            result += space + y;
        return result;
    }

    // Qualifier codes outside 0..7 count as no qualifier.
    const bool qualified = qualifier > 0 && qualifier < int(date_qualifier_words.size());
    // A qualifier also changes the words that follow it: the month or period goes into the
    // genitive, and the decade, century and kind 4 year take their qualified forms.
    QString result = qualified ? date_qualifier_words[qualifier] + space : QString();
    if (year_scale == 10) {
        result += y + space + (qualified ? t_date_decade_qualified : t_date_decade_plain);
    } else if (year_scale == 100) {
        // Integer division drops the years within the century: 1950 / 100 + 1 gives 20, and so
        // does 1900.
        result += QString::number(year / 100 + 1) + space
            + (qualified ? t_date_century_qualified : t_date_century_plain);
    } else {
        if (kind == 2 && month != 0)
            result += period_word(month, qualified) + space;
        else if (kind == 3 && part_of_year != 0)
            result += period_word(part_of_year >= 1 && part_of_year <= 12 ? part_of_year + 12 : 0, qualified)
                + space;
        if (year_scale != 0) {
            result += y;
            if (kind == 2 || kind == 3)
                result += t_date_year_qualified;
            else if (kind == 4)
                result += space + (qualified ? t_date_year_qualified : t_date_year_plain);
        }
    }
    return result;
}

bool is_leap_year(int year)
{
    return date_calendar::gregorian_leap(year);
}

int seconds_since_midnight()
{
    const QTime now = QTime::currentTime();
    // Runs from 0 to 86399; 01:02:03 gives 3600 + 120 + 3 = 3723.
    return now.hour() * 3600 + now.minute() * 60 + now.second();
}
