/*
 * Draws simple pictures in memory and writes them in the formats the image tests read. The Qt
 * formats are encoded into a buffer and saved through write_bytes, while JPEG 2000 and CMYK files
 * go straight to disk through OpenJPEG and libjpeg. The EXIF functions splice a hand-built segment
 * into finished JPEG bytes. The classes at the end offer the same writers to a fixture Album,
 * whose access code must be set before coded pictures are written.
 */
#include "testpictures.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include <openjpeg.h>

#include "imageviews/coded/accesskey.h"
#include "imageviews/coded/codedpicture.h"

// Red runs from 0 at the left edge to 255 at the right, green likewise from top to bottom. A width
// of 5 gives red 0, 63, 127, 191, 255; a side of one pixel gives 0 instead of dividing by zero.
QImage pattern_picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        // Fetched per row because QImage pads rows to four bytes: 5 pixels take 15 bytes but the
        // row takes 16.
        uchar *line = image.scanLine(y);
        for (int x = 0; x < width; ++x) {
            line[x * 3] = static_cast<uchar>(width > 1 ? x * 255 / (width - 1) : 0);
            line[x * 3 + 1] = static_cast<uchar>(height > 1 ? y * 255 / (height - 1) : 0);
            line[x * 3 + 2] = static_cast<uchar>(std::abs(x - y) < 3 ? 255 : 40);
        }
    }
    return image;
}

QImage solid_picture(int width, int height, const QColor &colour)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(colour);
    return image;
}

namespace {
// Encoded in memory and written by write_bytes: a writer on the file itself loses the error of
// its last flush (a full disk), and the test would go on with a cut-short picture.
bool write_encoded(const QImage &picture, const QString &path, const char *format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // A negative quality leaves the writer's default, which is what write_png asks for.
    if (quality >= 0)
        writer.setQuality(quality);
    return writer.write(picture) && write_bytes(path, bytes);
}
} // namespace

bool write_qt_jpeg(const QImage &picture, const QString &path, int quality)
{
    return write_encoded(picture, path, "jpeg", quality);
}

bool write_png(const QImage &picture, const QString &path)
{
    return write_encoded(picture, path, "png", -1);
}

// The flush counts towards the result because QFile buffers its writes, so a full disk may show up
// no earlier than there.
bool write_bytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size()
        && file.flush();
}

namespace {
// Swallows OpenJPEG's messages, so that a failure shows in the return value alone.
void quiet(const char *, void *) { }
} // namespace

bool write_jpeg2000(const QImage &picture, const QString &path, bool jp2)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    opj_image_cmptparm_t parms[3] = {};
    for (auto &p : parms) {
        p.dx = p.dy = 1;
        p.w = static_cast<OPJ_UINT32>(rgb.width());
        p.h = static_cast<OPJ_UINT32>(rgb.height());
        p.prec = 8;
        p.sgnd = 0;
    }
    opj_image_t *image = opj_image_create(3, parms, OPJ_CLRSPC_SRGB);
    if (!image)
        return false;
    image->x0 = image->y0 = 0;
    image->x1 = static_cast<OPJ_UINT32>(rgb.width());
    image->y1 = static_cast<OPJ_UINT32>(rgb.height());
    // OpenJPEG wants one plane of ints per colour without row padding, so the interleaved RGB
    // bytes are spread over three arrays.
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            for (int c = 0; c < 3; ++c)
                image->comps[c].data[y * rgb.width() + x] = rgb.constScanLine(y)[x * 3 + c];
    opj_cparameters_t parameters;
    // Fills the whole structure, so the fields of our own have to be set after it.
    opj_set_default_encoder_parameters(&parameters);
    parameters.tcp_numlayers = 1;
    parameters.tcp_rates[0] = 0; // lossless
    parameters.cp_disto_alloc = 1;
    // Each extra resolution level halves the picture, so small ones get fewer: a shorter side of 5
    // gives 1 level, 10 gives 2, and 64 would give 9 but is held at 3.
    parameters.numresolution = std::min(3, 1 + std::min(rgb.width(), rgb.height()) / 8);
    opj_codec_t *codec = opj_create_compress(jp2 ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K);
    opj_set_error_handler(codec, quiet, nullptr);
    opj_set_warning_handler(codec, quiet, nullptr);
    opj_set_info_handler(codec, quiet, nullptr);
    bool ok = opj_setup_encoder(codec, &parameters, image);
    opj_stream_t *stream = ok
        ? opj_stream_create_default_file_stream(QFile::encodeName(path).constData(), OPJ_FALSE)
        : nullptr;
    // The chain stops at the first failing step, and the cleanup below runs either way.
    ok = ok && stream && opj_start_compress(codec, image, stream) && opj_encode(codec, stream)
        && opj_end_compress(codec, stream);
    if (stream)
        opj_stream_destroy(stream);
    opj_destroy_codec(codec);
    opj_image_destroy(image);
    return ok;
}

// Both pictures are brought to RGB888 first, so their own formats may differ. For single pixels
// (10, 20, 30) and (12, 15, 30) the result is 5; 0 means equal in every colour sample.
int max_sample_difference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return -1;
    const QImage x = a.convertToFormat(QImage::Format_RGB888);
    const QImage y = b.convertToFormat(QImage::Format_RGB888);
    int worst = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int i = 0; i < x.width() * 3; ++i)
            worst = std::max(worst, std::abs(int(x.constScanLine(row)[i]) - int(y.constScanLine(row)[i])));
    return worst;
}

#include <cstdio>
#include <jpeglib.h>

bool write_cmyk_jpeg(const QString &path, int width, int height, const uchar stored_cmyk[4])
{
    FILE *out = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!out)
        return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    // The error handler has to be in place before jpeg_create_compress, which may already report
    // through it.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, out);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    // The colour space must be known before jpeg_set_defaults, which derives the file's settings
    // from it; the quality comes after, or the defaults would replace it.
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // One row serves for the whole picture, as all pixels are alike. The samples go in as given;
    // nothing is inverted here.
    std::vector<uchar> line(std::size_t(width) * 4);
    for (int x = 0; x < width; ++x)
        std::copy(stored_cmyk, stored_cmyk + 4, line.begin() + x * 4);
    // jpeg_write_scanlines moves next_scanline on, which is what ends the loop.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = line.data();
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::fclose(out);
    return true;
}

namespace {
// The JPEG with an EXIF segment holding the TIFF data, right after its start marker.
QByteArray with_exif_segment(const QByteArray &jpeg, const QByteArray &tiff)
{
    // The explicit length keeps the two zero bytes, at which a plain C string would end.
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    // The segment length counts its own two bytes but not the marker, high byte first. The 26
    // bytes of TIFF data built below make a payload of 32 and a length of 34, stored as 00 22 in
    // hex.
    const int length = payload.size() + 2;
    QByteArray app1("\xFF\xE1", 2);
    app1 += char(length >> 8);
    app1 += char(length & 0xFF);
    app1 += payload;
    // The first two bytes are taken to be the start marker without a check, so the input must be a
    // whole JPEG.
    return jpeg.left(2) + app1 + jpeg.mid(2);
}

} // namespace

QByteArray jpeg_with_exif_orientation(const QByteArray &jpeg, int orientation)
{
    // "Exif\0\0", a little-endian TIFF header, one IFD with the orientation (0x0112, SHORT, 1).
    QByteArray tiff("II*\0\x08\0\0\0", 8);
    tiff += QByteArray("\x01\0", 2); // one entry
    tiff += QByteArray("\x12\x01\x03\0\x01\0\0\0", 8); // tag, type, count
    // A SHORT sits at the front of the four-byte value field, low byte first here: orientation 6
    // becomes 06 00 00 00.
    tiff += char(orientation);
    tiff += QByteArray("\0\0\0", 3); // value, padded
    tiff += QByteArray("\0\0\0\0", 4); // no next IFD
    return with_exif_segment(jpeg, tiff);
}

QByteArray jpeg_with_big_endian_exif_orientation(const QByteArray &jpeg, int orientation)
{
    QByteArray tiff("MM\0*\0\0\0\x08", 8);
    tiff += QByteArray("\0\x01", 2); // one entry
    tiff += QByteArray("\x01\x12\0\x03\0\0\0\x01", 8); // tag, type, count
    // In big-endian order the high byte leads, so orientation 6 becomes 00 06 00 00.
    tiff += '\0';
    tiff += char(orientation);
    tiff += QByteArray("\0\0", 2); // value, padded
    tiff += QByteArray("\0\0\0\0", 4); // no next IFD
    return with_exif_segment(jpeg, tiff);
}

bool DrawnPictures::write_photo(const QString &path, int) const
{
    return write_qt_jpeg(solid_picture(64, 48, Qt::gray), path, 95);
}

bool DrawnPictures::write_small_photo(const QString &path, int) const
{
    return write_qt_jpeg(solid_picture(40, 30, Qt::gray), path, 95);
}

bool DrawnPictures::write_picture(const QString &path, const QImage &picture, bool coded) const
{
    return coded ? write_coded_picture_file(picture, path, access_code_key(), 5)
                 : write_qt_jpeg(picture, path, 95);
}

// Writes nothing and still reports success, so an Album without placeholder pictures does not
// count as failed.
bool DrawnPictures::write_standard_pictures(const QString &) const
{
    return true;
}

bool DrawnPictures::set_access_code(const QString &code, const QByteArray &salt) const
{
    // The leading colons pick the global function; without them the method would call itself
    // without end.
    return ::set_access_code(code, salt);
}

void DrawnPictures::remove_access_code() const
{
    ::remove_access_code();
}

bool ColouredPictures::write_small_photo(const QString &path, int row) const
{
    // The hue moves 47 degrees per row, so neighbours look clearly different: rows 0, 1 and 2 get
    // 0, 47 and 94, and row 8 wraps round to 16.
    QImage picture = solid_picture(140, 105, QColor::fromHsv((row * 47) % 360, 150, 220));
    QPainter painter(&picture);
    painter.setFont(QFont(QStringLiteral("Liberation Sans"), 28, QFont::Bold));
    painter.drawText(picture.rect(), Qt::AlignCenter, QString::number(row));
    // Drawing has to be finished before the picture is read for encoding.
    painter.end();
    return write_qt_jpeg(picture, path);
}
