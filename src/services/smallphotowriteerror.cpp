/*
 * Builds and shows the message about a small photo that failed to be written, with "?" standing
 * for an unknown volume.
 */
#include "services/smallphotowriteerror.h"

#include "model/accessors.h"
#include "model/messagebox.h"
#include "storage/drives.h"
#include "texts/catalogue_texts.h"

QString small_photo_write_error_text(const QString &path)
{
    // The design names the drive letter; here the volume is its mount root.
    QString volume = path.isEmpty() ? QStringLiteral("?") : volume_root_of(path, mounted_volumes());
    if (volume.isEmpty())
        volume = QStringLiteral("?");
    return t_problemy_pri_zapisi_malogo_foto + path + QLatin1Char('\n') + t_na_disk + volume
        + QLatin1Char(':');
}

void show_small_photo_write_error(int list, int row, const QString &path)
{
    QString caption;
    // A list of 0 or less leaves the caption empty; a row out of range leaves it with the list's
    // name alone.
    if (list > 0) {
        caption = list_name(list) + QStringLiteral("  ");
        if (row >= 0 && row < row_count(list))
            caption += row_title(list, row);
    }
    show_message_captioned(small_photo_write_error_text(path), caption);
}
