/*
 * Encodes a picture as a single-frame GIF held in memory. encode_gif reduces the picture to
 * palette indices, writes the header, colour table and image descriptor, then lets compress turn
 * the indices into LZW codes. Those pass through CodeWriter, which packs codes of varying width
 * into bytes and the bytes into length-prefixed sub-blocks. Everything is appended to one byte
 * array, so the order of the calls is the layout of the file.
 */
#include "imageviews/picturewriters/gifwriter.h"

#include <QtEndian>

#include <cstdint>
#include <vector>

namespace {

constexpr int gif_max_side = 0xFFFF;
constexpr int minimum_code_size = 8; // every palette has 256 entries
constexpr int palette_size = 1 << minimum_code_size;
constexpr int clear_code = palette_size;
constexpr int end_code = clear_code + 1;
constexpr int last_code = 4095;
constexpr int sub_block_size = 255;

// Codes packed least significant bit first, cut into sub-blocks of at most 255 bytes.
class CodeWriter
{
public:
    explicit CodeWriter(QByteArray &out)
        : out(out)
    {
    }

    void write(int code, int size)
    {
        // At most 7 bits wait here between calls, so a 12-bit code makes 19 and fits the 32. Code
        // 256 at 9 bits puts out the byte 0x00 and leaves a single 1 bit, which becomes the lowest
        // bit of the next byte.
        bits |= std::uint32_t(code) << bit_count;
        bit_count += size;
        while (bit_count >= 8) {
            put_byte(uchar(bits & 0xFF));
            bits >>= 8;
            bit_count -= 8;
        }
    }

    void finish()
    {
        if (bit_count > 0)
            put_byte(uchar(bits & 0xFF));
        bits = 0;
        bit_count = 0;
        flush_block();
        out.append('\0'); // the block terminator
    }

private:
    void put_byte(uchar byte)
    {
        block.append(char(byte));
        if (block.size() == sub_block_size)
            flush_block();
    }
    void flush_block()
    {
        // An empty block must not be written: its length byte of 0 would read as the terminator
        // and end the data early.
        if (block.isEmpty())
            return;
        out.append(char(block.size()));
        out.append(block);
        block.clear();
    }

    QByteArray &out;
    QByteArray block;
    std::uint32_t bits = 0;
    int bit_count = 0;
};

// Greedy LZW: current is the code of the longest known run, and a code is written only when the
// next pixel does not extend it. Four pixels of value 7 give the codes 7, 258, 7, where 258 stands
// for the pair 7 7.
void compress(const QImage &indexed, QByteArray &out)
{
    // next[code * 256 + value]: the code of the run "code" followed by value; 0 for none.
    std::vector<std::uint16_t> next(std::size_t(last_code + 1) * palette_size, 0);
    CodeWriter writer(out);
    int code_size = minimum_code_size + 1;
    int max_code = end_code;
    int current = -1;
    writer.write(clear_code, code_size);
    for (int y = 0; y < indexed.height(); ++y) {
        const uchar *line = indexed.constScanLine(y);
        for (int x = 0; x < indexed.width(); ++x) {
            const int value = line[x];
            if (current < 0) {
                current = value;
                continue;
            }
            const std::size_t slot = std::size_t(current) * palette_size + std::size_t(value);
            if (next[slot] != 0) {
                current = next[slot];
                continue;
            }
            writer.write(current, code_size);
            // New runs are numbered from 258, after the clear and end codes, so 0 can mean an
            // empty slot.
            next[slot] = std::uint16_t(++max_code);
            // The width grows once the code just assigned no longer fits: assigning 512 moves it
            // from 9 to 10 bits. The reader's table runs one entry behind, so it widens at the
            // same point.
            if (max_code >= (1 << code_size))
                ++code_size;
            if (max_code == last_code) {
                // The table is full: start it afresh.
                writer.write(clear_code, code_size);
                std::fill(next.begin(), next.end(), 0);
                code_size = minimum_code_size + 1;
                max_code = end_code;
            }
            current = value;
        }
    }
    // encode_gif refuses null pictures, so at least one pixel was seen and current is a real code.
    writer.write(current, code_size);
    writer.write(clear_code, code_size);
    writer.write(end_code, minimum_code_size + 1);
    writer.finish();
}

void append_le16(QByteArray &out, int value)
{
    uchar bytes[2];
    qToLittleEndian<quint16>(quint16(value), bytes);
    out.append(reinterpret_cast<const char *>(bytes), 2);
}

} // namespace

QByteArray encode_gif(const QImage &picture)
{
    if (picture.isNull() || picture.width() > gif_max_side || picture.height() > gif_max_side)
        return {};
    // Alpha is dropped first, so that the palette holds only colours that are shown.
    const QImage indexed = picture.convertToFormat(QImage::Format_RGB32)
                               .convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither);
    if (indexed.isNull() || indexed.colorCount() > palette_size)
        return {};

    QByteArray out("GIF89a");
    append_le16(out, indexed.width());
    append_le16(out, indexed.height());
    // A global colour table of 256 entries, 8 bits of colour resolution.
    out.append(char(0x80 | (7 << 4) | (minimum_code_size - 1)));
    out.append('\0'); // background colour index
    out.append('\0'); // no aspect ratio
    const QList<QRgb> colours = indexed.colorTable();
    // The header promises 256 entries, so a shorter palette is filled up with black; otherwise the
    // reader would take the bytes that follow for colours.
    for (int i = 0; i < palette_size; ++i) {
        const QRgb colour = i < colours.size() ? colours[i] : qRgb(0, 0, 0);
        out.append(char(qRed(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qBlue(colour)));
    }
    out.append(char(0x2C)); // the image descriptor
    append_le16(out, 0);
    append_le16(out, 0);
    append_le16(out, indexed.width());
    append_le16(out, indexed.height());
    out.append('\0'); // no local colour table, not interlaced
    out.append(char(minimum_code_size));
    compress(indexed, out);
    out.append(char(0x3B)); // the trailer
    return out;
}
