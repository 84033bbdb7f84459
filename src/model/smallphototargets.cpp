/*
 * Finds the path for a photo row's small photo in the current archive, renaming the row when a new
 * file is wanted.
 */
#include "model/smallphototargets.h"

#include <QFileInfo>

#include "model/currentarchive.h"
#include "model/listnumbers.h"

QString small_photo_target(int photo_row)
{
    return photo_small_photo_file(current_archive(), photo_row);
}

QString new_small_photo_target(int photo_row)
{
    VIC2_BASE &archive = current_archive();
    QString path = photo_small_photo_file(archive, photo_row);
    // Clearing the name makes the next call number the row afresh; an unchanged path ends the
    // search with an empty result.
    while (!path.isEmpty() && QFileInfo::exists(path)) {
        archive.lists[photo_list].rows[photo_row].small_photo_name.clear();
        const QString next = photo_small_photo_file(archive, photo_row);
        if (next == path)
            return QString();
        path = next;
    }
    return path;
}
