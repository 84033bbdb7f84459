/*
 * Draws each tool's picture with plain painter calls on a transparent 28 by 28 pixmap and returns
 * it as an icon. The coordinates are fixed for that size, so changing the side alone would not
 * scale the drawings.
 */
#include "listedit/cropdialog/croptoolpictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int side = 28;

QPen outline_pen(Qt::PenStyle style = Qt::SolidLine)
{
    QPen pen(QColor(40, 60, 70), 2, style);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// Fills the triangle in the painter's current pen colour, so the pen has to be set before the
// call.
void draw_arrow_head(QPainter &painter, QPointF tip, QPointF back_a, QPointF back_b)
{
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(back_a);
    head.lineTo(back_b);
    head.closeSubpath();
    painter.fillPath(head, painter.pen().color());
}

} // namespace

QIcon crop_tool_picture(CropTool tool)
{
    QPixmap picture(side, side);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    const QRectF box(5, 7, 18, 14);
    switch (tool) {
    case CropTool::reload:
        painter.setPen(outline_pen());
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock:
        // the arc runs from 60 to 340 degrees, and the arrow head sits at the upper end of the 80
        // degree gap.
        painter.drawArc(QRectF(6, 6, 16, 16), 60 * 16, 280 * 16);
        draw_arrow_head(painter, QPointF(22, 5), QPointF(16, 4), QPointF(20, 11));
        break;
    case CropTool::rectangle:
        painter.setPen(outline_pen(Qt::DashLine));
        painter.drawRect(box);
        break;
    case CropTool::ellipse:
        painter.setPen(outline_pen(Qt::DashLine));
        painter.drawEllipse(box);
        break;
    case CropTool::deselect:
        painter.setPen(outline_pen(Qt::DotLine));
        painter.drawRect(box);
        painter.setPen(QPen(QColor(190, 40, 40), 2));
        painter.drawLine(QPointF(8, 8), QPointF(20, 20));
        painter.drawLine(QPointF(20, 8), QPointF(8, 20));
        break;
    case CropTool::crop:
        // The crop marks: two corners whose arms cross.
        painter.setPen(outline_pen());
        // Each corner is the other one given half a turn around the centre (14, 14); their arms
        // cross at (9, 9) and (19, 19).
        painter.drawPolyline(QPolygonF({QPointF(9, 3), QPointF(9, 19), QPointF(25, 19)}));
        painter.drawPolyline(QPolygonF({QPointF(3, 9), QPointF(19, 9), QPointF(19, 25)}));
        break;
    case CropTool::zoom_100: {
        painter.setPen(QColor(40, 60, 70));
        QFont font = painter.font();
        font.setPixelSize(11);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(QRectF(0, 0, side, side), Qt::AlignCenter, QStringLiteral("1:1"));
        break;
    }
    case CropTool::fit:
        painter.setPen(outline_pen());
        painter.drawRect(QRectF(3, 5, 22, 18));
        painter.setPen(QPen(QColor(40, 60, 70), 1.5));
        // The line stops 2 short of both tips, so its ends stay hidden inside the heads.
        painter.drawLine(QPointF(8, 14), QPointF(20, 14));
        draw_arrow_head(painter, QPointF(6, 14), QPointF(10, 11), QPointF(10, 17));
        draw_arrow_head(painter, QPointF(22, 14), QPointF(18, 11), QPointF(18, 17));
        break;
    }
    painter.end();
    return QIcon(picture);
}
