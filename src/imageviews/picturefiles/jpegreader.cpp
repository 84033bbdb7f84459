#include "imageviews/picturefiles/jpegreader.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <jerror.h>
#include <jpeglib.h>

#include "imageviews/imageops/boxsize.h"
#include "imageviews/picturefiles/exiforientation.h"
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

bool read_header(jpeg_decompress_struct *cinfo, JumpingErrorManager *err, bool keep_exif)
{
    if (setjmp(err->jump))
        return false;
    if (keep_exif)
        jpeg_save_markers(cinfo, JPEG_APP0 + 1, 0xFFFF);
    return jpeg_read_header(cinfo, TRUE) == JPEG_HEADER_OK;
}

// The orientation of the first EXIF segment that the header read kept; upright without one.
int saved_exif_orientation(const jpeg_decompress_struct &cinfo)
{
    static constexpr char exif_signature[] = {'E', 'x', 'i', 'f', 0, 0};
    for (jpeg_saved_marker_ptr marker = cinfo.marker_list; marker; marker = marker->next) {
        if (marker->marker != JPEG_APP0 + 1 || marker->data_length < sizeof exif_signature
            || std::memcmp(marker->data, exif_signature, sizeof exif_signature) != 0)
            continue;
        return exif_orientation_in_tiff(
            QByteArray(reinterpret_cast<const char *>(marker->data) + sizeof exif_signature,
                       qsizetype(marker->data_length - sizeof exif_signature)));
    }
    return upright_orientation;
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

// What a file may cost. libjpeg is given the same memory limit (its own allocations, above all
// the coefficient buffers of a progressive picture, count against it) as a backstop.
constexpr long libjpeg_memory_limit = long(max_decoded_bytes);
// Real progressive files have a dozen scans or so; each scan walks every block of its
// components, so a file that repeats a scan (a few bytes each) could cost minutes.
constexpr int max_scans = 100;

// The blocks of 8 x 8 samples that the frame header claims, all components together.
qint64 claimed_blocks(const jpeg_decompress_struct &cinfo)
{
    int max_h = 1;
    int max_v = 1;
    for (int c = 0; c < cinfo.num_components; ++c) {
        max_h = std::max(max_h, cinfo.comp_info[c].h_samp_factor);
        max_v = std::max(max_v, cinfo.comp_info[c].v_samp_factor);
    }
    qint64 blocks = 0;
    for (int c = 0; c < cinfo.num_components; ++c) {
        const jpeg_component_info &comp = cinfo.comp_info[c];
        const qint64 wide = (qint64(cinfo.image_width) * comp.h_samp_factor + max_h * 8 - 1) / (max_h * 8);
        const qint64 high = (qint64(cinfo.image_height) * comp.v_samp_factor + max_v * 8 - 1) / (max_v * 8);
        // Whole MCUs: the blocks of an interleaved scan and the rows of the coefficient buffers.
        const qint64 columns = (wide + comp.h_samp_factor - 1) / comp.h_samp_factor * comp.h_samp_factor;
        const qint64 rows = (high + comp.v_samp_factor - 1) / comp.v_samp_factor * comp.v_samp_factor;
        blocks += columns * rows;
    }
    return blocks;
}

// True when the file is too small to hold the picture its header claims. Every block of every
// component carries at least its DC code, one bit at the least with Huffman coding; arithmetic
// coding can go below that, so for it only a far smaller floor is asked for. A file cut short
// keeps what it has as long as it holds that much.
bool claims_more_than_file_holds(const jpeg_decompress_struct &cinfo, std::size_t file_bytes)
{
    const qint64 blocks = claimed_blocks(cinfo);
    const qint64 bits = qint64(file_bytes) * 8;
    return cinfo.arith_code ? bits * 64 < blocks : bits < blocks;
}

// The memory a decode needs beside its output: a picture of several scans (progressive, or
// components in separate scans) keeps every coefficient of the whole picture, whatever the
// scale of the output, 64 coefficients of 2 bytes a block.
qint64 coefficient_bytes(jpeg_decompress_struct &cinfo)
{
    return jpeg_has_multiple_scans(&cinfo) ? claimed_blocks(cinfo) * 64 * qint64(sizeof(JCOEF)) : 0;
}

void count_scans(j_common_ptr common)
{
    auto *cinfo = reinterpret_cast<j_decompress_ptr>(common);
    if (cinfo->input_scan_number > max_scans) {
        common->err->msg_code = JERR_NOT_COMPILED; // any fatal code: the reader refuses the file
        common->err->error_exit(common);
    }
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

// Header, scale and lines of a picture whose source is set; file_bytes is the size of the whole
// file.
PictureRead decode_picture(jpeg_decompress_struct &cinfo, JumpingErrorManager &err, int decode_box,
                           std::size_t file_bytes, JpegOrientation orientation)
{
    PictureRead result;
    result.error = PictureError::unreadable;
    const bool upright = orientation == JpegOrientation::upright;
    if (!read_header(&cinfo, &err, upright) || cinfo.image_width == 0 || cinfo.image_height == 0)
        return result;
    const int stored_orientation = upright ? saved_exif_orientation(cinfo) : upright_orientation;
    if (claims_more_than_file_holds(cinfo, file_bytes))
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
    if (decoded_bytes + coefficient_bytes(cinfo) > max_decoded_bytes || !start_decoding(&cinfo, &err))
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
    if (stored_orientation != upright_orientation) {
        image = upright_picture(image, stored_orientation);
        if (image.isNull())
            return result;
    }
    result.image = std::move(image);
    result.error = PictureError::none;
    return result;
}

void make_decompressor(jpeg_decompress_struct &cinfo, JumpingErrorManager &err, jpeg_progress_mgr &progress)
{
    cinfo.err = jumping_errors(err);
    jpeg_create_decompress(&cinfo);
    cinfo.mem->max_memory_to_use = libjpeg_memory_limit;
    progress.progress_monitor = count_scans;
    cinfo.progress = &progress;
}

} // namespace

bool is_jpeg_data(const QByteArray &head)
{
    return head.size() >= 3 && uchar(head[0]) == 0xFF && uchar(head[1]) == 0xD8 && uchar(head[2]) == 0xFF;
}

PictureRead read_jpeg_data(const uchar *data, std::size_t size, int decode_box, JpegOrientation orientation)
{
    if (!data || size < 4)
        return picture_failure(PictureError::unreadable);
    jpeg_decompress_struct cinfo;
    JumpingErrorManager err;
    jpeg_progress_mgr progress{};
    make_decompressor(cinfo, err, progress);
    PictureRead result = picture_failure(PictureError::unreadable);
    if (set_memory_source(&cinfo, &err, data, size))
        result = decode_picture(cinfo, err, decode_box, size, orientation);
    jpeg_destroy_decompress(&cinfo);
    return result;
}

PictureRead read_jpeg_file(const QString &path, int decode_box, JpegOrientation orientation)
{
    if (path.isEmpty() || !QFile::exists(path))
        return picture_failure(PictureError::missing);
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return picture_failure(PictureError::unreadable);
    struct stat status
    {
    };
    if (::fstat(fd, &status) != 0) {
        ::close(fd);
        return picture_failure(PictureError::unreadable);
    }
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
    jpeg_progress_mgr progress{};
    make_decompressor(cinfo, err, progress);
    cinfo.src = &source->base;
    PictureRead result = decode_picture(cinfo, err, decode_box,
                                        std::size_t(std::max<off_t>(0, status.st_size)), orientation);
    cinfo.src = nullptr; // ours, not libjpeg's to free
    jpeg_destroy_decompress(&cinfo);
    ::close(fd);
    return result;
}
