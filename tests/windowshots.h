#pragma once

#include <QString>

class QWidget;

// Saves the window as <name>.png into the folder KELVARA_SHOTS names; nothing when it is not set.
void save_shot(QWidget *widget, const QString &name);
