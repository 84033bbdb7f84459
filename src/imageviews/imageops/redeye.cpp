#include "imageviews/imageops/redeye.h"

#include <algorithm>

namespace {

// A pixel is red-eyed when its red is bright enough and well above both other samples.
constexpr int min_red = 50;
constexpr int red_ratio_tenths = 14;

bool inside_ellipse(int x, int y, const QRect &rect)
{
    // Pixel centres against the ellipse inscribed in the rectangle, in doubled units to stay whole.
    const qint64 a = rect.width();
    const qint64 b = rect.height();
    const qint64 dx = 2 * (x - rect.x()) + 1 - a;
    const qint64 dy = 2 * (y - rect.y()) + 1 - b;
    return dx * dx * b * b + dy * dy * a * a <= a * a * b * b;
}

} // namespace

ImageOpResult red_eyes_removed(const QImage &picture, const QRect &rect)
{
    ImageOpResult result;
    if (picture.isNull())
        return result;
    result.picture = picture.convertToFormat(QImage::Format_RGB888);
    if (result.picture.isNull()) {
        result.failure = result_too_large_text(picture.width(), picture.height());
        return result;
    }
    // The conversion shares nothing with the caller's picture once written to.
    result.picture.detach();
    const QRect area = rect.normalized();
    const QRect inside = area.intersected(result.picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        uchar *line = result.picture.scanLine(y);
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (!inside_ellipse(x, y, area))
                continue;
            uchar *p = line + x * 3;
            const int red = p[0];
            const int other = std::max(p[1], p[2]);
            if (red >= min_red && red * 10 > other * red_ratio_tenths)
                p[0] = uchar((p[1] + p[2]) / 2);
        }
    }
    return result;
}
