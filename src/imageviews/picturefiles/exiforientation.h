#pragma once

#include <QByteArray>
#include <QImage>

// The EXIF orientation of a camera picture: how the stored rows and columns must be turned or
// mirrored so that the picture stands upright (values 1 to 8; 1 is already upright).

constexpr int upright_orientation = 1;

// The orientation held in EXIF TIFF data (what follows "Exif\0\0" in a JPEG's APP1 segment):
// the first directory's tag 0x0112. 1 when the data is damaged, has no such tag, or holds a value
// outside 1 to 8.
int exif_orientation_in_tiff(const QByteArray &tiff);

// The picture turned and mirrored upright for the orientation; a copy for 1 and for a value
// outside 1 to 8. Orientations 5 to 8 swap width and height.
QImage upright_picture(const QImage &picture, int orientation);
