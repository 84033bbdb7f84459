#include "services/heartbeatstate.h"

#include <vector>

int timer_busy = 0;
int heartbeat_interval = 12;
int configured_interval = 24;
int timer_mode = 1;
int idle_polling_suppressed = 0;
int polling_window_open = 0;
std::array<TimerState, timer_state_slot_count> timer_state_slots{};

namespace {
// One remembered value per open "on", so that a long fill inside another one gives the polls
// back only when the outer one ends.
std::vector<int> suppressed_before;

void apply_interval(int milliseconds)
{
    heartbeat_interval = milliseconds;
    emit heartbeat_interval_signal().interval_changed(milliseconds);
}
} // namespace

HeartbeatIntervalSignal &heartbeat_interval_signal()
{
    static HeartbeatIntervalSignal signal;
    return signal;
}

int interval_of_timer_mode(int mode)
{
    switch (mode) {
    case 0:
    case 3:
        return 120;
    case 1:
        return 12;
    case 2:
        return configured_interval;
    default:
        return mode;
    }
}

void set_timer_mode(int mode)
{
    timer_mode = mode;
    apply_interval(interval_of_timer_mode(mode));
}

void push_timer_state(int slot)
{
    if (slot < 0 || slot >= timer_state_slot_count)
        return;
    timer_state_slots[slot] = {timer_busy, heartbeat_interval};
    timer_busy = 1;
}

void pop_timer_state(int slot)
{
    if (slot < 0 || slot >= timer_state_slot_count)
        return;
    timer_busy = timer_state_slots[slot].busy;
    // A slot that was never saved holds no interval; a timer set to 0 ms would spin.
    if (timer_state_slots[slot].interval > 0)
        apply_interval(timer_state_slots[slot].interval);
}

int suppress_idle_polling(bool on)
{
    if (on) {
        suppressed_before.push_back(idle_polling_suppressed);
        idle_polling_suppressed = 1;
        const int previous = polling_window_open;
        polling_window_open = 1;
        return previous;
    }
    if (!suppressed_before.empty()) {
        idle_polling_suppressed = suppressed_before.back();
        suppressed_before.pop_back();
    }
    return idle_polling_suppressed;
}
