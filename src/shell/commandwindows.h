#pragma once

#include <QString>

// The windows that the main window's commands open belong to other parts of the program and are
// opened through the windows of those parts (shell/windows/); a command whose window is not built yet
// stays in its menu and tells the user that this part is not ready.

// The caption of the line with that id in the drop-down menu just shown; "" for none.
QString chosen_menu1_caption(int id);

// Tells the user that the command named by caption opens a part that is not ready yet.
void report_window_not_built(const QString &caption);
