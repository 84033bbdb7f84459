/*
 * Keeps windows by slot in two tables: registered holds what each window announced,
 * window_enable_windows what set_window_enabled took from there. Both hold QPointers, so a
 * destroyed window reads as null and its slot is looked up in registered again.
 */
#include "services/windowenable.h"

std::array<QPointer<QWidget>, window_enable_slot_count> window_enable_windows{};
std::array<int, window_enable_slot_count> window_disabled_flags{};

namespace {

std::array<QPointer<QWidget>, window_enable_slot_count> registered{};
bool table_emptied = false;

// Slots let through here also lie inside the 16-entry arrays, which are indexed without another
// check.
bool slot_has_window(int slot)
{
    switch (slot) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 7:
    case 12:
    case 13:
    case 14:
    case 15:
        return true;
    default:
        return false;
    }
}

} // namespace

bool register_window_enable_slot(int slot, QWidget *window)
{
    if (!slot_has_window(slot))
        return false;
    registered[size_t(slot)] = window;
    // Emptied so that the next set_window_enabled takes the new window, not the one before it.
    window_enable_windows[size_t(slot)] = nullptr;
    return true;
}

void set_window_enabled(int slot, bool on)
{
    if (!table_emptied) {
        table_emptied = true;
        for (QPointer<QWidget> &window : window_enable_windows)
            window = nullptr;
        window_disabled_flags.fill(0);
    }
    if (!slot_has_window(slot))
        return;
    QPointer<QWidget> &window = window_enable_windows[size_t(slot)];
    if (!window)
        window = registered[size_t(slot)];
    if (!window)
        return;
    window->setEnabled(on);
    if (on) {
        window->raise();
        window->activateWindow();
    }
    window_disabled_flags[size_t(slot)] = on ? 0 : 1;
}
