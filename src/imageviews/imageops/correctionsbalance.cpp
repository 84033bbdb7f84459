/*
 * Corrects colour by scaling or shifting the red, green and blue channels separately. Each
 * operation measures a 24-bit RGB copy and turns the measurements into one level table per
 * channel, which with_tables applies. The white balances differ in what they measure (one pixel,
 * the brightest pixels or the whole picture) and in their target, then share factors_towards and
 * scaled_channels. The gain and offset correction builds its tables directly.
 */
#include "imageviews/imageops/corrections.h"

#include <algorithm>
#include <array>

#include "imageviews/imageops/correctionlevels.h"

namespace {

// The brightest hundredth of the pixels decides the white of the automatic balance.
constexpr double white_share = 0.01;

LevelTable scaled_by(double factor)
{
    return linear_table(factor, 0.0);
}

ImageOpResult scaled_channels(const QImage &picture, const std::array<double, 3> &factors)
{
    return with_tables(picture, scaled_by(factors[0]), scaled_by(factors[1]), scaled_by(factors[2]));
}

// Factors that bring three channel values to their common target; a channel at 0 is left.
std::array<double, 3> factors_towards(const std::array<double, 3> &values, double target)
{
    std::array<double, 3> factors{1.0, 1.0, 1.0};
    for (size_t c = 0; c < 3; ++c)
        if (values[c] > 0.0)
            factors[c] = target / values[c];
    return factors;
}

} // namespace

ImageOpResult gain_offset_adjusted(const QImage &picture)
{
    const QImage src = picture.convertToFormat(QImage::Format_RGB888);
    if (src.isNull())
        return working_copy(picture);
    // Starting from the opposite ends lets the first pixel replace both values.
    std::array<int, 3> low{255, 255, 255};
    std::array<int, 3> high{0, 0, 0};
    for (int y = 0; y < src.height(); ++y) {
        const uchar *p = src.constScanLine(y);
        for (int x = 0; x < src.width() * 3; x += 3)
            for (int c = 0; c < 3; ++c) {
                low[size_t(c)] = std::min<int>(low[size_t(c)], p[x + c]);
                high[size_t(c)] = std::max<int>(high[size_t(c)], p[x + c]);
            }
    }
    std::array<LevelTable, 3> tables;
    for (size_t c = 0; c < 3; ++c) {
        // A channel with a single level has span 0 and keeps its values, which also avoids
        // dividing by zero. With low 50 and high 200 the factor is 1.7 and the offset -85, so 50
        // goes to 0 and 200 to 255.
        const int span = high[c] - low[c];
        tables[c] = span > 0 ? linear_table(255.0 / span, -low[c] * 255.0 / span) : linear_table(1.0, 0.0);
    }
    return with_tables(src, tables[0], tables[1], tables[2]);
}

ImageOpResult white_balanced_at(const QImage &picture, const QPoint &point)
{
    // A null picture gives an empty result: no picture and no failure text, so ok() is false.
    if (picture.isNull())
        return {};
    const QImage src = picture.convertToFormat(QImage::Format_RGB888);
    if (src.isNull())
        return working_copy(picture);
    // A point off the picture takes the nearest edge pixel. The null check has to come first: with
    // a width of 0 the upper bound would fall below the lower one.
    const int x = std::clamp(point.x(), 0, src.width() - 1);
    const int y = std::clamp(point.y(), 0, src.height() - 1);
    const uchar *p = src.constScanLine(y) + x * 3;
    const std::array<double, 3> white{double(p[0]), double(p[1]), double(p[2])};
    // The pixel's strongest channel is the target, so no factor is below 1: a pixel of 200, 250,
    // 125 gives 1.25, 1 and 2 and turns neutral at 250.
    return scaled_channels(src, factors_towards(white, *std::max_element(white.begin(), white.end())));
}

ImageOpResult white_balanced_auto(const QImage &picture)
{
    const QImage src = picture.convertToFormat(QImage::Format_RGB888);
    if (src.isNull())
        return working_copy(picture);
    // The sums of the three samples, counted, give the brightness above which the white lies.
    std::array<qint64, 766> counts{};
    for (int y = 0; y < src.height(); ++y) {
        const uchar *p = src.constScanLine(y);
        for (int x = 0; x < src.width() * 3; x += 3)
            ++counts[size_t(p[x] + p[x + 1] + p[x + 2])];
    }
    // 10000 pixels ask for 100; below 100 pixels the share truncates to 0, so at least one is
    // required.
    const qint64 wanted = std::max<qint64>(1, qint64(double(src.width()) * src.height() * white_share));
    int threshold = 765;
    // Walks down from the brightest sum until enough pixels are gathered. The whole last sum
    // counts, so more than the wanted share may be averaged; at threshold 0 every pixel qualifies.
    for (qint64 taken = 0; threshold > 0; --threshold) {
        taken += counts[size_t(threshold)];
        if (taken >= wanted)
            break;
    }
    std::array<double, 3> sums{};
    qint64 taken = 0;
    for (int y = 0; y < src.height(); ++y) {
        const uchar *p = src.constScanLine(y);
        for (int x = 0; x < src.width() * 3; x += 3) {
            if (p[x] + p[x + 1] + p[x + 2] < threshold)
                continue;
            for (size_t c = 0; c < 3; ++c)
                sums[c] += p[x + int(c)];
            ++taken;
        }
    }
    for (double &sum : sums)
        sum /= double(std::max<qint64>(taken, 1));
    return scaled_channels(src, factors_towards(sums, *std::max_element(sums.begin(), sums.end())));
}

ImageOpResult white_balanced_gray_world(const QImage &picture)
{
    const QImage src = picture.convertToFormat(QImage::Format_RGB888);
    if (src.isNull())
        return working_copy(picture);
    std::array<double, 3> means{};
    for (int y = 0; y < src.height(); ++y) {
        const uchar *p = src.constScanLine(y);
        for (int x = 0; x < src.width() * 3; x += 3)
            for (size_t c = 0; c < 3; ++c)
                means[c] += p[x + int(c)];
    }
    const double count = double(src.width()) * src.height();
    for (double &mean : means)
        mean /= count;
    // The target is the average of the three means, which keeps the overall brightness about the
    // same: means of 100, 120 and 150 aim at 123.3, raising the first two and lowering the third.
    return scaled_channels(src, factors_towards(means, (means[0] + means[1] + means[2]) / 3.0));
}
