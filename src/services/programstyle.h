#pragma once

#include <QColor>

class QApplication;
class QWidget;

// The program's look: Qt's Fusion style with a light slate palette and emerald accents,
// and Liberation Sans as the application font.

// The colour every window shows around and behind its panels.
extern QColor common_background_color;

void apply_program_style(QApplication &app);

// The widget paints its background in the colour instead of showing its parent through.
void fill_background(QWidget *widget, const QColor &colour);
