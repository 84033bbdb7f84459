#pragma once

class QWidget;

// Windows kept above the others (Qt::WindowStaysOnTopHint: the coding window, the search window,
// the small viewer, ...) would hide the questions and dialogs they raise, and the program would
// look frozen behind them. A question, message or file dialog shown while such a window of the
// program is up is kept on top too, so that it comes above the window that asked.

// True while a visible top-level window of the program other than besides stays on top.
bool on_top_window_shown(const QWidget *besides = nullptr);

// Before a dialog is shown: it takes the hint while an on-top window is shown, and drops it
// otherwise (a reused dialog follows the windows of the moment).
void keep_above_on_top_windows(QWidget *dialog);
