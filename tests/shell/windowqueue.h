#pragma once

#include <QList>
#include <QObject>

#include <functional>

class QDialog;

// Runs the next queued action on every drop-down menu, pop-up menu or one-line input that
// shows; a window left open is closed, so that no test hangs in a modal loop. Made once the
// application exists.
class WindowQueue : public QObject
{
public:
    using Action = std::function<void(QDialog *)>;
    QList<Action> actions;
    int shown = 0;

    WindowQueue();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Clicks the menu line with the id (fails the test when the menu has none).
WindowQueue::Action choose(int id);
