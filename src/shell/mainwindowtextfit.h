#pragma once

#include <QString>

class QLabel;

// Fitting the main window's texts to their labels by measured width (the measures themselves,
// text_width_of, control_text_width and text_height_of, are services/textwidth.h).

// The text cut from its end, with "..." in place of what was cut, so that it fits the label's
// width in pixels less 4 in the label's font; a text that fits stays whole. The text shown.
QString fit_text_by_pixels(const QString &text, const QLabel *label);
QString set_text_fitted_by_pixels(QLabel *label, const QString &text);
