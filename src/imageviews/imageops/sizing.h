#pragma once

#include <QImage>
#include <QSize>

#include "imageviews/imageops/opresult.h"
#include "imageviews/imageops/resample.h"

// New sizes of a whole picture, and resampling to them with the result checked.

// The size at percent of the picture's (fractions dropped, each side at least 1).
QSize size_at_percent(const QSize &size, int percent);
// The size at which a picture of dpi dots per inch shows new_dpi on the same paper (fractions
// dropped, each side at least 1); the size itself when either resolution is not above 0.
QSize size_at_resolution(const QSize &size, int dpi, int new_dpi);

// The picture resampled to size with the filter; a size too large is reported, not drawn.
ImageOpResult resized_to(const QImage &picture, const QSize &size, ResampleFilter filter);

// Fast linear resampling: each output pixel interpolated between the four source pixels nearest
// to its place, with no wider averaging when shrinking; quick enough for previews. 24-bit.
ImageOpResult resampled_fast_linear(const QImage &picture, int width, int height);

// The picture at another resolution: resampled fast-linear to the size that keeps it on the same
// paper, and marked with the new resolution.
ImageOpResult with_resolution(const QImage &picture, int dpi, int new_dpi);
