/*
 * Computes picture sizes from a percentage or from two resolutions and makes pictures at them,
 * handing back a result that holds a picture or a failure text. The size functions work in 64 bits
 * and keep both sides within 1 and the largest int; whether a picture of that many pixels is
 * allowed is settled later, when one is about to be made. with_resolution joins the parts: size,
 * fast linear resampling, then the resolution mark.
 */
#include "imageviews/imageops/sizing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// A side of 1 pixel at 50 percent is 0 after the whole-number division and comes back as 1.
int at_least_one(qint64 side)
{
    return int(std::clamp<qint64>(side, 1, std::numeric_limits<int>::max()));
}

// One axis of the fast linear filter: for each output sample the lower source index and the
// weight of the upper one, in 1/256ths.
struct LinearAxis
{
    std::vector<int> low;
    std::vector<int> high;
    std::vector<int> weight;
};

LinearAxis linear_axis(int in_size, int out_size)
{
    LinearAxis axis;
    axis.low.resize(out_size);
    axis.high.resize(out_size);
    axis.weight.resize(out_size);
    const double scale = double(in_size) / out_size;
    for (int i = 0; i < out_size; ++i) {
        // Sample centres are matched, hence the halves: from 4 samples to 2, output 0 lies at 0.5,
        // so low is 0, high 1 and the weight 128. The clamp keeps the border samples of an
        // enlargement, which would start below 0, inside the source.
        const double place = std::clamp((i + 0.5) * scale - 0.5, 0.0, double(in_size - 1));
        const int low = static_cast<int>(place);
        axis.low[i] = low;
        axis.high[i] = std::min(low + 1, in_size - 1);
        // Rounding may give 256, which then takes the upper sample alone.
        axis.weight[i] = static_cast<int>((place - low) * 256.0 + 0.5);
    }
    return axis;
}

} // namespace

QSize size_at_percent(const QSize &size, int percent)
{
    return {at_least_one(qint64(size.width()) * percent / 100), at_least_one(qint64(size.height()) * percent / 100)};
}

QSize size_at_resolution(const QSize &size, int dpi, int new_dpi)
{
    if (dpi <= 0 || new_dpi <= 0)
        return size;
    // Multiplying before dividing keeps the precision: 3000 pixels at 300 dpi become 720 at 72.
    return {at_least_one(qint64(size.width()) * new_dpi / dpi), at_least_one(qint64(size.height()) * new_dpi / dpi)};
}

ImageOpResult resized_to(const QImage &picture, const QSize &size, ResampleFilter filter)
{
    ImageOpResult result;
    if (picture.isNull())
        return result;
    if (size.width() <= 0 || size.height() <= 0 || qint64(size.width()) * size.height() > max_result_pixels) {
        result.failure = result_too_large_text(size.width(), size.height());
        return result;
    }
    result.picture = resample_image(picture, size.width(), size.height(), filter);
    if (result.picture.isNull())
        result.failure = result_too_large_text(size.width(), size.height());
    return result;
}

ImageOpResult resampled_fast_linear(const QImage &picture, int width, int height)
{
    if (picture.isNull())
        return {};
    ImageOpResult result = allocate_result(width, height, QImage::Format_RGB888);
    if (!result.ok())
        return result;
    const QImage src = picture.convertToFormat(QImage::Format_RGB888);
    const LinearAxis across = linear_axis(src.width(), width);
    const LinearAxis down = linear_axis(src.height(), height);
    for (int y = 0; y < height; ++y) {
        const uchar *top = src.constScanLine(down.low[y]);
        const uchar *bottom = src.constScanLine(down.high[y]);
        const int wy = down.weight[y];
        uchar *out = result.picture.scanLine(y);
        for (int x = 0; x < width; ++x, out += 3) {
            const int l = across.low[x] * 3;
            const int r = across.high[x] * 3;
            const int wx = across.weight[x];
            for (int c = 0; c < 3; ++c) {
                const int upper = top[l + c] * (256 - wx) + top[r + c] * wx;
                const int lower = bottom[l + c] * (256 - wx) + bottom[r + c] * wx;
                // Both weights are in 1/256ths, so the sum is shifted by 16 after adding half a
                // unit for rounding; its largest value, about 255 * 65536, fits an int.
                out[c] = uchar((upper * (256 - wy) + lower * wy + (1 << 15)) >> 16);
            }
        }
    }
    result.picture.setDotsPerMeterX(src.dotsPerMeterX());
    result.picture.setDotsPerMeterY(src.dotsPerMeterY());
    return result;
}

ImageOpResult with_resolution(const QImage &picture, int dpi, int new_dpi)
{
    const QSize size = size_at_resolution(picture.size(), dpi, new_dpi);
    ImageOpResult result = size == picture.size() ? ImageOpResult{picture.convertToFormat(QImage::Format_RGB888), {}}
                                                  : resampled_fast_linear(picture, size.width(), size.height());
    if (!result.ok() || new_dpi <= 0)
        return result;
    // An inch is 0.0254 m, so 300 dpi is stored as 11811 dots per metre.
    const int per_metre = static_cast<int>(std::lround(new_dpi / 0.0254));
    result.picture.setDotsPerMeterX(per_metre);
    result.picture.setDotsPerMeterY(per_metre);
    return result;
}
