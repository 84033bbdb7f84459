/*
 * Encodes a QImage to JPEG bytes in memory and can hand them to the whole-file writer. encode_jpeg
 * owns the Qt objects and the codec, while compress makes the libjpeg calls that may jump out on
 * an error.
 */
#include "imageviews/picturefiles/jpegwriter.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "imageviews/picturefiles/jpegerrors.h"
#include "imageviews/picturefiles/wholefile.h"

namespace {

// Holds no objects with destructors: libjpeg's errors jump back into it.
bool compress(jpeg_compress_struct *cinfo, JumpingErrorManager *err, const uchar *bits,
              std::size_t bytes_per_line, int width, int height, int quality, unsigned char **out,
              unsigned long *out_size)
{
    // A fatal error in the calls below lands here a second time with a nonzero value, which
    // becomes the false result.
    if (setjmp(err->jump))
        return false;
    jpeg_mem_dest(cinfo, out, out_size);
    cinfo->image_width = static_cast<JDIMENSION>(width);
    cinfo->image_height = static_cast<JDIMENSION>(height);
    cinfo->input_components = 3;
    cinfo->in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first. They also reset quality and
    // sampling, so both of those adjustments must come afterwards.
    jpeg_set_defaults(cinfo);
    jpeg_set_quality(cinfo, std::clamp(quality, 0, 100), TRUE);
    for (int c = 0; c < cinfo->num_components; ++c) {
        cinfo->comp_info[c].h_samp_factor = 1;
        cinfo->comp_info[c].v_samp_factor = 1;
    }
    jpeg_start_compress(cinfo, TRUE);
    while (cinfo->next_scanline < cinfo->image_height) {
        // Rows are found by the image's stride, not width * 3, because QImage pads its lines to
        // four bytes: a width of 5 takes 16 bytes, not 15.
        JSAMPROW row = const_cast<uchar *>(bits + cinfo->next_scanline * bytes_per_line);
        jpeg_write_scanlines(cinfo, &row, 1);
    }
    jpeg_finish_compress(cinfo);
    return true;
}

} // namespace

QByteArray encode_jpeg(const QImage &picture, int quality)
{
    if (picture.isNull())
        return {};
    // compress declares three components a pixel, so the rows must be in exactly this layout.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);

    jpeg_compress_struct cinfo;
    JumpingErrorManager err;
    cinfo.err = jumping_errors(err);
    jpeg_create_compress(&cinfo);
    unsigned char *out = nullptr;
    unsigned long out_size = 0;
    const bool done = compress(&cinfo, &err, rgb.constBits(), static_cast<std::size_t>(rgb.bytesPerLine()),
                               rgb.width(), rgb.height(), quality, &out, &out_size);
    jpeg_destroy_compress(&cinfo);
    QByteArray bytes;
    if (done && out)
        bytes = QByteArray(reinterpret_cast<const char *>(out), static_cast<qsizetype>(out_size));
    std::free(out); // jpeg_mem_dest's buffer
    return bytes;
}

bool write_jpeg_file(const QImage &picture, const QString &path, int quality)
{
    return bool(write_whole_file(path, encode_jpeg(picture, quality)));
}
