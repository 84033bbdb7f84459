#pragma once

// The start-up splash window's progress, for every layer: while the splash window shows,
// the archive reader reports there instead of in the wait window. The splash window is
// reached through the installed user interface (userinterface.h); without one these do
// nothing.

extern int splash_showing; // 1 while the start-up splash window shows

void update_splash_progress(int program_bar, int data_bar);
void splash_step();
