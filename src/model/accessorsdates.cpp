/*
 * Reads the dates of a row as values or as ready text. Each reader first looks the row up through
 * archive_row, and a null result gives a reset date, 0 or an empty text, so callers need no check
 * of their own before asking.
 */
#include "model/accessors.h"

#include "model/currentarchive.h"

namespace {
VIC2_DATE reset_copy()
{
    VIC2_DATE date;
    reset_date(date);
    return date;
}
} // namespace

VIC2_DATE row_first_date(int list, int row)
{
    const VIC2_ELEMENT *element = archive_row(list, row);
    return element ? element->first_date : reset_copy();
}

VIC2_DATE row_end_date(int list, int row)
{
    const VIC2_ELEMENT *element = archive_row(list, row);
    return element ? element->second_date : reset_copy();
}

int extra_date_count(int list, int row)
{
    const VIC2_ELEMENT *element = archive_row(list, row);
    return element ? int(element->dates.size()) : 0;
}

VIC2_DATE row_extra_date(int list, int row, int i)
{
    const VIC2_ELEMENT *element = archive_row(list, row);
    // Here i counts the further dates from 0, while row_date numbers them from 2: i = 0 is the
    // date that row_date knows as k = 2.
    if (!element || i < 0 || i >= element->dates.size())
        return reset_copy();
    return element->dates[i];
}

VIC2_DATE row_date(int list, int row, int k)
{
    if (!archive_row(list, row))
        return reset_copy();
    // Only the row is checked here; k goes on to the archive as it came.
    return current_archive().row_date(list, row, k);
}

QString row_date_text(int list, int row, bool with_undefined_text)
{
    if (!archive_row(list, row))
        return QString();
    // Date number 0 is the first date; the end date below passes 1.
    return current_archive().date_text(list, row, 0, with_undefined_text);
}

QString row_end_date_text(int list, int row, bool with_undefined_text)
{
    if (!archive_row(list, row))
        return QString();
    return current_archive().date_text(list, row, 1, with_undefined_text);
}
