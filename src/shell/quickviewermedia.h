#pragma once

#include <QString>

class QWidget;

// What the quick viewer asks of media playback, the album viewer and the graphic editor, in
// one place: the viewer plays and stops through these.
namespace viewer_media {

// Opens or plays the file; 1 when it was taken.
int play_media_file(const QString &path, int first, int second);
void stop_all_playback();
void close_media_device();
void set_media_anchor(QWidget *form, QWidget *panel, QWidget *frame, int x, int y);
void raise_video_window();
void center_media_window();
void media_window_to_front();

// The album viewer: whether it is open, and bringing it back to the front.
bool album_viewer_is_open();
void album_viewer_to_front();

// The print page of the graphic editor on a row's picture.
void open_print_page(int list, int row);

} // namespace viewer_media
