/*
 * Resolves a main-list entry, given by its list, row and path, to a file path and tells whether it
 * is a photo.
 */
#include "connect/pagestate/entryfiles.h"

#include "model/listnumbers.h"
#include "storage/archivepaths.h"
#include "storage/filekinds.h"

QString entry_file(int list, int row, const QString &path)
{
    return list > 0 ? row_file_path(list, row) : path;
}

bool is_photo_entry(int list, const QString &path)
{
    return list == photo_list || (list == 0 && file_kind_of_path(path) == 1);
}
