/*
 * Draws one frame of the change from one picture to another. The two public frame functions bring
 * both pictures to one size and four bytes a pixel, answer the start and the end themselves and
 * leave the rest to frame_between, which hands the effect to its family's function with a share p
 * strictly between 0 and 1. Each frame is rebuilt whole from the two pictures, so frames can be
 * drawn in any order and into a used buffer. The only thing kept between frames is fixed data: the
 * scatter tile and the effect list.
 */
#include "imageviews/imageops/transitions.h"

#include <QRect>

#include <numbers>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

// Every frame is built from whole rows and runs of pixels (spans) copied from the two pictures,
// so that a full-screen frame takes a few milliseconds: an effect says which spans of a row show
// the new picture, and only the few effects that mix colours touch single pixels.

namespace {

constexpr int blind_count = 8; // bands of the blinds and of the crisscross
constexpr int square_count = 8; // squares across the shorter side of the random squares
constexpr int strip_count = 96; // strips across the random strips
constexpr int bar_count = 10; // bars of the bars-in effects
constexpr int bar_delay_steps = 5; // bars start in turns of a tenth of the change
// The last start, at 4 * 0.1, must stay below 1, because bar_progress divides by what is left
// after it, here 0.6.
constexpr double bar_delay = 0.1;
constexpr int tile_side = 256; // the scatter of the random points repeats over this square

// Brings a picture to what the copying helpers need: the given size and four bytes a pixel. A null
// picture becomes black, so a change can begin or end with nothing, and one of other proportions
// is stretched to fit. A picture that already has the size and format is passed on sharing its
// pixels; any other is converted again for each frame.
QImage frame_of(const QImage &picture, const QSize &size)
{
    if (picture.isNull()) {
        QImage black(size, QImage::Format_RGB32);
        black.fill(Qt::black);
        return black;
    }
    QImage frame = picture.convertToFormat(QImage::Format_RGB32);
    if (frame.size() != size)
        frame = frame.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return frame;
}

// constScanLine never detaches, so reading a picture that shares its pixels does not cost a deep
// copy.
const QRgb *row_of(const QImage &picture, int y)
{
    return reinterpret_cast<const QRgb *>(picture.constScanLine(y));
}

// scanLine detaches first when the pixels are shared, so a copy of the frame held elsewhere keeps
// its content.
QRgb *row_of(QImage &picture, int y)
{
    return reinterpret_cast<QRgb *>(picture.scanLine(y));
}

// The pixels [x0, x1) of row y of out from source (clamped to the row).
void copy_span(QImage &out, const QImage &source, int y, int x0, int x1)
{
    // Callers count on this cut and pass whole bands: strips 11 wide on a row of 1000 end with 990
    // to 1001, of which 10 pixels are copied. Only x is clamped; y must be a row of both pictures.
    x0 = std::max(x0, 0);
    x1 = std::min(x1, out.width());
    if (x1 > x0)
        std::memcpy(row_of(out, y) + x0, row_of(source, y) + x0, std::size_t(x1 - x0) * sizeof(QRgb));
}

void copy_row(QImage &out, const QImage &source, int y)
{
    copy_span(out, source, y, 0, out.width());
}

// The whole of source into out (both of one size and format).
void copy_picture(QImage &out, const QImage &source)
{
    const std::size_t bytes = std::size_t(out.width()) * sizeof(QRgb);
    for (int y = 0; y < out.height(); ++y)
        std::memcpy(out.scanLine(y), source.constScanLine(y), bytes);
}

// The share p in 257 steps, where 256 means wholly the second picture: 0.5 gives 128. The bounds
// are written as long because lround returns long and clamp wants a single type.
std::uint32_t weight_of(double p)
{
    return std::uint32_t(std::clamp(std::lround(p * 256), 0L, 256L));
}

// The bytes of a and b mixed: weight 0 gives a, 256 gives b. Byte by byte, so that the
// compiler can do many at once.
void mix_bytes(const uchar *a, const uchar *b, uchar *out, int count, std::uint32_t weight)
{
    // The two weights add up to 256, so the sum of the products is at most 255 * 256 = 65280 and
    // fits 16 bits. With a 100, b 200 and weight 64 it is 19200 + 12800 = 32000, which gives 125.
    // A weight above 256 would wrap keep around.
    const std::uint16_t keep = std::uint16_t(256 - weight);
    const std::uint16_t take = std::uint16_t(weight);
    for (int i = 0; i < count; ++i)
        out[i] = uchar(std::uint16_t(std::uint16_t(a[i] * keep) + std::uint16_t(b[i] * take)) >> 8);
}

void mix_span(QImage &out, const QImage &a, const QImage &b, int y, int x0, int x1, std::uint32_t weight)
{
    x0 = std::max(x0, 0);
    x1 = std::min(x1, out.width());
    if (x1 <= x0)
        return;
    // Offsets and counts are in bytes here, since mix_bytes knows nothing of pixels. The fourth
    // byte is mixed like the colours and stays 255 when both pictures have 255 there.
    const int offset = x0 * int(sizeof(QRgb));
    mix_bytes(a.constScanLine(y) + offset, b.constScanLine(y) + offset, out.scanLine(y) + offset,
              (x1 - x0) * int(sizeof(QRgb)), weight);
}

void blended(QImage &out, const QImage &a, const QImage &b, std::uint32_t weight)
{
    for (int y = 0; y < a.height(); ++y)
        mix_span(out, a, b, y, 0, a.width(), weight);
}

// Each channel of a mixed with the colour's: mixed once, then a table a byte.
void blended_with(QImage &out, const QImage &a, QRgb colour, std::uint32_t weight)
{
    const std::uint16_t keep = std::uint16_t(256 - weight);
    // The order blue, green, red, alpha is that of a pixel's bytes in memory on a little-endian
    // machine, and i & 3 in the loop below picks the table by it. The colour's share is the same
    // for the whole frame, so it is multiplied once.
    const std::array<std::uint16_t, 4> towards = {
        std::uint16_t(qBlue(colour) * weight), std::uint16_t(qGreen(colour) * weight),
        std::uint16_t(qRed(colour) * weight), std::uint16_t(qAlpha(colour) * weight)};
    std::array<std::array<uchar, 256>, 4> table{};
    for (std::size_t c = 0; c < 4; ++c)
        for (int v = 0; v < 256; ++v)
            table[c][std::size_t(v)] = uchar(std::uint16_t(std::uint16_t(v * keep) + towards[c]) >> 8);
    const int count = a.width() * int(sizeof(QRgb));
    for (int y = 0; y < a.height(); ++y) {
        const uchar *pa = a.constScanLine(y);
        uchar *po = out.scanLine(y);
        for (int i = 0; i < count; ++i)
            po[i] = table[std::size_t(i & 3)][pa[i]];
    }
}

// From a through the colour to b: the first half towards the colour, the second away from it.
void through_colour(QImage &out, const QImage &a, const QImage &b, QRgb colour, double p)
{
    // Both halves meet in the pure colour: p 0.25 gives a weight of 128 on the old picture, 0.5
    // gives 256 and 0.75 gives 128 again on the new one. There is no jump when the picture
    // underneath is exchanged.
    if (p < 0.5)
        blended_with(out, a, colour, weight_of(p * 2));
    else
        blended_with(out, b, colour, weight_of((1 - p) * 2));
}

// The part of row y of out that the picture covers when its top left corner is at at.
void put_shifted_row(QImage &out, const QImage &picture, QPoint at, int y)
{
    const int source_y = y - at.y();
    if (source_y < 0 || source_y >= picture.height())
        return;
    // The offset may be negative: with at.x() -200 and both pictures 1000 wide, columns 0 to 799
    // are filled from the source's columns 200 to 999.
    const int x0 = std::max(0, at.x());
    const int x1 = std::min(out.width(), at.x() + picture.width());
    if (x1 > x0)
        std::memcpy(row_of(out, y) + x0, row_of(picture, source_y) + (x0 - at.x()),
                    std::size_t(x1 - x0) * sizeof(QRgb));
}

// The pictures placed at their offsets on a black frame, the second one over the first; row by
// row, each pixel written once or twice at most.
void painted(QImage &out, const QImage &first, QPoint first_at, const QImage &second, QPoint second_at)
{
    const std::size_t bytes = std::size_t(out.width()) * sizeof(QRgb);
    // QRect's right() and bottom() are the last column and row inside it, which is why the tests
    // below use <= and width() - 1.
    const QRect first_rect(first_at, first.size());
    const QRect second_rect(second_at, second.size());
    for (int y = 0; y < out.height(); ++y) {
        const bool second_covers = y >= second_rect.top() && y <= second_rect.bottom()
            && second_rect.left() <= 0 && second_rect.right() >= out.width() - 1;
        // The second picture would hide the first along this whole row, so the first is not drawn
        // at all.
        if (second_covers) {
            put_shifted_row(out, second, second_at, y);
            continue;
        }
        const bool first_covers = y >= first_rect.top() && y <= first_rect.bottom()
            && first_rect.left() <= 0 && first_rect.right() >= out.width() - 1;
        // The frame may hold an earlier frame or memory never written, so a row the first picture
        // leaves partly open is blacked before anything is put on it.
        if (!first_covers)
            std::memset(out.scanLine(y), 0, bytes);
        put_shifted_row(out, first, first_at, y);
        put_shifted_row(out, second, second_at, y);
    }
}

// The picture stretched into the rectangle of out, nearest pixels (fast enough for every frame).
void draw_stretched(QImage &out, const QImage &picture, const QRect &target)
{
    // Only the visible part is drawn, but source positions are counted from the full target, so a
    // target reaching outside the frame is cut and not squeezed. The empty test also stops a
    // target of no width or height, which would divide by zero below.
    const QRect clipped = target.intersected(out.rect());
    if (clipped.isEmpty())
        return;
    // The source column of each output column is worked out once and used for all rows. A picture
    // 1000 wide drawn 250 wide takes column 12 for output column 3.
    std::vector<int> columns(std::size_t(clipped.width()));
    for (int x = clipped.left(); x <= clipped.right(); ++x)
        columns[std::size_t(x - clipped.left())] = std::min(
            picture.width() - 1, int(qint64(x - target.left()) * picture.width() / target.width()));
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        const int source_y = std::min(picture.height() - 1,
                                      int(qint64(y - target.top()) * picture.height() / target.height()));
        const QRgb *ps = row_of(picture, source_y);
        QRgb *po = row_of(out, y) + clipped.left();
        for (std::size_t i = 0; i < columns.size(); ++i)
            po[i] = ps[columns[i]];
    }
}

// A fixed scatter of 0..65535 over the points, the same for every frame, so that a point once
// shown new stays new.
int scatter(int x, int y)
{
    // The arithmetic is unsigned because it is meant to wrap, which would be undefined for int.
    // The shifts carry the upper bits down into the lower sixteen, the ones that are kept.
    std::uint32_t h = std::uint32_t(x) * 73856093u ^ std::uint32_t(y) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return int(h & 0xFFFFu);
}

// The scatter over one tile, made once; the random points repeat it across the frame, shifted
// from one band of tiles to the next.
const std::vector<std::uint16_t> &scatter_tile()
{
    // A local static is built on the first call, even with several threads calling, and then only
    // read. It spares the random points a hash for each pixel of each frame.
    static const std::vector<std::uint16_t> tile = [] {
        std::vector<std::uint16_t> values(std::size_t(tile_side * tile_side));
        for (int y = 0; y < tile_side; ++y)
            for (int x = 0; x < tile_side; ++x)
                values[std::size_t(y * tile_side + x)] = std::uint16_t(scatter(x, y));
        return values;
    }();
    return tile;
}

// The x of [0, n) with |x + 0.5 - centre| < radius.
std::pair<int, int> centred_span(double centre, double radius, int n)
{
    // A radius of 0 or less means an empty span, which the diamond relies on for the rows it has
    // not reached.
    if (radius <= 0)
        return {0, 0};
    // The comparison is strict, so a bound that falls exactly on a pixel centre leaves that pixel
    // out. Centre 5 and radius 2 give first 3 and end 7, the pixels 3 to 6.
    const int first = std::max(0, int(std::floor(centre - radius - 0.5)) + 1);
    const int end = std::min(n, int(std::ceil(centre + radius - 0.5)));
    return {first, end};
}

// The x of [first, end) for which shows(x) holds, when it holds on a first or a last part of
// the range only (it changes at most once along it): the change is found by halving.
template<class Test> std::pair<int, int> run_where(int first, int end, Test shows)
{
    if (first >= end)
        return {0, 0};
    const bool at_first = shows(first);
    // With at most one change along the range, equal ends mean that nothing changes between them.
    // A test that changed twice would be answered wrongly here.
    if (at_first == shows(end - 1))
        return at_first ? std::pair<int, int>{first, end} : std::pair<int, int>{0, 0};
    int same = first; // shows(same) == at_first
    int other = end - 1; // shows(other) != at_first
    while (other - same > 1) {
        const int middle = same + (other - same) / 2;
        if (shows(middle) == at_first)
            same = middle;
        else
            other = middle;
    }
    // other is now the first x with the second answer, so it closes a run that began at first or
    // opens one that lasts to end. A range of 960 pixels needs about ten halvings instead of 960
    // tests.
    return at_first ? std::pair<int, int>{first, other} : std::pair<int, int>{other, end};
}

int rounded(double value)
{
    return int(std::lround(value));
}

// The clockwise turn from twelve o'clock of the point (right, up) as a number that grows with
// the angle: 0 up, 1 right, 2 down, 3 left, towards 4 (a "diamond" angle, no trigonometry).
double turn_of(double right, double up)
{
    // The divisor in each quarter is the sum of the two absolute distances, which is 0 only at the
    // centre, caught below. Right 1 and up 1 give 0.5, right 1 and down 1 give 1.5. The result is
    // not proportional to the angle (30 degrees give about 0.37, not 0.33), so it can only be
    // compared with other results of this function.
    const double x = up;
    const double y = right;
    if (x == 0 && y == 0)
        return 0;
    if (y >= 0)
        return x >= 0 ? y / (x + y) : 1 - x / (-x + y);
    return x < 0 ? 2 - y / (-x - y) : 3 + x / (x - y);
}

// The share of the change that a bar has gone when it starts in its turn.
double bar_progress(int bar, double p)
{
    // Bar 3 starts at 0.3 and needs 0.6 of the change, so at p 0.6 it is halfway and at 0.9 it is
    // done. Bar 5 starts together with bar 0, and bar 4 arrives just as the change ends.
    const double delay = (bar % bar_delay_steps) * bar_delay;
    const double span = 1 - (bar_delay_steps - 1) * bar_delay;
    return std::clamp((p - delay) / span, 0.0, 1.0);
}

void wipe_frame(QImage &out, const QImage &a, const QImage &b, TransitionEffect effect, double p)
{
    const int w = a.width();
    const int h = a.height();
    // The old picture is laid down first and the new one copied over the part already wiped. At p
    // 0.25 and a width of 1000 that is columns 0 to 249 from the left, or 750 to 999 from the
    // right.
    copy_picture(out, a);
    const int edge_x = rounded(p * w);
    const int edge_y = rounded(p * h);
    for (int y = 0; y < h; ++y) {
        switch (effect) {
        case TransitionEffect::wipe_left_right:
            copy_span(out, b, y, 0, edge_x);
            break;
        case TransitionEffect::wipe_right_left:
            copy_span(out, b, y, w - edge_x, w);
            break;
        case TransitionEffect::wipe_top_down:
            if (y < edge_y)
                copy_row(out, b, y);
            break;
        default: // wipe_bottom_up
            if (y >= h - edge_y)
                copy_row(out, b, y);
            break;
        }
    }
    return;
}

void shape_frame(QImage &out, const QImage &a, const QImage &b, TransitionEffect effect, double p)
{
    const int w = a.width();
    const int h = a.height();
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    copy_picture(out, a);
    for (int y = 0; y < h; ++y) {
        // Distances are taken from pixel centres, so the shapes are symmetrical for odd and even
        // sizes alike.
        const double dy = std::abs(y + 0.5 - cy);
        std::pair<int, int> span{0, 0};
        switch (effect) {
        case TransitionEffect::expanding_rectangle:
            if (dy < p * cy)
                span = centred_span(cx, p * cx, w);
            break;
        case TransitionEffect::expanding_circle: {
            // The radius grows to half the diagonal, so the corners are reached at the end. On 800
            // x 600 at p 0.5 it is 250, and a row 150 from the middle shows 200 pixels to each
            // side. The test below keeps the square root from a negative number.
            const double radius_squared = p * p * (cx * cx + cy * cy);
            if (dy * dy < radius_squared)
                span = centred_span(cx, std::sqrt(radius_squared - dy * dy), w);
            break;
        }
        case TransitionEffect::expanding_diamond:
            // The half width shrinks evenly with the distance from the middle row. At p 0.5 the
            // diamond touches the middles of the four sides; the factor 2 lets it go on to the
            // corners by p 1. Rows beyond its tips get a negative radius and stay old.
            span = centred_span(cx, cx * (2 * p - dy / cy), w);
            break;
        case TransitionEffect::split_vertical_out:
            span = centred_span(cx, p * cx, w);
            break;
        default: // split_horizontal_out
            if (dy < p * cy)
                span = {0, w};
            break;
        }
        copy_span(out, b, y, span.first, span.second);
    }
    return;
}

void blinds_frame(QImage &out, const QImage &a, const QImage &b, TransitionEffect effect, double p)
{
    const int w = a.width();
    const int h = a.height();
    // Rounding up keeps the count at no more than blind_count, with a narrower last band: 1001
    // pixels make seven bands of 126 and one of 119.
    const int band_x = std::max(1, (w + blind_count - 1) / blind_count);
    const int band_y = std::max(1, (h + blind_count - 1) / blind_count);
    // A band opens equally far both ways: with 125 pixels and p 0.1, 12.5 is rounded up to 13
    // columns, and the rows with remainders 0 to 12 lie below the unrounded 12.5.
    const int open_x = int(std::ceil(p * band_x));
    const double open_y = p * band_y;
    const bool level
        = effect == TransitionEffect::horizontal_blinds || effect == TransitionEffect::crisscross;
    const bool upright
        = effect == TransitionEffect::vertical_blinds || effect == TransitionEffect::crisscross;
    copy_picture(out, a);
    for (int y = 0; y < h; ++y) {
        // An open row is new along its whole length, so the crisscross needs no upright strips on
        // it.
        if (level && y % band_y < open_y) {
            copy_row(out, b, y);
            continue;
        }
        if (upright)
            for (int x = 0; x < w; x += band_x)
                copy_span(out, b, y, x, x + std::min(open_x, band_x));
    }
    return;
}

void scattered_frame(QImage &out, const QImage &a, const QImage &b, TransitionEffect effect, double p)
{
    const int w = a.width();
    const int h = a.height();
    // Scatter values run from 0 to 65535, so about a share p of them lies below the limit: 16384
    // at p 0.25. A limit rounded up to 65536 lets every point through. As p grows the limit never
    // falls, so no point turns back to the old picture.
    const int limit = rounded(p * 65536);
    if (effect == TransitionEffect::random_points) {
        const std::vector<std::uint16_t> &tile = scatter_tile();
        std::array<QRgb, tile_side> mask{}; // all ones where the new picture shows
        for (int y = 0; y < h; ++y) {
            const std::uint16_t *t = tile.data() + std::size_t((y % tile_side) * tile_side);
            // Each band of tiles reads the tile 89 columns further on, so the repeats do not line
            // up from top to bottom; row 300 is in the second band and has a shift of 89.
            const int shift = (y / tile_side) * 89;
            for (int i = 0; i < tile_side; ++i)
                mask[std::size_t(i)] = t[(i + shift) % tile_side] < limit ? ~QRgb(0) : QRgb(0);
            const QRgb *pa = row_of(a, y);
            const QRgb *pb = row_of(b, y);
            QRgb *po = row_of(out, y);
            for (int start = 0; start < w; start += tile_side) {
                const int count = std::min(tile_side, w - start);
                // The mask, tested once for each of the tile's columns, chooses whole pixels by
                // and and or, without a branch. It starts afresh with each tile, and the last tile
                // is cut at the row's end.
                for (int i = 0; i < count; ++i)
                    po[start + i]
                        = (pa[start + i] & ~mask[std::size_t(i)]) | (pb[start + i] & mask[std::size_t(i)]);
            }
        }
        return;
    }
    // The random points wrote every pixel themselves; the squares and strips only add new parts to
    // a copy of the old picture.
    copy_picture(out, a);
    if (effect == TransitionEffect::random_squares) {
        // On 1920 x 1080 the side is 135, which makes 8 squares down and 15 across, the last one
        // cut. The lower bound of 1 keeps the divisions by side valid for a frame less than 8
        // pixels high or wide.
        const int side = std::max(1, std::min(w, h) / square_count);
        for (int y = 0; y < h; ++y)
            for (int column = 0; column * side < w; ++column)
                if (scatter(column, y / side) < limit)
                    copy_span(out, b, y, column * side, (column + 1) * side);
        return;
    }
    // random_strips
    const int strip = std::max(1, (w + strip_count - 1) / strip_count);
    // The strips run from top to bottom, so which of them are shown is decided once and used for
    // every row. The scatter's second argument is fixed and only the column makes the difference.
    std::vector<std::pair<int, int>> spans;
    for (int column = 0; column * strip < w; ++column)
        if (scatter(column, 7) < limit)
            spans.emplace_back(column * strip, (column + 1) * strip);
    for (int y = 0; y < h; ++y)
        for (const auto &span : spans)
            copy_span(out, b, y, span.first, span.second);
    return;
}

void stretched_frame(QImage &out, const QImage &a, const QImage &b, TransitionEffect effect, double p)
{
    const int w = a.width();
    const int h = a.height();
    const int grown_x = rounded(p * w);
    const int grown_y = rounded(p * h);
    // Taken as the remainder and not rounded separately, so the kept and the grown part always add
    // up to the full side.
    const int kept_x = w - grown_x;
    const int kept_y = h - grown_y;
    switch (effect) {
    case TransitionEffect::stretch_from_left:
    case TransitionEffect::stretch_from_right:
    case TransitionEffect::stretch_from_top:
    case TransitionEffect::stretch_from_bottom: {
        // The new picture grows over the old one from a side that stays fixed. While the rounded
        // width or height is still 0, draw_stretched draws nothing and the old picture stands
        // alone.
        copy_picture(out, a);
        QRect target;
        if (effect == TransitionEffect::stretch_from_left)
            target = QRect(0, 0, grown_x, h);
        else if (effect == TransitionEffect::stretch_from_right)
            target = QRect(w - grown_x, 0, grown_x, h);
        else if (effect == TransitionEffect::stretch_from_top)
            target = QRect(0, 0, w, grown_y);
        else
            target = QRect(0, h - grown_y, w, grown_y);
        draw_stretched(out, b, target);
        return;
    }
    default: {
        // The old picture shrinks over the new one.
        copy_picture(out, b);
        // The top left position serves squeeze_to_top_left as it is; the other squeezes move the
        // rectangle without changing its size. On 1000 x 600 at p 0.25 the old picture is 750 x
        // 450, and towards the centre it sits at 125, 75. The page flip keeps the full height and
        // narrows towards the left side.
        QRect target(0, 0, kept_x, kept_y);
        if (effect == TransitionEffect::squeeze_to_top_right)
            target.moveLeft(w - kept_x);
        else if (effect == TransitionEffect::squeeze_to_bottom_left)
            target.moveTop(h - kept_y);
        else if (effect == TransitionEffect::squeeze_to_bottom_right)
            target.moveTopLeft(QPoint(w - kept_x, h - kept_y));
        else if (effect == TransitionEffect::squeeze_to_centre)
            target.moveTopLeft(QPoint((w - kept_x) / 2, (h - kept_y) / 2));
        else if (effect == TransitionEffect::page_flip)
            target = QRect(0, 0, kept_x, h);
        draw_stretched(out, a, target);
        return;
    }
    }
}

void curved_frame(QImage &out, const QImage &a, const QImage &b, TransitionEffect effect, double p)
{
    const int w = a.width();
    const int h = a.height();
    const bool across = effect == TransitionEffect::curved_wipe_from_left
        || effect == TransitionEffect::curved_wipe_from_right;
    const int length = across ? w : h; // the way the wipe goes
    const int breadth = across ? h : w;
    const double bulge = length / 4.0;
    // How far the edge has come at each point of the breadth: furthest in the middle.
    std::vector<double> edge(std::size_t(breadth), 0.0);
    // The edge must travel length + bulge, so that nothing shows at p 0 and even the rim has
    // arrived at p 1. For a length of 1000 the bulge is 250: at p 0.5 the middle stands at 625 and
    // the rim near 375. Early in the change the rim is negative, meaning not yet begun.
    for (int i = 0; i < breadth; ++i)
        edge[std::size_t(i)] = p * (length + bulge) - bulge * (1 - std::sin(std::numbers::pi * (i + 0.5) / breadth));
    copy_picture(out, a);
    for (int y = 0; y < h; ++y) {
        if (across) {
            // Each row has its own edge, rounded up to whole pixels; the clamp turns the negative
            // start into 0 and holds the lead of the middle inside the frame.
            const int reached = std::clamp(int(std::ceil(edge[std::size_t(y)])), 0, w);
            if (effect == TransitionEffect::curved_wipe_from_left)
                copy_span(out, b, y, 0, reached);
            else
                copy_span(out, b, y, w - reached, w);
            continue;
        }
        // The edge rises to the middle and falls after it: one run on each side.
        const int from_edge = effect == TransitionEffect::curved_wipe_from_top ? y : h - 1 - y;
        const auto shows = [&](int x) { return from_edge < edge[std::size_t(x)]; };
        const std::pair<int, int> left = run_where(0, w / 2, shows);
        const std::pair<int, int> right = run_where(w / 2, w, shows);
        copy_span(out, b, y, left.first, left.second);
        copy_span(out, b, y, right.first, right.second);
    }
    return;
}

void bars_frame(QImage &out, const QImage &a, const QImage &b, TransitionEffect effect, double p)
{
    const int w = a.width();
    const int h = a.height();
    copy_picture(out, a);
    if (effect == TransitionEffect::bars_in_from_left || effect == TransitionEffect::bars_in_from_right) {
        // The thickness is rounded up, so there are at most bar_count bars and the last may be
        // thinner: 1085 rows make nine bars of 109 and one of 104.
        const int band = std::max(1, (h + bar_count - 1) / bar_count);
        for (int y = 0; y < h; ++y) {
            // Rows of one bar have the same index and so the same reach, while neighbouring bars
            // are a tenth of the change apart.
            const int reached = rounded(bar_progress(y / band, p) * w);
            if (effect == TransitionEffect::bars_in_from_left)
                copy_span(out, b, y, 0, reached);
            else
                copy_span(out, b, y, w - reached, w);
        }
        return;
    }
    const int band = std::max(1, (w + bar_count - 1) / bar_count);
    for (int y = 0; y < h; ++y) {
        const int from_edge = effect == TransitionEffect::bars_in_from_top ? y : h - 1 - y;
        // Upright bars lie side by side along a row, so each is asked whether its end has already
        // passed this row.
        for (int bar = 0; bar * band < w; ++bar)
            if (from_edge < rounded(bar_progress(bar, p) * h))
                copy_span(out, b, y, bar * band, (bar + 1) * band);
    }
    return;
}

void clock_frame(QImage &out, const QImage &a, const QImage &b, double p)
{
    const int w = a.width();
    const int h = a.height();
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    const double angle = 2 * std::numbers::pi * p;
    // The hand's direction goes through the same function as the pixels, since only values on that
    // scale can be compared. A quarter of the change gives about 1, half of it about 2.
    const double reach = turn_of(std::sin(angle), std::cos(angle));
    // Left and right of the middle the hand's turn grows or falls steadily along a row.
    const int middle = std::clamp(int(std::ceil(cx - 0.5)), 0, w);
    copy_picture(out, a);
    for (int y = 0; y < h; ++y) {
        const double up = cy - (y + 0.5);
        const auto shows = [&](int x) { return turn_of(x + 0.5 - cx, up) < reach; };
        const std::pair<int, int> left = run_where(0, middle, shows);
        const std::pair<int, int> right = run_where(middle, w, shows);
        copy_span(out, b, y, left.first, left.second);
        copy_span(out, b, y, right.first, right.second);
    }
    return;
}

void soft_wipe_frame(QImage &out, const QImage &a, const QImage &b, TransitionEffect effect, double p)
{
    const int w = a.width();
    const int h = a.height();
    const bool across
        = effect == TransitionEffect::soft_wipe_from_left || effect == TransitionEffect::soft_wipe_from_right;
    const int length = across ? w : h;
    const int soft = std::max(1, length / 6);
    // The band starts wholly outside the frame and ends wholly past it, hence the extra soft of
    // travel. For a length of 600 the band is 100 wide, and at p 0.5 it covers 250 to 350.
    const double edge = p * (length + soft) - soft; // where the soft band begins
    // The weight of the new picture at each distance from the side the wipe comes from: 256
    // before the band, falling across it, 0 after it.
    const int full = std::clamp(int(std::floor(edge)), 0, length);
    // The clamps cut a band that is partly outside: at p 0.1 in the same example it runs from -30
    // to 70, so full is 0 and soft_end 70. The weights are stored from full on, so they are looked
    // up by distance - full.
    const int soft_end = std::clamp(int(std::ceil(edge + soft)), 0, length);
    std::vector<std::uint32_t> weights;
    // Measured at the pixel's centre: with the band at 250 to 350, distance 250 gets weight 255
    // and distance 300 gets 127. The inner clamp is for a first pixel whose centre lies before a
    // fractional edge.
    for (int distance = full; distance < soft_end; ++distance)
        weights.push_back(weight_of(std::clamp((edge + soft - (distance + 0.5)) / soft, 0.0, 1.0)));
    copy_picture(out, a);
    if (across) {
        // The band's weights byte by byte in the order of the row, for one mix of the band.
        const bool from_left = effect == TransitionEffect::soft_wipe_from_left;
        // From the right the distances run against the columns: with a width of 600 and the band
        // at 250 to 350, it begins at column 250 with distance 349. That is why the loop below
        // counts down from soft_end - 1.
        const int band_first = from_left ? full : w - soft_end;
        const int band_bytes = (soft_end - full) * int(sizeof(QRgb));
        // Each weight is repeated for the four bytes of its pixel. The list fits every row, so it
        // is made once for the frame.
        std::vector<std::uint16_t> take(std::size_t(band_bytes), 0);
        for (int i = 0; i < band_bytes; ++i) {
            const int distance = from_left ? full + i / 4 : soft_end - 1 - i / 4;
            take[std::size_t(i)] = std::uint16_t(weights[std::size_t(distance - full)]);
        }
        const int offset = band_first * int(sizeof(QRgb));
        for (int y = 0; y < h; ++y) {
            // This fills the part the band has left behind; the part ahead of it is still the old
            // picture from the copy above.
            copy_span(out, b, y, from_left ? 0 : w - full, from_left ? full : w);
            const uchar *pa = a.constScanLine(y) + offset;
            const uchar *pb = b.constScanLine(y) + offset;
            uchar *po = out.scanLine(y) + offset;
            for (int i = 0; i < band_bytes; ++i) {
                const std::uint16_t t = take[std::size_t(i)];
                po[i]
                    = uchar(std::uint16_t(std::uint16_t(pa[i] * (256 - t)) + std::uint16_t(pb[i] * t)) >> 8);
            }
        }
        return;
    }
    for (int y = 0; y < h; ++y) {
        // Here the whole row has a single weight, so mix_span can do it without a list of weights
        // by byte.
        const int distance = effect == TransitionEffect::soft_wipe_from_top ? y : h - 1 - y;
        if (distance < full)
            copy_row(out, b, y);
        else if (distance < soft_end)
            mix_span(out, a, b, y, 0, w, weights[std::size_t(distance - full)]);
    }
    return;
}

// Sends the effect to the function that draws it; the slides and pushes need only two offsets and
// are placed directly. A new effect needs a case here, in its family function where it has one,
// and an entry in transition_effects to be found by number.
void frame_between(QImage &out, const QImage &a, const QImage &b, TransitionEffect effect, double p)
{
    const int w = a.width();
    const int h = a.height();
    const int edge_x = rounded(p * w);
    const int edge_y = rounded(p * h);
    switch (effect) {
    // Without an effect the new picture appears as soon as any time has passed.
    case TransitionEffect::none:
        copy_picture(out, b);
        return;
    case TransitionEffect::cross_dissolve:
        blended(out, a, b, weight_of(p));
        return;
    case TransitionEffect::fade_out_in:
        through_colour(out, a, b, qRgb(0, 0, 0), p);
        return;
    case TransitionEffect::flash:
        through_colour(out, a, b, qRgb(255, 255, 255), p);
        return;
    case TransitionEffect::wipe_left_right:
    case TransitionEffect::wipe_right_left:
    case TransitionEffect::wipe_top_down:
    case TransitionEffect::wipe_bottom_up:
        wipe_frame(out, a, b, effect, p);
        return;
    // In a slide the old picture stays at the origin and the new one moves over it until its
    // offset is 0, 0. At p 0.25 and a width of 1000 its x is 250 - 1000 = -750.
    case TransitionEffect::slide_from_top_left:
        painted(out, a, {0, 0}, b, {edge_x - w, edge_y - h});
        return;
    case TransitionEffect::slide_from_top_right:
        painted(out, a, {0, 0}, b, {w - edge_x, edge_y - h});
        return;
    case TransitionEffect::slide_from_bottom_left:
        painted(out, a, {0, 0}, b, {edge_x - w, h - edge_y});
        return;
    case TransitionEffect::slide_from_bottom_right:
        painted(out, a, {0, 0}, b, {w - edge_x, h - edge_y});
        return;
    // In a push both pictures move. Their offsets come from one rounded edge and differ by exactly
    // the width, so neither a gap nor an overlap opens between them.
    case TransitionEffect::push_left_right:
        painted(out, a, {edge_x, 0}, b, {edge_x - w, 0});
        return;
    case TransitionEffect::slide_left_right:
        painted(out, a, {0, 0}, b, {edge_x - w, 0});
        return;
    case TransitionEffect::push_right_left:
        painted(out, a, {-edge_x, 0}, b, {w - edge_x, 0});
        return;
    case TransitionEffect::slide_right_left:
        painted(out, a, {0, 0}, b, {w - edge_x, 0});
        return;
    case TransitionEffect::push_top_down:
        painted(out, a, {0, edge_y}, b, {0, edge_y - h});
        return;
    case TransitionEffect::slide_top_down:
        painted(out, a, {0, 0}, b, {0, edge_y - h});
        return;
    case TransitionEffect::push_bottom_up:
        painted(out, a, {0, -edge_y}, b, {0, h - edge_y});
        return;
    case TransitionEffect::slide_bottom_up:
        painted(out, a, {0, 0}, b, {0, h - edge_y});
        return;
    case TransitionEffect::random_points:
    case TransitionEffect::random_squares:
    case TransitionEffect::random_strips:
        scattered_frame(out, a, b, effect, p);
        return;
    case TransitionEffect::expanding_rectangle:
    case TransitionEffect::expanding_circle:
    case TransitionEffect::expanding_diamond:
    case TransitionEffect::split_vertical_out:
    case TransitionEffect::split_horizontal_out:
        shape_frame(out, a, b, effect, p);
        return;
    case TransitionEffect::horizontal_blinds:
    case TransitionEffect::vertical_blinds:
    case TransitionEffect::crisscross:
        blinds_frame(out, a, b, effect, p);
        return;
    case TransitionEffect::stretch_from_left:
    case TransitionEffect::stretch_from_right:
    case TransitionEffect::stretch_from_top:
    case TransitionEffect::stretch_from_bottom:
    case TransitionEffect::squeeze_to_top_left:
    case TransitionEffect::squeeze_to_top_right:
    case TransitionEffect::squeeze_to_bottom_left:
    case TransitionEffect::squeeze_to_bottom_right:
    case TransitionEffect::squeeze_to_centre:
    case TransitionEffect::page_flip:
        stretched_frame(out, a, b, effect, p);
        return;
    case TransitionEffect::curved_wipe_from_left:
    case TransitionEffect::curved_wipe_from_right:
    case TransitionEffect::curved_wipe_from_top:
    case TransitionEffect::curved_wipe_from_bottom:
        curved_frame(out, a, b, effect, p);
        return;
    case TransitionEffect::bars_in_from_left:
    case TransitionEffect::bars_in_from_right:
    case TransitionEffect::bars_in_from_top:
    case TransitionEffect::bars_in_from_bottom:
        bars_frame(out, a, b, effect, p);
        return;
    case TransitionEffect::clock_wipe:
        clock_frame(out, a, b, p);
        return;
    case TransitionEffect::soft_wipe_from_left:
    case TransitionEffect::soft_wipe_from_right:
    case TransitionEffect::soft_wipe_from_top:
    case TransitionEffect::soft_wipe_from_bottom:
        soft_wipe_frame(out, a, b, effect, p);
        return;
    }
    // Reached only by a value no case names; the new picture is then shown, so that the frame is
    // never left unwritten.
    copy_picture(out, b);
}

} // namespace

// The effects that can be found by number, in a fixed order. none is left out, being the answer
// for a number not found. The list is built on the first call and lives as long as the program, so
// the reference stays valid.
const QList<TransitionEffect> &transition_effects()
{
    static const QList<TransitionEffect> effects = {
        TransitionEffect::cross_dissolve,
        TransitionEffect::fade_out_in,
        TransitionEffect::wipe_left_right,
        TransitionEffect::wipe_right_left,
        TransitionEffect::wipe_top_down,
        TransitionEffect::wipe_bottom_up,
        TransitionEffect::slide_from_top_left,
        TransitionEffect::slide_from_top_right,
        TransitionEffect::slide_from_bottom_left,
        TransitionEffect::slide_from_bottom_right,
        TransitionEffect::push_left_right,
        TransitionEffect::slide_left_right,
        TransitionEffect::push_right_left,
        TransitionEffect::slide_right_left,
        TransitionEffect::push_top_down,
        TransitionEffect::slide_top_down,
        TransitionEffect::push_bottom_up,
        TransitionEffect::slide_bottom_up,
        TransitionEffect::random_points,
        TransitionEffect::random_strips,
        TransitionEffect::split_vertical_out,
        TransitionEffect::split_horizontal_out,
        TransitionEffect::stretch_from_left,
        TransitionEffect::stretch_from_right,
        TransitionEffect::stretch_from_top,
        TransitionEffect::stretch_from_bottom,
        TransitionEffect::squeeze_to_top_left,
        TransitionEffect::squeeze_to_top_right,
        TransitionEffect::squeeze_to_bottom_left,
        TransitionEffect::squeeze_to_bottom_right,
        TransitionEffect::squeeze_to_centre,
        TransitionEffect::curved_wipe_from_left,
        TransitionEffect::curved_wipe_from_right,
        TransitionEffect::curved_wipe_from_top,
        TransitionEffect::curved_wipe_from_bottom,
        TransitionEffect::bars_in_from_left,
        TransitionEffect::bars_in_from_right,
        TransitionEffect::bars_in_from_top,
        TransitionEffect::bars_in_from_bottom,
        TransitionEffect::expanding_rectangle,
        TransitionEffect::expanding_circle,
        TransitionEffect::expanding_diamond,
        TransitionEffect::clock_wipe,
        TransitionEffect::crisscross,
        TransitionEffect::horizontal_blinds,
        TransitionEffect::vertical_blinds,
        TransitionEffect::random_squares,
        TransitionEffect::page_flip,
        TransitionEffect::flash,
        TransitionEffect::soft_wipe_from_left,
        TransitionEffect::soft_wipe_from_right,
        TransitionEffect::soft_wipe_from_top,
        TransitionEffect::soft_wipe_from_bottom,
    };
    return effects;
}

// The enum's own values are the numbers, so a plain search through the list is enough.
// transition_effect_for_number passes its family numbers through here, and a family missing from
// the list would come out as none.
TransitionEffect transition_effect_of_number(int number)
{
    for (TransitionEffect effect : transition_effects())
        if (int(effect) == number)
            return effect;
    return TransitionEffect::none;
}

QImage transition_frame(const QImage &from, const QImage &to, TransitionEffect effect, int elapsed,
                        int duration)
{
    if (from.isNull() && to.isNull())
        return QImage();
    // The new picture sets the size, and the old one is stretched to it; only a change to nothing
    // keeps the old picture's size.
    const QSize size = to.isNull() ? from.size() : to.size();
    const QImage b = frame_of(to, size);
    // The end is tested before the start, so a duration of 0 or less gives the new picture even at
    // elapsed 0, and the division below has a positive divisor.
    if (duration <= 0 || elapsed >= duration)
        return b;
    const QImage a = frame_of(from, size);
    if (elapsed <= 0)
        return a;
    // The pixels are not initialised here, so each effect has to write all of them.
    QImage out(size, QImage::Format_RGB32);
    frame_between(out, a, b, effect, double(elapsed) / duration);
    return out;
}

// The same frame as transition_frame gives, drawn into the caller's picture so that a running
// change need not allocate a frame each time.
void draw_transition_frame(QImage &frame, const QImage &from, const QImage &to, TransitionEffect effect,
                           int elapsed, int duration)
{
    if (from.isNull() && to.isNull()) {
        frame = QImage();
        return;
    }
    const QSize size = to.isNull() ? from.size() : to.size();
    // A new buffer is made only when the size or format differs, as on the first call with a null
    // frame.
    if (frame.size() != size || frame.format() != QImage::Format_RGB32)
        frame = QImage(size, QImage::Format_RGB32);
    const QImage b = frame_of(to, size);
    if (duration <= 0 || elapsed >= duration) {
        // The pixels are copied and b is not assigned: an assignment would drop the buffer and
        // could leave the frame sharing its pixels with the caller's picture, to be detached at
        // the next drawing.
        copy_picture(frame, b);
        return;
    }
    const QImage a = frame_of(from, size);
    if (elapsed <= 0) {
        copy_picture(frame, a);
        return;
    }
    frame_between(frame, a, b, effect, double(elapsed) / duration);
}
