#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

// A picture placed on the print page's preview: its picture at the preview's scale, drawn to
// fill the view, with a frame while it is the current one. The left button drags it; the wheel
// over it asks for a size step.
class PrintPictureView : public QWidget
{
    Q_OBJECT

public:
    PrintPictureView(const QImage &picture, QWidget *preview);

    const QImage &picture() const { return shown; }
    void set_picture(const QImage &picture);
    bool framed() const { return frame; }
    void set_framed(bool framed);

signals:
    void pressed(PrintPictureView *view, Qt::MouseButton button);
    // Wheel turns: positive for a turn down (grow), negative up (shrink).
    void wheel_turned(PrintPictureView *view, int steps);
    void moved(PrintPictureView *view);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    QImage shown;
    bool frame = false;
    bool dragging = false;
    QPoint drag_start;
    QPoint position_at_start;
};
