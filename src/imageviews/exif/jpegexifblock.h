#pragma once

#include <QByteArray>

class QIODevice;

// The EXIF block of a JPEG read on its own, marker by marker from the file's start: the TIFF
// data of the first APP1 segment that starts with "Exif\0\0". A camera file cut short keeps
// its EXIF block whole long before its picture data ends, and the EXIF library refuses such a
// file as a whole. Empty when the device holds no JPEG, no such segment comes before the picture
// data, or the segment itself is cut short. Reads from the device's current position.
QByteArray jpeg_exif_block(QIODevice &device);
