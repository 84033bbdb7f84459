#include "imageviews/imageops/turns.h"

#include <numbers>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Quarter turns walk the picture in square tiles, so that reading and writing both stay within
// a few cache lines.
constexpr int tile = 64;

int normalised_quarters(int degrees)
{
    const int quarter = ((degrees % 360) + 360) % 360;
    return quarter % 90 == 0 ? quarter / 90 : 0;
}

// Quarter turns of a 24-bit picture: the output pixel (x, y) is the source pixel at (sx, sy)
// given by the turn.
void remap_quarter(const QImage &src, QImage &out, int quarters)
{
    const int w = out.width();
    const int h = out.height();
    const int sw = src.width();
    const int sh = src.height();
    for (int ty = 0; ty < h; ty += tile) {
        const int y_end = std::min(h, ty + tile);
        for (int tx = 0; tx < w; tx += tile) {
            const int x_end = std::min(w, tx + tile);
            for (int y = ty; y < y_end; ++y) {
                uchar *dst = out.scanLine(y) + tx * 3;
                for (int x = tx; x < x_end; ++x, dst += 3) {
                    int sx = x;
                    int sy = y;
                    if (quarters == 1) { // counter-clockwise: the right column becomes the top row
                        sx = sw - 1 - y;
                        sy = x;
                    } else if (quarters == 3) { // clockwise: the left column becomes the top row
                        sx = y;
                        sy = sh - 1 - x;
                    }
                    const uchar *p = src.constScanLine(sy) + sx * 3;
                    dst[0] = p[0];
                    dst[1] = p[1];
                    dst[2] = p[2];
                }
            }
        }
    }
}

// The Catmull-Rom weights of the four samples around a position with fraction t.
inline void cubic_weights(float t, float w[4])
{
    const float t2 = t * t;
    const float t3 = t2 * t;
    w[0] = -0.5f * t3 + t2 - 0.5f * t;
    w[1] = 1.5f * t3 - 2.5f * t2 + 1.0f;
    w[2] = -1.5f * t3 + 2.0f * t2 + 0.5f * t;
    w[3] = 0.5f * t3 - 0.5f * t2;
}

inline uchar rounded_byte(float v)
{
    return static_cast<uchar>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
}

#if defined(__SSE2__)
// The samples of the 24-bit pixel at p as four floats (the fourth is the next byte's: unused).
inline __m128 samples_at(const uchar *p)
{
    std::uint32_t bytes = 0;
    std::memcpy(&bytes, p, sizeof bytes);
    const __m128i zero = _mm_setzero_si128();
    const __m128i words = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(bytes)), zero);
    return _mm_cvtepi32_ps(_mm_unpacklo_epi16(words, zero));
}

// The 4 x 4 pixels from the top left one at first, weighted across by wx and down by wy.
inline __m128 neighbourhood_sum(const uchar *first, qsizetype line_bytes, const float wx[4], const float wy[4])
{
    __m128 acc = _mm_setzero_ps();
    for (int j = 0; j < 4; ++j) {
        const uchar *p = first + j * line_bytes;
        __m128 across = _mm_setzero_ps();
        for (int i = 0; i < 4; ++i)
            across = _mm_add_ps(across, _mm_mul_ps(_mm_set1_ps(wx[i]), samples_at(p + i * 3)));
        acc = _mm_add_ps(acc, _mm_mul_ps(_mm_set1_ps(wy[j]), across));
    }
    return acc;
}
#endif

} // namespace

ImageOpResult turned_by_quarters(const QImage &picture, int degrees)
{
    ImageOpResult result;
    if (picture.isNull())
        return result;
    const QImage src = picture.convertToFormat(QImage::Format_RGB888);
    const int quarters = normalised_quarters(degrees);
    if (quarters == 0) {
        result.picture = src.copy();
        return result;
    }
    if (quarters == 2) {
        // Upside down: rows in reverse order, each read backwards.
        result = allocate_result(src.width(), src.height(), QImage::Format_RGB888);
        if (!result.ok())
            return result;
        const int w = src.width();
        for (int y = 0; y < src.height(); ++y) {
            const uchar *in = src.constScanLine(src.height() - 1 - y);
            uchar *out = result.picture.scanLine(y);
            for (int x = 0; x < w; ++x)
                std::memcpy(out + x * 3, in + (w - 1 - x) * 3, 3);
        }
    } else {
        result = allocate_result(src.height(), src.width(), QImage::Format_RGB888);
        if (!result.ok())
            return result;
        remap_quarter(src, result.picture, quarters);
    }
    // A quarter turn exchanges the two resolutions, as it exchanges the sides.
    const bool sideways = quarters != 2;
    result.picture.setDotsPerMeterX(sideways ? src.dotsPerMeterY() : src.dotsPerMeterX());
    result.picture.setDotsPerMeterY(sideways ? src.dotsPerMeterX() : src.dotsPerMeterY());
    return result;
}

ImageOpResult rotated_by(const QImage &picture, double degrees, const QColor &background)
{
    if (!std::isfinite(degrees))
        return {};
    degrees = std::fmod(degrees, 360.0);
    const double whole = std::round(degrees);
    if (whole == degrees && static_cast<long long>(whole) % 90 == 0)
        return turned_by_quarters(picture, static_cast<int>(static_cast<long long>(whole) % 360));
    ImageOpResult result;
    if (picture.isNull())
        return result;
    const QImage src = picture.convertToFormat(QImage::Format_RGB888);
    const double radians = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const int sw = src.width();
    const int sh = src.height();
    const double out_w = std::fabs(sw * c) + std::fabs(sh * s);
    const double out_h = std::fabs(sw * s) + std::fabs(sh * c);
    // A hair below whole pixels rounds down, so that a turn by a tiny angle keeps the size.
    const qint64 width = std::max<qint64>(1, static_cast<qint64>(std::ceil(out_w - 1e-6)));
    const qint64 height = std::max<qint64>(1, static_cast<qint64>(std::ceil(out_h - 1e-6)));
    if (width > max_result_pixels || height > max_result_pixels) {
        result.failure = result_too_large_text(width, height);
        return result;
    }
    result = allocate_result(int(width), int(height), QImage::Format_RGB888);
    if (!result.ok())
        return result;
    const uchar fill[3] = {uchar(background.red()), uchar(background.green()), uchar(background.blue())};
    // Counter-clockwise on the screen, where y grows downwards: the output pixel at (x, y)
    // relative to the centre comes from the source at the inverse turn.
    const double ocx = width / 2.0;
    const double ocy = height / 2.0;
    const double scx = sw / 2.0;
    const double scy = sh / 2.0;
    for (int y = 0; y < int(height); ++y) {
        uchar *out = result.picture.scanLine(y);
        const double dy = y + 0.5 - ocy;
        // The source position walks a straight line along the output row.
        double sx = (0.5 - ocx) * c - dy * s + scx - 0.5;
        double sy = (0.5 - ocx) * s + dy * c + scy - 0.5;
        for (int x = 0; x < int(width); ++x, out += 3, sx += c, sy += s) {
            if (sx <= -1.0 || sy <= -1.0 || sx >= sw || sy >= sh) {
                std::memcpy(out, fill, 3);
                continue;
            }
            const int ix = static_cast<int>(std::floor(sx));
            const int iy = static_cast<int>(std::floor(sy));
            float wx[4];
            float wy[4];
            cubic_weights(float(sx - ix), wx);
            cubic_weights(float(sy - iy), wy);
#if defined(__SSE2__)
            // Inside the picture (with a byte to spare after the last sample read) the three
            // samples of a pixel are summed at once, the same products in the same order.
            if (ix >= 1 && ix + 3 < sw && iy >= 1 && iy + 2 < sh) {
                const __m128 sum = neighbourhood_sum(src.constScanLine(iy - 1) + (ix - 1) * 3,
                                                     src.bytesPerLine(), wx, wy);
                float lanes[4];
                _mm_storeu_ps(lanes, sum);
                out[0] = rounded_byte(lanes[0]);
                out[1] = rounded_byte(lanes[1]);
                out[2] = rounded_byte(lanes[2]);
                continue;
            }
#endif
            float acc[3] = {0, 0, 0};
            for (int j = 0; j < 4; ++j) {
                const int row = iy - 1 + j;
                const bool row_in = row >= 0 && row < sh;
                const uchar *line = row_in ? src.constScanLine(row) : nullptr;
                float across[3] = {0, 0, 0};
                for (int i = 0; i < 4; ++i) {
                    const int col = ix - 1 + i;
                    // Samples beyond the edge are the background, so the edge blends smoothly.
                    const uchar *p = row_in && col >= 0 && col < sw ? line + col * 3 : fill;
                    across[0] += wx[i] * p[0];
                    across[1] += wx[i] * p[1];
                    across[2] += wx[i] * p[2];
                }
                acc[0] += wy[j] * across[0];
                acc[1] += wy[j] * across[1];
                acc[2] += wy[j] * across[2];
            }
            out[0] = rounded_byte(acc[0]);
            out[1] = rounded_byte(acc[1]);
            out[2] = rounded_byte(acc[2]);
        }
    }
    result.picture.setDotsPerMeterX(src.dotsPerMeterX());
    result.picture.setDotsPerMeterY(src.dotsPerMeterY());
    return result;
}
