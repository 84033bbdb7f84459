#pragma once

#include <QImage>

#include "imageviews/imageview.h"

class QCursor;
class QWidget;

// The common look and mouse behaviour of the program's picture views, the zoom commands of the
// viewers and editors, and the mouse tools of the editors' views. The capped fit is in viewfit.h.

// A picture view: dragging scrolls, the wheel zooms at the mouse, no scroll bars, the hand
// cursor, the common background colour, and the view fills its parent.
void setup_image_view(ImageView *view);
// The same mouse behaviour, leaving the view's place and background alone.
void setup_image_view_interaction(ImageView *view);

// Pictures above this many pixels are drawn unfiltered: smoothing them on every zoom costs
// too much.
constexpr qint64 zoom_filter_pixel_limit = 1000000;
ZoomFilter zoom_filter_for_picture(const QImage &picture);
// The view's zoom filter by that rule.
void apply_zoom_filter_setting(ImageView *view);

// Zoom commands: 1 fit, 2 the capped fit, 3 fill the height, 4 fill the width. Filling one
// side widens the fitted zoom so that the picture spans the view that way, leaving room for the
// scroll bar that then appears when the view's setting shows it. Returns the zoom, rounded.
int zoom_view_by_mode(ImageView *view, int mode);
constexpr int zoom_mode_fit = 1;
constexpr int zoom_mode_fit_capped = 2;
constexpr int zoom_mode_fill_height = 3;
constexpr int zoom_mode_fill_width = 4;
// Room kept for a scroll bar when a side is filled.
constexpr int fill_scroll_bar_allowance = 20;

// Mouse tools of the editors' views: 1 zoom by a dragged rectangle, 2 rectangle selection,
// 3 ellipse selection, other values no tool (arrow cursor). The selection is removed first.
void set_view_selection_mode(ImageView *view, int mode);
constexpr int selection_mode_zoom = 1;
constexpr int selection_mode_rectangle = 2;
constexpr int selection_mode_ellipse = 3;

// The cursors of the tools: a magnifier for the zoom rectangle, a cross for the selections.
QCursor zoom_selection_cursor();
QCursor shape_selection_cursor();

// A control placed from its designed bounds: each value times its factor, rounded.
void set_control_bounds_scaled(QWidget *control, int left, int top, int width, int height, double x,
                               double y);
