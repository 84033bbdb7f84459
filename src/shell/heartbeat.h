#pragma once

class QTimer;

// The heartbeat: the start window's timer and the only clock beside the message loop. Its
// first tick brings up the main window and reads the archive, the next ones fade the main
// window in, and from then on every tick does one small step of idle work. The tick is a plain
// function (heartbeat_tick) so that tests drive it without a running timer.
//
// The shared state (timer_busy, the 100 timer-state slots, the interval and the poll switch)
// lives in services/heartbeatstate.h; TimerStateScope (services/timerstatescope.h) saves and
// restores a slot around quiet work.

extern int heartbeat_counter; // 1 at start, 0 once the fade is over
extern int fade_allowed; // set by the main window's first-tick preparation
extern int mosaic_enabled; // the home mosaic changes pictures only while set
extern int startup_phase; // cleared when the fade is over
extern int mosaic_tick_counter; // idle ticks since the last mosaic step
extern int first_load_done; // 1 once the first tick read the archive
extern int main_window_alpha; // the main window's opacity, 0..255
extern int main_timer_enabled; // TimerMain's enabled state
extern int heartbeat_nested_ticks_skipped; // ticks that came while a tick was still running

// What the heartbeat asks of the windows above it. Entries left empty do nothing (a poll that is
// not installed reports no window open).
struct HeartbeatHooks
{
    void (*first_tick_preparation)() = nullptr; // the main window's preparation before the load
    void (*show_main_window)() = nullptr; // show, bring to the front, repaint
    void (*set_main_window_alpha)(int alpha) = nullptr; // 255: opaque, blending off
    void (*repaint_main_window)() = nullptr;
    void (*close_splash)() = nullptr;
    void (*raise_message_window)() = nullptr; // when the message window is shown
    void (*rotate_mosaic)() = nullptr; // TFormMain_v3::RotateMosaic, one mosaic step
    int (*poll_file_service_drives)() = nullptr; // 1 while the file service is shown
    int (*refresh_connection_editor)() = nullptr; // 1 while the connection editor is shown
    int (*ge_poll_drives)() = nullptr; // 1 while the graphic editor is shown
    // The idle work's thumbnail steps: the shared thumbnail set's continue_thumbnail_loading
    // (true while thumbnails are pending) and lbiemv_timer_step of the list widgets, installed
    // by the program's entry.
    bool (*continue_thumbnail_loading)() = nullptr;
    void (*lbiemv_timer_step)() = nullptr;
};

void install_heartbeat_hooks(const HeartbeatHooks &hooks);
HeartbeatHooks &heartbeat_hooks();

// The timer the ticks come from; its interval follows set_timer_mode from then on.
void attach_main_timer(QTimer *timer);
void stop_main_timer();
void start_main_timer();

// One tick of TimerMain.
void heartbeat_tick();
// The part of every tick after the start-up steps.
void heartbeat_idle_work();

// Repaints the main window and clears idle_polling_suppressed.
void repaint_main_window();

// Back to the state at program start (tests).
void reset_heartbeat_for_tests();
