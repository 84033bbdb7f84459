/*
 * Draws one picture stretched over its widget and turns mouse input into moves and signals. A left
 * press records the global cursor point and the widget's position, and later moves are measured
 * from that pair until a release ends the drag. The wheel changes nothing here: it only emits a
 * request, and the receiver has to do the resizing.
 */
#include "grapheditor/printpage/printpictureview.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

PrintPictureView::PrintPictureView(const QImage &picture, QWidget *preview)
    : QWidget(preview)
    , shown(picture)
{
    setCursor(Qt::SizeAllCursor);
    resize(picture.size());
}

void PrintPictureView::set_picture(const QImage &picture)
{
    shown = picture;
    update();
}

void PrintPictureView::set_framed(bool framed)
{
    if (frame == framed)
        return;
    frame = framed;
    update();
}

void PrintPictureView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), shown);
    if (frame) {
        QPen pen(QColor(0x20, 0x60, 0xd0), 2, Qt::DashLine);
        painter.setPen(pen);
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}

void PrintPictureView::mousePressEvent(QMouseEvent *event)
{
    emit pressed(this, event->button());
    if (event->button() == Qt::LeftButton) {
        dragging = true;
        drag_start = event->globalPosition().toPoint();
        position_at_start = pos();
    }
    event->accept();
}

void PrintPictureView::mouseMoveEvent(QMouseEvent *event)
{
    if (!dragging)
        return;
    // Global coordinates are needed because the widget moves under the cursor. From a start at
    // (100, 100), a cursor 15 pixels further right gives (115, 100).
    move(position_at_start + event->globalPosition().toPoint() - drag_start);
    emit moved(this);
}

void PrintPictureView::mouseReleaseEvent(QMouseEvent *event)
{
    dragging = false;
    event->accept();
}

void PrintPictureView::wheelEvent(QWheelEvent *event)
{
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        emit wheel_turned(this, -steps);
    event->accept();
}
