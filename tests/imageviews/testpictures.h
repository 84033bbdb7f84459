#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include "fixturealbum.h"

// Pictures the image tests make for themselves.

// A picture with a different colour in every pixel area: gradients in red and green, a diagonal
// in blue, so that flips, crops and scales show.
QImage pattern_picture(int width, int height);
QImage solid_picture(int width, int height, const QColor &colour);

// Writes a JPEG with Qt's own writer (not ours) at the given quality; true when written.
bool write_qt_jpeg(const QImage &picture, const QString &path, int quality = 95);
bool write_png(const QImage &picture, const QString &path);
// A JPEG 2000 file (JP2 box format, or a bare J2K code stream) made with openjpeg.
bool write_jpeg2000(const QImage &picture, const QString &path, bool jp2);
// A file with the given bytes.
bool write_bytes(const QString &path, const QByteArray &bytes);

// Largest difference of any colour sample between two pictures of the same size (-1 when the
// sizes differ).
int max_sample_difference(const QImage &a, const QImage &b);

// A CMYK JPEG written with libjpeg, the samples stored inverted as Adobe's programs store them
// (libjpeg adds the Adobe marker); every pixel gets the given stored samples.
bool write_cmyk_jpeg(const QString &path, int width, int height, const uchar stored_cmyk[4]);
// The JPEG with an EXIF block (APP1) carrying only the orientation tag inserted after its start.
QByteArray jpeg_with_exif_orientation(const QByteArray &jpeg, int orientation);
// The same with the EXIF block in big-endian ("MM") byte order, as some cameras write it.
QByteArray jpeg_with_big_endian_exif_orientation(const QByteArray &jpeg, int orientation);

// The pictures of a fixture Album for the tests that show them: JPEGs drawn with Qt's own
// writer, coded pictures and the run's access code from the image views. The photos and small
// photos are grey unless a test folder's own kind draws them in its colours; there are no
// placeholder pictures unless it writes them.
class DrawnPictures : public fixture::AlbumPictures
{
public:
    bool write_photo(const QString &path, int row) const override;
    bool write_small_photo(const QString &path, int row) const override;
    bool write_picture(const QString &path, const QImage &picture, bool coded) const override;
    bool write_standard_pictures(const QString &folder) const override;
    bool set_access_code(const QString &code, const QByteArray &salt) const override;
    void remove_access_code() const override;
};

// Small photos of their own colour with their row's number drawn on, so that a picture shows
// which row it stands for.
class ColouredPictures : public DrawnPictures
{
public:
    bool write_small_photo(const QString &path, int row) const override;
};
