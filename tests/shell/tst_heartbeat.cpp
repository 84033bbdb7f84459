/*
 * Calls heartbeat_tick() by hand, so each test decides exactly how many ticks pass and no timer
 * has to fire. Before each test the program state is reset and the heartbeat's signals are
 * connected to counting lambdas, which write into the file-level calls record. Tests then either
 * run the start (first tick, fade, opaque window) or set the heartbeat's counter to 0 to go
 * straight to the idle work. The first tick needs a start archive and the connected load signal,
 * so both are in place before it.
 */
#include <QtTest>

#include "model/currentarchive.h"
#include "programstate.h"
#include "services/heartbeatstate.h"
#include "services/timerstatescope.h"
#include "shell/heartbeat.h"
#include "shell/startarchive.h"
#include "startfixture.h"

namespace {

// Carries data both ways: thumbnails_pending, file_service_open and tick_inside_preparation are
// answers or switches a test sets, while the other fields record what the ticks did.
struct Calls
{
    int preparation = 0;
    int shown = 0;
    int splash_closed = 0;
    int mosaic = 0;
    int thumbnail_steps = 0;
    int lbiemv_steps = 0;
    int polls = 0;
    QList<int> alphas;
    bool thumbnails_pending = false;
    int file_service_open = 0;
    bool tick_inside_preparation = false;
};
Calls calls;

// The answers of the idle work, counted.
class CountingThumbnails : public ThumbnailLoading
{
public:
    // A true answer means more thumbnails wait, which holds the mosaic back.
    bool continue_thumbnail_loading() override
    {
        ++calls.thumbnail_steps;
        return calls.thumbnails_pending;
    }
};
class CountingFileService : public DrivePollingWindow
{
public:
    // The answer reaches polling_window_open after the tick: 1 here leaves that flag at 1.
    int poll_drives() override
    {
        ++calls.polls;
        return calls.file_service_open;
    }
};
// File-level objects, because the heartbeat is handed their addresses and must be able to use them
// across ticks.
CountingThumbnails thumbnails;
CountingFileService file_service;

// The windows' parts of the ticks, as the composition root connects them.
void connect_counting_windows()
{
    // Clears the switches along with the counts, so a test sets its switches after init() has run.
    calls = Calls{};
    Heartbeat &beat = heartbeat();
    // These lambdas have no context object, so they stay connected until the heartbeat drops them.
    // The counts of exactly 1 in the tests rely on the reset in init() having removed the previous
    // test's connections.
    QObject::connect(&beat, &Heartbeat::first_tick_preparation, [] {
        ++calls.preparation;
        // Gives the permission without which later ticks send no alpha.
        heartbeat().fade_allowed = 1;
        // A modal message inside the first tick runs an event loop in which the timer fires.
        if (calls.tick_inside_preparation)
            heartbeat_tick();
    });
    QObject::connect(&beat, &Heartbeat::show_main_window, [] { ++calls.shown; });
    QObject::connect(&beat, &Heartbeat::set_main_window_alpha, [](int alpha) { calls.alphas << alpha; });
    QObject::connect(&beat, &Heartbeat::close_splash, [] { ++calls.splash_closed; });
    QObject::connect(&beat, &Heartbeat::rotate_mosaic, [] { ++calls.mosaic; });
    QObject::connect(&beat, &Heartbeat::idle_step, [] { ++calls.lbiemv_steps; });
    beat.set_thumbnail_loading(&thumbnails);
    beat.add_drive_polling_window(&file_service);
}

} // namespace

class TestHeartbeat : public QObject
{
    Q_OBJECT

    QTemporaryDir album;
    // Replaced before each test. The load lambda reads this member when the signal comes, so it
    // reaches the current object.
    std::unique_ptr<StartArchive> start_archive;

private slots:
    // Qt Test runs this before each test function and before each data row, so rows share no
    // counts.
    void init()
    {
        reset_program_state();
        record_messages();
        start_archive = std::make_unique<StartArchive>();
        start_archive->read_start_path_from({QStringLiteral("kelvara"), album.path()});
        connect_counting_windows();
        // The start reads the archive when the first tick asks, as the program connects it.
        connect(&heartbeat(), &Heartbeat::load_start_archive, this,
                [this] { start_archive->load_start_archive(); });
        set_timer_mode(1);
    }

    void first_tick_loads_and_fade_rises_by_twelve()
    {
        heartbeat_tick();
        QCOMPARE(calls.preparation, 1);
        QCOMPARE(calls.shown, 1);
        QCOMPARE(calls.splash_closed, 1);
        QCOMPARE(start_archive->archive_loaded, 0); // an empty folder: a new archive
        QCOMPARE(heartbeat().first_load_done, 1);
        QCOMPARE(heartbeat().counter, 2);

        // The counter is 2 after the first tick, so tick 2 sends 2 + 12 = 14 and tick 22, the 21st
        // step, sends 14 + 12 * 20 = 254.
        for (int tick = 2; tick <= 22; ++tick)
            heartbeat_tick();
        QCOMPARE(calls.alphas.size(), 21);
        for (int i = 0; i < calls.alphas.size(); ++i)
            QCOMPARE(calls.alphas[i], 14 + 12 * i);
        QCOMPARE(calls.alphas.last(), 254);
        QCOMPARE(heartbeat().counter, 254);
        QCOMPARE(heartbeat().mosaic_enabled, 0);
        QCOMPARE(heartbeat_interval, 12);

        heartbeat_tick(); // tick 23 finds 255: opaque
        QCOMPARE(calls.alphas.last(), 255);
        QCOMPARE(heartbeat().counter, 0);
        QCOMPARE(heartbeat().mosaic_enabled, 1);
        QCOMPARE(heartbeat().startup_phase, 0);
        QCOMPARE(timer_mode, 2);
        QCOMPARE(heartbeat_interval, 24);
        QCOMPARE(calls.preparation, 1);
        QCOMPARE(calls.shown, 1);
    }

    void no_fade_without_permission()
    {
        heartbeat_tick();
        // Taken away only after the first tick, since the preparation grants it. The counter then
        // grows by one a tick instead of twelve: 2 + 30 = 32.
        heartbeat().fade_allowed = 0;
        for (int i = 0; i < 30; ++i)
            heartbeat_tick();
        QVERIFY(calls.alphas.isEmpty());
        QCOMPARE(heartbeat().counter, 32);
    }

    void disabled_timer_does_nothing_and_fade_resumes()
    {
        heartbeat_tick();
        heartbeat_tick();
        QCOMPARE(calls.alphas, QList<int>({14}));
        stop_main_timer();
        // The earlier ticks may have done idle work, so the check compares against this count
        // rather than zero.
        const int idle_before = calls.thumbnail_steps;
        heartbeat_tick();
        QCOMPARE(calls.thumbnail_steps, idle_before);
        QCOMPARE(calls.alphas.size(), 1);
        // The fade continues from where it stood; a value of 14 again would mean it had started
        // over.
        start_main_timer();
        heartbeat_tick();
        QCOMPARE(calls.alphas.size(), 2);
        QVERIFY(calls.alphas[1] > 14);
    }

    void disabled_during_preparation_stops_the_first_tick()
    {
        // The preparation stops the timer instead.
        Heartbeat &beat = heartbeat();
        // The null receiver and slot act as wildcards, removing the counting lambda too, so
        // calls.preparation stays 0 here.
        QObject::disconnect(&beat, &Heartbeat::first_tick_preparation, nullptr, nullptr);
        QObject::connect(&beat, &Heartbeat::first_tick_preparation, [] { stop_main_timer(); });
        heartbeat_tick();
        // -1 is the value before any load, so the tick ended before asking for the archive.
        QCOMPARE(start_archive->archive_loaded, -1);
        QCOMPARE(calls.shown, 0);
        QCOMPARE(calls.thumbnail_steps, 0);
    }

    void nested_tick_inside_the_first_tick_is_skipped()
    {
        // The signal is delivered directly, so the inner tick runs while the outer one is still in
        // its preparation. It is counted as skipped and leaves the counter alone, which ends at 2
        // as after a plain first tick.
        calls.tick_inside_preparation = true;
        heartbeat_tick();
        QCOMPARE(calls.preparation, 1);
        QCOMPARE(calls.shown, 1);
        QCOMPARE(heartbeat().nested_ticks_skipped, 1);
        QCOMPARE(heartbeat().counter, 2);
        heartbeat_tick(); // the guard is released afterwards
        QCOMPARE(calls.alphas, QList<int>({14}));
    }

    // Modes 0 and 3 share 120 ms, 1 and 2 have their own intervals, and another number serves as
    // the interval itself, as 57 and 77 show.
    void timer_modes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("interval");
        QTest::newRow("0") << 0 << 120;
        QTest::newRow("1") << 1 << 12;
        QTest::newRow("2") << 2 << 24;
        QTest::newRow("3") << 3 << 120;
        QTest::newRow("57") << 57 << 57;
        QTest::newRow("other") << 77 << 77;
    }
    void timer_modes()
    {
        QFETCH(int, mode);
        QFETCH(int, interval);
        QTimer timer;
        attach_main_timer(&timer);
        set_timer_mode(mode);
        QCOMPARE(timer.interval(), interval);
        QCOMPARE(heartbeat_interval, interval);
        // The timer is a local, so it is detached before it is destroyed.
        attach_main_timer(nullptr);
    }

    // Each scope saves the busy flag and interval in its numbered slot, marks the timer busy, and
    // puts both back at its end. Nested scopes use different slots so that the inner save leaves
    // the outer one intact: 24 is kept in 13 and 120 in 14, then the interval goes from 12 back to
    // 120 and finally to 24.
    void slot_scope_saves_and_restores()
    {
        QTimer timer;
        attach_main_timer(&timer);
        set_timer_mode(2);
        QCOMPARE(timer_busy, 0);
        {
            const TimerStateScope outer(13);
            QCOMPARE(timer_busy, 1);
            QCOMPARE(timer_state_slots[13].busy, 0);
            QCOMPARE(timer_state_slots[13].interval, 24);
            set_timer_mode(3);
            {
                const TimerStateScope inner(14);
                QCOMPARE(timer_state_slots[14].busy, 1);
                QCOMPARE(timer_state_slots[14].interval, 120);
                set_timer_mode(1);
            }
            QCOMPARE(timer_busy, 1);
            QCOMPARE(timer.interval(), 120);
        }
        QCOMPARE(timer_busy, 0);
        QCOMPARE(timer.interval(), 24);
        attach_main_timer(nullptr);
    }

    void mosaic_every_twelfth_idle_tick_data()
    {
        QTest::addColumn<int>("busy");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<int>("expected");
        // 24 ticks at one move per twelve give 2.
        QTest::newRow("idle") << 0 << false << 2;
        QTest::newRow("timer busy") << 1 << false << 0;
        QTest::newRow("thumbnails pending") << 0 << true << 0;
    }
    void mosaic_every_twelfth_idle_tick()
    {
        QFETCH(int, busy);
        QFETCH(bool, pending);
        QFETCH(int, expected);
        // Zero is the counter's value once the fade has finished, so these ticks skip the start
        // and do idle work.
        heartbeat().counter = 0;
        heartbeat().mosaic_enabled = 1;
        timer_busy = busy;
        calls.thumbnails_pending = pending;
        for (int i = 0; i < 24; ++i)
            heartbeat_tick();
        QCOMPARE(calls.mosaic, expected);
        // Holds for all three rows: neither a busy timer nor pending thumbnails stops the
        // thumbnail step itself.
        QCOMPARE(calls.thumbnail_steps, 24);
    }

    // Within a tick the thumbnail step comes before the poll, so an open window takes effect one
    // tick later. Three ticks therefore give one thumbnail step but three idle steps.
    void open_file_window_holds_the_thumbnail_set()
    {
        heartbeat().counter = 0;
        calls.file_service_open = 1;
        heartbeat_tick();
        QCOMPARE(calls.thumbnail_steps, 1); // the first tick had seen no window yet
        QCOMPARE(polling_window_open, 1);
        heartbeat_tick();
        heartbeat_tick();
        QCOMPARE(calls.thumbnail_steps, 1);
        QCOMPARE(calls.lbiemv_steps, 3);
    }

    void suppressed_polls_skip_drives_and_lists()
    {
        heartbeat().counter = 0;
        suppress_idle_polling(true);
        heartbeat_tick();
        heartbeat_tick();
        QCOMPARE(calls.polls, 0);
        QCOMPARE(calls.lbiemv_steps, 0);
        // The suppression also marks a polling window open, which holds the thumbnail set.
        QCOMPARE(calls.thumbnail_steps, 0);
        suppress_idle_polling(false);
        repaint_main_window();
        polling_window_open = 0;
        heartbeat_tick();
        // One poll in total: the two suppressed ticks are not made up for afterwards.
        QCOMPARE(calls.polls, 1);
        QCOMPARE(calls.lbiemv_steps, 1);
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// below it for the test to link.
QTEST_MAIN(TestHeartbeat)
#include "tst_heartbeat.moc"
