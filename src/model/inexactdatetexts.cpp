// The Russian texts of inexact dates.
#include "model/inexactdate.h"

#include <QDateTime>
#include <QLocale>

#include "model/datecalendar.h"
#include "texts/catalogue_texts.h"

namespace {

const QString space = QStringLiteral(" ");

// Month and period words by code 1..24; codes outside the table have no word.
QString period_word(int code, bool genitive)
{
    if (code < 1 || code > date_last_period_code)
        return QString();
    // The genitive is needed after a day number and after a qualifier word; a month standing alone
    // takes the plain form.
    return genitive ? period_names_genitive[code - 1] : period_names[code - 1];
}

// Qualifier codes outside 0..7 count as no qualifier.
int known_qualifier(int qualifier)
{
    return (qualifier >= 0 && qualifier < int(date_qualifier_words.size())) ? qualifier : 0;
}

} // namespace

// Joins the qualifier, the date itself and the old style mark. It does not check that the date
// exists; date_point_display_text does that before calling it.
QString date_point_text(const VIC2_ONE_DATE &point, int show_year)
{
    if (point.no_year != 0)
        show_year = 0;
    const QString year = show_year != 0 ? QString::number(point.year) : QString();
    const int qualifier = known_qualifier(point.qualifier);
    const bool qualified = qualifier != 0;

    QString prefix;
    if (point.precision != date_precision_day && qualified)
        prefix = date_qualifier_words[qualifier] + space;

    // A year, decade or longer span cannot be written without its year, so it gets the error text.
    // Day and month precision stay below this bound.
    if (point.no_year != 0 && point.precision > date_precision_month)
        return t_oshibka_daty;

    QString body;
    switch (point.precision) {
    case date_precision_day:
        // With the year hidden the last part is empty but the space before it stays, so the text
        // ends in a space.
        body = QString::number(point.day) + space + period_word(point.month, true) + space + year;
        break;
    case date_precision_month:
        body = period_word(point.month, qualified) + space + year;
        break;
    case date_precision_year:
        // A qualified year is joined to its word directly, so any space between them must be part
        // of the catalogue text; the plain form gets its space here.
        body = qualified ? year + t_date_year_qualified : year + space + t_date_year_plain;
        break;
    case date_precision_decade:
        body = year + (qualified ? t_date_decade_qualified : t_date_decade_plain);
        break;
    case date_precision_century: {
        // Centuries are counted from 1, so the years 1900 to 1999 give 20 and the year 2000 gives
        // 21.
        const QString n = show_year != 0 ? QString::number(point.year / 100 + 1) : QString();
        body = qualified ? n + t_date_century_qualified : n + space + t_date_century_plain;
        break;
    }
    case date_precision_millennium: {
        const QString n = show_year != 0 ? QString::number(point.year / 1000 + 1) : QString();
        body = qualified ? n + t_date_millennium_qualified : n + space + t_date_millennium_plain;
        break;
    }
    default:
        break;
    }

    QString result = prefix + body;
    if (point.old_style != 0)
        result += QStringLiteral("(") + t_date_old_style + QStringLiteral(")");
    return result;
}

// An undefined point is caught before the validity check, so that it shows its own text and not
// the error text.
QString date_point_display_text(const VIC2_ONE_DATE &point, int show_year)
{
    if (date_point_is_undefined(point))
        return t_date_undefined;
    if (!date_is_valid(point))
        return t_oshibka_daty;
    return date_point_text(point, show_year);
}

QString date_to_text(const VIC2_DATE &date, int show_year)
{
    if (date_is_undefined(date))
        return t_date_undefined;
    // Each end is checked on its own, so a faulty end shows the error text beside a good one.
    if (date.is_range != 0)
        return t_date_range_from + space + date_point_display_text(date.from, show_year) + space
            + t_date_range_to + space + date_point_display_text(date.to, show_year);
    return date_point_display_text(date.from, show_year);
}

QString date_display_text(const VIC2_DATE &date)
{
    return date_to_text(date, 1);
}

// Adds the time only if the date is defined and its seconds form a clock time; otherwise the date
// stands alone. The wrapping goes from inside out: 10:15:30 becomes [10:15:30], then gets the word
// in front, then ". " or a space as the joint to the date.
QString date_with_time_text(const VIC2_DATE &date, int time_word, int brackets)
{
    QString time;
    if (!date_is_undefined(date))
        time = seconds_to_time_text(date.time_seconds);
    if (!time.isEmpty()) {
        if (brackets != 0)
            time = QStringLiteral("[") + time + QStringLiteral("]");
        if (time_word != 0)
            time = t_vremya + space + time;
        time = (time_word != 0 ? QStringLiteral(". ") : space) + time;
    }
    return date_display_text(date) + time;
}

QString date_text_with_parts(const VIC2_DATE &date, int undefined_text, int with_name, int with_time,
                             int time_word, int brackets)
{
    // Returns before the name is added, so an undefined date loses its name here as well.
    if (date_is_undefined(date))
        return undefined_text != 0 ? t_date_undefined : QString();
    QString result;
    if (with_name != 0)
        result = date.name + space;
    result += with_time != 0 ? date_with_time_text(date, time_word, brackets) : date_display_text(date);
    return result;
}

QString date_full_text(const VIC2_DATE &date)
{
    return date_text_with_parts(date, 1, 1, 1, 1, 1);
}

QString date_short_text(const VIC2_DATE &date)
{
    if (date_is_undefined(date))
        return t_date_undefined;
    return date_with_time_text(date, 0, 1);
}

// Mode 0 gives an empty text for an undefined date, the other modes the "undefined" text. Modes
// below 2 separate with dots, as in 15.12.2024, and higher ones with underscores. Only the first
// point of a range is written.
QString date_numeric_text(const VIC2_DATE &date, int mode)
{
    if (date_is_undefined(date))
        return mode != 0 ? t_date_undefined : QString();
    const QString separator = mode < 2 ? QStringLiteral(".") : QStringLiteral("_");
    return date_calendar::two_digits(date.from.day) + separator + date_calendar::two_digits(date.from.month)
        + separator + QString::number(date.from.year);
}

QString today_numeric_text(int mode)
{
    VIC2_DATE today;
    set_date_to_today(today);
    // Callers' modes 0 and 1 give the same dotted text; any mode from 2 up gives underscores.
    return date_numeric_text(today, mode < 2 ? 0 : 2);
}

QString now_text()
{
    // The clock is read once, so date and time belong to the same moment even at midnight. The
    // format follows the system locale and so has no fixed form to parse.
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale = QLocale::system();
    return locale.toString(now.date(), QLocale::ShortFormat) + space
        + locale.toString(now.time(), QLocale::LongFormat);
}
