/*
 * Filters pictures by neighbourhood: one filter pulls the local mean and spread towards wanted
 * values, the other sharpens by pushing samples away from a 3 by 3 blur. Both read src and write
 * to a separate working copy, because a pixel's neighbours must still hold their old values when
 * it is computed. The three channels are treated independently.
 */
#include "imageviews/imageops/corrections.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "imageviews/imageops/correctionlevels.h"

ImageOpResult wallis_filtered(const QImage &picture, const WallisSettings &settings)
{
    const QImage src = picture.convertToFormat(QImage::Format_RGB888);
    ImageOpResult result = working_copy(src);
    if (!result.ok())
        return result;
    const int w = src.width();
    const int h = src.height();
    const int ww = std::max(1, settings.window_width);
    const int wh = std::max(1, settings.window_height);
    const double wanted_mean = settings.mean * 255.0 / 100.0;
    const double wanted_spread = settings.deviation;
    const double gain = settings.gain;
    const double edge = std::clamp(settings.edge, 0, 100) / 100.0;
    // The limit counts in tenths: 25 caps the contrast factor at 2.5, and the smallest cap is 0.1.
    const double limit = std::max(settings.limit, 1) / 10.0;
    for (int y = 0; y < h; ++y) {
        const int top = std::max(0, y - wh / 2);
        // The bottom is measured from the clipped top, so a window of 5 rows at y 0 covers rows 0
        // to 4, while at the last row it shrinks to 3. Columns behave the same way, hence the
        // count taken from the actual bounds.
        const int bottom = std::min(h - 1, top + wh - 1);
        uchar *out = result.picture.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const int left = std::max(0, x - ww / 2);
            const int right = std::min(w - 1, left + ww - 1);
            const double count = double(bottom - top + 1) * (right - left + 1);
            for (int c = 0; c < 3; ++c) {
                double sum = 0;
                double squares = 0;
                for (int yy = top; yy <= bottom; ++yy) {
                    const uchar *p = src.constScanLine(yy);
                    for (int xx = left; xx <= right; ++xx) {
                        const double v = p[xx * 3 + c];
                        sum += v;
                        squares += v * v;
                    }
                }
                const double local_mean = sum / count;
                // Rounding can push the variance of a flat window slightly below zero, and its
                // square root would then be NaN.
                const double local_spread = std::sqrt(std::max(0.0, squares / count - local_mean * local_mean));
                const double denominator = gain * local_spread + wanted_spread;
                // Flat areas get the larger factors: with gain 2 and wanted spread 50, a local
                // spread of 25 gives 100 / 100 = 1, one of 10 gives 100 / 70 = 1.43. A zero
                // denominator leaves the contrast alone.
                const double factor
                    = denominator > 0 ? std::min(gain * wanted_spread / denominator, limit) : 1.0;
                const double v = src.constScanLine(y)[x * 3 + c];
                // Edge blends the two means: 0 keeps the local one, 1 takes the wanted one.
                out[x * 3 + c] = level((v - local_mean) * factor + edge * wanted_mean + (1.0 - edge) * local_mean);
            }
        }
    }
    return result;
}

ImageOpResult auto_sharpened(const QImage &picture, int intensity, double rate)
{
    const QImage src = picture.convertToFormat(QImage::Format_RGB888);
    ImageOpResult result = working_copy(src);
    const double amount = intensity * rate / 2.0;
    if (!result.ok() || amount == 0.0)
        return result;
    const int w = src.width();
    const int h = src.height();
    const int samples = w * 3;
    // Each row's samples summed with those above and below: the blur's column sums.
    std::vector<int> columns(size_t(samples), 0);
    // Rows beyond the top or bottom repeat the edge row, as l and r below do for columns.
    const auto row = [&](int y) { return src.constScanLine(std::clamp(y, 0, h - 1)); };
    for (int y = 0; y < h; ++y) {
        const uchar *above = row(y - 1);
        const uchar *here = row(y);
        const uchar *below = row(y + 1);
        for (int i = 0; i < samples; ++i)
            columns[size_t(i)] = above[i] + here[i] + below[i];
        uchar *out = result.picture.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const int l = std::max(x - 1, 0) * 3;
            const int r = std::min(x + 1, w - 1) * 3;
            for (int c = 0; c < 3; ++c) {
                // Three column sums of three samples each make the nine of the blur.
                const double blur = (columns[size_t(l + c)] + columns[size_t(x * 3 + c)] + columns[size_t(r + c)]) / 9.0;
                const double v = here[x * 3 + c];
                // A sample of 120 over a blur of 100 with amount 1 becomes 140; flat areas do not
                // change.
                out[x * 3 + c] = level(v + (v - blur) * amount);
            }
        }
    }
    return result;
}
