#pragma once

// The start-up splash window's progress, for every layer: while the splash window shows,
// the archive reader reports there instead of in the wait window. The splash window itself
// belongs to the start-up and installs itself; without it these do nothing.

struct SplashBackend
{
    void (*set_bars)(int program_bar, int data_bar); // a value below 0 leaves that bar
    void (*step)(); // the program bar advances by 4
};

void install_splash_backend(const SplashBackend *backend);

extern int splash_showing; // 1 while the start-up splash window shows

void update_splash_progress(int program_bar, int data_bar);
void splash_step();
