#pragma once

#include <QFont>
#include <QString>

class QWidget;

// Text widths in pixels, as the program lays texts out: the widest line of the text in the
// font, times text_width_allowance, truncated.

// 1.1 at start; the main window sets 1.0 (Qt measures at the screen's real dpi).
extern double text_width_allowance;

int text_width_of(const QString &text, const QFont &font);
int control_text_width(const QWidget *control); // the control's own text in its own font
// Height in pixels of the control's own text in its font: its lines times the font's line
// spacing.
int text_height_of(const QWidget *control);

// A control's own text (label, button, check box, edit, group box title).
QString control_text(const QWidget *control);
void set_control_text(QWidget *control, const QString &text);
