#pragma once

class QWidget;

// Waits until a window that was just shown is mapped and exposed, which paints it, so that the
// user sees it before long work on the window's thread begins. Only the window system's and the
// program's own events are taken meanwhile; the user's input waits for the message loop. Gives
// up after a second (a window system that never exposes it).
void wait_until_painted(QWidget *window);
