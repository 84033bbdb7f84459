/*
 * Puts one rendered page image on paper, either directly or through Qt's preview dialog. The
 * preview lays the sheet to match the page, then calls print_page_on_sheet each time the dialog
 * asks for painting. Physical size comes from the image's dots per metre, so that value must be
 * set before printing.
 */
#include "grapheditor/printpage/pageprinting.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>

#include "imageviews/printpreview.h"

namespace {

constexpr double metres_per_inch = 0.0254;
constexpr double unknown_page_dpi = 96.0;

double page_dpi_of(int dots_per_metre)
{
    return dots_per_metre > 0 ? dots_per_metre * metres_per_inch : unknown_page_dpi;
}

} // namespace

void lay_sheet_for_page(QPrinter &printer, const QImage &page)
{
    printer.setPageOrientation(page.width() > page.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool print_page_on_sheet(const QImage &page, QPrinter *printer)
{
    if (!printer || page.isNull())
        return false;
    // The painter's origin is the paper's corner, not the printable area's: the page keeps
    // its own margins.
    printer->setFullPage(true);
    QPainter painter;
    if (!painter.begin(printer))
        return false;
    const double resolution = printer->resolution();
    const QRectF paper = printer->pageLayout().fullRectPixels(int(resolution));
    // Converts image pixels to printer pixels through inches: 3508 pixels at 300 dpi on a 600 dpi
    // printer give about 7016.
    double width = page.width() * resolution / page_dpi_of(page.dotsPerMeterX());
    double height = page.height() * resolution / page_dpi_of(page.dotsPerMeterY());
    // The 1.0 in the list keeps a small page from being enlarged; one factor for both sides keeps
    // the shape.
    const double shrink = std::min({1.0, paper.width() / width, paper.height() / height});
    width *= shrink;
    height *= shrink;
    painter.drawImage(QRectF(0, 0, width, height), page);
    painter.end();
    return true;
}

void print_page_preview(const QImage &page, QWidget *parent)
{
    if (page.isNull())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageMargins(print_preview_margins, QPageLayout::Inch);
    lay_sheet_for_page(printer, page);
    QPrintPreviewDialog dialog(&printer, parent);
    // The page is captured by reference, which holds because exec below does not return until the
    // dialog closes.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&page](QPrinter *target) { print_page_on_sheet(page, target); });
    dialog.exec();
    // The margins are read back from the printer, so the next preview starts with those left by
    // this one.
    print_preview_margins = printer.pageLayout().margins(QPageLayout::Inch);
}
