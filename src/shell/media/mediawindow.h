#pragma once

#include <QPointer>
#include <QWidget>

// Where the viewers last placed the media window: a window, a panel, a frame and an offset.
struct MediaAnchor
{
    QPointer<QWidget> form;
    QPointer<QWidget> panel;
    QPointer<QWidget> bevel;
    int x = 0;
    int y = 0;
};

// The program's media window: the owner of the sound device, made at start with the other
// windows and never shown. It plays no video and has nothing on screen, so the operations that
// bring it forward or centre it change nothing a user sees; the viewers call them all the same.
class MediaWindow
{
public:
    const MediaAnchor &media_anchor() const { return anchor; }
    void set_media_anchor(QWidget *form, QWidget *panel, QWidget *bevel, int x, int y);
    void raise_video_window();
    void media_window_to_front();
    void center_media_window();

private:
    MediaAnchor anchor;
};
