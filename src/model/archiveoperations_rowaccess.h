#pragma once

#include "model/archiverecords.h"
#include "model/listnumbers.h"

namespace archive_access {

// Bounds-checked access to the lists and rows of an archive for the archive operations: an
// address outside the archive gives null, never a read past a vector.

inline VIC2_OBJECT *list_at(VIC2_BASE &archive, int list)
{
    if (list < 0 || list >= archive.lists.size())
        return nullptr;
    return &archive.lists[list];
}

inline const VIC2_OBJECT *list_at(const VIC2_BASE &archive, int list)
{
    if (list < 0 || list >= archive.lists.size())
        return nullptr;
    return &archive.lists[list];
}

inline VIC2_ELEMENT *row_at(VIC2_BASE &archive, int list, int row)
{
    VIC2_OBJECT *object = list_at(archive, list);
    if (!object || row < 0 || row >= object->rows.size())
        return nullptr;
    return &object->rows[row];
}

inline const VIC2_ELEMENT *row_at(const VIC2_BASE &archive, int list, int row)
{
    const VIC2_OBJECT *object = list_at(archive, list);
    if (!object || row < 0 || row >= object->rows.size())
        return nullptr;
    return &object->rows[row];
}

// Number of rows the list really holds (0 for a list outside the archive).
inline int rows_in(const VIC2_BASE &archive, int list)
{
    const VIC2_OBJECT *object = list_at(archive, list);
    return object ? int(object->rows.size()) : 0;
}

inline int photo_count(const VIC2_BASE &archive)
{
    return rows_in(archive, photo_list);
}

// A photo row index that names a row of the photo list.
inline bool is_photo_row(const VIC2_BASE &archive, int photo)
{
    return photo >= 0 && photo < photo_count(archive);
}

// The ids of a row's references into a list, or null.
inline const std::vector<int> *reference_ids(const VIC2_ELEMENT &row, int list)
{
    if (list < 0 || list >= row.references.size())
        return nullptr;
    return &row.references[list].ids;
}
} // namespace archive_access
