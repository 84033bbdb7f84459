#pragma once

class QWidget;

// The wait cursor behind CursorWait (model/waitcursor.h): Qt's override cursor, whose stack
// brings back whatever cursor was current before.
void install_wait_cursor();

// The control's cursor and the program-wide cursor back to the default arrow.
void reset_cursors(QWidget *control);
