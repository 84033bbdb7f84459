#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

#include <exiv2/exif.hpp>

// What changes the EXIF data of a JPEG: it may read the JPEG's bytes; false stops without a
// change.
using ExifEdit = std::function<bool(Exiv2::ExifData &exif, const QByteArray &file)>;

// The JPEG's bytes with its EXIF data changed by edit: the compressed picture data and every
// other marker are copied as they are. Empty when the bytes are no JPEG, the EXIF library
// refuses them or edit says no.
QByteArray jpeg_with_edited_exif(const QByteArray &jpeg, const ExifEdit &edit);

// Rewrites the EXIF block of a JPEG file in place: the whole file is read, its EXIF data changed
// as jpeg_with_edited_exif does, and the file replaced whole (wholefile.h) only when every step
// succeeded, so a failed write leaves the old file as it was.
bool rewrite_jpeg_exif(const QString &path, const ExifEdit &edit);
