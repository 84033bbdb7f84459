#pragma once

#include <QImage>
#include <QPointF>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

// Rendering the print page at its resolution from the full-size pictures of the working set.

// One picture as it goes onto the page.
struct PagePiece
{
    QImage picture; // the working-set picture, full size
    QSize size; // its size on the page in pixels before turning (its pixel size at the scale)
    QPointF inches; // its top-left corner from the page's, in inches
    int angle = 0; // quarter turns, degrees counter-clockwise
};

struct PageRender
{
    QImage page; // white, 24-bit, with its dots per metre; null when it failed
    QString failure; // in the user's words
    bool ok() const { return !page.isNull(); }
};

// Memory the system can give now (its available memory), in bytes; -1 when it does not say.
qint64 available_memory_bytes();

// The page rendered at dpi: every piece resampled to its size (B-spline) when that differs from
// its picture's, turned by its angle and copied with its corner at dpi x inches + 0.5, clipped at
// the page's edges, in the order given; with turn_page the page is turned a quarter
// counter-clockwise at the end. A page (and its turned copy) that would need more than
// memory_limit bytes (-1: what the system has available) is not made: the failure says why.
// on_piece is told the number of each piece before it is drawn.
PageRender render_print_page(const std::vector<PagePiece> &pieces, int dpi, bool turn_page, qint64 memory_limit,
                             const std::function<void(int)> &on_piece = {});
