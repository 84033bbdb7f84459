#include "imageviews/imageops/crops.h"

#include <QBrush>
#include <QPainter>
#include <QTransform>

QImage cropped_to_rectangle(const QImage &picture, const QRect &rect)
{
    const QRect inside = rect.intersected(picture.rect());
    if (picture.isNull() || inside.isEmpty())
        return {};
    return picture.copy(inside);
}

QImage cropped_to_ellipse(const QImage &picture, const QRect &rect, const QColor &outside)
{
    const QRect inside = rect.intersected(picture.rect());
    if (picture.isNull() || inside.isEmpty())
        return {};
    QImage result(inside.size(), QImage::Format_RGB32);
    result.fill(QColor(outside.red(), outside.green(), outside.blue()));
    // The picture is laid on the outside colour through an oval brush: antialiased painting
    // blends the edge pixels by how much of them the ellipse covers.
    QBrush brush(picture);
    brush.setTransform(QTransform::fromTranslate(-inside.x(), -inside.y()));
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    painter.drawEllipse(QRectF(0, 0, inside.width(), inside.height()));
    painter.end();
    return result.convertToFormat(QImage::Format_RGB888);
}
