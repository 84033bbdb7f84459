#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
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
// The same for a picture of the given size of which only a smaller copy (the whole picture at a
// reduced scale, as the JPEG reader decodes it for a box) is at hand for the thumbnail.
void fit_exif_to_size(Exiv2::ExifData &exif, QSize size, const QImage &reduced);

// The bytes of a JPEG with its EXIF block fitted to the picture they hold, as
// jpeg_lossless_update_exif fits a file's. stored, when not null, is that picture as stored (the
// rows as the file holds them, which EXIF describes), at full or reduced scale; without it the
// picture is decoded at the scale the thumbnail needs. The bytes come back as they are when they
// hold no EXIF data (their picture is then not decoded); empty when they are refused (no whole
// JPEG, a damaged picture, EXIF data the library refuses).
QByteArray jpeg_with_fitted_exif(const QByteArray &jpeg, const QImage &stored = QImage());

// When the file exists and its content is JPEG: its EXIF block is rewritten in place (the
// compressed picture data and every other marker untouched) with the picture's real size and a
// new EXIF thumbnail; a JPEG without EXIF data keeps having none and is left as it is. True when
// the rewrite succeeded (or nothing needed rewriting); false for any other file, a missing one, a damaged JPEG or a failed write (which
// leaves the file as it was).
bool jpeg_lossless_update_exif(const QString &path);
