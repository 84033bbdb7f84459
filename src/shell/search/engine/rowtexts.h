#pragma once

#include <QString>

#include <vector>

#include "model/currentarchive.h"
#include "model/inexactdate.h"
#include "model/rowrecords.h"

// What the matching engine reads of one row: its texts in the chosen areas and its dates.

// The five areas a text is sought in.
struct TextAreas
{
    bool names = true; // the row's title
    bool comments = true; // every comment line
    bool addresses = false; // every address line
    bool file_names = false; // the name of the row's file (for a row of a subject list: of its main photo)
    bool date_names = false; // the name of every date gather_row_dates gives
};

// Empties texts, then appends the row's non-empty texts of the areas in the order above;
// the number of texts. Nothing for a row the archive does not have.
int collect_row_texts(int list, int row, std::vector<QString> &texts, const TextAreas &areas);

// Empties dates, then appends the row's first date (even when undefined), its end date and each
// further date when defined; the number of dates.
int gather_row_dates(int list, int row, std::vector<VIC2_DATE> &dates);

// The name of the row's file: its own for a row of a file list, else its main photo's; empty
// for a placeholder picture and for a photo the secret view hides.
QString row_file_name(int list, int row);

// The same texts and dates handed one by one to visit, which answers true to stop: a search over
// many rows reads them where they are instead of copying them. True when visit stopped.
template<class Visit> bool visit_row_dates(const VIC2_ELEMENT &element, Visit visit)
{
    if (visit(element.first_date))
        return true;
    if (!date_is_undefined(element.second_date) && visit(element.second_date))
        return true;
    for (const VIC2_DATE &date : element.dates)
        if (!date_is_undefined(date) && visit(date))
            return true;
    return false;
}

template<class Visit> bool visit_row_texts(int list, int row, const TextAreas &areas, Visit visit)
{
    const VIC2_ELEMENT *element = archive_row(list, row);
    if (!element)
        return false;
    const auto text = [&visit](const QString &t) { return !t.isEmpty() && visit(t); };
    if (areas.names && text(element->title))
        return true;
    if (areas.comments)
        for (const QString &line : element->comment.lines)
            if (text(line))
                return true;
    if (areas.addresses)
        for (const QString &line : element->address.lines)
            if (text(line))
                return true;
    if (areas.file_names && text(row_file_name(list, row)))
        return true;
    if (areas.date_names)
        return visit_row_dates(*element, [&text](const VIC2_DATE &date) { return text(date.name); });
    return false;
}
