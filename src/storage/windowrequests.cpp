#include "storage/windowrequests.h"

#include "model/archiveevents.h"
#include "model/waitwindow.h"

void show_in_connection_editor(int list, int row)
{
    emit archive_events().open_connection_editor_at(list, row);
}

void close_preview_windows()
{
    emit archive_events().stop_all_playback();
    emit archive_events().close_small_view();
    close_wait();
}
