#pragma once

class QWidget;

// Scaling a window once to the screen, and the font operations over a window's controls.
// Qt scales for the screen's dpi itself, so the program counts as running at 96 dpi and
// scaling then only gives the controls fonts of their own in the program's face; the
// geometry rules apply when a window is shrunk to fit a small work area.

extern int is_96_dpi; // 1: Qt does the dpi scaling

// The start window and the main window fix the screen scale when they are made. Qt scales for
// the dpi, so the scale stays 1.0 whatever the colour depth; returns 1.
int init_screen_scale(int bits_per_pixel);

// A window is scaled once; this mark (the classic key-preview flag) says it was.
bool form_is_scaled(const QWidget *form);
void set_form_scaled(QWidget *form, bool scaled);

void scale_form(QWidget *form, double x, double y, bool scale_geometry);

void apply_form_fonts(QWidget *form);
void set_parent_fonts_off(QWidget *owner);
void set_component_fonts(QWidget *owner, int step);
// Whether the font operations above touch the control's font (panels, lists, buttons, edits and
// the other classes that keep a font of their own; labels and pictures follow their parent).
bool takes_component_font(const QWidget *control);

// Scaling single controls from their designed bounds.
void scale_panel_bounds(QWidget *panel, int left, int top, int width, int height, double x, double y);
void scale_label_position(QWidget *label, int left, int top, double x, double y);
void scale_check_box_position(QWidget *check_box, int left, int top, double x, double y);
void scale_speed_button_bounds(QWidget *button, int left, int top, int width, int height, double x, double y);
void scale_image_bounds(QWidget *control, int left, int top, int width, int height, double x, double y);
