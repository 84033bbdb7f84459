#pragma once

#include <QImage>
#include <QSize>

// Resampling of pictures with the filters the small-photo settings offer. Every function takes
// the caller's picture by reference and returns a new one; the caller's picture is never changed.

enum class ResampleFilter {
    triangle,
    hermite,
    bspline,
    bicubic,
    lanczos3,
};

// The picture resampled to width x height (both above 0; otherwise a null picture). Pictures
// without alpha come back as Format_RGB888, pictures with alpha as Format_ARGB32. The same size
// gives an unfiltered copy.
QImage resample_image(const QImage &picture, int width, int height, ResampleFilter filter);
