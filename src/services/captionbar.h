#pragma once

class QWidget;

// How the window manager frames one of the program's own small windows. Qt cannot ask for a
// caption bar without caption buttons: it leaves the bar to the window manager, which draws its
// buttons all the same (openbox draws minimise, maximise and close), and it writes the program's
// name into an empty caption and after every other.
enum class CaptionBar {
    // A thin border and no caption bar at all, so no caption text and no caption buttons: the
    // drop-down menu and the message window carry a title strip of their own.
    none,
    // A caption bar with exactly the window's own title and, of the caption buttons, only close.
    close_only,
};

// Asks the window manager for that frame whenever the window is shown or its title changes. On a
// window system other than X11 the window keeps the frame that Qt asks for.
void keep_caption_bar(QWidget *window, CaptionBar bar);
