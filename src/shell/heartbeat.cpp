/*
 * Turns timer ticks into the program's start-up, the fade-in of the main window and then small
 * steps of idle work. The counter selects the stage: 1 runs the preparation and the archive read,
 * higher values fade the window in, and 0 leaves idle work alone. Windows are reached through
 * signals, while thumbnail loading and drive polling answer through installed pointers. The free
 * functions at the end act on the single shared object.
 */
#include "shell/heartbeat.h"

#include <QTimer>

#include "model/secretview.h"
#include "model/waitwindow.h"
#include "services/heartbeatstate.h"

namespace {

constexpr int opaque_alpha = 255;
constexpr int fade_step = 12;
constexpr int mosaic_tick_period = 11; // the mosaic moves when the counter exceeds this

// A message box opened by the first tick (a damaged file, a foreign file) runs its own event
// loop, in which the timer keeps firing; those ticks must not start the work a second time.
class TickGuard
{
public:
    // entered_ takes the flag's old value before the body sets it, so only the outermost guard
    // counts as entered.
    explicit TickGuard(bool &running)
        : running_(running)
        , entered_(!running)
    {
        running_ = true;
    }
    ~TickGuard()
    {
        // A skipped nested tick leaves the flag set, because the outer tick is still at work.
        if (entered_)
            running_ = false;
    }
    bool entered() const { return entered_; }

private:
    bool &running_;
    bool entered_;
};

} // namespace

Heartbeat &heartbeat()
{
    static Heartbeat beat;
    return beat;
}

void Heartbeat::apply_timer_interval(int milliseconds)
{
    if (main_timer)
        main_timer->setInterval(milliseconds);
}

void Heartbeat::set_alpha(int alpha)
{
    main_window_alpha = alpha;
    emit set_main_window_alpha(alpha);
}

void Heartbeat::first_tick()
{
    // The slots connected here may stop the timer, so main_timer_enabled is read again after the
    // preparation and after the read before the start goes on.
    emit first_tick_preparation();
    if (!main_timer_enabled)
        return;
    emit show_before_read();
    emit load_start_archive();
    // A start that ended at the read (the Album's access code was not given) shows nothing.
    if (!main_timer_enabled)
        return;
    emit show_main_window();
    first_load_done = 1;
    emit close_splash();
    idle_work();
}

void Heartbeat::end_fade()
{
    // From here on tick() takes its idle branch, so the fade cannot end twice.
    counter = 0;
    set_alpha(opaque_alpha);
    mosaic_enabled = 1;
    set_timer_mode(2);
    repaint_main_window();
    startup_phase = 0;
    wait_window_suppressed = 0;
    if (first_load_done && !secret_view_asked) {
        // Set before the question is put, so that it is asked once until reset().
        secret_view_asked = true;
        ask_allow_secret_view(0);
    }
}

void Heartbeat::attach_main_timer(QTimer *timer)
{
    // main_timer is a QPointer and turns null when the timer is destroyed, which the checks in the
    // other methods rely on. The unique connection keeps repeated attaching from applying each
    // interval change more than once.
    main_timer = timer;
    // The intervals that set_timer_mode gives reach whichever timer is attached.
    QObject::connect(&heartbeat_interval_signal(), &HeartbeatIntervalSignal::interval_changed, this,
                     &Heartbeat::apply_timer_interval, Qt::UniqueConnection);
    if (timer)
        timer->setInterval(heartbeat_interval);
}

void Heartbeat::stop_main_timer()
{
    // The flag is kept apart from the timer because ticks can be called directly and still have to
    // see that the program has stopped them.
    main_timer_enabled = 0;
    if (main_timer)
        main_timer->stop();
}

void Heartbeat::start_main_timer()
{
    main_timer_enabled = 1;
    if (main_timer)
        main_timer->start();
}

void Heartbeat::repaint_main_window()
{
    emit repaint_requested();
    idle_polling_suppressed = 0;
}

void Heartbeat::set_thumbnail_loading(ThumbnailLoading *new_loading)
{
    loading = new_loading;
}

void Heartbeat::add_drive_polling_window(DrivePollingWindow *window)
{
    // Null and repeated windows are ignored, so each is polled at most once per idle step. The
    // list holds plain pointers, so a window must be removed before it is destroyed.
    if (window && !polling_windows.contains(window))
        polling_windows.append(window);
}

void Heartbeat::remove_drive_polling_window(DrivePollingWindow *window)
{
    polling_windows.removeAll(window);
}

void Heartbeat::tick()
{
    const TickGuard guard(tick_running);
    if (!guard.entered()) {
        ++nested_ticks_skipped;
        return;
    }
    if (counter == 0) {
        idle_work();
        return;
    }
    // Advanced before the long first-tick work, so that its branch never runs twice.
    const int c = counter++;
    if (c == 1) {
        first_tick();
        return;
    }
    if (!main_timer_enabled)
        return;
    emit close_splash();
    emit raise_message_window();
    const int b = counter;
    if (b > 253 && fade_allowed) {
        end_fade();
    } else if (fade_allowed) {
        // Together with the increment above, each tick adds 12. The second tick has b = 3 and sets
        // alpha 14, the next has b = 15 and sets 26, and so on up to 254; then b is 255 and the
        // fade ends.
        counter = b + fade_step - 1;
        set_alpha(counter);
    }
    emit raise_message_window();
    idle_work();
}

void Heartbeat::idle_work()
{
    bool pending = false;
    // This is the answer from the previous idle step: while a polling window was shown, no
    // thumbnail is loaded and nothing counts as pending.
    if (polling_window_open == 0)
        pending = loading && loading->continue_thumbnail_loading();
    if (!pending && timer_busy == 0) {
        ++mosaic_tick_counter;
        // The twelfth free tick gets past 11 and turns the mosaic. The count restarts even when
        // the mosaic is disabled.
        if (mosaic_tick_counter > mosaic_tick_period) {
            if (mosaic_enabled)
                emit rotate_mosaic();
            mosaic_tick_counter = 0;
        }
    }
    if (idle_polling_suppressed)
        return;

    polling_window_open = 0;
    // The first window that reports being shown ends the loop, so its answer is not overwritten by
    // a later one.
    for (DrivePollingWindow *window : polling_windows) {
        polling_window_open = window->poll_drives();
        if (polling_window_open != 0)
            break;
    }

    emit idle_step();
}

void Heartbeat::reset()
{
    disconnect(this, nullptr, nullptr, nullptr);
    counter = 1;
    fade_allowed = 0;
    mosaic_enabled = 0;
    startup_phase = 1;
    mosaic_tick_counter = 0;
    first_load_done = 0;
    main_window_alpha = 0;
    main_timer_enabled = 1;
    nested_ticks_skipped = 0;
    secret_view_asked = false;
    tick_running = false;
    loading = nullptr;
    polling_windows.clear();
}

void heartbeat_tick()
{
    heartbeat().tick();
}

void heartbeat_idle_work()
{
    heartbeat().idle_work();
}

void attach_main_timer(QTimer *timer)
{
    heartbeat().attach_main_timer(timer);
}

void stop_main_timer()
{
    heartbeat().stop_main_timer();
}

void start_main_timer()
{
    heartbeat().start_main_timer();
}

void repaint_main_window()
{
    heartbeat().repaint_main_window();
}

void reset_heartbeat_for_tests()
{
    // The object's own reset does not touch the shared variables that idle_work() reads, so they
    // are restored here.
    heartbeat().reset();
    timer_busy = 0;
    idle_polling_suppressed = 0;
    polling_window_open = 0;
    configured_interval = 24;
    timer_state_slots = {};
}
