#include "imageviews/picturefiles/exiforientation.h"

#include <cstring>

namespace {

constexpr quint16 orientation_tag = 0x0112;
constexpr quint16 short_type = 3;
constexpr int tiff_header_size = 8;
constexpr int directory_entry_size = 12;

// Unsigned numbers of the TIFF data in its own byte order; reads outside the data give nothing.
struct TiffBytes
{
    const QByteArray &data;
    bool big_endian = false;

    bool holds(qint64 at, qint64 count) const { return at >= 0 && at + count <= data.size(); }
    quint16 u16(qint64 at) const
    {
        const auto a = uchar(data[at]);
        const auto b = uchar(data[at + 1]);
        return big_endian ? quint16(a << 8 | b) : quint16(b << 8 | a);
    }
    quint32 u32(qint64 at) const
    {
        const quint32 high = u16(big_endian ? at : at + 2);
        const quint32 low = u16(big_endian ? at + 2 : at);
        return high << 16 | low;
    }
};

// Where the stored pixel of the output pixel (x, y) lies; width and height are the stored
// picture's.
void stored_position(int orientation, int x, int y, int width, int height, int &sx, int &sy)
{
    switch (orientation) {
    case 2: // mirrored left to right
        sx = width - 1 - x;
        sy = y;
        break;
    case 3: // upside down
        sx = width - 1 - x;
        sy = height - 1 - y;
        break;
    case 4: // mirrored top to bottom
        sx = x;
        sy = height - 1 - y;
        break;
    case 5: // mirrored across the diagonal from the top-left corner
        sx = y;
        sy = x;
        break;
    case 6: // turned a quarter counter-clockwise: turned back clockwise
        sx = y;
        sy = height - 1 - x;
        break;
    case 7: // mirrored across the diagonal from the top-right corner
        sx = width - 1 - y;
        sy = height - 1 - x;
        break;
    case 8: // turned a quarter clockwise: turned back counter-clockwise
        sx = width - 1 - y;
        sy = x;
        break;
    default:
        sx = x;
        sy = y;
        break;
    }
}

} // namespace

int exif_orientation_in_tiff(const QByteArray &tiff)
{
    if (tiff.size() < tiff_header_size)
        return upright_orientation;
    TiffBytes bytes{tiff};
    if (tiff.startsWith("MM"))
        bytes.big_endian = true;
    else if (!tiff.startsWith("II"))
        return upright_orientation;
    if (bytes.u16(2) != 42)
        return upright_orientation;
    const qint64 directory = bytes.u32(4);
    if (!bytes.holds(directory, 2))
        return upright_orientation;
    const int entries = bytes.u16(directory);
    for (int i = 0; i < entries; ++i) {
        const qint64 entry = directory + 2 + qint64(i) * directory_entry_size;
        if (!bytes.holds(entry, directory_entry_size))
            break;
        if (bytes.u16(entry) != orientation_tag)
            continue;
        if (bytes.u16(entry + 2) != short_type || bytes.u32(entry + 4) < 1)
            return upright_orientation;
        const int value = bytes.u16(entry + 8); // a short lies in the first bytes of the value field
        return value >= 1 && value <= 8 ? value : upright_orientation;
    }
    return upright_orientation;
}

QImage upright_picture(const QImage &picture, int orientation)
{
    if (orientation <= upright_orientation || orientation > 8 || picture.isNull())
        return picture;
    const int depth = picture.depth();
    if (depth < 8 || depth % 8 != 0)
        return upright_picture(picture.convertToFormat(QImage::Format_RGB888), orientation);
    const bool swapped = orientation >= 5;
    const int width = picture.width();
    const int height = picture.height();
    QImage out(swapped ? height : width, swapped ? width : height, picture.format());
    if (out.isNull())
        return QImage();
    out.setColorTable(picture.colorTable());
    out.setDotsPerMeterX(swapped ? picture.dotsPerMeterY() : picture.dotsPerMeterX());
    out.setDotsPerMeterY(swapped ? picture.dotsPerMeterX() : picture.dotsPerMeterY());
    const int pixel_bytes = depth / 8;
    const qsizetype line_bytes = picture.bytesPerLine();
    const uchar *stored = picture.constBits();
    // The positions are linear in x: one step through the stored picture a pixel of the row.
    int sx = 0;
    int sy = 0;
    int next_x = 0;
    int next_y = 0;
    stored_position(orientation, 0, 0, width, height, sx, sy);
    stored_position(orientation, 1, 0, width, height, next_x, next_y);
    const qsizetype step = qsizetype(next_y - sy) * line_bytes + qsizetype(next_x - sx) * pixel_bytes;
    for (int y = 0; y < out.height(); ++y) {
        stored_position(orientation, 0, y, width, height, sx, sy);
        qsizetype from = qsizetype(sy) * line_bytes + qsizetype(sx) * pixel_bytes;
        uchar *to = out.scanLine(y);
        for (int x = 0; x < out.width(); ++x, from += step, to += pixel_bytes)
            std::memcpy(to, stored + from, std::size_t(pixel_bytes));
    }
    return out;
}
