#pragma once

#include <QByteArray>
#include <QImage>

// JPEG 2000 encoding with openjpeg: the JP2 file format, or a bare J2K code stream. The picture
// is stored at 24 bits without loss (the reversible wavelet), so that a picture written again and
// again stays the same. Empty for a null picture or a failed encoding.
QByteArray encode_jpeg2000(const QImage &picture, bool jp2_format);
