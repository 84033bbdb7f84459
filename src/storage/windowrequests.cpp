/*
 * Passes storage's requests to the windows as signals of one shared object; only the wait window
 * is closed directly.
 */
#include "storage/windowrequests.h"

#include "model/waitwindow.h"

StorageWindowRequests &storage_window_requests()
{
    // Built on the first call, so connecting and emitting reach the same object whichever comes
    // first.
    static StorageWindowRequests requests;
    return requests;
}

void show_in_connection_editor(int list, int row)
{
    emit storage_window_requests().open_connection_editor_at(list, row);
}

void close_preview_windows()
{
    emit storage_window_requests().stop_all_playback();
    emit storage_window_requests().close_small_view();
    close_wait();
}
