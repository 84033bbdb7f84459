#pragma once

#include <QByteArray>
#include <QString>

#include "imageviews/picturefiles/pictureread.h"

// PCX decoding, which Qt's image plugins lack: run-length coded pictures of 8 bits in one plane
// (with the 256-colour palette at the file's end), three planes (24-bit colour) or four planes
// (the fourth, alpha, left out); and of 1 bit in one plane (black and white) or four planes (the
// header's 16 colours). The result is Format_RGB888.
PictureRead read_pcx_data(const QByteArray &data);
PictureRead read_pcx_file(const QString &path);

// True when the data starts like a PCX file: the mark 0x0A, a known version, run-length coding.
bool is_pcx_data(const QByteArray &head);
