/*
 * Draws one picture of an album page as a scene item and lets the mouse move, resize or turn it. A
 * press picks the kind of drag from the view's mode and the handle that was hit, moves change the
 * item's own geometry, and the release sends the view one event for the finished change. Painting,
 * hit testing and the bounding rectangle take the handle size from the same function, so they
 * agree at a given zoom.
 */
#include "albums/pagelayers/picturelayeritem.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cmath>

#include "albums/pagelayers/albumpageview.h"

PictureLayerItem::PictureLayerItem(AlbumPageView &view, const QImage &picture, QRectF rect)
    : view(view)
    , image(picture)
{
    set_layer_rect(rect);
    setAcceptedMouseButtons(Qt::LeftButton);
}

void PictureLayerItem::set_layer_rect(const QRectF &rect)
{
    // Must come before the size changes: boundingRect is computed from it, and the scene would
    // otherwise keep looking for the item within its old bounds.
    prepareGeometryChange();
    setPos(rect.topLeft());
    size = rect.size();
    // The origin is in item coordinates, so it is set again with the new size to keep turns about
    // the centre.
    setTransformOriginPoint(size.width() / 2, size.height() / 2);
}

void PictureLayerItem::set_picture(const QImage &picture)
{
    image = picture;
    update();
}

void PictureLayerItem::set_turn(double degrees)
{
    setRotation(degrees);
}

double PictureLayerItem::handle_size() const
{
    // At a zoom of 0.5 a handle is 20 page pixels wide, which shows as 10 on the screen.
    const double zoom = view.transform().m11();
    return zoom > 0 ? 10.0 / zoom : 10.0;
}

QRectF PictureLayerItem::resize_handle() const
{
    const double side = handle_size();
    return QRectF(size.width() - side, size.height() - side, side, side);
}

QPointF PictureLayerItem::rotate_handle() const
{
    return QPointF(size.width() / 2, -2 * handle_size());
}

QRectF PictureLayerItem::boundingRect() const
{
    // The turning handle's centre lies two sides above the top edge and its radius is half a side,
    // so it reaches 2.5 sides up; three leave room for its outline.
    const double side = handle_size();
    return QRectF(0, -3 * side, size.width(), size.height() + 3 * side);
}

void PictureLayerItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QRectF target(QPointF(0, 0), size);
    if (!image.isNull())
        painter->drawImage(target, image);
    if (!view.is_current_layer(this))
        return;
    const LayerInteraction mode = view.layer_interaction();
    if (mode == LayerInteraction::none)
        return;
    const double side = handle_size();
    QPen pen(Qt::white, 0);
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(target);
    painter->setBrush(QColor(40, 40, 40));
    if (mode == LayerInteraction::move_and_resize)
        painter->drawRect(resize_handle());
    if (mode == LayerInteraction::move_and_rotate) {
        painter->drawLine(QPointF(size.width() / 2, 0), rotate_handle());
        painter->drawEllipse(rotate_handle(), side / 2, side / 2);
    }
}

void PictureLayerItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    const LayerInteraction mode = view.layer_interaction();
    if (mode == LayerInteraction::none) {
        event->ignore();
        return;
    }
    // Asked before the view hears of the selection, which may make this layer the current one. The
    // first press on a layer can thus only start a move, as its handles were not drawn yet.
    const bool was_current = view.is_current_layer(this);
    view.layer_event(this, PageLayerEvent::selected);
    const QPointF at = event->pos();
    drag = Drag::move;
    if (was_current && mode == LayerInteraction::move_and_resize && resize_handle().contains(at))
        drag = Drag::resize;
    else if (was_current && mode == LayerInteraction::move_and_rotate
             && QLineF(at, rotate_handle()).length() <= handle_size())
        drag = Drag::rotate;
    // Kept in scene coordinates, because item coordinates shift along with the item while it is
    // dragged.
    drag_start = event->scenePos();
    start_pos = pos();
    changed = false;
    event->accept();
}

void PictureLayerItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    const QPointF delta = event->scenePos() - drag_start;
    switch (drag) {
    case Drag::move:
        setPos(start_pos + delta);
        changed = true;
        break;
    case Drag::resize: {
        // The width follows the mouse; the view keeps the picture's aspect when it hears of it.
        const double width = std::max(event->pos().x(), 2 * handle_size());
        // The old proportions carry over: 200 by 100 pulled to a width of 300 becomes 300 by 150.
        // The divisor is at least 1, so an empty width does not divide by zero.
        prepareGeometryChange();
        size = QSizeF(width, width * size.height() / std::max(size.width(), 1.0));
        setTransformOriginPoint(size.width() / 2, size.height() / 2);
        changed = true;
        break;
    }
    case Drag::rotate: {
        const QPointF centre = mapToScene(QPointF(size.width() / 2, size.height() / 2));
        const QPointF to = event->scenePos() - centre;
        // The angle is measured clockwise from straight up, where the handle stands unturned: a
        // mouse above the centre gives 0 degrees, one to its right gives 90.
        setRotation(qRadiansToDegrees(std::atan2(to.x(), -to.y())));
        changed = true;
        break;
    }
    case Drag::none:
        break;
    }
    update();
}

void PictureLayerItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *)
{
    const Drag ended = drag;
    drag = Drag::none;
    // A press and release without a move in between reports nothing more than the selection.
    if (!changed)
        return;
    if (ended == Drag::move)
        view.layer_event(this, PageLayerEvent::moved);
    else if (ended == Drag::resize)
        view.layer_event(this, PageLayerEvent::resized);
    else if (ended == Drag::rotate)
        view.layer_event(this, PageLayerEvent::rotated);
}
