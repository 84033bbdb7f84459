#pragma once

#include <QList>

class QAbstractButton;
class QRadioButton;
class QWidget;

// Rows and pairs of buttons laid out across a container.

int caption_width(const QWidget *control); // its caption's text width + 22

// Control 0 at Left x; each next one gap after the previous one (and at its Top with same_top).
void arrange_in_row(const QList<QWidget *> &controls, int count, int x, int gap, bool same_top);

// Two buttons side by side, both margin from the container's top and bottom, the first gap from
// its left. Modes: 0 halves; 1 by the buttons' own widths; 2 by their texts' widths; 3 each as
// wide as its text + 10, the second at the right edge; other modes only place them vertically.
void layout_button_pair(const QWidget *container, QWidget *first, QWidget *second, int gap, int margin,
                        int mode);

// count buttons in a row across the container, margin from its top and bottom, gap between them.
// Modes: 11 every button total_width wide (the first one's width when 0); 0 and 6 keep widths;
// 1 squares; 2 caption widths; 3, 4, 5 and above 6 equal shares of the width, mode 4 and 5 then
// weighted by the captions' text widths. With total_width the container ends after the last
// button. Except in modes 0 and 1, spare pixels at the right go one each to the leftmost
// buttons, the buttons after them moving along.
void layout_button_row(QWidget *container, const QList<QWidget *> &buttons, int count, int total_width,
                       int mode, int gap, int margin);

void fit_check_boxes_to_captions(QWidget *owner); // every check box and radio button: text width + 20
// Width = text width + gap + glyph width (a gap of 0 means 14); returns the width.
int fit_button_to_text_and_glyph(QAbstractButton *button, int gap);
int fit_button_to_glyph(QAbstractButton *button);
// Until the first null entry: the checked one large and bold, the others normal and plain.
void emphasize_checked_radio(const QList<QRadioButton *> &radio_buttons, int normal_size, int large_size);
