/*
 * Maps the photo rows' small-photo names to their rows and removes the small-photo files in a
 * folder that have no entry in that map.
 */
#include "connect/servicetab/unusedsmallphotos.h"

#include <QDirIterator>
#include <QFile>

#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/programconstants.h"
#include "model/rowrecords.h"
#include "storage/pathtexts.h"

QHash<QString, int> small_photo_owners()
{
    QHash<QString, int> owners;
    const int rows = row_count(photo_list);
    owners.reserve(rows);
    for (int row = 0; row < rows; ++row) {
        const VIC2_ELEMENT *photo = archive_row(photo_list, row);
        // Rows without a small photo stay out; if two rows share a name, the later row replaces
        // the earlier one.
        if (photo && !photo->small_photo_name.isEmpty())
            owners.insert(photo->small_photo_name.toCaseFolded(), row);
    }
    return owners;
}

int find_small_photo_owner(const QHash<QString, int> &owners, const QString &name)
{
    return owners.value(name.toCaseFolded(), -1);
}

UnusedSmallPhotos delete_unused_small_photos(const QString &folder)
{
    UnusedSmallPhotos result;
    const QHash<QString, int> owners = small_photo_owners();
    // Lists the folder itself, not its subfolders; hidden files are included.
    QDirIterator files(folder, QDir::Files | QDir::Hidden);
    while (files.hasNext()) {
        const QString path = files.next();
        if (upper_extension_of_path(path) != small_photo_extension)
            continue;
        // Row 0 is a valid owner, so the test is >= 0; only -1 means unused.
        if (find_small_photo_owner(owners, files.fileName()) >= 0)
            continue;
        if (QFile::remove(path))
            ++result.deleted;
        else
            ++result.failed;
    }
    return result;
}
