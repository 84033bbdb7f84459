#include "shell/heartbeat.h"

#include <QPointer>
#include <QTimer>

#include "model/secretview.h"
#include "model/waitwindow.h"
#include "services/heartbeatstate.h"
#include "shell/startarchive.h"

int heartbeat_counter = 1;
int fade_allowed = 0;
int mosaic_enabled = 0;
int startup_phase = 1;
int mosaic_tick_counter = 0;
int first_load_done = 0;
int main_window_alpha = 0;
int main_timer_enabled = 1;
int heartbeat_nested_ticks_skipped = 0;

namespace {

HeartbeatHooks hooks;
QPointer<QTimer> main_timer;
bool tick_running = false;
bool secret_view_asked = false;

constexpr int opaque_alpha = 255;
constexpr int fade_step = 12;
constexpr int mosaic_tick_period = 11; // the mosaic moves when the counter exceeds this

void apply_timer_interval(int milliseconds)
{
    if (main_timer)
        main_timer->setInterval(milliseconds);
}

void set_alpha(int alpha)
{
    main_window_alpha = alpha;
    if (hooks.set_main_window_alpha)
        hooks.set_main_window_alpha(alpha);
}

void raise_message_window()
{
    if (hooks.raise_message_window)
        hooks.raise_message_window();
}

void close_splash_window()
{
    if (hooks.close_splash)
        hooks.close_splash();
}

// A message box opened by the first tick (a damaged file, a foreign file) runs its own event
// loop, in which the timer keeps firing; those ticks must not start the work a second time.
class TickGuard
{
public:
    TickGuard()
        : entered_(!tick_running)
    {
        tick_running = true;
    }
    ~TickGuard()
    {
        if (entered_)
            tick_running = false;
    }
    bool entered() const { return entered_; }

private:
    bool entered_;
};

void first_tick()
{
    if (hooks.first_tick_preparation)
        hooks.first_tick_preparation();
    if (!main_timer_enabled)
        return;
    load_start_archive();
    if (hooks.show_main_window)
        hooks.show_main_window();
    first_load_done = 1;
    close_splash_window();
    heartbeat_idle_work();
}

void end_fade()
{
    heartbeat_counter = 0;
    set_alpha(opaque_alpha);
    mosaic_enabled = 1;
    set_timer_mode(2);
    repaint_main_window();
    startup_phase = 0;
    wait_window_suppressed = 0;
    if (first_load_done && !secret_view_asked) {
        secret_view_asked = true;
        ask_allow_secret_view(0);
    }
}

} // namespace

void install_heartbeat_hooks(const HeartbeatHooks &new_hooks)
{
    hooks = new_hooks;
}

HeartbeatHooks &heartbeat_hooks()
{
    return hooks;
}

void attach_main_timer(QTimer *timer)
{
    main_timer = timer;
    // Made once: the intervals given reach whichever timer is attached.
    static const QMetaObject::Connection interval_connection = QObject::connect(
        &heartbeat_interval_signal(), &HeartbeatIntervalSignal::interval_changed, &apply_timer_interval);
    Q_UNUSED(interval_connection);
    if (timer)
        timer->setInterval(heartbeat_interval);
}

void stop_main_timer()
{
    main_timer_enabled = 0;
    if (main_timer)
        main_timer->stop();
}

void start_main_timer()
{
    main_timer_enabled = 1;
    if (main_timer)
        main_timer->start();
}

void repaint_main_window()
{
    if (hooks.repaint_main_window)
        hooks.repaint_main_window();
    idle_polling_suppressed = 0;
}

void heartbeat_tick()
{
    const TickGuard guard;
    if (!guard.entered()) {
        ++heartbeat_nested_ticks_skipped;
        return;
    }
    if (heartbeat_counter == 0) {
        heartbeat_idle_work();
        return;
    }
    // Advanced before the long first-tick work, so that its branch never runs twice.
    const int c = heartbeat_counter++;
    if (c == 1) {
        first_tick();
        return;
    }
    if (!main_timer_enabled)
        return;
    close_splash_window();
    raise_message_window();
    const int b = heartbeat_counter;
    if (b > 253 && fade_allowed) {
        end_fade();
    } else if (fade_allowed) {
        heartbeat_counter = b + fade_step - 1;
        set_alpha(heartbeat_counter);
    }
    raise_message_window();
    heartbeat_idle_work();
}

void heartbeat_idle_work()
{
    bool pending = false;
    if (polling_window_open == 0)
        pending = hooks.continue_thumbnail_loading && hooks.continue_thumbnail_loading();
    if (!pending && timer_busy == 0) {
        ++mosaic_tick_counter;
        if (mosaic_tick_counter > mosaic_tick_period) {
            if (mosaic_enabled && hooks.rotate_mosaic)
                hooks.rotate_mosaic();
            mosaic_tick_counter = 0;
        }
    }
    if (idle_polling_suppressed)
        return;

    polling_window_open = hooks.poll_file_service_drives ? hooks.poll_file_service_drives() : 0;
    if (polling_window_open == 0 && hooks.refresh_connection_editor)
        polling_window_open = hooks.refresh_connection_editor();
    if (polling_window_open == 0 && hooks.ge_poll_drives)
        polling_window_open = hooks.ge_poll_drives();

    if (hooks.lbiemv_timer_step)
        hooks.lbiemv_timer_step();
}

void reset_heartbeat_for_tests()
{
    heartbeat_counter = 1;
    fade_allowed = 0;
    mosaic_enabled = 0;
    startup_phase = 1;
    mosaic_tick_counter = 0;
    first_load_done = 0;
    main_window_alpha = 0;
    main_timer_enabled = 1;
    heartbeat_nested_ticks_skipped = 0;
    secret_view_asked = false;
    tick_running = false;
    timer_busy = 0;
    idle_polling_suppressed = 0;
    polling_window_open = 0;
    configured_interval = 24;
    timer_state_slots = {};
    hooks = HeartbeatHooks{};
}
