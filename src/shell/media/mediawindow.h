#pragma once

#include <QPointer>
#include <QWidget>

// The program's media window: the owner of the sound device, made at start with the other
// windows and never shown. It plays no video and has nothing on screen, so the operations that
// bring it forward or centre it change nothing a user sees; the viewers call them all the same.

// Makes the sound device and installs playback where other parts call it: F5 (stop_media), row
// previews (play_row_media_in_bevel), storage's stops before reading another archive or closing
// previews, and the main window's help videos and web sites. Advances the splash window's bar.
void create_media_window();
// Stops what plays and lets go of the sound device; called after the event loop has ended.
void destroy_media_window();

// Where the viewers last placed the media window: a window, a panel, a frame and an offset.
struct MediaAnchor
{
    QPointer<QWidget> form;
    QPointer<QWidget> panel;
    QPointer<QWidget> bevel;
    int x = 0;
    int y = 0;
};
const MediaAnchor &media_anchor();

void set_media_anchor(QWidget *form, QWidget *panel, QWidget *bevel, int x, int y);
void raise_video_window();
void media_window_to_front();
void center_media_window();
