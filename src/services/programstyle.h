#pragma once

#include <QColor>

class QApplication;

// The program's look: Qt's Fusion style with a light slate palette and emerald accents,
// and Liberation Sans as the application font.

// The colour every window shows around and behind its panels.
extern QColor common_background_color;

void apply_program_style(QApplication &app);
