/*
 * Passes storage's requests to the windows through one shared set of function pointers, each
 * tested for null before its call.
 */
#include "storage/windowhooks.h"

#include "model/waitwindow.h"

StorageWindowHooks storage_window_hooks;

void install_storage_window_hooks(const StorageWindowHooks &hooks)
{
    // Replaces the whole set: an entry left null in hooks removes the one installed before.
    storage_window_hooks = hooks;
}

void show_in_connection_editor(int list, int row)
{
    if (storage_window_hooks.open_connection_editor_at)
        storage_window_hooks.open_connection_editor_at(list, row);
}

void close_preview_windows()
{
    if (storage_window_hooks.stop_all_playback)
        storage_window_hooks.stop_all_playback();
    if (storage_window_hooks.close_small_view)
        storage_window_hooks.close_small_view();
    close_wait();
}
