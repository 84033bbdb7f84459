#pragma once

class QWidget;

// The control's cursor and the program-wide cursor back to the default arrow.
void reset_cursors(QWidget *control);
