#pragma once

#include <QList>

class QWidget;

// The sizes, in points, that the window's font-size buttons keep every font within: those of the
// program's font table.
constexpr int smallest_stepped_font = 5;
constexpr int largest_stepped_font = 18;

// The controls whose fonts the font-size buttons change: every control of the window that keeps
// a font of its own, and the lines of its list widgets, whose fonts the widgets set themselves.
QList<QWidget *> font_step_controls(QWidget *window);

// Whether a step of one point up (step 1) or down (-1) keeps every control's font within the
// bounds; a font already outside them may only move back towards them.
bool fonts_can_step(const QList<QWidget *> &controls, int step);

// Every control's font one point larger or smaller, all together or none: false, with nothing
// changed, when the step would take a font outside the bounds.
bool step_control_fonts(const QList<QWidget *> &controls, int step);
