#include "model/accessors.h"

#include <QFileInfo>

#include "model/currentarchive.h"
#include "model/textutils.h"
#include "model/waitwindow.h"
#include "texts/catalogue_texts.h"

QString standard_folder_text;

QString row_file_path(int list, int row)
{
    if (!archive_row(list, row))
        return QString();
    return current_archive().full_file_path(list, row);
}

QString photo_file_path(int row)
{
    return row_file_path(1, row);
}

int row_file_location(int list, int row)
{
    const VIC2_ELEMENT *element = archive_row(list, row);
    return element ? element->path_kind : path_kind_in_album;
}

bool row_file_on_other_drive(int list, int row)
{
    return row_file_location(list, row) == path_kind_other_removable;
}

QString row_main_photo_path(int list, int row)
{
    if (!archive_row(list, row))
        return QString();
    return current_archive().main_photo_path(list, row);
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

bool row_sound_file_path(int list, int row, QString &path)
{
    if (list == 2 || list == 3)
        return false;
    VIC2_ELEMENT *element = archive_row(list, row);
    if (!element || element->reference_count(3) == 0)
        return false;
    int sound = -1;
    if (list == 1 || list == 5) {
        sound = element->reference_at(3, 0);
    } else {
        const int total = element->reference_count(3);
        for (int i = 0; i < total && sound < 0; ++i) {
            const int candidate = element->reference_at(3, i);
            const VIC2_ELEMENT *target = archive_row(3, candidate);
            if (target && target->illustration_only == 1)
                sound = candidate;
        }
    }
    if (!archive_row(3, sound))
        return false;
    path = row_file_path(3, sound);
    return true;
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

int recheck_file_location(int list, int row)
{
    VIC2_ELEMENT *element = archive_row(list, row);
    if (!element || element->path_kind != path_kind_in_album_parent)
        return 1;
    const QString stored = element->file_path;
    // A path that names its drive (a drive letter, or the root of the file system) is a whole
    // path kept by mistake as one under the Album's parent folder.
    const bool names_drive
        = (stored.size() > 1 && stored[1] == QLatin1Char(':')) || stored.startsWith(QLatin1Char('/'));
    if (!names_drive)
        return 1;
    current_archive().set_file_path(list, row, stored);
    return 0;
}

int check_file_locations()
{
    show_wait(t_test_fajlovoj_sistemy);
    int relocated = 0;
    for (int list = 1; list <= 5; ++list) {
        const int rows = row_count(list);
        for (int row = 0; row < rows; ++row) {
            if (recheck_file_location(list, row) == 0)
                ++relocated;
        }
    }
    close_wait();
    relocated_file_rows = relocated;
    return relocated;
}
