#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// JPEG encoding with libjpeg-turbo: 24-bit colour, 8 bits by 3 samples, no chroma subsampling,
// a JFIF header and nothing else (no EXIF). An empty result when the picture is null or the
// encoder fails.
QByteArray encode_jpeg(const QImage &picture, int quality);
// Writes the encoding as the whole file (wholefile.h): a failed write leaves the old file as it
// was. True when written.
bool write_jpeg_file(const QImage &picture, const QString &path, int quality);
