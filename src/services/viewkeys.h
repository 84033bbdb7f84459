#pragma once

#include <Qt>

// Keys as commands of the picture viewers and the album viewer. A key of the numeric pad
// counts as such only with Qt::KeypadModifier (Num Lock on); with Num Lock off the pad sends
// the arrow and page keys themselves.
//
// Viewer commands: 1 next, 2 previous, 3 close (or leave the current mode), 4 help, 5 first,
// 6 last, 7 switch (Tab), 0 none.
int view_command_of_key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The album viewer's own keys first (14 page back, 13 page forward, 2 left, 12 up, 1 right,
// 11 down), then the viewer commands.
int album_view_command_of_key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
