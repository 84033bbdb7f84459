#pragma once

#include <QGraphicsItem>
#include <QImage>
#include <QPointF>
#include <QRectF>

class AlbumPageView;

// What the user did to a picture layer, as the page view hears it.
enum class PageLayerEvent {
    selected,
    moved,
    resized,
    rotated,
    other,
};

// What the mouse may do to the picture layers.
enum class LayerInteraction {
    none,
    move_and_resize,
    move_and_rotate,
    move_only,
};

// One picture on an album page: the picture drawn into the layer's rectangle (the picture is
// kept at the size the view needs, not the file's), turned about its centre, with a handle at
// the lower right corner that resizes and one above the top edge that turns it while the view
// allows it. What the user did is reported to the page view when the mouse is released.
class PictureLayerItem : public QGraphicsItem
{
public:
    PictureLayerItem(AlbumPageView &view, const QImage &picture, QRectF rect);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    QRectF layer_rect() const { return QRectF(pos(), size); } // position and size, unturned
    void set_layer_rect(const QRectF &rect);
    void set_turn(double degrees);
    const QImage &picture() const { return image; }
    void set_picture(const QImage &picture);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    enum class Drag { none, move, resize, rotate };

    double handle_size() const; // ten view pixels, in page pixels
    QRectF resize_handle() const;
    QPointF rotate_handle() const;

    AlbumPageView &view;
    QImage image;
    QSizeF size;
    Drag drag = Drag::none;
    QPointF drag_start; // scene position where the press was
    QPointF start_pos;
    bool changed = false;
};
