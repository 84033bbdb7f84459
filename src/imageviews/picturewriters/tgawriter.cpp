#include "imageviews/picturewriters/tgawriter.h"

#include <QtEndian>

#include <cstring>

namespace {

constexpr int tga_header_size = 18;
constexpr char tga_true_colour = 2;
constexpr int tga_max_side = 0xFFFF;
// The footer of TARGA 2.0: no extension and no developer area, then the signature. Readers
// that go by content know a TARGA file by it.
constexpr char tga_signature[] = "TRUEVISION-XFILE.";
constexpr int tga_footer_size = 8 + sizeof tga_signature; // the signature with its closing zero

} // namespace

QByteArray encode_tga(const QImage &picture)
{
    if (picture.isNull() || picture.width() > tga_max_side || picture.height() > tga_max_side)
        return {};
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    const int width = rgb.width();
    const int height = rgb.height();
    const qsizetype pixels_at = tga_header_size; // no identification field: not every reader skips one
    QByteArray bytes(pixels_at + qsizetype(width) * height * 3 + tga_footer_size, '\0');
    uchar *out = reinterpret_cast<uchar *>(bytes.data());
    out[2] = tga_true_colour;
    qToLittleEndian<quint16>(quint16(width), out + 12);
    qToLittleEndian<quint16>(quint16(height), out + 14);
    out[16] = 24; // bits per pixel
    out[17] = 0; // origin at the bottom left, no alpha bits
    uchar *pixel = out + pixels_at;
    for (int y = height - 1; y >= 0; --y) {
        const uchar *line = rgb.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            // TGA keeps blue, green, red.
            *pixel++ = line[x * 3 + 2];
            *pixel++ = line[x * 3 + 1];
            *pixel++ = line[x * 3];
        }
    }
    std::memcpy(pixel + 8, tga_signature, sizeof tga_signature);
    return bytes;
}
