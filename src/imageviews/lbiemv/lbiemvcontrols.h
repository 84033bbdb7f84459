#pragma once

#include <QFrame>
#include <QListWidget>

#include "imageviews/clicktracker.h"

// The text list of a list widget. It reports the mouse and the keys that move its focused line
// after handling them, so that the widget can follow; a right press leaves the selection alone.
class LbiemvListBox : public QListWidget
{
    Q_OBJECT

public:
    explicit LbiemvListBox(QWidget *parent = nullptr);

    // The whole text of a line that is drawn cut at the list's width (its hint), else empty.
    QString cut_line_hint(int index) const;

signals:
    void mouse_pressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);
    void mouse_released(Qt::MouseButton button, QPoint position);
    void clicked();
    void double_clicked();
    void mouse_moved(QPoint position);
    void selection_moved_by_key();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    ClickTracker clicks;
};

// The bar between the list and the thumbnails; dragging it reports how far it moved.
class LbiemvSplitter : public QFrame
{
    Q_OBJECT

public:
    explicit LbiemvSplitter(QWidget *parent = nullptr);
    void set_vertical(bool vertical); // a bar across the widget (list at the bottom)

signals:
    void dragged(int delta); // along the bar's axis: x for an upright bar, y for a lying one

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool lying = false;
    bool dragging = false;
    QPoint last;
};
