#pragma once

#include <QString>

// The wait window of long work, for every layer. Code shows it with a base text before a
// loop, updates it after each item (a detail in brackets, a percentage, or both) and closes
// it afterwards; an update answers 2 when the user pressed Esc since the window was shown.
// The window is reached through the installed user interface (userinterface.h); without
// one nothing shows and updates answer 0.

// While non-zero the window is sized but never shown; the heartbeat clears it once the main
// window has finished appearing at start.
extern int wait_window_suppressed;

void show_wait(const QString &text);
// The wait window of work that holds the start up for longer than a moment (the read of the
// Album finishing killed work on its files): shown also while the start keeps the window away,
// where the main window would else wait grey without a word.
void show_wait_at_start_too(const QString &text);
void show_please_wait();
int update_wait(const QString &text, int resize, int percent);
int update_wait_text(const QString &text);
void wait_tick(); // one more step of sixteen, as a percentage
void wait_tick_every_50(int index, const QString &text); // every fiftieth item: the text or its number
void show_list_building_wait(int rows); // only for more than 100 rows
void close_wait();
