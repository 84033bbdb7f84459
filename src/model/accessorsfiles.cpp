#include "model/accessors.h"

#include <QFileInfo>

#include "model/currentarchive.h"
#include "model/textutils.h"
#include "model/waitwindow.h"
#include "texts/catalogue_texts.h"

QString standard_folder_text;

int row_file_location(int list, int row)
{
    const VIC2_ELEMENT *element = archive_row(list, row);
    return element ? element->path_kind : path_kind_in_album;
}

bool row_file_on_other_drive(int list, int row)
{
    return row_file_location(list, row) == path_kind_other_removable;
}

QString row_small_photo_path(int list, int row)
{
    if (!archive_row(list, row))
        return QString();
    return current_archive().small_photo_path(list, row);
}

QString new_small_photo_path(int list, int row)
{
    QString path = row_small_photo_path(list, row);
    while (!path.isEmpty() && QFileInfo::exists(path)) {
        // The small photo that stands for a row is its photo's: a photo row's own, another
        // row's main photo's. A placeholder stands for a row without a photo; it is a shared
        // picture of the library and never a target.
        const int photo = list == 1 ? row : current_archive().main_photo(list, row);
        VIC2_ELEMENT *owner = photo >= 0 ? archive_row(1, photo) : nullptr;
        if (!owner)
            return QString();
        owner->small_photo_name.clear();
        const QString next = row_small_photo_path(list, row);
        if (next == path)
            return QString();
        path = next;
    }
    return path;
}

QString standard_folder()
{
    // Kept in its real case: the placeholder pictures are opened from it.
    if (standard_folder_text.isEmpty()) {
        const QString dir = current_archive().standard_dir;
        if (!dir.isEmpty())
            standard_folder_text = collapse_doubled_char(dir + QLatin1Char('/'), QLatin1Char('/'));
    }
    return standard_folder_text;
}
