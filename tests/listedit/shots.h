#pragma once

#include <QString>

class QWidget;

// Saves a grab of the widget as NAME.png into the folder KELVARA_SHOTS names, when it names one.
void save_shot(QWidget *widget, const QString &name);
