/*
 * Checks how the timer mode chooses the heartbeat interval, how numbered slots save and restore
 * the timer state, and how nested requests suppress idle polling. The functions work on shared
 * globals, so init() resets several of them and listens to the interval signal, and cleanup()
 * drops that connection. Tests that need an interval set the mode first, because init() leaves
 * timer_mode and heartbeat_interval alone.
 */
#include <QtTest>

#include "services/heartbeatstate.h"

namespace {
QList<int> applied;
} // namespace

class TestHeartbeatState : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        applied.clear();
        QObject::connect(&heartbeat_interval_signal(), &HeartbeatIntervalSignal::interval_changed, this,
                         [](int ms) { applied.append(ms); });
        timer_busy = 0;
        idle_polling_suppressed = 0;
        polling_window_open = 0;
        configured_interval = 24;
    }

    // The connection has this as its context, so it can be dropped by receiver; left in place, the
    // next init() would add a second one and a change would be recorded twice.
    void cleanup() { QObject::disconnect(&heartbeat_interval_signal(), nullptr, this, nullptr); }

    void timerModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("interval");
        QTest::newRow("0") << 0 << 120;
        QTest::newRow("1") << 1 << 12;
        QTest::newRow("2") << 2 << 24;
        QTest::newRow("3") << 3 << 120;
        QTest::newRow("other") << 250 << 250;
    }

    void timerModes()
    {
        QFETCH(int, mode);
        QFETCH(int, interval);
        set_timer_mode(mode);
        QCOMPARE(timer_mode, mode);
        QCOMPARE(heartbeat_interval, interval);
        QCOMPARE(applied, QList<int>({interval}));
    }

    // Slot 10 keeps busy 0 and 24 ms, slot 11 then keeps busy 1 and 120 ms; popping in reverse
    // order brings back busy 1, then busy 0 with 24 ms.
    void slotsSaveAndRestore()
    {
        set_timer_mode(2);
        push_timer_state(10);
        QCOMPARE(timer_busy, 1);
        set_timer_mode(120);
        push_timer_state(11);
        QCOMPARE(timer_state_slots[11].busy, 1);
        QCOMPARE(timer_state_slots[11].interval, 120);
        pop_timer_state(11);
        QCOMPARE(timer_busy, 1);
        pop_timer_state(10);
        QCOMPARE(timer_busy, 0);
        QCOMPARE(heartbeat_interval, 24);
        push_timer_state(100); // outside the table: nothing
        push_timer_state(-1);
        QCOMPARE(timer_busy, 0);
    }

    void unsavedSlotKeepsTheInterval()
    {
        set_timer_mode(2);
        // A default TimerState stands for a slot nothing was pushed into: the pop clears busy but
        // leaves 24 ms running.
        timer_state_slots[57] = TimerState();
        timer_busy = 1;
        pop_timer_state(57);
        QCOMPARE(timer_busy, 0);
        QCOMPARE(heartbeat_interval, 24); // never 0 ms
    }

    void suppression()
    {
        QCOMPARE(suppress_idle_polling(true), 0);
        QCOMPARE(idle_polling_suppressed, 1);
        QCOMPARE(polling_window_open, 1);
        QCOMPARE(suppress_idle_polling(false), 0);
        QCOMPARE(idle_polling_suppressed, 0);
    }

    void nestedSuppression()
    {
        suppress_idle_polling(true);
        suppress_idle_polling(true); // a long fill inside another
        QCOMPARE(suppress_idle_polling(false), 1);
        QCOMPARE(idle_polling_suppressed, 1); // the outer one still holds
        QCOMPARE(suppress_idle_polling(false), 0);
        QCOMPARE(idle_polling_suppressed, 0);
        QCOMPARE(suppress_idle_polling(false), 0); // no open "on": as it is
    }
};

QTEST_MAIN(TestHeartbeatState)
#include "tst_heartbeatstate.moc"
