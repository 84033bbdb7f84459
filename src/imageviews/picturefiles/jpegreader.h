#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>

#include "imageviews/picturefiles/pictureread.h"

// JPEG decoding with libjpeg-turbo. With a decode box above 0 the picture is decoded at the
// smallest DCT scale (n/8) that still leaves at least twice the size the picture takes when it is
// fitted into a box of that side, so that a small photo of a large photo never costs a decode at
// full size; 0 decodes at full size. The result is 24-bit RGB (Format_RGB888); the EXIF
// orientation is not applied.
PictureRead read_jpeg_data(const uchar *data, std::size_t size, int decode_box);
PictureRead read_jpeg_file(const QString &path, int decode_box);

// True when the data starts like a JPEG file (FF D8 FF).
bool is_jpeg_data(const QByteArray &head);
