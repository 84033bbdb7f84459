#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

#include <exiv2/exif.hpp>

// Rewrites the EXIF block of a JPEG file in place: the whole file is read, edit changes its EXIF
// data (it may read the file's bytes; false stops without writing), and the file is replaced
// whole (QSaveFile) only when every step succeeded, so a failed write leaves the old file as it
// was. The compressed picture data and every other marker are copied as they are.
bool rewrite_jpeg_exif(const QString &path,
                       const std::function<bool(Exiv2::ExifData &exif, const QByteArray &file)> &edit);
