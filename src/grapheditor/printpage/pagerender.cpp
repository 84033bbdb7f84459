/*
 * Composes the print page in memory as a 24-bit image. The memory need is checked first, then a
 * white page is allocated, and each piece is resampled, turned and copied onto it in list order,
 * so later pieces cover earlier ones. The optional turn of the whole page comes last, followed by
 * the resolution. A failure of the page itself returns a text and a null image.
 */
#include "grapheditor/printpage/pagerender.h"

#include <QFile>

#include <algorithm>
#include <cstring>

#include "grapheditor/printpage/printgeometry.h"
#include "imageviews/imageops/opresult.h"
#include "imageviews/imageops/resample.h"
#include "imageviews/imageops/turns.h"

namespace {

constexpr double inches_per_metre = 1 / 0.0254;

// Copies the picture onto the page with its corner at (left, top); what lies past the page's
// edges is left out.
void copy_clipped(QImage &page, const QImage &picture, int left, int top)
{
    const QImage rgb = picture.format() == QImage::Format_RGB888 ? picture
                                                                  : picture.convertToFormat(QImage::Format_RGB888);
    // Clips to the overlap of picture and page. A picture 100 wide at left -30 gives x0 = 0 and x1
    // = 70, and its copying starts at source column 30.
    const int x0 = std::max(0, left);
    const int y0 = std::max(0, top);
    const int x1 = std::min(page.width(), left + rgb.width());
    const int y1 = std::min(page.height(), top + rgb.height());
    if (x0 >= x1 || y0 >= y1)
        return;
    // Three bytes per pixel hold because both images are RGB888; rows are copied singly because
    // scan lines may carry padding.
    const std::size_t bytes = std::size_t(x1 - x0) * 3;
    for (int y = y0; y < y1; ++y)
        std::memcpy(page.scanLine(y) + std::size_t(x0) * 3, rgb.constScanLine(y - top) + std::size_t(x0 - left) * 3,
                    bytes);
}

} // namespace

qint64 available_memory_bytes()
{
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (!meminfo.open(QIODevice::ReadOnly))
        return -1;
    while (!meminfo.atEnd()) {
        const QByteArray line = meminfo.readLine();
        if (!line.startsWith("MemAvailable:"))
            continue;
        const QList<QByteArray> parts = line.simplified().split(' ');
        bool ok = false;
        const qint64 kilobytes = parts.size() >= 2 ? parts[1].toLongLong(&ok) : 0;
        return ok ? kilobytes * 1024 : -1;
    }
    return -1;
}

PageRender render_print_page(const std::vector<PagePiece> &pieces, int dpi, bool turn_page, qint64 memory_limit,
                             const std::function<void(int)> &on_piece)
{
    PageRender result;
    const QSize size = page_size_pixels(dpi);
    const qint64 page_bytes = qint64(size.width()) * 3 * size.height();
    // A limit still negative after asking the system means unknown, and the check below is then
    // skipped, leaving allocation to report a failure.
    const qint64 limit = memory_limit >= 0 ? memory_limit : available_memory_bytes();
    // Turning needs both pages at once, hence the doubling: at 300 dpi a page takes 26,099,520
    // bytes, and 52,199,040 with the turn.
    if (limit >= 0 && page_bytes * (turn_page ? 2 : 1) > limit) {
        result.failure = result_too_large_text(size.width(), size.height());
        return result;
    }
    ImageOpResult page = allocate_result(size.width(), size.height(), QImage::Format_RGB888);
    if (!page.ok()) {
        result.failure = page.failure;
        return result;
    }
    page.picture.fill(Qt::white);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const PagePiece &piece = pieces[i];
        // Called before the test for empty pieces, so the numbers run without gaps even when a
        // piece is skipped.
        if (on_piece)
            on_piece(int(i) + 1);
        if (piece.picture.isNull() || piece.size.isEmpty())
            continue;
        QImage picture = piece.size == piece.picture.size()
                             ? piece.picture
                             : resample_image(piece.picture, piece.size.width(), piece.size.height(),
                                              ResampleFilter::bspline);
        if (piece.angle % 360 != 0) {
            ImageOpResult turned = turned_by_quarters(picture, piece.angle);
            // A piece that cannot be turned is left out and the rest of the page is still
            // rendered.
            if (!turned.ok())
                continue;
            picture = turned.picture;
        }
        copy_clipped(page.picture, picture, int(dpi * piece.inches.x() + 0.5), int(dpi * piece.inches.y() + 0.5));
    }
    if (turn_page) {
        ImageOpResult turned = turned_by_quarters(page.picture, 90);
        if (!turned.ok()) {
            result.failure = turned.failure;
            return result;
        }
        page.picture = turned.picture;
    }
    // Set after the turn so that the final image carries it; 300 dpi becomes 11811 dots per metre.
    const int dots_per_metre = int(dpi * inches_per_metre + 0.5);
    page.picture.setDotsPerMeterX(dots_per_metre);
    page.picture.setDotsPerMeterY(dots_per_metre);
    result.page = page.picture;
    return result;
}
