#include "storage/windowhooks.h"

StorageWindowHooks storage_window_hooks;

void install_storage_window_hooks(const StorageWindowHooks &hooks)
{
    storage_window_hooks = hooks;
}

void hook_show_wait(const QString &text)
{
    if (storage_window_hooks.show_wait)
        storage_window_hooks.show_wait(text);
}

int hook_update_wait(const QString &text, int resize, int percent)
{
    return storage_window_hooks.update_wait ? storage_window_hooks.update_wait(text, resize, percent) : 0;
}

void hook_wait_tick_every_50(int index, const QString &text)
{
    if (storage_window_hooks.wait_tick_every_50)
        storage_window_hooks.wait_tick_every_50(index, text);
}

void hook_close_wait()
{
    if (storage_window_hooks.close_wait)
        storage_window_hooks.close_wait();
}

bool hook_splash_showing()
{
    return storage_window_hooks.splash_showing && storage_window_hooks.splash_showing();
}

void hook_update_splash_progress(int program_bar, int data_bar)
{
    if (storage_window_hooks.update_splash_progress)
        storage_window_hooks.update_splash_progress(program_bar, data_bar);
}
