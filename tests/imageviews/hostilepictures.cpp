#include "hostilepictures.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

#include "imageviews/coded/codedpicture.h"

namespace hostile_pictures {

namespace {

struct JpegKind
{
    bool progressive = false;
    int components = 3; // 1 grey, 3 colour
    bool subsampled = true; // colour 4:2:0, else 4:4:4
};

// The sample of a smooth picture with a little texture, so that it compresses as photos do.
uchar sample(int x, int y, int width, int height, int channel)
{
    const int texture = ((x * 7 + y * 13) >> 2) & 7;
    switch (channel) {
    case 0:
        return uchar(qint64(x) * 200 / std::max(1, width) + texture);
    case 1:
        return uchar(qint64(y) * 200 / std::max(1, height) + texture);
    default:
        return uchar(((x + y) >> 6) & 0x7F) + 60;
    }
}

// Encodes width x height rows made by sample() into out; libjpeg's default error handling ends
// the program on an encoder fault, which a generator of test files can afford.
void encode(jpeg_compress_struct &cinfo, int width, int height, const JpegKind &kind, int quality)
{
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = kind.components;
    cinfo.in_color_space = kind.components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    if (kind.components == 3 && !kind.subsampled)
        for (int c = 0; c < 3; ++c) {
            cinfo.comp_info[c].h_samp_factor = 1;
            cinfo.comp_info[c].v_samp_factor = 1;
        }
    if (kind.progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uchar> line(std::size_t(width) * std::size_t(kind.components));
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = int(cinfo.next_scanline);
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < kind.components; ++c)
                line[std::size_t(x * kind.components + c)]
                    = sample(x, y, width, height, kind.components == 1 ? 2 : c);
        JSAMPROW row = line.data();
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
}

QByteArray small_jpeg(const JpegKind &kind)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    encode(cinfo, 16, 16, kind, 75);
    jpeg_destroy_compress(&cinfo);
    const QByteArray bytes(reinterpret_cast<const char *>(buffer), qsizetype(size));
    std::free(buffer);
    return bytes;
}

int be16(const QByteArray &bytes, qsizetype at)
{
    return (uchar(bytes[at]) << 8) | uchar(bytes[at + 1]);
}

void put_be16(QByteArray &bytes, qsizetype at, int value)
{
    bytes[at] = char((value >> 8) & 0xFF);
    bytes[at + 1] = char(value & 0xFF);
}

// The start of every marker segment before the first scan's data, and of every scan (SOS).
struct Markers
{
    qsizetype frame = -1; // SOF0 or SOF2
    std::vector<qsizetype> scans;
    qsizetype end = -1; // EOI
};

Markers markers_of(const QByteArray &jpeg)
{
    Markers found;
    qsizetype at = 2; // after SOI
    while (at + 1 < jpeg.size()) {
        if (uchar(jpeg[at]) != 0xFF)
            return found;
        const uchar marker = uchar(jpeg[at + 1]);
        if (marker == 0xD9) {
            found.end = at;
            return found;
        }
        if (at + 3 >= jpeg.size())
            return found;
        const int length = be16(jpeg, at + 2);
        if (marker == 0xC0 || marker == 0xC2)
            found.frame = at;
        if (marker != 0xDA) {
            at += 2 + length;
            continue;
        }
        found.scans.push_back(at);
        // Entropy-coded data runs to the next marker that is neither a stuffed 0xFF nor a restart.
        at += 2 + length;
        while (at + 1 < jpeg.size()) {
            if (uchar(jpeg[at]) == 0xFF) {
                const uchar next = uchar(jpeg[at + 1]);
                if (next != 0x00 && (next < 0xD0 || next > 0xD7))
                    break;
            }
            ++at;
        }
    }
    return found;
}

QByteArray claiming(QByteArray jpeg, int width, int height)
{
    const Markers found = markers_of(jpeg);
    if (found.frame < 0)
        return {};
    put_be16(jpeg, found.frame + 5, height);
    put_be16(jpeg, found.frame + 7, width);
    return jpeg;
}

// The last scan repeated so that the picture has `scans` scans in all.
QByteArray with_scans(const QByteArray &jpeg, int scans)
{
    const Markers found = markers_of(jpeg);
    if (found.scans.empty() || found.end < 0)
        return {};
    const QByteArray last = jpeg.mid(found.scans.back(), found.end - found.scans.back());
    QByteArray result = jpeg.left(found.end);
    for (int n = int(found.scans.size()); n < scans; ++n)
        result += last;
    result += QByteArray("\xFF\xD9", 2);
    return result;
}

quint32 crc32_of(const QByteArray &bytes)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (const char b : bytes)
        crc = table[(crc ^ uchar(b)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void put_be32(QByteArray &bytes, qsizetype at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((value >> (24 - 8 * i)) & 0xFF);
}

// A small PNG whose header (IHDR, with its check sum made right) claims width x height.
QByteArray png_claiming(int width, int height)
{
    QImage picture(16, 16, QImage::Format_RGB888);
    picture.fill(QColor(90, 140, 200));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(picture);
    constexpr qsizetype ihdr_data = 16; // signature 8, length 4, type 4
    put_be32(png, ihdr_data, quint32(width));
    put_be32(png, ihdr_data + 4, quint32(height));
    put_be32(png, ihdr_data + 13, crc32_of(png.mid(ihdr_data - 4, 4 + 13)));
    return png;
}

// The text of a coded chunk that parses (version 1, a nonce and a tag of the right sizes).
QString coded_chunk_text()
{
    return QStringLiteral("v1 %1 %2")
        .arg(QString::fromLatin1(QByteArray(24, 'n').toBase64()), QString::fromLatin1(QByteArray(16, 't').toBase64()));
}

QByteArray coded_one_bit_png(int side)
{
    QImage picture(side, side, QImage::Format_Mono);
    picture.fill(0);
    picture.setText(QString::fromLatin1(coded_picture_text_key), coded_chunk_text());
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(0); // the smallest file
    writer.write(picture);
    return png;
}

// A 4 x 4 PNG with a coded text chunk put in front of its pixels whose length field claims
// claimed bytes; the chunk's own bytes are only the few the file holds.
QByteArray png_with_text_claiming(quint32 claimed)
{
    QImage picture(4, 4, QImage::Format_RGB888);
    picture.fill(QColor(30, 60, 90));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(picture);
    constexpr qsizetype after_ihdr = 8 + 12 + 13;
    QByteArray chunk(4, '\0');
    put_be32(chunk, 0, claimed);
    chunk += QByteArrayLiteral("tEXt") + QByteArray(coded_picture_text_key) + '\0' + coded_chunk_text().toLatin1();
    png.insert(after_ihdr, chunk);
    return png;
}

} // namespace

std::vector<HostilePicture> hostile_coded_pictures()
{
    return {
        {QStringLiteral("coded 1-bit 16000x16000"), coded_one_bit_png(16000)},
        {QStringLiteral("coded text chunk claiming 512 MB"), png_with_text_claiming(512u << 20)},
    };
}

std::vector<HostilePicture> hostile_pictures()
{
    const JpegKind progressive{true, 3, true};
    const JpegKind baseline{false, 3, true};
    const JpegKind baseline_444{false, 3, false};
    const JpegKind progressive_grey{true, 1, true};
    return {
        {QStringLiteral("progressive 30000x30000"), claiming(small_jpeg(progressive), 30000, 30000)},
        {QStringLiteral("baseline 65000x65000"), claiming(small_jpeg(baseline), 65000, 65000)},
        {QStringLiteral("progressive 65000x65000"), claiming(small_jpeg(progressive), 65000, 65000)},
        {QStringLiteral("baseline 30000x30000"), claiming(small_jpeg(baseline), 30000, 30000)},
        {QStringLiteral("baseline 444 40000x40000"), claiming(small_jpeg(baseline_444), 40000, 40000)},
        {QStringLiteral("progressive grey 65000x65000"),
         claiming(small_jpeg(progressive_grey), 65000, 65000)},
        {QStringLiteral("progressive 4000x4000 5000 scans"),
         claiming(with_scans(small_jpeg(progressive), 5000), 4000, 4000)},
        {QStringLiteral("png 30000x30000"), png_claiming(30000, 30000)},
    };
}

bool write_large_jpeg(const QString &path, int width, int height, bool progressive)
{
    FILE *out = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!out)
        return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, out);
    encode(cinfo, width, height, JpegKind{progressive, 3, true}, 85);
    jpeg_destroy_compress(&cinfo);
    const bool written = std::fflush(out) == 0 && !std::ferror(out);
    return std::fclose(out) == 0 && written;
}

} // namespace hostile_pictures
