/*
 * Finds the name of a date in steps: the row's own name, then the list's own, then the program's
 * default, and an empty string for a list number outside the defaults.
 */
#include "listedit/listeditor/listdatenames.h"

#include <cstddef>

#include "model/accessors.h"
#include "model/currentarchive.h"
#include "texts/catalogue_texts.h"

QString list_date_name(int list, int which)
{
    if (const VIC2_OBJECT *object = archive_list(list)) {
        const QString own = which == 2 ? object->second_date_name : object->first_date_name;
        if (!own.isEmpty())
            return own;
    }
    const auto &defaults = which == 2 ? default_end_date_names : default_first_date_names;
    return list >= 0 && list < int(defaults.size()) ? defaults[std::size_t(list)] : QString();
}

QString row_date_name(int list, int row, int which)
{
    // The archive counts the dates from 0, so which 2 is passed as 1.
    const QString own = current_archive().date_name(list, row, which == 2 ? 1 : 0);
    return own.isEmpty() ? list_date_name(list, which) : own;
}
