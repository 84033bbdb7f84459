/*
 * Changes contrast, brightness and saturation, and stretches or equalizes the histogram. Most of
 * the work is computing an output for each of the 256 levels, which with_table or with_tables then
 * applies. Pixels are read beforehand where the table depends on them: for the mean level and for
 * the equalization counts. Saturation mixes the three samples of a pixel, so no per-channel table
 * can express it, and it runs as a second pass over the result.
 */
#include "imageviews/imageops/corrections.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "imageviews/imageops/correctionlevels.h"

namespace {

constexpr double mid_grey = 127.5;
// Keeps the divisor in contrast_about_mean above zero, which limits the factor there to 100.
constexpr double least_amount = 0.01;

// The table that scales distances from a pivot level.
LevelTable about(double pivot, double factor)
{
    // The offset holds the pivot in place: pivot 100 with factor 2 gives offset -100, so 100 stays
    // 100 while 120 becomes 140.
    return linear_table(factor, pivot * (1.0 - factor));
}

// The mean brightness of a 24-bit picture, all samples alike.
double mean_level(const QImage &src)
{
    double sum = 0;
    for (int y = 0; y < src.height(); ++y) {
        const uchar *p = src.constScanLine(y);
        qint64 row = 0;
        for (int x = 0; x < src.width() * 3; ++x)
            row += p[x];
        sum += double(row);
    }
    return sum / (double(src.width()) * src.height() * 3.0);
}

} // namespace

ImageOpResult contrast_changed(const QImage &picture, int percent)
{
    // 0 changes nothing, 50 gives factor 1.5, and -100 gives factor 0, which flattens everything
    // to mid grey.
    return with_table(picture, about(mid_grey, (100.0 + percent) / 100.0));
}

ImageOpResult contrast_about_mean(const QImage &picture, double amount)
{
    const QImage src = picture.convertToFormat(QImage::Format_RGB888);
    if (src.isNull())
        return working_copy(picture);
    // The amount works inversely: 0.5 doubles the distances from the mean, 2 halves them.
    return with_table(src, about(mean_level(src), 1.0 / std::max(amount, least_amount)));
}

ImageOpResult contrast_about_level(const QImage &picture, int change, int midpoint)
{
    const int pivot = std::min(std::abs(midpoint), 255);
    // The change counts in tenths: 5 gives factor 1.5, and -10 gives 0, leaving just the pivot
    // level.
    return with_table(picture, about(pivot, 1.0 + change / 10.0));
}

ImageOpResult histogram_stretched(const QImage &picture, int low, int high)
{
    LevelTable table{};
    for (int v = 0; v < 256; ++v) {
        // Equal ends would divide by zero, so they act as a threshold: levels below low go black,
        // the rest white. With high below low the scale runs backwards: low 200 and high 100 send
        // 200 to 0 and 100 to 255.
        if (high == low)
            table[size_t(v)] = v < low ? 0 : 255;
        else
            table[size_t(v)] = level((v - low) * 255.0 / (high - low));
    }
    return with_table(picture, table);
}

ImageOpResult histogram_equalized(const QImage &picture)
{
    const QImage src = picture.convertToFormat(QImage::Format_RGB888);
    if (src.isNull())
        return working_copy(picture);
    // Four sets of counts, the pixels of a row taken by each in turn: neighbouring pixels are
    // often alike, and a count need not wait for the one before it.
    constexpr size_t sets = 4;
    std::vector<std::array<std::uint32_t, 256>> set_counts(sets * 3);
    std::array<std::array<qint64, 256>, 3> counts{};
    const int width = src.width();
    qint64 since_flush = 0; // pixels counted in the sets since they went into the totals
    for (int y = 0; y < src.height(); ++y) {
        const uchar *p = src.constScanLine(y);
        int x = 0;
        for (; x + int(sets) <= width; x += int(sets), p += sets * 3)
            for (size_t s = 0; s < sets; ++s)
                for (size_t c = 0; c < 3; ++c)
                    ++set_counts[s * 3 + c][p[s * 3 + c]];
        // The up to three pixels left over from the groups of four go straight into the totals; p
        // already points at them.
        for (; x < width; ++x, p += 3)
            for (size_t c = 0; c < 3; ++c)
                ++counts[c][p[c]];
        // A set's counts go into the totals before they could overflow.
        since_flush += width;
        // The last row must flush as well, or the counts still in the sets would be lost. The sets
        // hold 32-bit counts, the totals 64-bit ones.
        if (since_flush >= (qint64(1) << 30) || y == src.height() - 1) {
            since_flush = 0;
            for (size_t s = 0; s < sets; ++s)
                for (size_t c = 0; c < 3; ++c)
                    for (size_t v = 0; v < 256; ++v) {
                        counts[c][v] += set_counts[s * 3 + c][v];
                        set_counts[s * 3 + c][v] = 0;
                    }
        }
    }
    const qint64 total = qint64(src.width()) * src.height();
    std::array<LevelTable, 3> tables;
    for (size_t c = 0; c < 3; ++c) {
        // The cumulative count of each level, measured from the first level in use, spread over
        // the full range.
        qint64 first = 0;
        for (qint64 n : counts[c])
            if (n > 0) {
                first = n;
                break;
            }
        qint64 running = 0;
        for (int v = 0; v < 256; ++v) {
            running += counts[c][size_t(v)];
            // With 10 pixels at level 50, 30 at 100 and 60 at 200, first is 10 and the divisor 90:
            // 50 goes to 0, 100 to 30 * 255 / 90 = 85, and 200 to 255. A channel with one level
            // has total equal to first and keeps its values.
            tables[c][size_t(v)] = total > first ? level(double(running - first) * 255.0 / double(total - first))
                                                 : uchar(v);
        }
    }
    return with_tables(src, tables[0], tables[1], tables[2]);
}

ImageOpResult brightness_contrast_saturation(const QImage &picture, int brightness, int contrast, int saturation)
{
    const LevelTable levels = [&] {
        LevelTable table{};
        const double factor = (100.0 + contrast) / 100.0;
        // Brightness is added before the contrast factor, so contrast scales it too: level 100
        // with brightness 20 and contrast 50 becomes 127.5 - 7.5 * 1.5 = 116.25 before rounding.
        for (int v = 0; v < 256; ++v)
            table[size_t(v)] = level(mid_grey + (v + brightness - mid_grey) * factor);
        return table;
    }();
    ImageOpResult result = with_table(picture, levels);
    if (!result.ok() || saturation == 0)
        return result;
    const double factor = 1.0 + saturation / 100.0;
    QImage &out = result.picture;
    for (int y = 0; y < out.height(); ++y) {
        uchar *p = out.scanLine(y);
        for (int x = 0; x < out.width() * 3; x += 3) {
            // The weights add up to 1, so a grey pixel equals its own grey and stays put. The
            // value is taken before the loop overwrites the samples; saturation -100 leaves this
            // grey in all three.
            const double grey = 0.299 * p[x] + 0.587 * p[x + 1] + 0.114 * p[x + 2];
            for (int c = 0; c < 3; ++c)
                p[x + c] = level(grey + (p[x + c] - grey) * factor);
        }
    }
    return result;
}
