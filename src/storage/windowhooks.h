#pragma once

#include <QString>

// Storage works below the windows, yet a few of its operations must close the viewers, open the
// file connection editor or run a file dialog. The windows install these entry points at start;
// an entry that is not installed does nothing and answers false (as when no window exists, or
// in tests).
struct StorageWindowHooks
{
    // Viewers
    void (*stop_all_playback)() = nullptr;
    void (*close_small_view)() = nullptr;

    // File connection editor
    void (*restore_history_folder)() = nullptr;
    void (*open_connection_editor_at)(int list, int row) = nullptr;
    // Runs an open-file dialog that starts in start_folder with file_name proposed and the filter
    // "caption|pattern" (patterns separated by ';'); true with *chosen set when the user confirmed.
    bool (*run_open_dialog)(const QString &start_folder, const QString &file_name, const QString &filter,
                            QString *chosen)
        = nullptr;
};

extern StorageWindowHooks storage_window_hooks;

void install_storage_window_hooks(const StorageWindowHooks &hooks);

// The editor operations of the file utilities, through the hooks above.
void show_in_connection_editor(int list, int row);
void close_preview_windows(); // stops playback, closes the small view, then the wait window
