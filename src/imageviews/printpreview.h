#pragma once

#include <QImage>
#include <QMarginsF>

class ImageView;
class QPrinter;

// The print preview margins in inches (left, top, right, bottom), 0.2 each at start and kept
// for the run: a preview starts from the margins the last one ended with.
extern QMarginsF print_preview_margins;

// Draws the picture on the printer's first page at its natural size (its own dots per inch),
// centred within the margins; a picture larger than the page is scaled down to fit.
void print_picture(const QImage &picture, QPrinter *printer);
// The print preview dialog of the view's picture, with the run's margins; the margins the dialog
// ends with are kept for the next preview.
void print_preview_view(ImageView *view);
