#pragma once

#include <QPointer>
#include <QWidget>

#include <array>

// Enabling and disabling whole windows by slot (a window opened on top, such as the search
// window, disables the one that opened it while it is open). Slots: 1 main window, 2 photo and
// video viewer, 3 file connection editor, 4 list editor, 7 graphic editor, 12 coding window,
// 13 album editor, 14 search window, 15 batch-connect dialog; the other slots have no window.
// Each window registers itself for its slot when it is made; a slot's window is taken into the
// table on first use and remembered while it lives.

constexpr int window_enable_slot_count = 16;

// False for a slot without a window.
bool register_window_enable_slot(int slot, QWidget *window);

// The windows found so far and the slots set_window_enabled disabled.
extern std::array<QPointer<QWidget>, window_enable_slot_count> window_enable_windows;
extern std::array<int, window_enable_slot_count> window_disabled_flags;

// Enables (and brings to the front) or disables the slot's window; nothing for a slot without
// a window or a window that does not exist yet.
void set_window_enabled(int slot, bool on);
