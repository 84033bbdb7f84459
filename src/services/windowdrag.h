#pragma once

#include <QMouseEvent>
#include <QPoint>
#include <QWidget>

// Moves a frameless window with the mouse, for the message and input windows: a press on the
// window (or on a control whose mouse it watches) starts the drag, each move shifts the window
// as far as the mouse went, and the release ends it.
struct WindowDrag
{
    bool dragging = false;
    QPoint last; // the mouse's global position at the press or the last move

    void start(const QPoint &global)
    {
        dragging = true;
        last = global;
    }
    // True when a drag is on and the window followed the mouse.
    bool follow(QWidget *window, const QPoint &global)
    {
        if (!dragging)
            return false;
        window->move(window->pos() + (global - last));
        last = global;
        return true;
    }
    void stop() { dragging = false; }
    // A mouse event on the window's background: a left press starts the drag, a move follows
    // it, a release ends it. True when the event was the drag's and goes no further.
    bool handle_mouse(QWidget *window, const QEvent *event)
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto *mouse = static_cast<const QMouseEvent *>(event);
            if (mouse->button() != Qt::LeftButton)
                return false;
            start(mouse->globalPosition().toPoint());
            return true;
        }
        case QEvent::MouseMove:
            return follow(window, static_cast<const QMouseEvent *>(event)->globalPosition().toPoint());
        case QEvent::MouseButtonRelease:
            stop();
            return false;
        default:
            return false;
        }
    }
};
