#pragma once

#include <QImage>
#include <QRect>

#include "imageviews/imageops/opresult.h"

// Red eyes removed inside the ellipse inscribed in rect (picture pixels): a pixel whose red
// clearly outweighs its green and blue takes their mean as its red. No pixel outside the ellipse
// changes. The result is 24-bit; the caller's picture stays as it was.
ImageOpResult red_eyes_removed(const QImage &picture, const QRect &rect);
