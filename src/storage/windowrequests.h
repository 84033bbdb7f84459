#pragma once

#include "model/listenedsignals.h"

// Storage works below the windows, yet a few of its operations must stop the playback, close
// the viewers, refresh the main window or open the file connection editor: it asks for them as
// signals of one object of its own, which the composition root connects to the windows. Nothing
// happens while nothing listens, as in tests that connect none.
class StorageWindowRequests : public ListenedSignals
{
    Q_OBJECT
public:
    using ListenedSignals::ListenedSignals;

signals:
    void stop_all_playback(); // every sound and video stops
    void stop_media(); // the media player stops and closes when busy
    void close_small_view(); // the small photo viewer closes
    void refresh_main_window(); // before a save, while the video window asks for it
    void restore_history_folder(); // the connection editor goes back to its history folder
    void open_connection_editor_at(int list, int row);
    // A read of the information file reached another step while it fills a fresh archive that
    // nothing else holds yet (storage/readingsteps.h): the window's thread may take a turn.
    void reading_step();
};

// The one object, made on first use.
StorageWindowRequests &storage_window_requests();

void show_in_connection_editor(int list, int row);
void close_preview_windows(); // stops playback, closes the small view, then the wait window
