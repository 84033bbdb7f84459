#pragma once

#include <QObject>

#include <array>

// The state that code shares with the heartbeat timer: the busy flag that holds back the
// home-view mosaic, the timer's interval, the 100 numbered slots in which a caller saves both
// while it needs the heartbeat quiet, and the switch that suppresses the idle polls (drive
// polls and the thumbnail loading of the list widgets). The timer itself belongs to the start
// window, which connects to the interval given here.

struct TimerState
{
    int busy = 0;
    int interval = 0;
};

constexpr int timer_state_slot_count = 100;

// Slots owned by the list-and-thumbnails widget.
constexpr int timer_slot_lbiemv_fill = 10;
constexpr int timer_slot_lbiemv_placeholders = 11;

extern int timer_busy;
extern int heartbeat_interval; // the interval last given to the timer, in ms
extern int configured_interval; // the interval of timer mode 2 (24 ms, 120 once the mosaic is full)
extern int timer_mode; // the mode last given to set_timer_mode
extern int idle_polling_suppressed; // while set, the tick skips the drive polls and the list widgets' loading
extern int polling_window_open; // 1 when the last tick's poll found a file window open
extern std::array<TimerState, timer_state_slot_count> timer_state_slots;

// Tells the heartbeat timer each interval given; while nothing listens only heartbeat_interval
// changes.
class HeartbeatIntervalSignal : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void interval_changed(int milliseconds);
};
HeartbeatIntervalSignal &heartbeat_interval_signal();

// Modes 0 and 3: 120 ms; 1: 12 ms; 2: configured_interval; any other value v: v ms.
void set_timer_mode(int mode);
int interval_of_timer_mode(int mode);

// Saves {timer_busy, interval} into the slot, then marks the timer busy. A slot outside 0..99
// changes nothing.
void push_timer_state(int slot);
// Restores timer_busy and the interval from the slot (a slot never saved keeps the interval).
void pop_timer_state(int slot);

// on: remembers idle_polling_suppressed, sets it and polling_window_open to 1, and returns the
// previous polling_window_open. off: restores the value remembered by the matching "on" (the
// value it has now when no "on" is open) and returns it. Nested pairs restore in turn.
int suppress_idle_polling(bool on);
