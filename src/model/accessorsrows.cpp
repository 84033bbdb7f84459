/*
 * Answers counts, names and existence checks for lists, folders and rows. Readers of a list go
 * through archive_list and those of a row through archive_row, with a neutral answer on null;
 * folders have a table of their own, bounded by list_slot_count.
 */
#include "model/accessors.h"

#include "model/currentarchive.h"

int row_count(int list)
{
    VIC2_OBJECT *object = archive_list(list);
    return object ? object->row_count() : 0;
}

int last_row_index(int list)
{
    return row_count(list) - 1;
}

int folder_count(int list)
{
    if (list < 0 || list >= list_slot_count)
        return 0;
    return folder_vector_size(current_archive().folders[size_t(list)]);
}

int folder_size(int list, int folder)
{
    if (list < 0 || list >= list_slot_count)
        return 0;
    return current_archive().folder_item_count(list, folder);
}

QString archive_name()
{
    return current_archive().name;
}

QString list_name(int list)
{
    // List 0 is turned away before the lookup, so it gets the tildes even if a list object exists
    // for it.
    const VIC2_OBJECT *object = list > 0 ? archive_list(list) : nullptr;
    if (!object)
        return QString(16, QLatin1Char('~'));
    return object->name;
}

QString row_title(int list, int row)
{
    const VIC2_ELEMENT *element = list > 0 ? archive_row(list, row) : nullptr;
    return element ? element->title : QString();
}

QString photo_title(int row)
{
    return row_title(1, row);
}

QString person_title(int row)
{
    return row_title(7, row);
}

int list_current_row(int list)
{
    const VIC2_OBJECT *object = archive_list(list);
    if (!object)
        return 0;
    // A negative current row would reach callers as a row index: it counts as none.
    const int current = object->current_row;
    // The result 0 also comes back for an empty list, so check row_count before using it as a row.
    return current >= 0 && current < object->rows.size() ? current : 0;
}

int reference_rows_total()
{
    VIC2_BASE &archive = current_archive();
    int total = 0;
    // Bounded twice: by the number of known lists and by the lists the archive really holds, which
    // may be fewer.
    for (int list = 7; list < list_count && list < archive.lists.size(); ++list)
        total += archive.list_size(list);
    return total;
}

// Kind 0 adds up the file lists 1 to 5, kind 1 the lists from 7 up, and any other kind everything
// from list 1, the albums in list 6 included.
int VIC2_BASE::total_rows(int kind) const
{
    int first = 1;
    int last = list_count - 1;
    if (kind == 0)
        last = 5;
    else if (kind == 1)
        first = 7;
    int total = 0;
    for (int list = first; list <= last && list < lists.size(); ++list)
        total += int(lists[list].rows.size());
    return total;
}

bool archive_is_empty()
{
    return current_archive().is_empty();
}

bool is_file_list(int list)
{
    return list >= 1 && list <= 5;
}

bool is_special_list(int list)
{
    return list == 6 || list == 17;
}

bool row_exists(int list, int row)
{
    // A missing list has row_count 0, so no row passes. List 0 is refused here, whereas
    // row_in_range leaves the whole decision to the archive.
    return list > 0 && row >= 0 && row < row_count(list);
}

bool row_in_range(int list, int row)
{
    return current_archive().row_exists(list, row);
}
