#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

// What a PDF that Qt's printer wrote shows on its first page, read back without a PDF renderer:
// the sheet's size and, for every picture drawn, the rectangle it covers and its pixels.
struct PdfPicture
{
    QRectF millimetres; // from the sheet's top-left corner
    QImage image; // the picture's pixels as written (null when its coding is not one Qt writes)
};

struct PdfPage
{
    bool ok = false;
    QSizeF sheet_millimetres;
    QList<PdfPicture> pictures;
    bool landscape() const { return sheet_millimetres.width() > sheet_millimetres.height(); }
};

PdfPage read_pdf_first_page(const QString &path);
