/*
 * Reads PCX pictures into 24-bit RGB. read_pcx_file checks and loads the file, and read_pcx_data
 * does the rest: it validates the header, expands the run-length data into one buffer of plane
 * lines, then turns each pixel into RGB. Pixels come from separate colour planes, a palette at the
 * end of the file or in the header, or a single black and white bit. The pixel loop does no bounds
 * checks of its own and relies on those made in read_header.
 */
#include "imageviews/picturefiles/pcxreader.h"

#include <QFile>
#include <QImage>
#include <QtEndian>

#include <vector>

namespace {

constexpr int pcx_header_size = 128;
constexpr int palette_256_size = 769; // the mark 0x0C and 256 colours

struct PcxHeader
{
    int bits = 0;
    int planes = 0;
    int width = 0;
    int height = 0;
    // The length of one plane's part of a line, not of the whole line.
    int bytes_per_line = 0;
};

bool read_header(const QByteArray &data, PcxHeader &header)
{
    if (data.size() < pcx_header_size || !is_pcx_data(data))
        return false;
    const uchar *h = reinterpret_cast<const uchar *>(data.constData());
    const int x_min = qFromLittleEndian<quint16>(h + 4);
    const int y_min = qFromLittleEndian<quint16>(h + 6);
    const int x_max = qFromLittleEndian<quint16>(h + 8);
    const int y_max = qFromLittleEndian<quint16>(h + 10);
    header.bits = h[3];
    header.planes = h[65];
    header.bytes_per_line = qFromLittleEndian<quint16>(h + 66);
    // Both corners are inclusive, so 0 to 639 gives a width of 640.
    header.width = x_max - x_min + 1;
    header.height = y_max - y_min + 1;
    if (header.width <= 0 || header.height <= 0)
        return false;
    // Narrower than is_pcx_data, which also accepts 2 and 4 bits: such a file is recognised but
    // refused here.
    const bool known = (header.bits == 8 && (header.planes == 1 || header.planes == 3 || header.planes == 4))
        || (header.bits == 1 && (header.planes == 1 || header.planes == 4));
    // Each plane line must hold the full width, or the pixel loop would read past it: 10 pixels at
    // 1 bit need 2 bytes, as 1 * 8 is less than 10.
    if (!known || header.bytes_per_line * 8 < header.width * header.bits)
        return false;
    return qint64(header.width) * header.height * 3 <= max_decoded_bytes;
}

// Decodes the run-length coded lines: every line holds all planes, each bytes_per_line long.
// A file that ends early leaves the rest of the picture black.
std::vector<uchar> decode_runs(const QByteArray &data, qsizetype end, qint64 total)
{
    std::vector<uchar> out(std::size_t(total), 0);
    const uchar *in = reinterpret_cast<const uchar *>(data.constData());
    qsizetype pos = pcx_header_size;
    qint64 filled = 0;
    while (filled < total && pos < end) {
        uchar value = in[pos++];
        int count = 1;
        // Two high bits set mark a run whose length is in the low six: 0xC5 0x20 gives five bytes
        // of 0x20. A literal of 0xC0 or more therefore has to be coded as a run, and a count of 0
        // writes nothing.
        if ((value & 0xC0) == 0xC0) {
            count = value & 0x3F;
            if (pos >= end)
                break;
            value = in[pos++];
        }
        // Runs may cross plane and line borders; what goes beyond the total is dropped.
        for (; count > 0 && filled < total; --count)
            out[std::size_t(filled++)] = value;
    }
    return out;
}

} // namespace

bool is_pcx_data(const QByteArray &head)
{
    if (head.size() < 4)
        return false;
    const uchar version = uchar(head[1]);
    const uchar bits = uchar(head[3]);
    return uchar(head[0]) == 0x0A
        && (version == 0 || version == 2 || version == 3 || version == 4 || version == 5)
        && uchar(head[2]) == 1 && (bits == 1 || bits == 2 || bits == 4 || bits == 8);
}

PictureRead read_pcx_data(const QByteArray &data)
{
    PcxHeader header;
    if (!read_header(data, header))
        return picture_failure(PictureError::unreadable);
    const uchar *h = reinterpret_cast<const uchar *>(data.constData());
    const qint64 line_size = qint64(header.bytes_per_line) * header.planes;
    // The 256-colour palette follows the picture data at the end of the file.
    const bool palette_256 = header.bits == 8 && header.planes == 1;
    // The size is tested first so that the index of the palette mark can't fall inside the header
    // or below zero.
    if (palette_256
        && (data.size() < pcx_header_size + palette_256_size
            || uchar(data[data.size() - palette_256_size]) != 0x0C))
        return picture_failure(PictureError::unreadable);
    const qsizetype data_end = palette_256 ? data.size() - palette_256_size : data.size();
    const std::vector<uchar> samples = decode_runs(data, data_end, line_size * header.height);

    QImage picture(header.width, header.height, QImage::Format_RGB888);
    if (picture.isNull())
        return picture_failure(PictureError::unreadable);
    // The + 1 steps over the mark byte. Otherwise the 16 colours in the header, from byte 16, are
    // used.
    const uchar *palette = palette_256 ? h + data.size() - palette_256_size + 1 : h + 16;
    for (int y = 0; y < header.height; ++y) {
        const uchar *line = samples.data() + qint64(y) * line_size;
        uchar *out = picture.scanLine(y);
        for (int x = 0; x < header.width; ++x) {
            uchar *pixel = out + x * 3;
            if (header.bits == 8 && header.planes >= 3) {
                // A line holds its planes one after another, so a pixel's colours lie
                // bytes_per_line apart. A fourth plane is not read.
                for (int c = 0; c < 3; ++c)
                    pixel[c] = line[c * header.bytes_per_line + x];
                continue;
            }
            int index = 0;
            if (header.bits == 8) {
                index = line[x];
            } else {
                for (int plane = 0; plane < header.planes; ++plane) {
                    const uchar byte = line[plane * header.bytes_per_line + x / 8];
                    // The leftmost pixel is the highest bit: x = 10 reads bit 5 of byte 1. Each
                    // plane supplies one bit of the index, so bits set in planes 0 and 2 give
                    // colour 5.
                    index |= ((byte >> (7 - x % 8)) & 1) << plane;
                }
            }
            // With a single bit the header palette is not consulted: 0 is black and 1 is white.
            if (header.bits == 1 && header.planes == 1) {
                const uchar grey = index ? 255 : 0;
                pixel[0] = pixel[1] = pixel[2] = grey;
            } else {
                for (int c = 0; c < 3; ++c)
                    pixel[c] = palette[index * 3 + c];
            }
        }
    }
    return {picture, PictureError::none};
}

PictureRead read_pcx_file(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return picture_failure(PictureError::missing);
    if (!file.open(QIODevice::ReadOnly))
        return picture_failure(PictureError::unreadable);
    // Refused before readAll, which would bring the whole file into memory.
    if (file.size() > max_decoded_bytes)
        return picture_failure(PictureError::unreadable);
    return read_pcx_data(file.readAll());
}
