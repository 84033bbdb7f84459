/*
 * Builds one RGB picture from the raw bytes of a page's frames. Each frame's usable lines are
 * counted first, then widths are compared and the shortest height is taken, so the pixel loops
 * stay within what each frame holds. The sample helpers reduce every depth to eight bits. The
 * passes of a three-pass scan each fill their own channel of the same picture, so their order does
 * not matter.
 */
#include "grapheditor/scanning/scanframes.h"

#include <QtGlobal>

#include <cstdint>
#include <cstring>

namespace {

// Sample x of a line of one channel (grey, or one of the three of a three-pass scan).
int single_sample(const uchar *line, int x, int depth)
{
    // The leftmost pixel is the highest bit: x = 10 reads byte 1 shifted right by 5. A set bit is
    // black here, which picture_from_frames turns round for a colour pass.
    switch (depth) {
    case 1:
        return (line[x / 8] >> (7 - x % 8)) & 1 ? 0 : 255;
    case 16: {
        std::uint16_t sample = 0;
        std::memcpy(&sample, line + 2 * x, 2);
        return sample >> 8;
    }
    default:
        return line[x];
    }
}

// Sample c (0 red, 1 green, 2 blue) of pixel x of an interleaved colour line.
int colour_sample(const uchar *line, int x, int c, int depth)
{
    if (depth == 16) {
        std::uint16_t sample = 0;
        std::memcpy(&sample, line + 6 * x + 2 * c, 2);
        return sample >> 8;
    }
    // Bits are interleaved too: pixel 3, green, is bit 10 of the line. A set bit is full colour,
    // the opposite of the grey case.
    if (depth == 1)
        return (line[(3 * x + c) / 8] >> (7 - (3 * x + c) % 8)) & 1 ? 255 : 0;
    return line[3 * x + c];
}

int frame_lines(const ScanFrame &frame)
{
    const int per_line = frame.shape.bytes_per_line;
    if (per_line <= 0)
        return 0;
    // An unfinished last line is dropped: 2500 bytes at 1000 per line give 2 lines.
    const int held = static_cast<int>(frame.data.size() / per_line);
    return frame.shape.lines >= 0 ? qMin(frame.shape.lines, held) : held;
}

int channel_of(ScanFrameShape::Format format)
{
    switch (format) {
    case ScanFrameShape::Format::red:
        return 0;
    case ScanFrameShape::Format::green:
        return 1;
    case ScanFrameShape::Format::blue:
        return 2;
    default:
        return -1;
    }
}

} // namespace

QImage picture_from_frames(const QList<ScanFrame> &frames, int dpi)
{
    if (frames.isEmpty())
        return {};
    const int width = frames.first().shape.pixels_per_line;
    int height = frame_lines(frames.first());
    for (const ScanFrame &frame : frames) {
        if (frame.shape.pixels_per_line != width)
            return {};
        height = qMin(height, frame_lines(frame));
    }
    if (width <= 0 || height <= 0)
        return {};
    QImage picture(width, height, QImage::Format_RGB888);
    if (picture.isNull())
        return {};
    // A channel for which no frame came stays 0.
    picture.fill(Qt::black);
    for (const ScanFrame &frame : frames) {
        const ScanFrameShape &shape = frame.shape;
        const int channel = channel_of(shape.format);
        const int depth = shape.depth;
        for (int y = 0; y < height; ++y) {
            // The step is the device's own line length, which may include padding; qsizetype keeps
            // large offsets from overflowing int.
            const auto *line = reinterpret_cast<const uchar *>(frame.data.constData()) + qsizetype(y) * shape.bytes_per_line;
            uchar *out = picture.scanLine(y);
            for (int x = 0; x < width; ++x) {
                uchar *pixel = out + 3 * x;
                if (shape.format == ScanFrameShape::Format::rgb) {
                    for (int c = 0; c < 3; ++c)
                        pixel[c] = static_cast<uchar>(colour_sample(line, x, c, depth));
                } else if (channel >= 0) {
                    // One pass of a three-pass scan: grey in form, one colour in meaning.
                    pixel[channel] = static_cast<uchar>(depth == 1 ? 255 - single_sample(line, x, 1) : single_sample(line, x, depth));
                } else {
                    const auto grey = static_cast<uchar>(single_sample(line, x, depth));
                    pixel[0] = pixel[1] = pixel[2] = grey;
                }
            }
        }
    }
    if (dpi > 0) {
        // Dots per inch to dots per metre, rounded: 300 / 0.0254 is 11811.02, stored as 11811.
        const int per_metre = static_cast<int>(dpi / 0.0254 + 0.5);
        picture.setDotsPerMeterX(per_metre);
        picture.setDotsPerMeterY(per_metre);
    }
    return picture;
}
