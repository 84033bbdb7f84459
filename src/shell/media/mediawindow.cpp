#include "shell/media/mediawindow.h"

namespace {

MediaAnchor anchor;

} // namespace

const MediaAnchor &media_anchor()
{
    return anchor;
}

void clear_media_anchor()
{
    anchor = {};
}

void set_media_anchor(QWidget *form, QWidget *panel, QWidget *bevel, int x, int y)
{
    anchor = {form, panel, bevel, x, y};
    media_window_to_front();
}

void raise_video_window() { }

void media_window_to_front() { }

void center_media_window() { }
