#pragma once

#include <QString>

class QWidget;

// Saves the window as <name>.png into the folder KELVARA_SHOTS names; nothing when it is not set.
void save_shot(QWidget *widget, const QString &name);
// Under an X server named by KELVARA_ROOT_SHOTS (a folder), the whole screen as <name>.png there;
// nothing when it or DISPLAY is not set.
void save_screen(const QString &name);
