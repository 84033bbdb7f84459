// vips first: glib's headers name struct members "signals", which Qt defines as a keyword.
#include <vips/vips8>

#include "vipsreference.h"

#include <cstdio>
#include <cstring>

using vips::VError;
using vips::VImage;
using vips::VInterpolate;

namespace vips_reference {

namespace {

// A picture whose rows follow each other without padding, as vips reads memory: the picture
// itself when its rows already do (the pixels are not copied), else a tight copy.
struct TightPixels
{
    // Holds a share of the source's pixels, or the converted picture, so that the memory image()
    // points into stays alive with this object.
    QImage picture;
    std::vector<uchar> copy;

    explicit TightPixels(const QImage &source)
        : picture(source.format() == QImage::Format_RGB888 ? source : source.convertToFormat(QImage::Format_RGB888))
    {
        // QImage pads rows to 4 bytes: 4000 pixels take 12000 bytes and need no copy, 4001 take
        // 12003 in a row of 12004 and do.
        const std::size_t row = std::size_t(picture.width()) * 3;
        if (std::size_t(picture.bytesPerLine()) == row)
            return;
        copy.resize(row * std::size_t(picture.height()));
        for (int y = 0; y < picture.height(); ++y)
            std::memcpy(copy.data() + row * std::size_t(y), picture.constScanLine(y), row);
    }

    // The VImage reads this memory in place and on demand, so the TightPixels has to outlive the
    // evaluation, not just this call.
    VImage image() const
    {
        // constBits, unlike bits, does not detach, which would copy a shared picture.
        const void *data = copy.empty() ? static_cast<const void *>(picture.constBits()) : copy.data();
        const std::size_t size = std::size_t(picture.width()) * 3 * std::size_t(picture.height());
        return VImage::new_from_memory(const_cast<void *>(data), size, picture.width(), picture.height(), 3,
                                       VIPS_FORMAT_UCHAR);
    }
};

// The image evaluated into a new buffer, handed to a picture that frees it.
QImage evaluated(const VImage &image)
{
    // The row step and format given to QImage below hold only for three 8-bit bands; other results
    // would be misread, so they become a null picture.
    if (image.bands() != 3 || image.format() != VIPS_FORMAT_UCHAR) {
        std::fprintf(stderr, "vips gave %d bands of format %d\n", image.bands(), int(image.format()));
        return {};
    }
    std::size_t size = 0;
    // vips works on demand: the operations set up before are computed while this buffer is
    // written.
    void *pixels = image.write_to_memory(&size);
    if (!pixels)
        return {};
    // The row step is given because QImage would otherwise expect padded rows: 101 pixels are 303
    // bytes here, not 304. g_free matches the allocator of vips and runs when the last copy of the
    // picture goes.
    return QImage(static_cast<uchar *>(pixels), image.width(), image.height(), image.width() * 3,
                  QImage::Format_RGB888, g_free, pixels);
}

VipsKernel kernel_of(Kernel kernel)
{
    // Any value but cubic gets lanczos3, so a new Kernel needs its own case here.
    return kernel == Kernel::cubic ? VIPS_KERNEL_CUBIC : VIPS_KERNEL_LANCZOS3;
}

VImage resized_image(const VImage &image, double scale, Kernel kernel)
{
    // A gap of 0 turns off the quick box shrink before the kernel, so the kernel does the whole
    // reduction.
    return image.resize(scale, VImage::option()->set("kernel", kernel_of(kernel))->set("gap", 0.0));
}

// Turns a VError into a message and a null picture. The work has to include the evaluation, since
// errors of operations computed on demand can come up only there.
template <typename Work>
QImage guarded(const char *what, Work work)
{
    try {
        return work();
    } catch (const VError &error) {
        std::fprintf(stderr, "vips %s: %s\n", what, error.what());
        return {};
    }
}

} // namespace

// Has to succeed before the other functions are used.
bool start(const char *program_name)
{
    if (VIPS_INIT(program_name) != 0) {
        std::fprintf(stderr, "vips did not start: %s\n", vips_error_buffer());
        return false;
    }
    // One worker thread for an evaluation, and no cache of operations, so a repeated call computes
    // again instead of returning an earlier result.
    vips_concurrency_set(1);
    vips_cache_set_max(0);
    return true;
}

QImage resized(const QImage &picture, double scale, Kernel kernel)
{
    // The temporary TightPixels lives to the end of the full return expression, so its pixels are
    // still there while evaluated reads them.
    return guarded("resize", [&] { return evaluated(resized_image(TightPixels(picture).image(), scale, kernel)); });
}

QImage cut_resized(const QImage &picture, const QRect &rect, double scale, Kernel kernel)
{
    return guarded("cut and resize", [&] {
        const VImage cut = TightPixels(picture).image().extract_area(rect.x(), rect.y(), rect.width(), rect.height());
        return evaluated(resized_image(cut, scale, kernel));
    });
}

// The result grows to hold the whole turned picture, its corners white: 400 x 300 turned by 30
// degrees becomes about 496 x 460.
QImage rotated(const QImage &picture, double degrees)
{
    return guarded("rotate", [&] {
        return evaluated(TightPixels(picture).image().rotate(
            degrees, VImage::option()
                         ->set("interpolate", VInterpolate::new_from_name("bicubic"))
                         ->set("background", std::vector<double>{255, 255, 255})));
    });
}

QImage histogram_equalized(const QImage &picture)
{
    // Without a band given, each colour channel is equalized by itself, so hues can shift.
    return guarded("hist_equal", [&] { return evaluated(TightPixels(picture).image().hist_equal()); });
}

QImage quarter_turned(const QImage &picture)
{
    return guarded("rot", [&] { return evaluated(TightPixels(picture).image().rot(VIPS_ANGLE_D90)); });
}

QImage composed_page(QSize page_size, const std::vector<PagePicture> &pictures)
{
    return guarded("page", [&] {
        // Keeps the pixels of all the pieces alive until the page is evaluated after the loop;
        // insert alone does not read them.
        std::vector<TightPixels> sources;
        sources.reserve(pictures.size());
        // black gives one 8-bit band; new_from_image keeps its size and format but takes three
        // bands from the vector, making a white RGB page.
        VImage page = VImage::black(page_size.width(), page_size.height())
                          .new_from_image(std::vector<double>{255, 255, 255});
        for (const PagePicture &piece : pictures) {
            sources.emplace_back(*piece.picture);
            const VImage image = sources.back().image();
            // Separate scales fill the asked size even when the proportions differ: 3000 x 2000
            // into 600 x 300 gives 0.2 and 0.15.
            const double scale = double(piece.size.width()) / image.width();
            const double vscale = double(piece.size.height()) / image.height();
            const VImage resized = image.resize(scale, VImage::option()
                                                           ->set("kernel", VIPS_KERNEL_CUBIC)
                                                           ->set("gap", 0.0)
                                                           ->set("vscale", vscale));
            // Later pictures cover earlier ones, and what reaches past the page is cut off.
            page = page.insert(resized, piece.corner.x(), piece.corner.y());
        }
        return evaluated(page);
    });
}

bool rotate_jpeg_file(const QString &source, const QString &target, double degrees, int quality)
{
    try {
        const VImage turned = VImage::new_from_file(source.toLocal8Bit().constData())
                                  .rotate(degrees, VImage::option()
                                                       ->set("interpolate", VInterpolate::new_from_name("bicubic"))
                                                       ->set("background", std::vector<double>{255, 255, 255}));
        // Saving pulls the pixels through the rotation, so a failure there also ends in the catch.
        // Subsampling off keeps the colour at full resolution.
        turned.jpegsave(target.toLocal8Bit().constData(), VImage::option()
                                                              ->set("Q", quality)
                                                              ->set("subsample_mode", VIPS_FOREIGN_SUBSAMPLE_OFF));
        return true;
    } catch (const VError &error) {
        std::fprintf(stderr, "vips rotate of a file: %s\n", error.what());
        return false;
    }
}

} // namespace vips_reference
