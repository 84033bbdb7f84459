#pragma once

#include <QColor>
#include <QImage>

#include "imageviews/imageops/opresult.h"

// Turning pictures. Each returns a new 24-bit picture and leaves the caller's as it was; angles
// in degrees, positive counter-clockwise.

// A quarter or half turn as an exact remap of the pixels: 90 counter-clockwise, -90 (or 270)
// clockwise, 180 (or -180) upside down; any other angle gives a copy.
ImageOpResult turned_by_quarters(const QImage &picture, int degrees);

// A turn by any angle with bicubic interpolation, on a picture just large enough for the turned
// one; what the turned picture leaves uncovered takes the background. Multiples of 90 degrees
// are exact remaps.
ImageOpResult rotated_by(const QImage &picture, double degrees, const QColor &background = Qt::white);
