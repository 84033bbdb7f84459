#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <exiv2/exif.hpp>

struct ImageParams;

// Keeping a picture's EXIF data up to date when the program rewrites the picture.

constexpr int exif_thumbnail_width = 160;
constexpr int exif_thumbnail_quality = 90;

// The EXIF thumbnail of a picture: 160 pixels wide, the height from its aspect (at least 1),
// resampled with the triangle filter, as JPEG data; empty for a null picture.
QByteArray exif_thumbnail_of(const QImage &picture);

// Marks the parameters as having EXIF data and rebuilds their EXIF thumbnail from the picture;
// the next EXIF write of the parameters (exifwrite.h) puts it into the file.
void update_exif_thumbnail(ImageParams &params, const QImage &picture);

// EXIF data made to fit the picture it goes with: the real size and a new EXIF thumbnail. EXIF
// data that is empty stays empty.
void fit_exif_to_picture(Exiv2::ExifData &exif, const QImage &picture);

// When the file exists and its content is JPEG: its EXIF block is rewritten in place (the
// compressed picture data and every other marker untouched) with the picture's real size and a
// new EXIF thumbnail; a JPEG without EXIF data keeps having none. True when the rewrite
// succeeded; false for any other file, a missing one, a damaged JPEG or a failed write (which
// leaves the file as it was).
bool jpeg_lossless_update_exif(const QString &path);
