/*
 * Blurs a picture or recolours it pixel by pixel, on 24-bit copies made by working_copy. The blur
 * passes the picture back and forth between two copies, across and then down. The colour effects
 * hand each_pixel a small function that rewrites one pixel's three bytes in place.
 */
#include "imageviews/imageops/effects.h"

#include <algorithm>
#include <vector>

#include "imageviews/imageops/correctionlevels.h"

namespace {

// One pass of a box blur along rows (across) or columns, edges repeated.
void box_pass(const QImage &src, QImage &out, int radius, bool across)
{
    // src and out must be different pictures, since the running sum still reads samples at
    // positions already written.
    const int w = src.width();
    const int h = src.height();
    const int length = across ? w : h;
    const int lines = across ? h : w;
    const int window = 2 * radius + 1;
    std::vector<int> sums(3);
    for (int line = 0; line < lines; ++line) {
        const auto sample = [&](int i, int c) {
            i = std::clamp(i, 0, length - 1);
            return across ? src.constScanLine(line)[i * 3 + c] : src.constScanLine(i)[line * 3 + c];
        };
        for (int c = 0; c < 3; ++c) {
            int sum = 0;
            for (int i = -radius; i <= radius; ++i)
                sum += sample(i, c);
            for (int i = 0; i < length; ++i) {
                // Adding half the window before dividing rounds to nearest: radius 1 and sum 200
                // give 201 / 3 = 67.
                uchar *p = across ? out.scanLine(line) + i * 3 + c : out.scanLine(i) + line * 3 + c;
                *p = uchar((sum + window / 2) / window);
                // Sliding the window adds the sample entering and drops the one leaving, so the
                // cost per pixel does not grow with the radius.
                sum += sample(i + radius + 1, c) - sample(i - radius, c);
            }
        }
    }
}

// The change gets a pointer to three bytes in red, green, blue order and may write those three.
template<class PixelChange>
ImageOpResult each_pixel(const QImage &picture, PixelChange change)
{
    ImageOpResult result = working_copy(picture);
    if (!result.ok())
        return result;
    for (int y = 0; y < result.picture.height(); ++y) {
        uchar *p = result.picture.scanLine(y);
        for (int x = 0; x < result.picture.width(); ++x, p += 3)
            change(p);
    }
    return result;
}

double brightness(const uchar *p)
{
    return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
}

} // namespace

ImageOpResult blurred(const QImage &picture, int radius)
{
    ImageOpResult result = working_copy(picture);
    if (!result.ok() || radius <= 0)
        return result;
    ImageOpResult between = working_copy(result.picture);
    if (!between.ok())
        return between;
    // Two box passes each way come close to a Gaussian blur.
    for (int round = 0; round < 2; ++round) {
        box_pass(result.picture, between.picture, radius, true);
        // The second pass writes back into result, so each round ends with the finished picture
        // there.
        box_pass(between.picture, result.picture, radius, false);
    }
    return result;
}

ImageOpResult greyscale(const QImage &picture)
{
    return each_pixel(picture, [](uchar *p) { p[0] = p[1] = p[2] = level(brightness(p)); });
}

ImageOpResult negative(const QImage &picture)
{
    return each_pixel(picture, [](uchar *p) {
        for (int c = 0; c < 3; ++c)
            p[c] = uchar(255 - p[c]);
    });
}

ImageOpResult sepia(const QImage &picture)
{
    return each_pixel(picture, [](uchar *p) {
        const double grey = brightness(p);
        // A grey of 100 becomes 127, 102, 78. Bright greys go past 255 in red, so the value has to
        // pass through level.
        p[0] = level(grey * 1.07 + 20);
        p[1] = level(grey * 0.97 + 5);
        p[2] = level(grey * 0.78);
    });
}
