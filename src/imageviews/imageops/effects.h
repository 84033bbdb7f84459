#pragma once

#include <QImage>

#include "imageviews/imageops/opresult.h"

// The effects of the graphic editor's effect dialog. Each returns a 24-bit copy; the caller's
// picture never changes.

// A box blur of radius pixels each way, run twice (radius 0: unchanged).
ImageOpResult blurred(const QImage &picture, int radius);
// Each pixel's brightness in all three channels.
ImageOpResult greyscale(const QImage &picture);
// Every sample turned over (255 less itself).
ImageOpResult negative(const QImage &picture);
// Brightness in the brown tones of old photographs.
ImageOpResult sepia(const QImage &picture);
