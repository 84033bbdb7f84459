#pragma once

class QWidget;

// Waits until a window that was just shown is mapped and exposed, which paints it, so that the
// user sees it before long work on the window's thread begins. Only the window system's and the
// program's own events are taken meanwhile; the user's input waits for the message loop. Gives
// up after a second (a window system that never exposes it).
void wait_until_painted(QWidget *window);

// Gives the window system one turn in the middle of long work on the window's thread: shown
// windows are painted again where they were exposed, the window manager's pings are answered and
// timers fire. The user's input waits for the message loop, as in wait_until_painted.
void answer_window_system();
