#pragma once

#include <QColor>
#include <QImage>
#include <QPolygon>
#include <QRect>

#include "imageviews/imageops/opresult.h"

// Cutting a part out of a picture. Each returns a new picture and leaves the caller's as it was.

// The part of the picture inside the rectangle (in picture pixels), cut to the picture's own
// bounds. A null picture when nothing of the rectangle lies on the picture.
QImage cropped_to_rectangle(const QImage &picture, const QRect &rect);

// The ellipse inscribed in the rectangle, on a picture of the rectangle's size (cut to the
// picture's bounds as above) at 24 bits. What lies outside the ellipse takes the colour outside
// (opaque); the edge is smoothed, so that the oval does not show steps. Transparent parts of the
// picture show outside as well.
QImage cropped_to_ellipse(const QImage &picture, const QRect &rect, const QColor &outside = Qt::white);

// The rectangle of the picture on a 24-bit picture of the rectangle's own size: what of the
// rectangle lies off the picture takes the background. An empty rectangle gives nothing.
ImageOpResult cropped_with_background(const QImage &picture, const QRect &rect, const QColor &background);

// The polygon cut out (points in picture pixels): a 24-bit picture of the polygon's bounding
// rectangle cut to the picture, the picture inside the polygon and on its outline, the
// background outside it. The four corner pixels of a rectangle cut all of that rectangle.
// Fewer than three points, or a polygon without area on the picture, give nothing.
ImageOpResult cut_out_polygon(const QImage &picture, const QPolygon &polygon, const QColor &background);
