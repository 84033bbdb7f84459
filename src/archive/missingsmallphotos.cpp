/*
 * Walks the photo rows, looks on the disk for the small photo each one names, and clears the names
 * that lead to no file, marking the archive changed each time.
 */
#include "archive/missingsmallphotos.h"

#include <QFileInfo>
#include <QString>

#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/textutils.h"
#include "model/waitwindow.h"
#include "texts/catalogue_texts.h"

bool check_missing_photo_files()
{
    show_wait(t_poisk_malyh_foto);
    VIC2_BASE &archive = current_archive();
    const QString folder = archive.small_photo_dir + QLatin1Char('/');
    bool none_missing = true;
    const int rows = row_count(photo_list);
    for (int row = 0; row < rows; ++row) {
        VIC2_ELEMENT *element = archive_row(photo_list, row);
        // A row without a name is not counted as missing; its path would be the bare folder.
        if (!element || element->small_photo_name.isEmpty())
            continue;
        const QString path = collapse_doubled_char(folder + element->small_photo_name, QLatin1Char('/'));
        if (QFileInfo::exists(path))
            continue;
        // Clearing the name also keeps a second run from reporting the same row.
        element->small_photo_name.clear();
        mark_archive_changed();
        none_missing = false;
    }
    close_wait();
    return none_missing;
}
