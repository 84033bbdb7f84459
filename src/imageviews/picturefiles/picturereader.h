#pragma once

#include <QByteArray>
#include <QString>

#include "imageviews/picturefiles/pictureread.h"

class QIODevice;
class QImageReader;

// Reads a plain picture of any format the program knows, chosen by the file's content, never by
// its extension: JPEG through libjpeg-turbo (with the decode box of read_jpeg_data), JPEG 2000
// through openjpeg, everything else through Qt's image plugins. A JPEG comes upright by its EXIF
// orientation (read_jpeg_data); other formats come as they are stored.
// Every reader refuses (unreadable) a picture whose header claims far more than its file can
// hold, before it reserves memory for it: a damaged or hostile header must cost neither
// gigabytes nor minutes.
PictureRead read_picture_file(const QString &path, int decode_box = 0);
// The same for a picture file's bytes in memory (JPEG 2000 is read from files only).
PictureRead read_picture_data(const QByteArray &data, int decode_box = 0);

// True when every chunk of the PNG on the device, from the signature to IEND, lies within the
// device's bytes: a chunk length claiming more than the file holds is refused before any reader
// reserves room for it. The device's position is kept.
bool png_chunks_fit_device(QIODevice *device);
// True for a PNG reader whose chunks do not fit its device, or whose header claims more pixels
// than the compressed data of its device could hold even at one bit a pixel (its rows would be
// reserved and decoded from nothing).
bool png_claims_more_than_file_holds(QImageReader &reader);
