/*
 * Shows a view's picture in Qt's print preview and paints it whenever the dialog asks. Each
 * paintRequested signal runs print_picture, which opens its own painter and works out the
 * placement again from the printer's current page. The margins go into the printer before the
 * dialog opens and are read back from that printer once it closes.
 */
#include "imageviews/printpreview.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>

#include "imageviews/imageview.h"

QMarginsF print_preview_margins(0.2, 0.2, 0.2, 0.2);

void print_picture(const QImage &picture, QPrinter *printer)
{
    if (!printer || picture.isNull())
        return;
    QPainter painter;
    if (!painter.begin(printer))
        return;
    const QRectF page = printer->pageLayout().paintRectPixels(printer->resolution());
    // A picture that states no resolution counts as 96 dots per inch. At 96, a width of 960 pixels
    // on a 600 dpi printer becomes 960 * 600 / 96 = 6000 printer pixels.
    const double picture_dpi_x = picture.dotsPerMeterX() > 0 ? picture.dotsPerMeterX() * 0.0254 : 96.0;
    const double picture_dpi_y = picture.dotsPerMeterY() > 0 ? picture.dotsPerMeterY() * 0.0254 : 96.0;
    double w = picture.width() * printer->resolution() / picture_dpi_x;
    double h = picture.height() * printer->resolution() / picture_dpi_y;
    // The 1.0 keeps a small picture from being enlarged, and one factor for both sides keeps the
    // aspect.
    const double shrink = std::min({1.0, page.width() / w, page.height() / h});
    w *= shrink;
    h *= shrink;
    // The painter's origin is the printable area's corner.
    const QRectF target((page.width() - w) / 2, (page.height() - h) / 2, w, h);
    painter.drawImage(target, picture);
    painter.end();
}

void print_preview_view(ImageView *view)
{
    if (!view || view->is_empty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageMargins(print_preview_margins, QPageLayout::Inch);
    QPrintPreviewDialog dialog(&printer, view->window());
    // The lambda holds this by reference, so it must live until exec returns.
    const QImage picture = view->image();
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&picture](QPrinter *target) { print_picture(picture, target); });
    dialog.exec();
    print_preview_margins = printer.pageLayout().margins(QPageLayout::Inch);
}
