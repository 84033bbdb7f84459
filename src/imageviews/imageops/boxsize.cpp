/*
 * The longer side is pinned to the box and the other scaled by the same ratio.
 */
#include "imageviews/imageops/boxsize.h"

#include <algorithm>
#include <cmath>

QSize size_in_box(int width, int height, int box)
{
    if (width <= 0 || height <= 0 || box <= 0)
        return {};
    if (width >= height) {
        const int other = static_cast<int>(std::lround(double(height) * box / width));
        return {box, std::max(1, other)};
    }
    // For 1 x 1000 in a box of 100 this rounds 0.1 to 0, hence the minimum of 1.
    const int other = static_cast<int>(std::lround(double(width) * box / height));
    return {std::max(1, other), box};
}
