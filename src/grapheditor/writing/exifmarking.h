#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>

// The EXIF data the graphic editor writes into its JPEG files: the program's name, the picture's
// size and resolution, the shooting date and, in the Copyright field, a digit that tells where
// the picture came from.

// The provenance digit of a picture of the working set by its source kind (scanlist.h): 1 for a
// scan, 2 for a cut-out or a pasted picture, else 3 when the file it replaces or came from has
// no EXIF data, and 0 (the file's own EXIF data is kept) when it has.
int provenance_digit(int source_kind, bool file_has_exif);

// A date and time in EXIF's own form, "YYYY:MM:DD HH:MM:SS".
QString exif_date_time(const QDateTime &when);

struct JpegMarking
{
    int digit = 0; // 1..3 writes the editor's fields, -1 them without a digit; 0 keeps keep_exif_of's EXIF data
    int dpi = 0; // both resolutions; none written when 0
    QString date_time_original; // in EXIF's form
    QString keep_exif_of; // with digit 0: the file whose EXIF data the new file takes over
    bool thumbnail = true; // an EXIF thumbnail of the picture
};

// The JPEG file's bytes for the picture at the quality, with its EXIF data as marking says. The
// EXIF block is made in memory and set into the encoded file, so the file is written once and
// whole. Empty when the encoder fails.
QByteArray marked_jpeg(const QImage &picture, int quality, const JpegMarking &marking);

// The EXIF thumbnail's JPEG data, made from a box-averaged copy of the picture a few times the
// thumbnail's width: a 24-megapixel picture costs a single read of its pixels.
QByteArray quick_exif_thumbnail(const QImage &picture);
