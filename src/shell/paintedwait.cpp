#include "shell/paintedwait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <QWindow>

namespace {
constexpr int longest_expose_wait_ms = 1000;
}

void wait_until_painted(QWidget *window)
{
    if (!window || window->isHidden())
        return;
    QElapsedTimer waited;
    waited.start();
    constexpr QEventLoop::ProcessEventsFlags flags = QEventLoop::ExcludeUserInputEvents;
    QCoreApplication::processEvents(flags);
    while (!(window->windowHandle() && window->windowHandle()->isExposed())
           && waited.elapsed() < longest_expose_wait_ms) {
        QThread::msleep(1);
        QCoreApplication::processEvents(flags);
    }
    // The expose painted it; the paint is handed to the window system now, not after the read.
    window->repaint();
    QCoreApplication::processEvents(flags);
}

void answer_window_system()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
