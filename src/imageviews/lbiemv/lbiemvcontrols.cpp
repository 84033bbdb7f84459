#include "imageviews/lbiemv/lbiemvcontrols.h"

#include <QKeyEvent>
#include <QMouseEvent>

LbiemvListBox::LbiemvListBox(QWidget *parent)
    : QListWidget(parent)
{
    viewport()->setMouseTracking(true);
}

void LbiemvListBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        clicks.left_pressed();
        QListWidget::mousePressEvent(event);
    } else {
        event->accept();
    }
    emit mouse_pressed(event->button(), event->modifiers(), event->position().toPoint());
}

void LbiemvListBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        QListWidget::mouseReleaseEvent(event);
    emit mouse_released(event->button(), event->position().toPoint());
    if (event->button() != Qt::LeftButton)
        return;
    if (clicks.left_released())
        emit clicked();
}

void LbiemvListBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        mousePressEvent(event);
        return;
    }
    QListWidget::mouseDoubleClickEvent(event);
    clicks.double_clicked();
    emit double_clicked();
}

void LbiemvListBox::mouseMoveEvent(QMouseEvent *event)
{
    QListWidget::mouseMoveEvent(event);
    emit mouse_moved(event->position().toPoint());
}

void LbiemvListBox::keyPressEvent(QKeyEvent *event)
{
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    if (currentRow() != before)
        emit selection_moved_by_key();
}

LbiemvSplitter::LbiemvSplitter(QWidget *parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    setCursor(Qt::SplitHCursor);
}

void LbiemvSplitter::set_vertical(bool vertical)
{
    lying = vertical;
    setCursor(lying ? Qt::SplitVCursor : Qt::SplitHCursor);
}

void LbiemvSplitter::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    dragging = true;
    last = event->globalPosition().toPoint();
}

void LbiemvSplitter::mouseMoveEvent(QMouseEvent *event)
{
    if (!dragging)
        return;
    const QPoint now = event->globalPosition().toPoint();
    const int delta = lying ? now.y() - last.y() : now.x() - last.x();
    last = now;
    if (delta != 0)
        emit dragged(delta);
}

void LbiemvSplitter::mouseReleaseEvent(QMouseEvent *)
{
    dragging = false;
}
