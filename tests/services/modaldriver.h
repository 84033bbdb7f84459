#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <functional>

// Runs an action on the next modal window of type W (or, with popup, the next pop-up such as
// a QMenu) once it shows, from a timer, so that a test can drive a window whose exec() it is
// blocked in. A window the action leaves open is rejected (a pop-up closed), and a window that
// never shows ends the polling after a few seconds, so that no test hangs on a modal loop.
template<class W, bool popup = false> class ModalDriver : public QObject
{
public:
    using Action = std::function<void(W *)>;

    void when_shown(Action action)
    {
        pending = std::move(action);
        ran = false;
        polls = 0;
        QTimer::singleShot(2, this, [this] { poll(); });
    }
    bool did_run() const { return ran; }

private:
    void poll()
    {
        auto *w = qobject_cast<W *>(popup ? QApplication::activePopupWidget() : QApplication::activeModalWidget());
        if (w && w->isVisible()) {
            QPointer<W> guard(w);
            ran = true;
            Action action = std::move(pending);
            pending = nullptr;
            if (action)
                action(w);
            if (guard && guard->isVisible()) {
                if constexpr (popup)
                    guard->close();
                else
                    guard->reject();
            }
            return;
        }
        if (++polls < 2500)
            QTimer::singleShot(2, this, [this] { poll(); });
    }

    Action pending;
    bool ran = false;
    int polls = 0;
};

template<class W> using PopupDriver = ModalDriver<W, true>;
