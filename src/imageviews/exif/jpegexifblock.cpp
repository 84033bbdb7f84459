/*
 * The header of a JPEG is walked segment by segment, reading only marker and length and jumping
 * over each body until an APP1 segment with the EXIF signature turns up. Whatever breaks the
 * marker structure, or a read that fails, ends the walk with an empty result. The device is left
 * wherever the walk stopped.
 */
#include "imageviews/exif/jpegexifblock.h"

#include <QIODevice>

namespace {

constexpr uchar marker_prefix = 0xFF;
constexpr uchar start_of_image = 0xD8;
constexpr uchar end_of_image = 0xD9;
constexpr uchar start_of_scan = 0xDA;
constexpr uchar app1 = 0xE1;
// A damaged file could repeat tiny segments without end: a real header has a few dozen.
constexpr int most_segments = 1000;

bool read_byte(QIODevice &device, uchar &byte)
{
    char c = 0;
    if (!device.getChar(&c))
        return false;
    byte = uchar(c);
    return true;
}

// Markers without a length: TEM and the restart markers.
bool stands_alone(uchar marker)
{
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

} // namespace

QByteArray jpeg_exif_block(QIODevice &device)
{
    // The length is given because the signature ends in two zero bytes, which a plain C string
    // would drop.
    static const QByteArray exif_signature("Exif\0\0", 6);
    uchar first = 0;
    uchar second = 0;
    if (!read_byte(device, first) || !read_byte(device, second) || first != marker_prefix
        || second != start_of_image)
        return QByteArray();
    for (int n = 0; n < most_segments; ++n) {
        uchar byte = 0;
        if (!read_byte(device, byte) || byte != marker_prefix)
            return QByteArray();
        uchar marker = marker_prefix;
        // A marker may be preceded by several 0xFF bytes; the loop passes over them and stops at
        // the first other byte, which is the marker code.
        while (marker == marker_prefix) // fill bytes before the marker
            if (!read_byte(device, marker))
                return QByteArray();
        // Compressed picture data follows the start of scan, so bytes after it can no longer be
        // read as a chain of segments.
        if (marker == start_of_scan || marker == end_of_image)
            return QByteArray();
        if (stands_alone(marker))
            continue;
        uchar high = 0;
        uchar low = 0;
        if (!read_byte(device, high) || !read_byte(device, low))
            return QByteArray();
        // The stored big-endian length counts its own two bytes: 0x00 0x10 gives 16 - 2 = 14 bytes
        // of body. A stored 0 or 1 turns negative and is refused below.
        const int length = (int(high) << 8 | int(low)) - 2;
        if (length < 0)
            return QByteArray();
        if (marker == app1) {
            const QByteArray segment = device.read(length);
            if (segment.size() < length)
                return QByteArray();
            // APP1 also carries other data, such as XMP. The read has already moved past the body,
            // so the walk can go on with the next marker.
            if (segment.startsWith(exif_signature))
                return segment.mid(exif_signature.size());
            continue;
        }
        // A sequential device cannot seek and has to consume the bytes instead.
        if (device.isSequential() ? device.skip(length) != length : !device.seek(device.pos() + length))
            return QByteArray();
    }
    return QByteArray();
}
