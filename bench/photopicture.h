/*
 * Computes an RGB image from a seed, so the same size and seed give the same pixels again. The
 * generator first fixes the centre, base colours and radius of a glow, then gives each row a fresh
 * start for its noise.
 */
#pragma once

#include <QImage>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

// A photo-like picture: soft gradients, a few shapes and sensor-like noise, different per seed.
inline QImage make_photo(int width, int height, quint32 seed)
{
    QRandomGenerator random(seed);
    QImage image(width, height, QImage::Format_RGB888);
    const double cx = random.bounded(width), cy = random.bounded(height);
    const double r0 = 40 + random.bounded(120), g0 = 40 + random.bounded(120), b0 = 40 + random.bounded(120);
    const double radius = std::max(width, height) / (2.0 + random.bounded(3.0));
    for (int y = 0; y < height; ++y) {
        uchar *line = image.scanLine(y);
        quint32 noise = random.generate();
        for (int x = 0; x < width; ++x) {
            noise = noise * 1664525u + 1013904223u;
            // High bits are used because the low bits of such a generator repeat quickly; n runs
            // from -16 to 15.
            const int n = int((noise >> 24) & 31) - 16;
            const double d = std::hypot(x - cx, y - cy) / radius;
            // Falls from 1.4 at the centre to 0.8 at the rim, meeting the flat outside without a
            // step.
            const double light = d < 1.0 ? 1.4 - 0.6 * d : 0.8;
            const double stripe = ((x / 97 + y / 61) & 1) ? 18.0 : -18.0;
            line[x * 3] = uchar(std::clamp(int(r0 * light + stripe + n + x * 60.0 / width), 0, 255));
            line[x * 3 + 1] = uchar(std::clamp(int(g0 * light - stripe + n + y * 60.0 / height), 0, 255));
            line[x * 3 + 2] = uchar(std::clamp(int(b0 * light + n), 0, 255));
        }
    }
    return image;
}
