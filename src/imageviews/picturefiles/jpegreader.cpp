#include "imageviews/picturefiles/jpegreader.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

#include <jerror.h>
#include <jpeglib.h>

#include "imageviews/imageops/boxsize.h"
#include "imageviews/picturefiles/jpegerrors.h"

namespace {

bool set_memory_source(jpeg_decompress_struct *cinfo, JumpingErrorManager *err, const uchar *data,
                       std::size_t size)
{
    if (setjmp(err->jump))
        return false;
    jpeg_mem_src(cinfo, data, static_cast<unsigned long>(size));
    return true;
}

bool read_header(jpeg_decompress_struct *cinfo, JumpingErrorManager *err)
{
    if (setjmp(err->jump))
        return false;
    return jpeg_read_header(cinfo, TRUE) == JPEG_HEADER_OK;
}

// Reads the file in pieces as libjpeg asks for them: no copy of the whole file in memory.
struct FileSource
{
    jpeg_source_mgr base;
    int fd = -1;
    JOCTET buffer[64 * 1024];
};

void init_file_source(j_decompress_ptr) { }

boolean fill_file_buffer(j_decompress_ptr cinfo)
{
    auto *source = reinterpret_cast<FileSource *>(cinfo->src);
    ssize_t got;
    do {
        got = ::read(source->fd, source->buffer, sizeof source->buffer);
    } while (got < 0 && errno == EINTR);
    if (got <= 0) {
        // Cut short: an end marker lets libjpeg finish the picture as far as it came.
        WARNMS(cinfo, JWRN_JPEG_EOF);
        source->buffer[0] = 0xFF;
        source->buffer[1] = JPEG_EOI;
        got = 2;
    }
    source->base.next_input_byte = source->buffer;
    source->base.bytes_in_buffer = static_cast<std::size_t>(got);
    return TRUE;
}

void skip_file_data(j_decompress_ptr cinfo, long count)
{
    auto *source = reinterpret_cast<FileSource *>(cinfo->src);
    if (count <= 0)
        return;
    while (count > static_cast<long>(source->base.bytes_in_buffer)) {
        count -= static_cast<long>(source->base.bytes_in_buffer);
        fill_file_buffer(cinfo);
    }
    source->base.next_input_byte += count;
    source->base.bytes_in_buffer -= static_cast<std::size_t>(count);
}

void term_file_source(j_decompress_ptr) { }

bool start_decoding(jpeg_decompress_struct *cinfo, JumpingErrorManager *err)
{
    if (setjmp(err->jump))
        return false;
    return jpeg_start_decompress(cinfo) != 0;
}

bool decode_lines(jpeg_decompress_struct *cinfo, JumpingErrorManager *err, uchar *bits,
                  std::size_t bytes_per_line, uchar *cmyk_line)
{
    if (setjmp(err->jump))
        return false;
    while (cinfo->output_scanline < cinfo->output_height) {
        const JDIMENSION y = cinfo->output_scanline;
        uchar *line = bits + y * bytes_per_line;
        JSAMPROW row = cmyk_line ? cmyk_line : line;
        if (jpeg_read_scanlines(cinfo, &row, 1) != 1)
            return false;
        if (cmyk_line) {
            // Adobe writes CMYK inverted; others store ink amounts.
            const bool inverted = cinfo->saw_Adobe_marker;
            for (JDIMENSION x = 0; x < cinfo->output_width; ++x) {
                int c = cmyk_line[x * 4], m = cmyk_line[x * 4 + 1], yy = cmyk_line[x * 4 + 2],
                    k = cmyk_line[x * 4 + 3];
                if (!inverted) {
                    c = 255 - c;
                    m = 255 - m;
                    yy = 255 - yy;
                    k = 255 - k;
                }
                line[x * 3] = static_cast<uchar>(c * k / 255);
                line[x * 3 + 1] = static_cast<uchar>(m * k / 255);
                line[x * 3 + 2] = static_cast<uchar>(yy * k / 255);
            }
        }
    }
    jpeg_finish_decompress(cinfo);
    return true;
}

// The smallest n of n/8 whose scaled picture still covers twice its place in the box.
int scale_numerator(int width, int height, int decode_box)
{
    if (decode_box <= 0)
        return 8;
    const QSize target = size_in_box(width, height, decode_box);
    if (!target.isValid())
        return 8;
    const int need_w = std::min(width, target.width() * 2);
    const int need_h = std::min(height, target.height() * 2);
    for (int n = 1; n < 8; ++n) {
        const long long w = (static_cast<long long>(width) * n + 7) / 8;
        const long long h = (static_cast<long long>(height) * n + 7) / 8;
        if (w >= need_w && h >= need_h)
            return n;
    }
    return 8;
}

// Header, scale and lines of a picture whose source is set.
PictureRead decode_picture(jpeg_decompress_struct &cinfo, JumpingErrorManager &err, int decode_box)
{
    PictureRead result;
    result.error = PictureError::unreadable;
    if (!read_header(&cinfo, &err) || cinfo.image_width == 0 || cinfo.image_height == 0)
        return result;
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGB;
    cinfo.scale_num = static_cast<unsigned>(scale_numerator(
        static_cast<int>(cinfo.image_width), static_cast<int>(cinfo.image_height), decode_box));
    cinfo.scale_denom = 8;
    if (cinfo.scale_num < 8)
        cinfo.do_fancy_upsampling = FALSE; // the picture is filtered down further anyway
    const qint64 decoded_bytes = qint64(cinfo.image_width) * cinfo.image_height * (cmyk ? 4 : 3)
        * cinfo.scale_num * cinfo.scale_num / 64;
    if (decoded_bytes > max_decoded_bytes || !start_decoding(&cinfo, &err))
        return result;
    QImage image(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height),
                 QImage::Format_RGB888);
    if (image.isNull())
        return result;
    QByteArray cmyk_line;
    if (cmyk)
        cmyk_line.resize(static_cast<qsizetype>(cinfo.output_width) * 4);
    if (!decode_lines(&cinfo, &err, image.bits(), static_cast<std::size_t>(image.bytesPerLine()),
                      cmyk ? reinterpret_cast<uchar *>(cmyk_line.data()) : nullptr))
        return result;
    result.image = std::move(image);
    result.error = PictureError::none;
    return result;
}

void make_decompressor(jpeg_decompress_struct &cinfo, JumpingErrorManager &err)
{
    cinfo.err = jumping_errors(err);
    jpeg_create_decompress(&cinfo);
}

} // namespace

bool is_jpeg_data(const QByteArray &head)
{
    return head.size() >= 3 && uchar(head[0]) == 0xFF && uchar(head[1]) == 0xD8 && uchar(head[2]) == 0xFF;
}

PictureRead read_jpeg_data(const uchar *data, std::size_t size, int decode_box)
{
    if (!data || size < 4)
        return picture_failure(PictureError::unreadable);
    jpeg_decompress_struct cinfo;
    JumpingErrorManager err;
    make_decompressor(cinfo, err);
    PictureRead result = picture_failure(PictureError::unreadable);
    if (set_memory_source(&cinfo, &err, data, size))
        result = decode_picture(cinfo, err, decode_box);
    jpeg_destroy_decompress(&cinfo);
    return result;
}

PictureRead read_jpeg_file(const QString &path, int decode_box)
{
    if (path.isEmpty() || !QFile::exists(path))
        return picture_failure(PictureError::missing);
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return picture_failure(PictureError::unreadable);
    auto source = std::make_unique<FileSource>();
    source->fd = fd;
    source->base.init_source = init_file_source;
    source->base.fill_input_buffer = fill_file_buffer;
    source->base.skip_input_data = skip_file_data;
    source->base.resync_to_restart = jpeg_resync_to_restart;
    source->base.term_source = term_file_source;
    source->base.next_input_byte = nullptr;
    source->base.bytes_in_buffer = 0;

    jpeg_decompress_struct cinfo;
    JumpingErrorManager err;
    make_decompressor(cinfo, err);
    cinfo.src = &source->base;
    PictureRead result = decode_picture(cinfo, err, decode_box);
    cinfo.src = nullptr; // ours, not libjpeg's to free
    jpeg_destroy_decompress(&cinfo);
    ::close(fd);
    return result;
}
