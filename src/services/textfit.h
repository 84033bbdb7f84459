#pragma once

#include <QFont>
#include <QString>

#include <utility>
#include <vector>

class QAbstractButton;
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

// The smallest point size a fitted caption is drawn at: smaller text cannot be read.
constexpr int readable_caption_size = 8;
// Sets the control's text and shrinks its font from size, but not below readable_caption_size,
// until the text fits the control's width less 6 pixels. A text that does not fit even then has
// each line cut at its end with "…", and its whole text becomes the control's tooltip (cleared
// when the text fits). Returns the point size used.
int fit_caption_readable(QWidget *control, const QString &text, int size);
// Neighbouring captions at one size: the size the longest of them needs, never below
// readable_caption_size. Returns that size.
int fit_captions_evenly(const std::vector<std::pair<QWidget *, QString>> &captions, int size);

// The caption in lines that each fit the width in the font: its own lines when each fits, else its
// words (its line breaks taken as spaces) in the fewest lines that fit, broken between words only.
// A word wider than the width stands alone on its line.
QString wrap_caption_at_words(const QString &caption, const QFont &font, int width);
// A button whose width its window sets reads its whole caption there: the largest pixel size of
// its font, down to readable_caption_size, at which the caption's words fit the width (0: the
// button's own) less 6 pixels in at most three lines; below that, that size with as many lines as
// the words need. The caption is kept whole with the button, so that a later fit at another width
// starts from it again, unless the button was given another caption since. Returns the lines.
int fit_caption_at_words(QAbstractButton *button, int width = 0);

// Sets the font of a control to the height of a point size.
void set_control_font_size(QWidget *control, int size);
