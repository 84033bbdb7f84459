#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include <vector>

// libvips called in this process, as the benchmarks' reference for the same work on the same
// decoded picture: each function takes a 24-bit picture already in memory (vips reads its
// pixels in place) and returns the result as a new picture in memory, evaluated by vips on one
// thread with its operation cache off, so that every call does the whole work again. A null
// picture when vips failed (its message on stderr).
namespace vips_reference {

// Starts vips once (one thread, no cache); false when it cannot start.
bool start(const char *program_name);

enum class Kernel { cubic, lanczos3 };

// Resized by scale with the kernel, without vips' box shrink before it (gap 0), so that the
// kernel sees every source pixel as a resampling of ours does.
QImage resized(const QImage &picture, double scale, Kernel kernel);
// The part of the picture in rect, resized by scale with the kernel.
QImage cut_resized(const QImage &picture, const QRect &rect, double scale, Kernel kernel);
// Turned by degrees with the bicubic interpolator onto a picture just large enough, the corners
// white.
QImage rotated(const QImage &picture, double degrees);
// Each channel's histogram equalised.
QImage histogram_equalized(const QImage &picture);
// Turned a quarter clockwise.
QImage quarter_turned(const QImage &picture);

// One picture of a page: resized to size with the cubic kernel and placed with its top-left
// corner at corner, clipped at the page's edges.
struct PagePicture
{
    const QImage *picture = nullptr;
    QSize size;
    QPoint corner;
};
// A white page of page_size with the pictures on it in order.
QImage composed_page(QSize page_size, const std::vector<PagePicture> &pictures);

// The JPEG file read, turned by degrees (bicubic, corners white) and written to target as a
// baseline JPEG at quality without chroma subsampling, its metadata kept. False when it failed.
bool rotate_jpeg_file(const QString &source, const QString &target, double degrees, int quality);

} // namespace vips_reference
