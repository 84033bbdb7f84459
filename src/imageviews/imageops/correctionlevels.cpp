/*
 * Corrections that treat each channel value on its own are computed once for the 256 possible
 * levels and then looked up per sample. Every table application starts from working_copy, whose
 * failure is passed on unchanged.
 */
#include "imageviews/imageops/correctionlevels.h"

#include <algorithm>
#include <cmath>

uchar level(double value)
{
    // Clipping comes before the narrowing to uchar, which would otherwise wrap 280 round to 24.
    return uchar(std::clamp(std::lround(value), 0L, 255L));
}

ImageOpResult working_copy(const QImage &picture)
{
    ImageOpResult result;
    if (picture.isNull())
        return result;
    // A picture already at 24 bits comes back shared; the detach copies it (null when the
    // memory refuses).
    result.picture = picture.convertToFormat(QImage::Format_RGB888);
    result.picture.detach();
    if (result.picture.isNull())
        result.failure = result_too_large_text(picture.width(), picture.height());
    return result;
}

LevelTable linear_table(double factor, double offset)
{
    LevelTable table{};
    for (int v = 0; v < 256; ++v)
        table[size_t(v)] = level(v * factor + offset);
    return table;
}

ImageOpResult with_tables(const QImage &picture, const LevelTable &red, const LevelTable &green,
                          const LevelTable &blue)
{
    ImageOpResult result = working_copy(picture);
    if (!result.ok())
        return result;
    QImage &out = result.picture;
    // Counted from the width, not the line's byte length, so padding at the line's end stays
    // untouched.
    const int samples = out.width() * 3;
    for (int y = 0; y < out.height(); ++y) {
        uchar *p = out.scanLine(y);
        for (int i = 0; i < samples; i += 3) {
            p[i] = red[p[i]];
            p[i + 1] = green[p[i + 1]];
            p[i + 2] = blue[p[i + 2]];
        }
    }
    return result;
}

ImageOpResult with_table(const QImage &picture, const LevelTable &all)
{
    return with_tables(picture, all, all, all);
}
