#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <functional>

// Notes the first paint of a widget (or of one inside it) after it is armed, on the clock the
// caller starts; on_shown, when set, runs once from the event loop after that paint.
class PaintWatch : public QObject
{
public:
    PaintWatch(const QElapsedTimer &clock, std::function<QWidget *()> root)
        : clock(clock)
        , root(std::move(root))
    {
        qApp->installEventFilter(this);
    }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    qint64 shown_ns = -1;
    std::function<void()> on_shown;

    // Lets events through until the paint is seen, at most limit_ms.
    void wait(int limit_ms) const
    {
        QElapsedTimer waited;
        waited.start();
        while (shown_ns < 0 && waited.elapsed() < limit_ms)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || shown_ns >= 0 || !watched->isWidgetType())
            return false;
        QWidget *top = root();
        auto *widget = static_cast<QWidget *>(watched);
        if (top && top->isVisible() && (widget == top || top->isAncestorOf(widget))) {
            shown_ns = clock.nsecsElapsed();
            if (on_shown)
                QTimer::singleShot(0, qApp, on_shown);
        }
        return false;
    }

private:
    const QElapsedTimer &clock;
    std::function<QWidget *()> root;
};
