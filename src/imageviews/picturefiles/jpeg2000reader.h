#pragma once

#include <QByteArray>
#include <QString>

#include "imageviews/picturefiles/pictureread.h"

// JPEG 2000 decoding with openjpeg, of both the JP2 file format and bare J2K code streams.
// Grey pictures come back as Format_Grayscale8, colour ones as Format_RGB888, with alpha as
// Format_ARGB32; samples of other precisions are scaled to 8 bits.
PictureRead read_jpeg2000_file(const QString &path);

bool is_jp2_data(const QByteArray &head); // the JP2 signature box
bool is_j2k_data(const QByteArray &head); // a code stream's SOC and SIZ markers
