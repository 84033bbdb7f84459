#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QTimer;

// The heartbeat: the start window's timer and the only clock beside the message loop. Its
// first tick brings up the main window, painted with what it has, then reads the archive and
// fills the window; the next ones fade the main window in, and from then on every tick does one small step of idle work. The tick is a plain
// function (heartbeat_tick) so that tests drive it without a running timer.
//
// The heartbeat knows no window: it tells what a tick asks for through its signals, which the
// composition root connects, and hears back from the two small interfaces below.
//
// The shared state (timer_busy, the 100 timer-state slots, the interval and the poll switch)
// lives in services/heartbeatstate.h; TimerStateScope (services/timerstatescope.h) saves and
// restores a slot around quiet work.

// The loading that holds back the mosaic while thumbnails are pending: one step, true while
// thumbnails are still pending.
class ThumbnailLoading
{
public:
    virtual ~ThumbnailLoading() = default;
    virtual bool continue_thumbnail_loading() = 0;
};

// A window that polls the drives on every idle tick while it is shown (the file service, the
// connection editor, the graphic editor): 1 while it is shown, which holds the thumbnail set.
class DrivePollingWindow
{
public:
    virtual ~DrivePollingWindow() = default;
    virtual int poll_drives() = 0;
};

class Heartbeat : public QObject
{
    Q_OBJECT

public:
    int counter = 1; // 1 at start, 0 once the fade is over
    int fade_allowed = 0; // set by the main window's first-tick preparation
    int mosaic_enabled = 0; // the home mosaic changes pictures only while set
    int startup_phase = 1; // cleared when the fade is over
    int mosaic_tick_counter = 0; // idle ticks since the last mosaic step
    int first_load_done = 0; // 1 once the first tick read the archive
    int main_window_alpha = 0; // the main window's opacity, 0..255
    int main_timer_enabled = 1; // TimerMain's enabled state
    int nested_ticks_skipped = 0; // ticks that came while a tick was still running

    // One tick of TimerMain.
    void tick();
    // The part of every tick after the start-up steps.
    void idle_work();

    // The timer the ticks come from; its interval follows set_timer_mode from then on.
    void attach_main_timer(QTimer *timer);
    void stop_main_timer();
    void start_main_timer();

    // Repaints the main window and clears idle_polling_suppressed.
    void repaint_main_window();

    // The interval set_timer_mode gives, on the attached timer.
    void apply_timer_interval(int milliseconds);

    // Who answers the idle work; none: nothing pending and no window open. Polling windows are
    // asked in the order they were added, until one is shown.
    void set_thumbnail_loading(ThumbnailLoading *loading);
    ThumbnailLoading *thumbnail_loading() const { return loading; }
    void add_drive_polling_window(DrivePollingWindow *window);
    void remove_drive_polling_window(DrivePollingWindow *window);

    // Back to the state at program start, with nothing connected or installed (tests).
    void reset();

signals:
    void first_tick_preparation(); // the main window's and the start's preparation before the load
    // The main window shows and paints what it has before the read, so that the user sees it
    // at once; what depends on the archive is filled in at show_main_window.
    void show_before_read();
    void load_start_archive(); // the start reads the Album's information file
    void show_main_window(); // show, bring to the front, repaint
    void set_main_window_alpha(int alpha); // 255: opaque, blending off
    void repaint_requested(); // the main window repaints
    void close_splash();
    void raise_message_window(); // when the message window is shown
    void rotate_mosaic(); // TFormMain_v3::RotateMosaic, one mosaic step
    // The idle step of the list widgets (lbiemv_timer_step): each owner steps its own widgets.
    void idle_step();

private:
    void set_alpha(int alpha);
    void first_tick();
    void end_fade();

    QPointer<QTimer> main_timer;
    ThumbnailLoading *loading = nullptr;
    QList<DrivePollingWindow *> polling_windows;
    bool tick_running = false;
    bool secret_view_asked = false;
};

// The program's one heartbeat.
Heartbeat &heartbeat();

// The calls on the one heartbeat that the rest of the program and the tests make.
void heartbeat_tick();
void heartbeat_idle_work();
void attach_main_timer(QTimer *timer);
void stop_main_timer();
void start_main_timer();
void repaint_main_window();

// Back to the state at program start (tests).
void reset_heartbeat_for_tests();
