#include "imageviews/lbiemv/lbiemvcontrols.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QToolTip>

LbiemvListBox::LbiemvListBox(QWidget *parent)
    : QListWidget(parent)
{
    viewport()->setMouseTracking(true);
}

QString LbiemvListBox::cut_line_hint(int index) const
{
    const QListWidgetItem *line = item(index);
    if (!line)
        return QString();
    // The line's room less the item's side margins and its icon, as the view draws it.
    int room = visualItemRect(line).width()
        - 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    if (!line->icon().isNull())
        room -= iconSize().width() + 4;
    const QFontMetrics metrics(line->font().resolve(font()));
    return metrics.horizontalAdvance(line->text()) > room ? line->text() : QString();
}

// A line cut at the list's width shows its whole text as a hint.
bool LbiemvListBox::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex at = indexAt(help->pos());
        const QString hint = at.isValid() ? cut_line_hint(at.row()) : QString();
        if (!hint.isEmpty()) {
            QToolTip::showText(help->globalPos(), hint, viewport(), visualRect(at));
            return true;
        }
        if (toolTip().isEmpty()) {
            QToolTip::hideText();
            event->ignore();
            return true;
        }
    }
    return QListWidget::viewportEvent(event);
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
