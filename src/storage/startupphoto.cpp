/*
 * Works out the size and the path of the start-up photo, without touching the disk.
 */
#include "storage/startupphoto.h"

#include <QtGlobal>

#include "model/archivefolders.h"
#include "model/pathnames.h"

QSize startup_photo_size(int width, int height, int limit)
{
    if (width <= 0 || height <= 0 || limit <= 0 || width < limit)
        return QSize(width, height);
    // With limit 504, 1000x2000 gives width 252 and height 504; 2000x400 gives 504x101. The
    // product is 64-bit so that it cannot overflow.
    const int new_width = limit < height ? int(qint64(limit) * width / height) : limit;
    const int new_height = qMax(1, int(qRound64(double(height) * new_width / width)));
    return QSize(qMax(1, new_width), new_height);
}

QString startup_photo_file(const QString &chosen_path)
{
    return chosen_path.isEmpty() ? as_folder_text(archive_folders().library_folder) + QStringLiteral("Zelvo.jpg")
                                 : chosen_path;
}
