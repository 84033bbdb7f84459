/*
 * Builds a JPEG's picture at an eighth of its size from DCT coefficients. Data passes through
 * three calls that share one EighthPlanes and must come in this order: prepare_eighth_planes reads
 * the header and fixes each component's block side and table, collect_eighth_planes runs as the
 * transform's filter and turns blocks into samples, and picture_from_eighth_planes checks the
 * planes against the turned JPEG's header and converts them to RGB. A picture that does not
 * qualify ends in false, a set refused flag or a null image, never in an error for the transform
 * itself.
 */
#include "grapheditor/rotate/blockmeans.h"

#include <turbojpeg.h>

#include <algorithm>
#include <cstdint>

#include "imageviews/imageops/boxsize.h"

namespace {

// The natural position of each coefficient in the order a JPEG stores its tables (zigzag).
constexpr std::array<int, 64> zigzag_to_natural = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// What the header of a JPEG says about its frame, up to its first scan.
struct JpegFrameHeader {
    int width = 0;
    int height = 0;
    int components = 0;
    std::array<int, 3> h_sampling {};
    std::array<int, 3> v_sampling {};
    std::array<int, 3> table {};
    std::array<std::array<int, 64>, 4> quant {};
    std::array<bool, 4> quant_defined {};
    bool adobe = false; // an Adobe marker: its colours may be other than YCbCr
    bool usable = false;
};

// JPEG stores 16-bit numbers high byte first: 0x01 0x2C gives 300. The caller makes sure that both
// bytes exist.
int be16(const uchar *p)
{
    return (int(p[0]) << 8) | int(p[1]);
}

// Walks the marker segments from the start of the data up to the first scan. The usable flag is
// set only at the very end, so every early return reports an unusable header even when other
// fields are already filled; callers must test that flag first.
JpegFrameHeader read_frame_header(const QByteArray &jpeg)
{
    JpegFrameHeader header;
    const auto *data = reinterpret_cast<const uchar *>(jpeg.constData());
    const qsizetype size = jpeg.size();
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return header;
    bool frame_seen = false;
    qsizetype at = 2;
    // Four bytes hold a marker and its length field, so the length can be read without running
    // past the data.
    while (at + 4 <= size) {
        if (data[at] != 0xFF)
            return header;
        const uchar marker = data[at + 1];
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        // These markers stand alone without a length field; the bytes after them already belong to
        // the next marker.
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;
            continue;
        }
        // The length counts its own two bytes but not the marker's, so anything below 2 is
        // malformed and the next marker lies 2 + length further on.
        const int length = be16(data + at + 2);
        if (length < 2 || at + 2 + length > size)
            return header;
        const uchar *segment = data + at + 4;
        const int body = length - 2;
        if (marker == 0xDA || marker == 0xD9) // the first scan: the header is complete
            break;
        if (marker == 0xEE && body >= 5 && std::equal(segment, segment + 5, "Adobe"))
            header.adobe = true;
        if (marker == 0xDB) {
            int read = 0;
            while (read < body) {
                // The high half of the byte gives the entry size and the low half the table's
                // slot. One segment may hold several tables, so the loop advances by 65 or 129
                // bytes until the body is used up.
                const int precision = segment[read] >> 4;
                const int index = segment[read] & 15;
                const int entry_bytes = precision == 0 ? 1 : 2;
                if (index > 3 || read + 1 + 64 * entry_bytes > body)
                    return header;
                for (int k = 0; k < 64; ++k) {
                    const uchar *entry = segment + read + 1 + k * entry_bytes;
                    // Entries arrive in zigzag order and are filed by natural position: k = 2 goes
                    // to index 8, the start of the second row.
                    header.quant[std::size_t(index)][std::size_t(zigzag_to_natural[std::size_t(k)])]
                        = entry_bytes == 1 ? int(entry[0]) : be16(entry);
                }
                header.quant_defined[std::size_t(index)] = true;
                read += 1 + 64 * entry_bytes;
            }
        }
        // Huffman-coded frames, baseline, extended or progressive, and their arithmetic twins.
        const bool frame = marker == 0xC0 || marker == 0xC1 || marker == 0xC2 || marker == 0xC9
            || marker == 0xCA;
        // C4, C8 and CC lie in the same range but are not frame headers, so they are stepped over
        // like other segments instead of ending the walk.
        const bool other_frame = !frame && marker >= 0xC3 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8
            && marker != 0xCC;
        if (other_frame)
            return header;
        if (frame) {
            // Only one frame with 8-bit samples is accepted. Six bytes are the fixed part, read
            // just below before the component list is checked for length.
            if (frame_seen || body < 6 || segment[0] != 8)
                return header;
            frame_seen = true;
            header.height = be16(segment + 1);
            header.width = be16(segment + 3);
            header.components = segment[5];
            if ((header.components != 1 && header.components != 3) || body < 6 + 3 * header.components)
                return header;
            for (int c = 0; c < header.components; ++c) {
                const uchar *spec = segment + 6 + 3 * c;
                header.h_sampling[std::size_t(c)] = spec[1] >> 4;
                header.v_sampling[std::size_t(c)] = spec[1] & 15;
                header.table[std::size_t(c)] = spec[2];
                // A sampling factor of 0 would later be a divisor in eighth_block_side, and a
                // table number above 3 would index past the four quant slots.
                if (header.h_sampling[std::size_t(c)] < 1 || header.v_sampling[std::size_t(c)] < 1
                    || spec[2] > 3)
                    return header;
            }
        }
        at += 2 + length;
    }
    header.usable = frame_seen && header.width > 0 && header.height > 0;
    return header;
}

// The decoder's limit after an inverse transform: a value centred on 0, wrapped to ten bits as
// its table does, then clamped into 0..255.
uchar limited_sample(int value)
{
    // The mask sends negative values to the top of the range: -10 becomes 1014 and gives 118, -200
    // becomes 824 and gives 0, while 200 gives 255.
    const int index = value & 1023;
    if (index < 128)
        return uchar(index + 128);
    if (index < 512)
        return 255;
    if (index < 896)
        return 0;
    return uchar(index - 896);
}

// Rounding division by 2^bits, as the decoder rounds.
std::int64_t descaled(std::int64_t value, int bits)
{
    // Adding half the divisor before the shift rounds to nearest, with exact halves going up: 13
    // over 3 bits is 17 >> 3 = 2, and -12 is -8 >> 3 = -1. bits must be at least 1.
    return (value + (std::int64_t(1) << (bits - 1))) >> bits;
}

// The reduced inverse transform to 2 x 2 samples (the decoder's integer one: only the
// coefficients of rows and columns 0, 1, 3, 5, 7 count).
void block_to_two_by_two(const short *block, const std::array<int, 64> &quant, uchar out[2][2])
{
    // The odd coefficients' weights. The first pass below goes down the columns and the second
    // along the two resulting rows.
    constexpr std::int64_t c7 = -5906, c5 = 6967, c3 = -10426, c1 = 29692; // 13 fraction bits
    constexpr int columns[] = {0, 1, 3, 5, 7};
    // Only the five listed columns are filled, and the second pass reads no others.
    std::int64_t work[2][8] = {};
    for (int column : columns) {
        const auto at = [&](int row) { return std::int64_t(block[row * 8 + column]) * quant[std::size_t(row * 8 + column)]; };
        // The DC term is scaled by 2^15 and the two passes shift right by 13 and 20, which
        // together divide it by 8. With a dequantised DC of 80 and nothing else, column 0 becomes
        // 320, then each sample 10, stored as 138.
        const std::int64_t even = at(0) * (std::int64_t(1) << 15);
        const std::int64_t odd = at(7) * c7 + at(5) * c5 + at(3) * c3 + at(1) * c1;
        // The odd part changes sign between the two halves of the block, so the sum gives the
        // upper half and the difference the lower one.
        work[0][column] = int(descaled(even + odd, 13));
        work[1][column] = int(descaled(even - odd, 13));
    }
    for (int row = 0; row < 2; ++row) {
        const std::int64_t *w = work[row];
        const std::int64_t even = w[0] * (std::int64_t(1) << 15);
        const std::int64_t odd = w[7] * c7 + w[5] * c5 + w[3] * c3 + w[1] * c1;
        out[row][0] = limited_sample(int(descaled(even + odd, 20)));
        out[row][1] = limited_sample(int(descaled(even - odd, 20)));
    }
}

// How many samples across and down a block of the component gives at scale 1/8: the decoder
// doubles a component's reduced size while the enlarging it would otherwise need stays even.
int eighth_block_side(const JpegFrameHeader &header, int component)
{
    const int h_max = *std::max_element(header.h_sampling.begin(), header.h_sampling.begin() + header.components);
    const int v_max = *std::max_element(header.v_sampling.begin(), header.v_sampling.begin() + header.components);
    const int h = header.h_sampling[std::size_t(component)];
    const int v = header.v_sampling[std::size_t(component)];
    int side = 1;
    // For a luminance of 2 x 2 and a chroma of 1 x 1, chroma doubles once (2 % 2 is 0) and stops
    // at 2 because 2 % 4 is not 0; luminance stays at 1. With luminance 2 x 1, chroma also stays
    // at 1, as 1 % 2 fails downwards: both directions must allow the doubling. The sampling
    // factors must not be 0, which a usable header guarantees.
    while (side < 8 && h_max % (h * side * 2) == 0 && v_max % (v * side * 2) == 0)
        side *= 2;
    return side;
}

constexpr int fixed_bits = 16;

// The added 0.5 rounds correctly for positive factors only, so the green terms below carry their
// minus sign outside the constant. fixed(1.402) is 91881.
constexpr int fixed(double factor)
{
    return int(factor * (1 << fixed_bits) + 0.5);
}

// True when the JPEG reader, decoding a picture of this size for a box of decode_box pixels,
// reads it at an eighth of its size (the smallest n/8 that still covers twice its place in the
// box).
bool eighth_scale_serves(int width, int height, int decode_box)
{
    const QSize target = size_in_box(width, height, decode_box);
    if (decode_box <= 0 || !target.isValid())
        return false;
    // Twice the target is wanted, but no more than the picture has. For 4000 x 3000 and a target
    // of 200 x 150 the need is 400 x 300, and an eighth gives 500 x 375, so it serves; a target of
    // 300 x 225 needs 600 x 450 and does not.
    const int need_width = std::min(width, target.width() * 2);
    const int need_height = std::min(height, target.height() * 2);
    return (width + 7) / 8 >= need_width && (height + 7) / 8 >= need_height;
}

} // namespace

bool prepare_eighth_planes(EighthPlanes &planes, const QByteArray &jpeg)
{
    // A full reset matters because the filter sizes a plane only while its samples are empty and
    // does nothing once refused is set.
    planes = EighthPlanes();
    const JpegFrameHeader header = read_frame_header(jpeg);
    if (!header.usable || header.adobe)
        return false;
    planes.components = header.components;
    for (int c = 0; c < header.components; ++c) {
        EighthPlane &plane = planes.planes[std::size_t(c)];
        plane.block_side = eighth_block_side(header, c);
        // Block sides of 4 and 8 can come out of the sampling factors, but the filter makes only
        // one or four samples from a block. After false the planes may be partly set up and must
        // not go to the transform.
        if (plane.block_side > 2 || !header.quant_defined[std::size_t(header.table[std::size_t(c)])])
            return false;
        plane.quant = header.quant[std::size_t(header.table[std::size_t(c)])];
    }
    return true;
}

// The transform calls this repeatedly, each time with some block rows of one component. A nonzero
// result would make the whole transform fail, so trouble is recorded in refused and 0 is returned:
// the turn goes on and only the small picture is lost.
int collect_eighth_planes(short *coeffs, tjregion array_region, tjregion plane_region, int component,
                          int /*transform_index*/, tjtransform *transform)
{
    auto *planes = static_cast<EighthPlanes *>(transform->data);
    if (!planes || planes->refused)
        return 0;
    if (component < 0 || component >= planes->components) {
        planes->refused = true;
        return 0;
    }
    EighthPlane &plane = planes->planes[std::size_t(component)];
    const int side = plane.block_side;
    const int blocks_across = array_region.w / 8;
    // The first call for a component sizes its plane: a plane region of 1600 x 1200 with two
    // samples a block side gives 400 x 300.
    if (plane.samples.empty()) {
        plane.across = plane_region.w / 8 * side;
        plane.down = plane_region.h / 8 * side;
        plane.samples.assign(std::size_t(plane.across) * std::size_t(plane.down), 0);
    }
    const int first_row = array_region.y / 8;
    // The last block rows handed over may lie below the plane (padding of the last group of
    // rows); they are not part of the picture.
    const int rows = std::min(array_region.h / 8, plane.down / side - first_row);
    // A row with more blocks than the plane holds would write past its line, and the offsets below
    // assume that rows start at x = 0. A row count of zero or less needs no test, as the loop then
    // does not run.
    if (blocks_across * side > plane.across || array_region.x != 0 || first_row < 0) {
        planes->refused = true;
        return 0;
    }
    for (int r = 0; r < rows; ++r) {
        const short *block = coeffs + std::size_t(r) * std::size_t(blocks_across) * 64;
        uchar *line = plane.samples.data() + std::size_t((first_row + r) * side) * std::size_t(plane.across);
        for (int b = 0; b < blocks_across; ++b, block += 64) {
            if (side == 1) {
                // The DC coefficient is eight times the block's mean, centred on 0: -6 with a
                // quantiser of 16 is -96, its eighth is -12 and the sample 116.
                const std::int64_t mean = descaled(std::int64_t(block[0]) * plane.quant[0], 3);
                line[b] = limited_sample(int(mean));
            } else {
                uchar out[2][2];
                block_to_two_by_two(block, plane.quant, out);
                line[2 * b] = out[0][0];
                line[2 * b + 1] = out[0][1];
                line[plane.across + 2 * b] = out[1][0];
                line[plane.across + 2 * b + 1] = out[1][1];
            }
        }
    }
    return 0;
}

QImage picture_from_eighth_planes(const EighthPlanes &planes, const QByteArray &turned_jpeg, int decode_box)
{
    if (planes.refused || planes.components == 0)
        return {};
    // Size and sampling must come from the turned JPEG, because a turn by 90 degrees swaps width
    // with height and the horizontal factors with the vertical ones.
    const JpegFrameHeader header = read_frame_header(turned_jpeg);
    if (!header.usable || header.components != planes.components
        || !eighth_scale_serves(header.width, header.height, decode_box))
        return {};
    const int width = (header.width + 7) / 8;
    const int height = (header.height + 7) / 8;
    const int h_max = *std::max_element(header.h_sampling.begin(), header.h_sampling.begin() + header.components);
    const int v_max = *std::max_element(header.v_sampling.begin(), header.v_sampling.begin() + header.components);
    // Each plane's enlargement to the picture's reduced size; it must be whole and in reach.
    std::array<int, 3> h_step {}, v_step {};
    for (int c = 0; c < header.components; ++c) {
        const EighthPlane &plane = planes.planes[std::size_t(c)];
        const int h = header.h_sampling[std::size_t(c)] * plane.block_side;
        const int v = header.v_sampling[std::size_t(c)] * plane.block_side;
        // The block side was chosen from the header before the turn; it must also be the one that
        // the turned sampling gives.
        if (h_max % h != 0 || v_max % v != 0 || eighth_block_side(header, c) != plane.block_side)
            return {};
        h_step[std::size_t(c)] = h_max / h;
        v_step[std::size_t(c)] = v_max / v;
        // The last column and row must have a sample, or the loops below would read past the
        // plane: a width of 501 at step 2 needs 251 samples across. A plane that never received a
        // row has across 0 and fails here too.
        if ((width - 1) / h_step[std::size_t(c)] >= plane.across || (height - 1) / v_step[std::size_t(c)] >= plane.down)
            return {};
    }
    QImage picture(width, height, QImage::Format_RGB888);
    if (picture.isNull())
        return {};
    if (header.components == 1) {
        const EighthPlane &grey = planes.planes[0];
        for (int y = 0; y < height; ++y) {
            const uchar *source = grey.samples.data() + std::size_t(y) * std::size_t(grey.across);
            uchar *line = picture.scanLine(y);
            for (int x = 0; x < width; ++x)
                line[3 * x] = line[3 * x + 1] = line[3 * x + 2] = source[x];
        }
        return picture;
    }
    // YCbCr to RGB as the decoder converts, in 16-bit fixed point.
    constexpr int half = 1 << (fixed_bits - 1);
    constexpr int cr_red = fixed(1.40200), cb_blue = fixed(1.77200);
    constexpr int cb_green = fixed(0.34414), cr_green = fixed(0.71414);
    for (int y = 0; y < height; ++y) {
        const EighthPlane &lum = planes.planes[0], &cb_plane = planes.planes[1], &cr_plane = planes.planes[2];
        const uchar *lum_line = lum.samples.data() + std::size_t(y / v_step[0]) * std::size_t(lum.across);
        const uchar *cb_line = cb_plane.samples.data() + std::size_t(y / v_step[1]) * std::size_t(cb_plane.across);
        const uchar *cr_line = cr_plane.samples.data() + std::size_t(y / v_step[2]) * std::size_t(cr_plane.across);
        uchar *line = picture.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const int lum_value = lum_line[x / h_step[0]];
            const int cb = int(cb_line[x / h_step[1]]) - 128;
            const int cr = int(cr_line[x / h_step[2]]) - 128;
            const int red = (cr_red * cr + half) >> fixed_bits;
            const int blue = (cb_blue * cb + half) >> fixed_bits;
            // Both green terms are summed before the one shift, so they are rounded once. For cb =
            // 20 and cr = 10 the offsets are red 14, green -14 and blue 35; on a luminance of 250
            // that gives 255, 236 and 255 after clamping.
            const int green = (-cb_green * cb + half - cr_green * cr) >> fixed_bits;
            line[3 * x] = uchar(std::clamp(lum_value + red, 0, 255));
            line[3 * x + 1] = uchar(std::clamp(lum_value + green, 0, 255));
            line[3 * x + 2] = uchar(std::clamp(lum_value + blue, 0, 255));
        }
    }
    return picture;
}
