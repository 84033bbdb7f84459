#pragma once

#include <QString>

#include "imageviews/picturefiles/pictureread.h"

// Reads a plain picture of any format the program knows, chosen by the file's content, never by
// its extension: JPEG through libjpeg-turbo (with the decode box of read_jpeg_data), JPEG 2000
// through openjpeg, everything else through Qt's image plugins. The EXIF orientation is never
// applied.
PictureRead read_picture_file(const QString &path, int decode_box = 0);
