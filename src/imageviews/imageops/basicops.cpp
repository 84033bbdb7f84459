/*
 * Each operation builds its result in a separate image, by conversion, mirroring or painting on a
 * copy, so callers can keep using what they passed in.
 */
#include "imageviews/imageops/basicops.h"

#include <QPainter>

QImage to_24bit(const QImage &picture)
{
    if (picture.isNull())
        return {};
    return picture.convertToFormat(QImage::Format_RGB888);
}

QImage flipped_horizontally(const QImage &picture)
{
    return picture.mirrored(true, false);
}

QImage pasted_at(const QImage &target, const QImage &source, int x, int y)
{
    if (target.isNull())
        return {};
    QImage result = target.copy();
    if (result.format() == QImage::Format_Indexed8 || result.format() == QImage::Format_Mono
        || result.format() == QImage::Format_MonoLSB)
        result
            = result.convertToFormat(result.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (source.isNull())
        return result;
    QPainter painter(&result);
    // Source mode replaces the covered pixels, alpha included; the default mode would blend a
    // translucent source with the target.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(x, y), source);
    // Painting must end before the image is handed back.
    painter.end();
    return result;
}
