// The dates of a row as the archive names them: a row's own date name, else its list's default.

#include "model/archiveoperations.h"
#include "model/archiveoperations_rowaccess.h"

using namespace archive_access;

// The row's own name wins; only dates 0 and 1 fall back to the list's default, so an unnamed date
// 2 gives an empty text. Indexing lists directly relies on row_at having found the row first.
QString VIC2_BASE::date_name(int list, int row, int n) const
{
    const VIC2_ELEMENT *element = row_at(*this, list, row);
    if (!element)
        return QString();
    const QString own = element->date_name(n);
    if (!own.isEmpty())
        return own;
    if (n == 0)
        return lists[list].first_date_name;
    if (n == 1)
        return lists[list].second_date_name;
    return own;
}

QString VIC2_BASE::date_text(int list, int row, int n, bool undefined_text) const
{
    const VIC2_ELEMENT *element = row_at(*this, list, row);
    return element ? element->date_text(n, undefined_text) : QString();
}

// A missing row gives a reset date instead of an error, which lets named_date_text format the
// result without testing the row itself.
VIC2_DATE VIC2_BASE::row_date(int list, int row, int n) const
{
    if (const VIC2_ELEMENT *element = row_at(*this, list, row))
        return element->date_at(n);
    VIC2_DATE none;
    reset_date(none);
    return none;
}

QString VIC2_BASE::named_date_text(int list, int row, int n, int switch1, int switch2) const
{
    return date_with_time_text(row_date(list, row, n), switch1, switch2);
}
