#pragma once

// An Album of many photo rows for the list benchmarks, and the process's memory figures. The
// rows are in memory (the current archive), their small photos are files; the photo files
// themselves are not made: the lists show small photos.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>

#include <vector>

#include "imageviews/smallphotos/smallphotoimage.h"
#include "model/accessors.h"
#include "model/archivefolders.h"
#include "model/currentarchive.h"
#include "storage/albumfolders.h"

namespace photo_rows_album {

// kB of the process: resident now (VmRSS) or at its peak (VmHWM).
inline long status_kb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLong();
    return -1;
}

inline double mb(long kb)
{
    return kb / 1024.0;
}

// The title of photo row i.
inline QString photo_row_title(int i)
{
    return QStringLiteral("Фото класса № %1").arg(i + 1);
}

inline QImage small_photo_picture(int i)
{
    QImage picture(140, 105, QImage::Format_RGB888);
    QPainter painter(&picture);
    painter.fillRect(picture.rect(), QColor::fromHsv((i * 37) % 360, 120, 200));
    painter.setBrush(QColor::fromHsv((i * 37 + 180) % 360, 200, 120));
    painter.drawEllipse(20 + i % 40, 10 + i % 30, 60, 60);
    return picture;
}

// The small photos 1.SPH .. rows.SPH under folder; 64 different pictures, each file its own.
inline bool write_small_photos(const QString &folder, int rows)
{
    std::vector<QByteArray> contents;
    for (int i = 0; i < 64; ++i)
        contents.push_back(small_photo_file_content(small_photo_picture(i), false, AccessKey()));
    for (int i = 0; i < rows; ++i) {
        QFile file(QStringLiteral("%1/%2.SPH").arg(folder).arg(i + 1));
        const QByteArray &bytes = contents[std::size_t(i % 64)];
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return false;
    }
    return true;
}

// The current archive over the Album folder: rows photo rows of list 1, row i with the small
// photo i + 1 (their photo files are not needed: the widget reads small photos).
inline void make_archive(const QString &album, int rows)
{
    const QString library_folder = album + QStringLiteral("___Lib/");
    set_archive_folders({album, library_folder});
    setup_file_lib_folders();
    standard_folder_text = library_folder + QStringLiteral("_STD_/");
    VIC2_BASE &archive = current_archive();
    archive.clear(0);
    archive.root_dir = album;
    archive.root_length = int(album.size());
    archive.small_photo_dir = library_folder + QStringLiteral("_SPH_/");
    archive.standard_dir = standard_folder_text;
    for (int i = 0; i < rows; ++i) {
        VIC2_ELEMENT photo;
        photo.reset_as(photo_row_title(i), 1);
        photo.file_path = QStringLiteral("PHOTOS/P%1.JPG").arg(i + 1);
        photo.main_photo = i;
        photo.small_photo_name = QStringLiteral("%1.SPH").arg(i + 1);
        archive.lists[1].append_row(photo);
    }
    archive.last_small_photo_number = rows;
    archive.change_count = 0;
}

} // namespace photo_rows_album
