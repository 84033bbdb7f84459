#pragma once

#include <QElapsedTimer>
#include <QString>

#include <atomic>
#include <map>
#include <memory>

// Whether a volume answers: its volume information is read off the window's thread, since a dead
// medium or a hung mount can block that read for minutes. The caller looks at the answer on
// later heartbeat ticks and decides itself how long it waits.
class DriveProbe
{
public:
    enum Answer { pending = 0, ready = 1, not_ready = 2 };

    virtual ~DriveProbe() = default;
    // Starts a probe of the volume unless one has started since the last forget.
    virtual void start(const QString &root) = 0;
    // pending while the probe runs (or none started), then its answer.
    virtual int answer(const QString &root) = 0;
    // How long the answered probe took, in milliseconds.
    virtual qint64 milliseconds_taken(const QString &root) = 0;
    // The next start probes the volume anew.
    virtual void forget(const QString &root) = 0;
};

// Each probe is a thread of its own that is never waited for: one that never returns costs a
// sleeping thread, not the program.
class ThreadDriveProbe final : public DriveProbe
{
public:
    void start(const QString &root) override;
    int answer(const QString &root) override;
    qint64 milliseconds_taken(const QString &root) override;
    void forget(const QString &root) override;

private:
    // What a probe's thread leaves behind: its answer, then how long it took.
    struct Result
    {
        std::atomic<int> answer{pending};
        std::atomic<qint64> milliseconds{0};
    };
    std::map<QString, std::shared_ptr<Result>> probes;
};

// A clock that only goes forward (the time of day jumps at midnight and when it is set), in
// milliseconds from an arbitrary start.
class MonotonicClock
{
public:
    virtual ~MonotonicClock() = default;
    virtual qint64 milliseconds() = 0;
};

class SteadyClock final : public MonotonicClock
{
public:
    SteadyClock() { clock.start(); }
    qint64 milliseconds() override { return clock.elapsed(); }

private:
    QElapsedTimer clock;
};
