#include "shell/media/mediawindow.h"

void MediaWindow::set_media_anchor(QWidget *form, QWidget *panel, QWidget *bevel, int x, int y)
{
    anchor = {form, panel, bevel, x, y};
    media_window_to_front();
}

void MediaWindow::raise_video_window() { }

void MediaWindow::media_window_to_front() { }

void MediaWindow::center_media_window() { }
