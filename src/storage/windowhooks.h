#pragma once

#include <QString>

// Storage works below the windows, yet some of its operations must show progress, close the
// viewers or run a file dialog. The windows install these entry points at start; an entry that
// is not installed does nothing and answers 0 / false (as when no window exists, or in tests).
struct StorageWindowHooks
{
    // Wait window
    void (*show_wait)(const QString &text) = nullptr;
    int (*update_wait)(const QString &text, int resize, int percent) = nullptr;
    void (*wait_tick_every_50)(int index, const QString &text) = nullptr;
    void (*close_wait)() = nullptr;

    // Start-up splash window
    bool (*splash_showing)() = nullptr;
    void (*update_splash_progress)(int program_bar, int data_bar) = nullptr;

    // Viewers
    void (*stop_all_playback)() = nullptr;
    void (*close_small_view)() = nullptr;

    // File connection editor
    void (*restore_history_folder)() = nullptr;
    void (*open_connection_editor_at)(int list, int row) = nullptr;
    // Runs an open-file dialog that starts in start_folder with file_name proposed and the given
    // filter ("caption|pattern"); true with *chosen set when the user confirmed.
    bool (*run_open_dialog)(const QString &start_folder, const QString &file_name, const QString &filter,
                            QString *chosen) = nullptr;
};

extern StorageWindowHooks storage_window_hooks;

void install_storage_window_hooks(const StorageWindowHooks &hooks);

// Calls through the hooks, safe when a hook is not installed.
void hook_show_wait(const QString &text);
int hook_update_wait(const QString &text, int resize, int percent);
void hook_wait_tick_every_50(int index, const QString &text);
void hook_close_wait();
bool hook_splash_showing();
void hook_update_splash_progress(int program_bar, int data_bar);
