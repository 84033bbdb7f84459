#pragma once

#include "services/heartbeatstate.h"

// Holds the heartbeat quiet for a scope: saves {timer_busy, interval} into the caller's own
// slot and marks the timer busy; the destructor restores both from that slot, also when the
// scope is left early.
class TimerStateScope
{
public:
    explicit TimerStateScope(int slot)
        : slot_(slot)
    {
        push_timer_state(slot_);
    }
    ~TimerStateScope() { pop_timer_state(slot_); }
    TimerStateScope(const TimerStateScope &) = delete;
    TimerStateScope &operator=(const TimerStateScope &) = delete;

private:
    int slot_;
};
