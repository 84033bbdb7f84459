#include "imageviews/imageops/crops.h"

#include <QBrush>
#include <QPainter>
#include <QPen>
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

ImageOpResult cropped_with_background(const QImage &picture, const QRect &rect, const QColor &background)
{
    const QRect area = rect.normalized();
    if (picture.isNull() || area.isEmpty())
        return {};
    ImageOpResult result = allocate_result(area.width(), area.height(), QImage::Format_RGB888);
    if (!result.ok())
        return result;
    result.picture.fill(QColor(background.red(), background.green(), background.blue()));
    const QRect inside = area.intersected(picture.rect());
    if (!inside.isEmpty()) {
        QPainter painter(&result.picture);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(inside.topLeft() - area.topLeft(), picture, inside);
    }
    result.picture.setDotsPerMeterX(picture.dotsPerMeterX());
    result.picture.setDotsPerMeterY(picture.dotsPerMeterY());
    return result;
}

ImageOpResult cut_out_polygon(const QImage &picture, const QPolygon &polygon, const QColor &background)
{
    if (picture.isNull() || polygon.size() < 3)
        return {};
    // Twice the polygon's signed area (the shoelace sum): points on one line enclose nothing.
    qint64 doubled_area = 0;
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPoint &a = polygon[i];
        const QPoint &b = polygon[(i + 1) % polygon.size()];
        doubled_area += qint64(a.x()) * b.y() - qint64(b.x()) * a.y();
    }
    if (doubled_area == 0)
        return {};
    const QRect bounds = polygon.boundingRect().intersected(picture.rect());
    if (bounds.width() < 1 || bounds.height() < 1)
        return {};
    ImageOpResult result = allocate_result(bounds.width(), bounds.height(), QImage::Format_RGB32);
    if (!result.ok())
        return result;
    result.picture.fill(QColor(background.red(), background.green(), background.blue()));
    // The inside is filled by the picture through a brush, pixel for pixel: no smoothing, so that
    // what lies inside keeps its colours exactly. The pixels the corners name belong to the cut as
    // well (a fill alone stops short of the right and lower edges), so the same brush draws the
    // outline too.
    QBrush brush(picture);
    brush.setTransform(QTransform::fromTranslate(-bounds.x(), -bounds.y()));
    QPainter painter(&result.picture);
    painter.setPen(QPen(brush, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(brush);
    painter.drawPolygon(polygon.translated(-bounds.topLeft()));
    painter.end();
    result.picture = result.picture.convertToFormat(QImage::Format_RGB888);
    if (result.picture.isNull())
        result.failure = result_too_large_text(bounds.width(), bounds.height());
    result.picture.setDotsPerMeterX(picture.dotsPerMeterX());
    result.picture.setDotsPerMeterY(picture.dotsPerMeterY());
    return result;
}
