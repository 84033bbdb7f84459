#include "imageviews/imageops/resample.h"

#include <numbers>
#include <algorithm>
#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {


double filter_support(ResampleFilter filter)
{
    switch (filter) {
    case ResampleFilter::triangle:
    case ResampleFilter::hermite:
        return 1.0;
    case ResampleFilter::bspline:
    case ResampleFilter::bicubic:
        return 2.0;
    case ResampleFilter::lanczos3:
        return 3.0;
    }
    return 1.0;
}

double sinc(double x)
{
    if (x == 0.0)
        return 1.0;
    x *= std::numbers::pi;
    return std::sin(x) / x;
}

double filter_value(ResampleFilter filter, double x)
{
    x = std::fabs(x);
    switch (filter) {
    case ResampleFilter::triangle:
        return x < 1.0 ? 1.0 - x : 0.0;
    case ResampleFilter::hermite:
        return x < 1.0 ? (2.0 * x - 3.0) * x * x + 1.0 : 0.0;
    case ResampleFilter::bspline:
        if (x < 1.0)
            return 2.0 / 3.0 - x * x + x * x * x / 2.0;
        if (x < 2.0) {
            const double t = 2.0 - x;
            return t * t * t / 6.0;
        }
        return 0.0;
    case ResampleFilter::bicubic: {
        constexpr double a = -0.5; // Catmull-Rom: sharp, passes through the samples
        if (x < 1.0)
            return ((a + 2.0) * x - (a + 3.0)) * x * x + 1.0;
        if (x < 2.0)
            return ((a * x - 5.0 * a) * x + 8.0 * a) * x - 4.0 * a;
        return 0.0;
    }
    case ResampleFilter::lanczos3:
        return x < 3.0 ? sinc(x) * sinc(x / 3.0) : 0.0;
    }
    return 0.0;
}

// The source samples and weights that make up each output sample along one axis.
struct AxisWeights
{
    std::vector<int> first; // first source index per output index
    std::vector<int> count; // number of source samples per output index
    std::vector<float> weights; // `stride` weights per output index
    int stride = 0;
};

AxisWeights axis_weights(int in_size, int out_size, ResampleFilter filter)
{
    AxisWeights axis;
    const double scale = double(in_size) / out_size;
    const double widen = std::max(scale, 1.0); // a wider kernel when shrinking
    const double support = filter_support(filter) * widen;
    axis.stride = static_cast<int>(std::ceil(support)) * 2 + 1;
    axis.first.resize(out_size);
    axis.count.resize(out_size);
    axis.weights.assign(std::size_t(out_size) * axis.stride, 0.0f);
    std::vector<double> w(axis.stride);
    for (int i = 0; i < out_size; ++i) {
        const double center = (i + 0.5) * scale;
        int left = static_cast<int>(std::floor(center - support));
        int right = static_cast<int>(std::ceil(center + support));
        left = std::max(left, 0);
        right = std::min(right, in_size);
        if (right - left > axis.stride)
            right = left + axis.stride;
        double sum = 0.0;
        int n = 0;
        for (int j = left; j < right; ++j, ++n) {
            w[n] = filter_value(filter, (j + 0.5 - center) / widen);
            sum += w[n];
        }
        if (n == 0 || std::fabs(sum) < 1e-12) {
            // No sample inside the kernel (a tiny B-spline tail): take the nearest one.
            const int nearest = std::clamp(static_cast<int>(center), 0, in_size - 1);
            left = nearest;
            n = 1;
            w[0] = 1.0;
            sum = 1.0;
        }
        axis.first[i] = left;
        axis.count[i] = n;
        float *dst = &axis.weights[std::size_t(i) * axis.stride];
        for (int k = 0; k < n; ++k)
            dst[k] = static_cast<float>(w[k] / sum);
    }
    return axis;
}

inline uchar to_byte(float v)
{
    // Non-negative after the clamp, so adding a half and truncating rounds to nearest.
    return static_cast<uchar>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
}

// A source row's samples as floats, filtered across into the output width. The samples of a
// pixel are kept four floats apart (a three-sample pixel padded with a zero), so that one
// pixel's samples are summed at once; out holds `channels` floats a pixel and one float more
// at its end, which a padded pixel may write.
template<int channels>
void filter_across(const uchar *in, int in_w, const AxisWeights &hx, int width, float *source, float *out)
{
    for (int i = 0; i < in_w; ++i) {
        for (int c = 0; c < channels; ++c)
            source[i * 4 + c] = float(in[i * channels + c]);
        if constexpr (channels == 3)
            source[i * 4 + 3] = 0.0f;
    }
    for (int x = 0; x < width; ++x) {
        const float *wx = &hx.weights[std::size_t(x) * hx.stride];
        const float *p = source + std::size_t(hx.first[x]) * 4;
        const int count = hx.count[x];
#if defined(__SSE2__)
        // The same products summed in the same order as below, four samples at a time.
        __m128 acc = _mm_setzero_ps();
        for (int k = 0; k < count; ++k, p += 4)
            acc = _mm_add_ps(acc, _mm_mul_ps(_mm_set1_ps(wx[k]), _mm_loadu_ps(p)));
        _mm_storeu_ps(out + x * channels, acc);
#else
        float acc[4] = {};
        for (int k = 0; k < count; ++k, p += 4)
            for (int c = 0; c < 4; ++c)
                acc[c] += wx[k] * p[c];
        for (int c = 0; c < channels; ++c)
            out[x * channels + c] = acc[c];
#endif
    }
}

template<int channels>
QImage resample_channels(const QImage &src, int width, int height, ResampleFilter filter,
                         QImage::Format format)
{
    const int in_w = src.width();
    const int in_h = src.height();
    const AxisWeights hx = axis_weights(in_w, width, filter);
    const AxisWeights vy = axis_weights(in_h, height, filter);
    QImage result(width, height, format);
    if (result.isNull())
        return {};

    // Each source row is filtered across once, into a ring of rows that holds as many rows as
    // one output row draws on; an output row is then a weighted sum of whole rows of floats (a
    // long, simple loop the compiler vectorises). The output rows draw on source rows in rising
    // order, so a row stays in the ring for as long as it is needed.
    const std::size_t row_samples = std::size_t(width) * channels;
    const std::size_t ring_stride = row_samples + 1; // the padded last pixel's spare float
    const int ring_rows = vy.stride;
    std::vector<float> ring(std::size_t(ring_rows) * ring_stride);
    std::vector<int> ring_source(std::size_t(ring_rows), -1);
    std::vector<float> source_row(std::size_t(in_w) * 4);
    std::vector<float> mix(row_samples);
    const auto filtered = [&](int sy) -> const float * {
        const std::size_t slot = std::size_t(sy % ring_rows);
        float *row = &ring[slot * ring_stride];
        if (ring_source[slot] != sy) {
            filter_across<channels>(src.constScanLine(sy), in_w, hx, width, source_row.data(), row);
            ring_source[slot] = sy;
        }
        return row;
    };
    for (int y = 0; y < height; ++y) {
        const float *wy = &vy.weights[std::size_t(y) * vy.stride];
        float *acc = mix.data();
        const float *first = filtered(vy.first[y]);
        for (std::size_t i = 0; i < row_samples; ++i)
            acc[i] = wy[0] * first[i];
        for (int k = 1; k < vy.count[y]; ++k) {
            const float *row = filtered(vy.first[y] + k);
            const float w = wy[k];
            for (std::size_t i = 0; i < row_samples; ++i)
                acc[i] += w * row[i];
        }
        uchar *out = result.scanLine(y);
        for (std::size_t i = 0; i < row_samples; ++i)
            out[i] = to_byte(acc[i]);
        if constexpr (channels == 4) {
            // Premultiplied samples: a colour may not exceed its alpha.
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < 3; ++c)
                    out[x * 4 + c] = std::min(out[x * 4 + c], out[x * 4 + 3]);
        }
    }
    return result;
}

} // namespace

QImage resample_image(const QImage &picture, int width, int height, ResampleFilter filter)
{
    if (picture.isNull() || width <= 0 || height <= 0)
        return {};
    const bool alpha = picture.hasAlphaChannel();
    if (width == picture.width() && height == picture.height())
        return picture.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB888);
    if (alpha) {
        const QImage src = picture.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
        return resample_channels<4>(src, width, height, filter, QImage::Format_RGBA8888_Premultiplied)
            .convertToFormat(QImage::Format_ARGB32);
    }
    const QImage src = picture.convertToFormat(QImage::Format_RGB888);
    return resample_channels<3>(src, width, height, filter, QImage::Format_RGB888);
}
