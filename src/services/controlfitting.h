#pragma once

class QAbstractButton;
class QCheckBox;
class QRadioButton;
class QWidget;

// Fitting a control into its container; windows lay their controls out in code on every
// resize. Halving rounds toward zero.

void fit_width_in(const QWidget *container, QWidget *control, int margin); // Left m, width - 2m + 1
void fit_height_in(const QWidget *container, QWidget *control, int margin); // Top m, height - 2m
// Left mx, width - 2mx; with my >= 0 also Top my and height - 2my.
void fit_button_in_panel(const QWidget *panel, QWidget *button, int mx, int my);
void fit_button_with_bevel(const QWidget *panel, QAbstractButton *button, QWidget *bevel, int mx, int my);
// With fit_container the container takes the control's height and the margins; otherwise the
// control takes the container's height less the margins (and as much width, with square).
// The control then stands at the container's right, gap from its edge. Returns its Left.
int dock_control_right(QWidget *control, QWidget *container, int gap, int margin, bool fit_container,
                       bool square);
int bottom_below(const QWidget *button, int gap); // Top + Height + gap
// The panel ends 3 px below the radio button, else the check box, else is 21 high.
void fit_panel_to_options(QWidget *panel, const QCheckBox *check_box, const QRadioButton *radio_button);
