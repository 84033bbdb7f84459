#pragma once

class QAbstractButton;
class QWidget;

// Bevel frames: a raised box (services/bevel.h) drawn behind a control. Bevels and frames are
// plain widgets here, so that any frame-like widget can serve.

// With widen the button first gets its text width plus extra. The bevel goes to the button's
// parent and behind it, mx (mx - 1 for an aligned button) and my outside its edges, shown
// when the button is; the button becomes flat and transparent.
void frame_button_with_bevel_ex(QAbstractButton *button, QWidget *bevel, int mx, int my, bool widen,
                                int extra);
void frame_button_with_margins(QAbstractButton *button, QWidget *bevel, int mx, int my);
void frame_button_with_bevel(QAbstractButton *button, QWidget *bevel); // margins 1 and 1

// The control at (x, y) with the width, the bevel around it, mx and my outside.
void place_in_bevel_frame(int x, int y, QWidget *bevel, QWidget *control, int mx, int my, int width);
void frame_with_bevel(QWidget *bevel, QWidget *control, int margin);

// A highlight frame around a target (a label): m outside its edges; a margin of -100 or less
// stands for the bevel width of the target's parent panel. The frame and then the target come
// to the front. Nothing without a frame.
void frame_control(QWidget *frame, QWidget *target, int margin);
void frame_control_full_width(QWidget *frame, QWidget *target); // margin -100
