/*
 * Builds the texts of a row's dates and picks or gathers the dates themselves. Dates are numbered
 * by k: 0 the first date, 1 the end date, from 2 on the further ones. Names fall back from the
 * date's own to the list's and then to the program's, but not every function walks the whole
 * chain, so check which names a caller expects before swapping one for another. Where a function
 * finds no such row, it returns an empty text or an undefined date, or leaves the caller's list as
 * it was.
 */
#include "model/rowdates.h"

#include "model/accessors.h"
#include "model/currentarchive.h"
#include "texts/catalogue_texts.h"

namespace {

const QString name_separator = QStringLiteral(": ");
const QString line_name_separator = QStringLiteral(":  ");
const QLatin1Char line_break('\n');
const QString end_date_word = QStringLiteral("Конечная дата");

// reset_date puts the fresh record into the undefined state that callers test with
// date_is_undefined.
VIC2_DATE undefined_date()
{
    VIC2_DATE date;
    reset_date(date);
    return date;
}

// A date line: the name, ": " after a non-empty name, the date's text.
QString named_line(const QString &name, const VIC2_DATE &date)
{
    return (name.isEmpty() ? QString() : name + name_separator) + date_display_text(date);
}

// The name the archive keeps for the whole list; empty when the list does not exist.
QString list_default_name(int list, int k)
{
    const VIC2_OBJECT *object = archive_list(list);
    if (!object)
        return QString();
    return k == 0 ? object->first_date_name : object->second_date_name;
}

// The last fallback, from fixed tables. The list number is checked before it becomes an index, and
// further dates (k above 1) have no name here.
QString program_default_name(int list, int k)
{
    if (list < 0 || list >= list_slot_count || k > 1)
        return QString();
    return k == 0 ? default_first_date_names[std::size_t(list)] : default_end_date_names[std::size_t(list)];
}

} // namespace

QString row_dates_text(int list, int row, bool with_first, bool with_end, int further_index)
{
    const VIC2_ELEMENT *element = archive_row(list, row);
    if (!element)
        return QString();
    const VIC2_BASE &archive = current_archive();
    QString text;
    // An undefined date leaves no line at all, not even its name.
    if (with_first && !date_is_undefined(element->first_date))
        text = named_line(archive.date_name(list, row, 0), element->first_date);
    if (with_end && !date_is_undefined(element->second_date)) {
        // The break is added only after a first line, so an end date standing alone does not start
        // with an empty line.
        if (!text.isEmpty())
            text += line_break;
        text += named_line(archive.date_name(list, row, 1), element->second_date);
    }
    if (further_index >= 0 && further_index < element->dates.size()) {
        const VIC2_DATE &further = element->dates[further_index];
        // A defined further date replaces the lines built so far instead of joining them; an
        // undefined one leaves them. An index of -1 switches this off.
        if (!date_is_undefined(further))
            text = named_line(further.name, further); // further dates have no default name
    }
    return text;
}

QString row_first_date_line(int list, int row)
{
    return row_dates_text(list, row, true, false, -1);
}

QString list_date_name(int list, int k)
{
    const QString own = list_default_name(list, k);
    return own.isEmpty() ? program_default_name(list, k) : own;
}

// Completes the chain: the name from the archive for this row, then what list_date_name finds.
QString row_date_name(int list, int row, int k)
{
    const QString own = current_archive().date_name(list, row, k);
    return own.isEmpty() ? list_date_name(list, k) : own;
}

QString element_date_text(VIC2_ELEMENT element, int list, bool undefined_text, int k)
{
    const VIC2_DATE &date = k == 0 ? element.first_date : element.second_date;
    QString name = date.name;
    // List 0 skips the list's default and goes straight to the general word, so the result has a
    // name in every case.
    if (name.isEmpty() && list != 0)
        name = list_default_name(list, k);
    if (name.isEmpty())
        name = k == 0 ? t_data : end_date_word;
    QString value;
    if (!date_is_undefined(date))
        value = date_display_text(date);
    else if (undefined_text)
        value = t_date_undefined;
    // The name and separator stay even when the date is undefined and undefined_text is off; the
    // value is then empty.
    return name + name_separator + value;
}

QString row_date_line(int list, int row, int k, bool with_name, bool undefined_text)
{
    if (!archive_row(list, row))
        return QString();
    const VIC2_DATE date = row_date(list, row, k);
    QString name;
    if (with_name) {
        name = date.name;
        // The list's own default is not consulted in this step, unlike in row_date_name.
        if (name.isEmpty())
            name = program_default_name(list, k);
        if (!name.isEmpty())
            name += line_name_separator;
    }
    if (!date_is_undefined(date))
        return name + date_display_text(date);
    // An undefined date without undefined_text gives an empty line, name included; row_date_texts
    // relies on this to leave such dates out.
    return undefined_text ? name + t_date_undefined : QString();
}

// Appends to the caller's list without clearing it, so the returned size also counts lines that
// were there before.
int row_date_texts(int list, int row, QStringList &texts, bool with_name)
{
    const int total = 2 + extra_date_count(list, row);
    for (int k = 0; k < total; ++k) {
        const QString line = row_date_line(list, row, k, with_name, false);
        if (!line.isEmpty())
            texts.append(line);
    }
    return int(texts.size());
}

QString row_named_date_text(int list, int row, int k, int time_word, int time_brackets)
{
    return date_with_time_text(row_date(list, row, k), time_word, time_brackets);
}

int row_date_weekday(int list, int row, int k)
{
    return date_weekday(row_date(list, row, k));
}

QString row_weekday_text(int list, int row, int k, bool with_brackets)
{
    const int weekday = row_date_weekday(list, row, k);
    // Weekdays count from 1, so 1 reads entry 0 of the names; a number outside the table gives an
    // empty text.
    if (weekday < 1 || weekday > int(weekday_names.size()))
        return QString();
    const QString name = weekday_names[std::size_t(weekday - 1)];
    return with_brackets ? QStringLiteral("[") + name + QStringLiteral("]") : name;
}

// Each requested part is followed by a blank, even an empty one, so the result ends with a blank
// and can be continued directly.
QString row_date_weekday_text(int list, int row, int k, bool with_date, bool with_weekday)
{
    QString text;
    if (with_date)
        text += row_named_date_text(list, row, k, 0, 1) + QLatin1Char(' ');
    if (with_weekday)
        text += row_weekday_text(list, row, k, true) + QLatin1Char(' ');
    return text;
}

// Picks one date to stand for the row. A defined first date wins at once, even if another is
// earlier; only without it are the end date and the further dates compared.
VIC2_DATE collect_row_dates(int list, int row)
{
    const VIC2_ELEMENT *element = archive_row(list, row);
    if (!element)
        return undefined_date();
    if (!date_is_undefined(element->first_date))
        return element->first_date;

    QList<VIC2_DATE> gathered;
    if (!date_is_undefined(element->second_date))
        gathered.append(element->second_date);
    for (const VIC2_DATE &date : element->dates) {
        if (!date_is_undefined(date))
            gathered.append(date);
    }
    if (gathered.isEmpty())
        return undefined_date();

    // The earliest start wins, the earlier gathered on a tie. A date without any day range has no
    // start to compare: it stands only when no date has one.
    int best = -1;
    int best_start = 0;
    for (int i = 0; i < gathered.size(); ++i) {
        int start = 0;
        int end = 0;
        if (date_range_interval(gathered[i], start, end, 1) == 0)
            continue;
        // The strict comparison keeps the earlier entry on a tie: starts 300, 120, 120 choose
        // index 1. Testing best first lets any start win the first time, whatever best_start
        // holds.
        if (best < 0 || start < best_start) {
            best = i;
            best_start = start;
        }
    }
    // gathered is not empty here, so entry 0 exists when no date had a range.
    return gathered[best < 0 ? 0 : best];
}

// Appends the row's defined dates: kind 1 takes only the first date, 2 only the end date, any
// other value both and the further ones. The result is the size of the whole list, so calls for
// several rows can share one list.
int append_row_dates(int list, int row, QList<VIC2_DATE> &dates, int kind)
{
    const VIC2_ELEMENT *element = archive_row(list, row);
    if (!element)
        return int(dates.size());
    const auto take = [&dates](const VIC2_DATE &date) {
        if (!date_is_undefined(date))
            dates.append(date);
    };
    if (kind != 2)
        take(element->first_date);
    if (kind != 1)
        take(element->second_date);
    if (kind != 1 && kind != 2) {
        for (const VIC2_DATE &date : element->dates)
            take(date);
    }
    return int(dates.size());
}
