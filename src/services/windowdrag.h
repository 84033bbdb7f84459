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

    // The mouse events of a control the window is dragged by: the press starts the drag, a move
    // follows it and the release ends it. True when the event is taken (a press, a followed move).
    bool take_mouse_event(QWidget *window, QEvent *event)
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            start(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
            return true;
        case QEvent::MouseMove:
            return follow(window, static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
        case QEvent::MouseButtonRelease:
            stop();
            return false;
        default:
            return false;
        }
    }
};
