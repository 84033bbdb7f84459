/*
 * Hands a file to shell_open_file, ignoring both numbers, and forwards a stop request to the
 * storage window hook if one is set; the album viewer is reported closed and the remaining calls
 * have empty bodies.
 */
#include "shell/quickviewermedia.h"

#include "services/shellopen.h"
#include "storage/windowhooks.h"

namespace viewer_media {

int play_media_file(const QString &path, int, int)
{
    return shell_open_file(path) ? 1 : 0;
}

void stop_all_playback()
{
    if (storage_window_hooks.stop_all_playback)
        storage_window_hooks.stop_all_playback();
}

void close_media_device() {}

void set_media_anchor(QWidget *, QWidget *, QWidget *, int, int) {}

void raise_video_window() {}

void center_media_window() {}

void media_window_to_front() {}

bool album_viewer_is_open()
{
    return false;
}

void album_viewer_to_front() {}

void open_print_page(int, int) {}

} // namespace viewer_media
