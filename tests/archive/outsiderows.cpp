/*
 * Appends a photo row to the current archive and connects it to a file at the given path.
 */
#include "outsiderows.h"

#include <QFileInfo>

#include "fixturealbum.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "storage/archivepaths.h"

int connect_outside_file(const QString &path)
{
    if (!QFileInfo::exists(path))
        fixture::FixtureAlbum::make_file(path);
    VIC2_BASE &archive = current_archive();
    // Counted before the append, this is the new row's index.
    const int row = row_count(photo_list);
    archive.add_row(photo_list, QStringLiteral("outside %1").arg(row), photo_list, 0);
    set_file_path(archive, photo_list, row, path);
    archive.change_count = 0;
    return row;
}
