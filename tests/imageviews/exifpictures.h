#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPair>
#include <QString>

// JPEGs with EXIF data the image tests write for themselves with the EXIF library, field by
// field: each field is a key of the library ("Exif.Photo.DateTimeOriginal") and its value as the
// library reads values from text ("21/1" for a fraction, "charset=Unicode ..." for a comment).
using ExifFields = QList<QPair<QString, QString>>;

bool write_jpeg_with_exif(const QString &path, const QImage &picture, const ExifFields &fields);
// Sets the fields in an existing file.
bool add_exif_fields(const QString &path, const ExifFields &fields);
// A field's value as the library writes it, read back from the file; empty when it is not there.
QString exif_field_of(const QString &path, const QString &key);
// The EXIF thumbnail of a file, decoded; a null picture when it has none.
QImage exif_thumbnail_of_file(const QString &path);
// The bytes of a JPEG from the start-of-scan marker of the picture itself to the end: the
// compressed picture.
QByteArray jpeg_scan_data(const QByteArray &jpeg);
