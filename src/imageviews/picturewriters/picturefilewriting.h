#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include "storage/safefilewrite.h"

// The one registry of picture writers, chosen by the file type of the writer's extension table
// (imagefiletypes.h): Qt's writers for TIFF, BMP, ICO, PNG and the portable pixmaps,
// libjpeg-turbo for JPEG, our own TGA, PCX and GIF encoders, and openjpeg for JPEG 2000.

// The quality of JPEG files the program writes: edited and rotated photos are written again
// and again, so little is lost each time.
constexpr int written_jpeg_quality = 95;
// The PNG compression of coded pictures (0 none .. 9 smallest).
constexpr int coded_png_compression = 5;

// The file's bytes for a picture of the type; the extension (upper or lower case, no dot) picks
// the member of a family (PBM, PGM or PPM of the portable pixmaps). Empty when the type is not
// one of the table's or the encoder failed.
QByteArray encode_picture(const QImage &picture, int type, const QString &extension);

// The picture written to path in the format of the path's extension (coded under the run's
// access code for "EIM") as the whole file (storage/safefilewrite.h): a failed write leaves the
// old file as it was. A JPEG keeps the EXIF data of exif_source, the file the picture came from,
// when one is named (exifcarry.h). Not written, with nothing changed on disk, for an extension
// outside the table, a coded picture without an access code, or a failed write (with the system's
// reason). Written over the file of a photo row of the current Album, it is that row's picture
// from then on: the row's small photo is made anew from picture (photofilereplacement.h), and
// renewed_row, when given, is that row; else -1.
FileWriteResult write_picture_file(const QImage &picture, const QString &path,
                                   const QString &exif_source = QString(), int *renewed_row = nullptr);
