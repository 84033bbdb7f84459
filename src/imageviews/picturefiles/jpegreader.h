#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>

#include "imageviews/picturefiles/pictureread.h"

// JPEG decoding with libjpeg-turbo. With a decode box above 0 the picture is decoded at the
// smallest DCT scale (n/8) that still leaves at least twice the size the picture takes when it is
// fitted into a box of that side, so that a small photo of a large photo never costs a decode at
// full size; 0 decodes at full size. The result is 24-bit RGB (Format_RGB888), turned upright by
// the EXIF orientation of the file (a camera held on its side stores the picture on its side);
// as_stored keeps the rows as the file stores them, for what describes the stored picture (the
// EXIF pixel sizes and thumbnail).
enum class JpegOrientation { upright, as_stored };
PictureRead read_jpeg_data(const uchar *data, std::size_t size, int decode_box,
                           JpegOrientation orientation = JpegOrientation::upright);
PictureRead read_jpeg_file(const QString &path, int decode_box,
                           JpegOrientation orientation = JpegOrientation::upright);

// True when the data starts like a JPEG file (FF D8 FF).
bool is_jpeg_data(const QByteArray &head);
