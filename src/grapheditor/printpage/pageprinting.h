#pragma once

#include <QImage>

class QPrinter;
class QWidget;

// Printing the rendered print page. The page is a sheet of its own (A4 at its resolution), so it
// goes onto the paper at its own size from the paper's corner: a picture of 80 by 100 mm on the
// page is 80 by 100 mm on paper, and the page fills an A4 sheet. The sheet lies as the page does.

// The printer's sheet laid as the page lies: landscape for a page wider than tall, else portrait.
void lay_sheet_for_page(QPrinter &printer, const QImage &page);
// Draws the page on the printer's sheet at its own dots per inch from the paper's corner; a page
// larger than the paper is scaled down to fit it, keeping its shape. False when the printer could
// not be painted on.
bool print_page_on_sheet(const QImage &page, QPrinter *printer);
// The print preview of the page on a sheet laid for it, with the run's preview margins; what it
// shows is what it prints.
void print_page_preview(const QImage &page, QWidget *parent);
