#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>

// The longest time between two ticks of a 1 ms timer while it runs: how long the event loop was
// held up at most.
class PauseMeter : public QObject
{
public:
    PauseMeter()
    {
        timer.setInterval(1);
        QObject::connect(&timer, &QTimer::timeout, this, [this] { tick(); });
    }
    void start()
    {
        longest = 0;
        ticks = 0;
        clock.start();
        last = 0;
        timer.start();
    }
    void stop()
    {
        tick();
        timer.stop();
    }
    qint64 longest = 0; // ms
    int ticks = 0;

private:
    void tick()
    {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
        ++ticks;
    }
    QTimer timer;
    QElapsedTimer clock;
    qint64 last = 0;
};
