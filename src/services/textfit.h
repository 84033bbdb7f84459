#pragma once

#include <QFont>
#include <QString>

class QLabel;
class QToolButton;
class QWidget;

// Fitting a text into a width by font size and by breaking it into two lines. Sizes are
// point sizes; fonts get their height through font_height_for_size.

void fit_text_by_font(QString &text, int width, QFont &font, int size);
QString fit_text_by_font_copy(const QString &text, int width, QFont &font, int size);
QString fit_text_to_width(QWidget *control, const QString &text, int width, int size);
QString set_caption_fitted(QWidget *control, const QString &text, int size);
QString fit_text_in_button(QToolButton *button, const QString &text, int size);
void set_button_caption_enabled(QToolButton *button, const QString &text, bool enabled, int size);
void set_button_caption_default_size(QToolButton *button, const QString &text, bool enabled);
int shrink_font_to_fit(QWidget *control, int size);
void shrink_font_to_width(QWidget *control, int width, int size);
int set_text_shrinking_font(QWidget *control, const QString &text, int width, int size);
int fit_label_text(QLabel *label, const QString &text, int width, int size, bool centred);
QString wrap_control_text(QWidget *control);

// Sets the font of a control to the height of a point size.
void set_control_font_size(QWidget *control, int size);
