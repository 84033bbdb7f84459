/*
 * Checks the picture operations of the imageops headers: resampling, turning, cropping, resolution
 * changes and colour corrections. Helpers in the unnamed namespace build small pictures and work
 * out some results slowly from plain formulas, which gives a second opinion on the library's
 * output. A test slot with a companion ending in _data runs once for each row of that table,
 * fetching the columns by name, so column names and fetched variable names must agree. Tests share
 * no state: each builds its own pictures, and several keep a deep copy to prove that the input was
 * not written to.
 */
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "imageviews/imageops/basicops.h"
#include "imageviews/imageops/boxsize.h"
#include "imageviews/imageops/corrections.h"
#include "imageviews/imageops/crops.h"
#include "imageviews/imageops/redeye.h"
#include "imageviews/imageops/resample.h"
#include "imageviews/imageops/sizing.h"
#include "imageviews/imageops/turns.h"
#include "testpictures.h"

#include <functional>

// Qt Test keeps table cells as QVariant values, so a column of this type needs the metatype. The
// declaration has to stand at global scope and before the first use of the type in addColumn or
// QFETCH.
Q_DECLARE_METATYPE(ResampleFilter)

// An operation of a test table, with its settings bound.
using PictureOp = std::function<ImageOpResult(const QImage &)>;
// With operations stored as values, one test body can run many of them. Settings are bound in a
// lambda, while a function that needs nothing beyond the picture is wrapped directly.
Q_DECLARE_METATYPE(PictureOp)

namespace {

// The bicubic (Catmull-Rom) kernel.
double catmull_rom(double x)
{
    // The kernel is even, so folding the sign away lets two polynomial pieces cover the whole
    // range from -2 to 2.
    x = std::fabs(x);
    // The inner piece gives 1 at distance 0 and 0 at distance 1; at 0.5 it gives (0.75 - 2.5) *
    // 0.25 + 1 = 0.5625.
    if (x < 1.0)
        return (1.5 * x - 2.5) * x * x + 1.0;
    // The outer piece is the negative lobe that sharpens edges: -0.0625 at 1.5. It is 0 at both 1
    // and 2, so it joins the inner piece and the zero tail without a jump.
    if (x < 2.0)
        return ((-0.5 * x + 2.5) * x - 4.0) * x + 2.0;
    return 0.0;
}

// The weights of one output sample along an axis: the kernel centred on the sample's place in
// the source, widened by the scale when shrinking, cut at the picture's edge and made to add up
// to one.
std::vector<std::pair<int, double>> direct_weights(int in_size, int out_size, int i)
{
    // Source pixels for each output pixel: below one when enlarging, above one when shrinking.
    const double scale = double(in_size) / out_size;
    // When shrinking, the kernel is stretched so that every source pixel still contributes. From
    // 90 to 41 the scale is about 2.2, so the reach of 2 becomes about 4.4 source pixels each way.
    // When enlarging, the kernel keeps its own width.
    const double widen = std::max(scale, 1.0);
    // Positions are measured at pixel centres, hence the halves. Going from 2 to 4 pixels, output
    // 1 lies at 1.5 * 0.5 = 0.75 in the source, which is 0.25 from the centre of pixel 0 and 0.75
    // from that of pixel 1.
    const double centre = (i + 0.5) * scale;
    std::vector<std::pair<int, double>> taps;
    double sum = 0;
    for (int j = 0; j < in_size; ++j) {
        const double w = catmull_rom((j + 0.5 - centre) / widen);
        // Dropping zero weights keeps the list to the pixels that matter. The loop can then visit
        // the whole axis without working out the kernel's range first.
        if (w != 0.0) {
            taps.emplace_back(j, w);
            sum += w;
        }
    }
    // Near an edge part of the kernel falls off the picture and the remaining weights no longer
    // add up to one. Dividing by their sum keeps a flat colour flat there instead of darkening or
    // brightening the border.
    for (auto &tap : taps)
        tap.second /= sum;
    return taps;
}

// The bicubic resample worked out pixel by pixel in doubles, straight from the formula.
QImage direct_bicubic(const QImage &picture, int width, int height)
{
    // With three bytes to a pixel, channel c of column x is at x * 3 + c in a scan line; the
    // indexing below relies on that layout.
    const QImage src = picture.convertToFormat(QImage::Format_RGB888);
    QImage out(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        // The vertical weights depend on the output row alone, so they are worked out once per row
        // rather than once per pixel.
        const auto wy = direct_weights(src.height(), height, y);
        for (int x = 0; x < width; ++x) {
            const auto wx = direct_weights(src.width(), width, x);
            for (int c = 0; c < 3; ++c) {
                double acc = 0;
                // The two-dimensional weight is the product of the two axis weights. Everything is
                // summed in doubles and rounded once at the end, so no intermediate rounding
                // creeps into the reference.
                for (const auto &[sy, a] : wy)
                    for (const auto &[sx, b] : wx)
                        acc += a * b * src.constScanLine(sy)[sx * 3 + c];
                // The kernel's negative lobes can push a sum below 0 or above 255 beside a sharp
                // edge. Clamping before the cast to uchar stops such a value from wrapping round
                // to the other end of the range.
                out.scanLine(y)[x * 3 + c] = uchar(std::clamp(std::lround(acc), 0L, 255L));
            }
        }
    }
    return out;
}

// The same size, format and samples.
bool same_pixels(const QImage &a, const QImage &b)
{
    // A difference of zero is the strict form of the comparison; tests that allow for rounding
    // call max_sample_difference themselves and accept one level.
    return max_sample_difference(a, b) == 0;
}

// A picture of one row of colours.
QImage row_of(const QList<QColor> &colours)
{
    // The list's length becomes the width, so the colour at index x lands in column x.
    QImage picture(int(colours.size()), 1, QImage::Format_RGB888);
    for (int x = 0; x < colours.size(); ++x)
        picture.setPixelColor(x, 0, colours[x]);
    return picture;
}

// A grey ramp: each level once in every channel, so every level is equally common.
QImage grey_ramp()
{
    // With 256 pixels and 256 levels, each level occurs exactly once. That makes the ramp a fixed
    // point of equalising: level v has a cumulative count of v + 1, and (v + 1 - 1) * 255 / 255 =
    // v.
    QImage picture(256, 1, QImage::Format_RGB888);
    for (int x = 0; x < 256; ++x)
        picture.setPixelColor(x, 0, QColor(x, x, x));
    return picture;
}

// Left half one colour, right half another.
QImage halves(int width, int height, const QColor &left, const QColor &right)
{
    // The fill is converted first, so that the right half is written straight into a three-byte
    // picture. The split is at width / 2 in whole numbers: a picture 20 wide changes colour at
    // column 10, and an odd width gives the spare column to the right.
    QImage picture = solid_picture(width, height, left).convertToFormat(QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = width / 2; x < width; ++x)
            picture.setPixelColor(x, y, right);
    return picture;
}

// Reads a pixel without asking whether the operation succeeded, so a test should check ok() first
// to get a clear message when it did not.
QColor at(const ImageOpResult &result, int x, int y)
{
    return result.picture.pixelColor(x, y);
}


// A free turn as the plain definition computes it, one sample at a time: bicubic (Catmull-Rom)
// weights of the inverse turn, the background beyond the edges. The fast paths must give the
// very same bytes.
QImage reference_rotation(const QImage &picture, double degrees, const QColor &background, QSize size)
{
    // The output is compared byte for byte, so the float arithmetic, the order of the sums and the
    // way positions are stepped all belong to the definition. Rewriting any of them, even with
    // more precision, can tip a sample over a rounding boundary.
    const QImage src = picture.convertToFormat(QImage::Format_RGB888);
    // Weights of four neighbouring samples for a position a fraction t past the second one. At t =
    // 0 they are 0, 1, 0, 0, which returns the sample itself; at t = 0.5 they are -0.0625, 0.5625,
    // 0.5625, -0.0625. They add up to one.
    const auto weights = [](float t, float w[4]) {
        const float t2 = t * t;
        const float t3 = t2 * t;
        w[0] = -0.5f * t3 + t2 - 0.5f * t;
        w[1] = 1.5f * t3 - 2.5f * t2 + 1.0f;
        w[2] = -1.5f * t3 + 2.0f * t2 + 0.5f * t;
        w[3] = 0.5f * t3 - 0.5f * t2;
    };
    // Clamping comes first, then adding a half and cutting off the fraction rounds to the nearest
    // level. The top value becomes 255.5 and is cut to 255, so the cast stays in range.
    const auto byte = [](float v) { return uchar(std::clamp(v, 0.0f, 255.0f) + 0.5f); };
    const double radians = degrees * 3.14159265358979323846 / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const int sw = src.width();
    const int sh = src.height();
    const uchar fill[3] = {uchar(background.red()), uchar(background.green()), uchar(background.blue())};
    QImage out(size, QImage::Format_RGB888);
    for (int y = 0; y < size.height(); ++y) {
        // The turn is about the picture's centre, so offsets run from the middle of the output to
        // the centre of each pixel.
        const double dy = y + 0.5 - size.height() / 2.0;
        // The source position of the row's first pixel, found by turning its offset back and
        // moving to the source's centre. The final half goes from pixel centres to sample indices:
        // with no angle and equal sizes, pixel 0 gives exactly 0.
        double sx = (0.5 - size.width() / 2.0) * c - dy * s + sw / 2.0 - 0.5;
        double sy = (0.5 - size.width() / 2.0) * s + dy * c + sh / 2.0 - 0.5;
        uchar *o = out.scanLine(y);
        // One output pixel to the right moves the source position by (c, s). The steps are added
        // up in doubles rather than recomputed for each x, and the steps in the loop header also
        // run after the continue below, so skipped pixels keep the position right.
        for (int x = 0; x < size.width(); ++x, o += 3, sx += c, sy += s) {
            // A position a whole pixel or more outside takes the plain background. Between there
            // and the edge the sample is still interpolated, which gives the turned picture a soft
            // border.
            if (sx <= -1.0 || sy <= -1.0 || sx >= sw || sy >= sh) {
                std::copy(fill, fill + 3, o);
                continue;
            }
            // Floor rather than a plain cast, because positions just outside the edge are
            // negative. For -0.4 floor gives -1 and a fraction of 0.6; a cast would give 0 and a
            // fraction of -0.4, outside the range the weights are meant for.
            const int ix = int(std::floor(sx));
            const int iy = int(std::floor(sy));
            float wx[4];
            float wy[4];
            weights(float(sx - ix), wx);
            weights(float(sy - iy), wy);
            float acc[3] = {0, 0, 0};
            for (int j = 0; j < 4; ++j) {
                const int row = iy - 1 + j;
                float across[3] = {0, 0, 0};
                for (int i = 0; i < 4; ++i) {
                    const int col = ix - 1 + i;
                    // Neighbours beyond the edge read as background, so the border blends into it
                    // and no pointer is formed outside the picture. The row and column are checked
                    // together before the scan line is touched.
                    const bool inside = row >= 0 && row < sh && col >= 0 && col < sw;
                    const uchar *p = inside ? src.constScanLine(row) + col * 3 : fill;
                    for (int k = 0; k < 3; ++k)
                        across[k] += wx[i] * p[k];
                }
                // Each row is combined across first and then weighted downwards. Summing all
                // sixteen products directly would be the same on paper but could round differently
                // in float.
                for (int k = 0; k < 3; ++k)
                    acc[k] += wy[j] * across[k];
            }
            for (int k = 0; k < 3; ++k)
                o[k] = byte(acc[k]);
        }
    }
    return out;
}

// Each channel equalised as the plain definition says: the cumulative count of each level from
// the first level in use, spread over 0 to 255.
QImage reference_equalised(const QImage &picture)
{
    // Three bytes to a pixel let the channels be counted and mapped separately by index.
    const QImage src = picture.convertToFormat(QImage::Format_RGB888);
    std::vector<std::vector<qint64>> counts(3, std::vector<qint64>(256, 0));
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x)
            for (int c = 0; c < 3; ++c)
                ++counts[size_t(c)][src.constScanLine(y)[x * 3 + c]];
    // Widened before multiplying, so the pixel count of a large picture does not overflow an int.
    // Each channel has exactly this many samples.
    const qint64 total = qint64(src.width()) * src.height();
    std::vector<std::vector<uchar>> tables(3, std::vector<uchar>(256));
    for (size_t c = 0; c < 3; ++c) {
        // The count of the lowest level in use is taken off below, so that level maps to 0 instead
        // of to its own share of the pixels.
        qint64 first = 0;
        for (qint64 n : counts[c])
            if (n > 0) {
                first = n;
                break;
            }
        qint64 running = 0;
        for (size_t v = 0; v < 256; ++v) {
            running += counts[c][v];
            // With four pixels at 100 and four at 120, the total is 8 and the first count is 4:
            // level 100 becomes (4 - 4) * 255 / 4 = 0 and level 120 becomes (8 - 4) * 255 / 4 =
            // 255. Unused levels below the first come out negative and are clamped to 0.
            const double value = double(running - first) * 255.0 / double(total - first);
            // A channel with a single level has total equal to first, which leaves nothing to
            // divide by. It then keeps its values through an identity table, and the quotient
            // above is not used.
            tables[c][v] = total > first ? uchar(std::clamp(std::lround(value), 0L, 255L)) : uchar(v);
        }
    }
    QImage out = src.copy();
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            for (int c = 0; c < 3; ++c) {
                uchar &sample = out.scanLine(y)[x * 3 + c];
                sample = tables[size_t(c)][sample];
            }
    return out;
}

} // namespace

// Qt Test finds the tests through the private slots, so a helper must stay outside that section or
// it would be run as a test. Slots without a _data companion run once.
class TestImageOps : public QObject
{
    Q_OBJECT
private:
    // Shared by the tests that must hold for each filter. A filter added to this table is covered
    // by all of them at once; the column name has to match the variable they fetch.
    static void add_filter_rows()
    {
        QTest::addColumn<ResampleFilter>("filter");
        QTest::newRow("triangle") << ResampleFilter::triangle;
        QTest::newRow("hermite") << ResampleFilter::hermite;
        QTest::newRow("bspline") << ResampleFilter::bspline;
        QTest::newRow("bicubic") << ResampleFilter::bicubic;
        QTest::newRow("lanczos3") << ResampleFilter::lanczos3;
    }

private slots:
    void sizeInBox_data()
    {
        // The box is 140 on each side. The longer side fills it and the other follows in
        // proportion: 50 x 30 grows by 2.8 to 140 x 84, and 4000 x 3001 gives a height of 105.035,
        // rounded to 105.
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("small landscape grows") << QSize(50, 30) << QSize(140, 84);
        QTest::newRow("tall") << QSize(3000, 4000) << QSize(105, 140);
        QTest::newRow("square") << QSize(200, 200) << QSize(140, 140);
        // In proportion the height would be 0.14, which rounds to nothing; a side is held at one
        // pixel so that the thumbnail can still be drawn.
        QTest::newRow("one pixel high") << QSize(1000, 1) << QSize(140, 1);
        QTest::newRow("one pixel wide") << QSize(1, 1000) << QSize(1, 140);
        QTest::newRow("exact") << QSize(140, 70) << QSize(140, 70);
        QTest::newRow("rounded") << QSize(4000, 3001) << QSize(140, 105);
        // A picture with a zero or negative side has no proportion to keep, and the answer is an
        // invalid size.
        QTest::newRow("zero width") << QSize(0, 30) << QSize();
        QTest::newRow("zero height") << QSize(30, 0) << QSize();
        QTest::newRow("negative") << QSize(-5, 30) << QSize();
    }

    void sizeInBox()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, expected);
        const QSize size = size_in_box(picture.width(), picture.height(), 140);
        QCOMPARE(size, expected);
        // QSize counts 0 x 0 as valid, so validity alone would not show that both sides hold at
        // least one pixel.
        if (size.isValid())
            QVERIFY(size.width() >= 1 && size.height() >= 1);
    }

    void identityAtSameSize_data() { add_filter_rows(); }
    void identityAtSameSize()
    {
        // No tolerance is allowed here, for any filter. A B-spline kernel smooths even at scale
        // one, so its row can hold only if an equal size is not filtered at all.
        QFETCH(ResampleFilter, filter);
        const QImage picture = pattern_picture(37, 23);
        const QImage out = resample_image(picture, 37, 23, filter);
        QCOMPARE(out.size(), picture.size());
        QCOMPARE(max_sample_difference(out, picture), 0);
    }

    void sizes_data() { add_filter_rows(); }
    void sizes()
    {
        QFETCH(ResampleFilter, filter);
        const QImage picture = pattern_picture(300, 200);
        // The sizes mix directions on purpose: 600 x 17 doubles the width while shrinking the
        // height, 3 x 400 does the reverse, and 1 x 1 gathers the whole picture into one pixel.
        for (const QSize size : {QSize(140, 93), QSize(1, 1), QSize(600, 17), QSize(3, 400)}) {
            const QImage out = resample_image(picture, size.width(), size.height(), filter);
            QCOMPARE(out.size(), size);
            QCOMPARE(out.format(), QImage::Format_RGB888);
        }
        // A zero side, a negative side and a null picture each give a null picture rather than a
        // crash or an empty one of some size.
        QVERIFY(resample_image(picture, 0, 5, filter).isNull());
        QVERIFY(resample_image(picture, 5, -1, filter).isNull());
        QVERIFY(resample_image(QImage(), 5, 5, filter).isNull());
    }

    // A flat colour stays exactly that colour at any size: the weights add up to one.
    void flatColourKept_data() { add_filter_rows(); }
    void flatColourKept()
    {
        QFETCH(ResampleFilter, filter);
        const QColor colour(201, 37, 90);
        const QImage picture = solid_picture(123, 77, colour);
        // Enlarging, shrinking and both at once. The comparison is exact, so weights adding up to
        // slightly less than one would show as 201 turning into 200.
        for (const QSize size : {QSize(140, 88), QSize(50, 31), QSize(300, 7)}) {
            const QImage out = resample_image(picture, size.width(), size.height(), filter);
            QCOMPARE(max_sample_difference(out, solid_picture(size.width(), size.height(), colour)), 0);
        }
    }

    // Doubling two samples (0 and 200) with the triangle filter interpolates linearly between
    // their centres: 0, 50, 150, 200.
    void knownPixel()
    {
        QImage picture(2, 1, QImage::Format_RGB888);
        picture.setPixelColor(0, 0, QColor(0, 0, 0));
        picture.setPixelColor(1, 0, QColor(200, 100, 0));
        // Output centres lie at 0.25, 0.75, 1.25 and 1.75 in the source, and the two samples at
        // 0.5 and 1.5. Output 1 is 0.25 and 0.75 away from them, so its weights are 0.75 and 0.25
        // and red is 0.25 * 200 = 50. The outer outputs reach one sample alone and keep its
        // colour.
        const QImage out = resample_image(picture, 4, 1, ResampleFilter::triangle);
        QCOMPARE(out.pixelColor(0, 0), QColor(0, 0, 0));
        QCOMPARE(out.pixelColor(1, 0), QColor(50, 25, 0));
        QCOMPARE(out.pixelColor(2, 0), QColor(150, 75, 0));
        QCOMPARE(out.pixelColor(3, 0), QColor(200, 100, 0));
    }

    // The bicubic filter gives what its formula gives, to within rounding: enlarged as the crop
    // dialog enlarges cuts, and shrunk.
    void bicubicFollowsItsFormula_data()
    {
        // The rows cover uneven factors, one axis left as it is, and a source with a single row,
        // where the vertical weights shrink to one tap that must count in full.
        QTest::addColumn<QSize>("from");
        QTest::addColumn<QSize>("to");
        QTest::newRow("by 2.4") << QSize(37, 23) << QSize(88, 55);
        QTest::newRow("by 4.8") << QSize(20, 15) << QSize(96, 72);
        QTest::newRow("wider only") << QSize(30, 20) << QSize(71, 20);
        QTest::newRow("shrunk") << QSize(90, 60) << QSize(41, 29);
        QTest::newRow("one pixel high") << QSize(40, 1) << QSize(96, 2);
    }
    void bicubicFollowsItsFormula()
    {
        QFETCH(QSize, from);
        QFETCH(QSize, to);
        const QImage picture = pattern_picture(from.width(), from.height());
        const QImage out = resample_image(picture, to.width(), to.height(), ResampleFilter::bicubic);
        // One level of difference is allowed, since the reference rounds once from doubles and an
        // implementation may round between its two passes.
        QVERIFY(max_sample_difference(out, direct_bicubic(picture, to.width(), to.height())) <= 1);
    }

    // Mirror symmetry: resampling commutes with a left-right flip.
    void symmetry_data() { add_filter_rows(); }
    // A kernel placed half a pixel off, or cut differently at the two ends, would shift the
    // picture to one side, and the flipped result would then disagree. One level is left for
    // rounding.
    void symmetry()
    {
        QFETCH(ResampleFilter, filter);
        const QImage picture = pattern_picture(90, 60);
        const QImage a = flipped_horizontally(resample_image(picture, 41, 29, filter));
        const QImage b = resample_image(flipped_horizontally(picture), 41, 29, filter);
        QVERIFY(max_sample_difference(a, b) <= 1);
    }

    void alphaKept()
    {
        // The fill is uniform and half transparent, so any pixel of the result should show the
        // same colour and alpha; the one read is the centre of the 7 x 7 output. The result must
        // also keep its alpha format rather than drop to 24 bits.
        QImage picture(20, 20, QImage::Format_ARGB32);
        picture.fill(QColor(10, 200, 30, 128));
        const QImage out = resample_image(picture, 7, 7, ResampleFilter::lanczos3);
        QCOMPARE(out.format(), QImage::Format_ARGB32);
        const QColor c = out.pixelColor(3, 3);
        QVERIFY(qAbs(c.alpha() - 128) <= 1);
        QVERIFY(qAbs(c.green() - 200) <= 2);
    }

    void callersPictureUntouched()
    {
        const QImage picture = pattern_picture(64, 48);
        // A deep copy, because QImage shares its data: with a plain assignment, code writing past
        // the sharing would change both pictures and the comparison would still pass.
        const QImage before = picture.copy();
        // The results are thrown away, as what matters here is what the calls leave behind in
        // their argument.
        resample_image(picture, 20, 15, ResampleFilter::bicubic);
        flipped_horizontally(picture);
        to_24bit(picture);
        pasted_at(picture, solid_picture(10, 10, Qt::white), 3, 3);
        cropped_to_rectangle(picture, QRect(3, 3, 20, 20));
        cropped_to_ellipse(picture, QRect(3, 3, 20, 20));
        QCOMPARE(picture, before);
    }

    void flip()
    {
        const QImage picture = pattern_picture(5, 3);
        const QImage flipped = flipped_horizontally(picture);
        // In a row of five, column 0 must hold what was in column 4. An odd width also has a
        // middle column that stays in place, and flipping twice has to restore everything.
        QCOMPARE(flipped.pixel(0, 1), picture.pixel(4, 1));
        QCOMPARE(flipped_horizontally(flipped), picture);
    }

    void to24bit_data()
    {
        // The format travels through the table as an int and is cast back in the test. The rows
        // include one already in the target format.
        QTest::addColumn<int>("format");
        QTest::newRow("argb32") << int(QImage::Format_ARGB32);
        QTest::newRow("grey") << int(QImage::Format_Grayscale8);
        QTest::newRow("rgb32") << int(QImage::Format_RGB32);
        QTest::newRow("rgb888") << int(QImage::Format_RGB888);
    }
    void to24bit()
    {
        QFETCH(int, format);
        const QImage picture = pattern_picture(8, 8).convertToFormat(QImage::Format(format));
        const QImage out = to_24bit(picture);
        QCOMPARE(out.format(), QImage::Format_RGB888);
        QCOMPARE(out.depth(), 24);
        QCOMPARE(out.size(), picture.size());
        QVERIFY(to_24bit(QImage()).isNull());
    }

    void paste_data()
    {
        // The source is 4 x 4 on a target of 20 x 10. At (0, 0) it covers 0 to 3, so (3, 3) is its
        // last pixel and (4, 4) the first free one; at (-2, -2) just two rows and columns remain,
        // ending at (1, 1).
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QPoint>("inside"); // a target pixel that must take the source colour
        QTest::addColumn<QPoint>("outside"); // one that must keep the target colour
        QTest::newRow("corner") << QPoint(0, 0) << QPoint(3, 3) << QPoint(4, 4);
        QTest::newRow("middle") << QPoint(5, 6) << QPoint(5, 6) << QPoint(4, 6);
        QTest::newRow("cut off right") << QPoint(18, 2) << QPoint(19, 2) << QPoint(17, 2);
        QTest::newRow("negative") << QPoint(-2, -2) << QPoint(1, 1) << QPoint(2, 2);
    }
    void paste()
    {
        QFETCH(QPoint, at);
        QFETCH(QPoint, inside);
        QFETCH(QPoint, outside);
        const QImage target = solid_picture(20, 10, Qt::black);
        const QImage source = solid_picture(4, 4, Qt::red);
        const QImage out = pasted_at(target, source, at.x(), at.y());
        // Pasting over the edge cuts the source; the target neither grows nor changes format.
        QCOMPARE(out.size(), target.size());
        QCOMPARE(out.format(), target.format());
        QCOMPARE(out.pixelColor(inside), QColor(Qt::red));
        QCOMPARE(out.pixelColor(outside), QColor(Qt::black));
    }

    // A rectangle cut keeps the pixels it covers; what lies off the picture is left out.
    void rectangleCrop_data()
    {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QRect>("kept"); // the part of the 40 x 30 picture that comes out
        QTest::newRow("inside") << QRect(10, 5, 20, 10) << QRect(10, 5, 20, 10);
        QTest::newRow("whole") << QRect(0, 0, 40, 30) << QRect(0, 0, 40, 30);
        QTest::newRow("one pixel") << QRect(39, 29, 1, 1) << QRect(39, 29, 1, 1);
        // The rectangle spans columns -5 to 14 and rows -4 to 5. On the picture that leaves 0 to
        // 14 and 0 to 5, which is 15 x 6.
        QTest::newRow("over the top-left") << QRect(-5, -4, 20, 10) << QRect(0, 0, 15, 6);
        QTest::newRow("over the bottom-right") << QRect(30, 25, 20, 10) << QRect(30, 25, 10, 5);
        QTest::newRow("off the picture") << QRect(41, 0, 5, 5) << QRect();
        QTest::newRow("empty") << QRect(5, 5, 0, 7) << QRect();
    }
    void rectangleCrop()
    {
        QFETCH(QRect, rect);
        QFETCH(QRect, kept);
        const QImage picture = pattern_picture(40, 30);
        const QImage out = cropped_to_rectangle(picture, rect);
        // An empty expected rectangle stands for nothing left to cut, and the function has to
        // answer with a null picture.
        if (kept.isNull()) {
            QVERIFY(out.isNull());
            return;
        }
        QCOMPARE(out.size(), kept.size());
        QCOMPARE(max_sample_difference(out, picture.copy(kept)), 0);
        QVERIFY(cropped_to_rectangle(QImage(), rect).isNull());
    }

    // An ellipse cut is as large as its rectangle: inside the ellipse the picture's own pixels,
    // outside it (the corners) the outside colour, only the edge blended.
    void ellipseCrop_data()
    {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QColor>("outside");
        QTest::addColumn<bool>("alpha");
        QTest::newRow("whole picture, white") << QRect(0, 0, 60, 40) << QColor(Qt::white) << false;
        QTest::newRow("inside, white") << QRect(7, 5, 31, 21) << QColor(Qt::white) << false;
        QTest::newRow("tall, black") << QRect(20, 2, 12, 35) << QColor(Qt::black) << false;
        // Just 20 x 20 pixels of this rectangle lie on the picture. The ellipse is fitted to that
        // remaining part, not to the full 40 x 40 rectangle.
        QTest::newRow("over the edge") << QRect(40, 20, 40, 40) << QColor(Qt::white) << false;
        // A source with alpha still has to come out as a 24-bit picture.
        QTest::newRow("picture with alpha") << QRect(4, 4, 50, 30) << QColor(Qt::white) << true;
    }
    void ellipseCrop()
    {
        QFETCH(QRect, rect);
        QFETCH(QColor, outside);
        QFETCH(bool, alpha);
        QImage picture = pattern_picture(60, 40);
        if (alpha)
            picture = picture.convertToFormat(QImage::Format_ARGB32);
        const QImage out = cropped_to_ellipse(picture, rect, outside);
        // The expected size, the semi-axes and the source positions below all come from the part
        // on the picture, so this intersection must come first.
        const QRect kept = rect.intersected(picture.rect());
        QCOMPARE(out.size(), kept.size());
        QCOMPARE(out.format(), QImage::Format_RGB888);
        // Half the sides are the semi-axes. Dividing the offset of a pixel's centre by them makes
        // the ellipse a unit circle, so r is 1 on its edge.
        const double a = kept.width() / 2.0;
        const double b = kept.height() / 2.0;
        int inside_pixels = 0;
        int outside_pixels = 0;
        for (int y = 0; y < out.height(); ++y) {
            for (int x = 0; x < out.width(); ++x) {
                const double dx = (x + 0.5 - a) / a;
                const double dy = (y + 0.5 - b) / b;
                const double r = std::sqrt(dx * dx + dy * dy);
                // One pixel's width either side of the edge may be blended.
                const double edge = 1.5 / std::min(a, b);
                // The band is 1.5 pixels measured on the shorter semi-axis: for 31 x 21 that is
                // 1.5 / 10.5, about 0.14. Pixels within the band are not checked, because their
                // blend depends on how the edge is smoothed.
                if (r < 1.0 - edge) {
                    QCOMPARE(out.pixelColor(x, y), picture.pixelColor(kept.x() + x, kept.y() + y).toRgb());
                    ++inside_pixels;
                } else if (r > 1.0 + edge) {
                    QCOMPARE(out.pixelColor(x, y), outside);
                    ++outside_pixels;
                }
            }
        }
        // If the band ever swallowed the whole picture, the loop would compare nothing and still
        // pass. The counts make sure that both regions were really looked at.
        QVERIFY(inside_pixels > 0);
        QVERIFY(outside_pixels > 0);
        QCOMPARE(out.pixelColor(0, 0), outside);
        QCOMPARE(out.pixelColor(out.width() - 1, out.height() - 1), outside);
    }

    void ellipseCropOffThePicture()
    {
        // Three ways to have nothing to cut: a rectangle beside the picture, one without width,
        // and no picture at all.
        const QImage picture = pattern_picture(20, 20);
        QVERIFY(cropped_to_ellipse(picture, QRect(25, 0, 10, 10)).isNull());
        QVERIFY(cropped_to_ellipse(picture, QRect(2, 2, 0, 10)).isNull());
        QVERIFY(cropped_to_ellipse(QImage(), QRect(0, 0, 10, 10)).isNull());
    }

    // ---- Turns

    // A 2x1 picture [red, blue]: a clockwise quarter turn puts red on top, a counter-clockwise
    // one blue, a half turn gives [blue, red].
    void quarterTurn_data()
    {
        QTest::addColumn<int>("degrees");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QColor>("first");
        QTest::addColumn<QColor>("second");
        // Negative degrees turn clockwise. A quarter turn swaps the sides, so 2 x 1 becomes 1 x 2,
        // and the last pixel checked is then the lower one.
        QTest::newRow("clockwise") << -90 << QSize(1, 2) << QColor(Qt::red) << QColor(Qt::blue);
        QTest::newRow("counter-clockwise") << 90 << QSize(1, 2) << QColor(Qt::blue) << QColor(Qt::red);
        QTest::newRow("half") << 180 << QSize(2, 1) << QColor(Qt::blue) << QColor(Qt::red);
        QTest::newRow("clockwise as 270") << 270 << QSize(1, 2) << QColor(Qt::red) << QColor(Qt::blue);
        // An angle that is not a multiple of 90 is not an error here: the operation succeeds and
        // the picture comes back unturned.
        QTest::newRow("not a quarter: a copy") << 45 << QSize(2, 1) << QColor(Qt::red) << QColor(Qt::blue);
    }
    void quarterTurn()
    {
        QFETCH(int, degrees);
        QFETCH(QSize, size);
        QFETCH(QColor, first);
        QFETCH(QColor, second);
        const ImageOpResult turned = turned_by_quarters(row_of({Qt::red, Qt::blue}), degrees);
        QVERIFY(turned.ok());
        QCOMPARE(turned.picture.size(), size);
        QCOMPARE(at(turned, 0, 0), first);
        QCOMPARE(at(turned, size.width() - 1, size.height() - 1), second);
    }

    // Turns that add up to a whole turn give the original back, pixel for pixel.
    void turnsBack_data()
    {
        QTest::addColumn<QList<double>>("steps");
        QTest::newRow("four quarters counter-clockwise") << QList<double>{90, 90, 90, 90};
        QTest::newRow("four quarters clockwise") << QList<double>{-90, -90, -90, -90};
        QTest::newRow("two halves") << QList<double>{180, 180};
        QTest::newRow("there and back") << QList<double>{90, -90};
        // 270 and 90 add up to a full turn. They are passed as doubles to the general rotation,
        // which must treat them as exact quarters, as interpolation could alter samples.
        QTest::newRow("free rotation by quarters") << QList<double>{270.0, 90.0};
        QTest::newRow("no angle") << QList<double>{0.0};
    }
    void turnsBack()
    {
        QFETCH(QList<double>, steps);
        // Odd sides and more than one tile, so that the tiles' edges are crossed.
        const QImage picture = pattern_picture(131, 70).convertToFormat(QImage::Format_RGB888);
        // Each step works on the result of the one before, so a pixel lost or shifted at any step
        // carries through to the final comparison.
        QImage turned = picture;
        for (double step : steps) {
            const ImageOpResult next = rotated_by(turned, step);
            QVERIFY(next.ok());
            turned = next.picture;
        }
        QVERIFY(same_pixels(turned, picture));
    }

    // A free turn: the picture grows to hold the turned one, positive angles turn
    // counter-clockwise, and what is uncovered takes the background.
    void freeRotation()
    {
        // A red block at the right of a white picture.
        QImage picture = solid_picture(100, 40, Qt::white).convertToFormat(QImage::Format_RGB888);
        // The block covers 85 to 94 by 15 to 24, so its centre is (90, 20): 40 to the right of the
        // picture's centre and level with it.
        for (int y = 15; y < 25; ++y)
            for (int x = 85; x < 95; ++x)
                picture.setPixelColor(x, y, Qt::red);
        const ImageOpResult turned = rotated_by(picture, 30, Qt::black);
        QVERIFY(turned.ok());
        const double radians = 30 * 3.14159265358979 / 180;
        // The bounding box of the turned picture: 86.6 + 20 = 106.6 gives a width of 107, and 50 +
        // 34.6 = 84.6 a height of 85. Taking off a millionth keeps a sum that is a whole number,
        // but for rounding error, from gaining an extra pixel.
        QCOMPARE(turned.picture.width(), int(std::ceil(100 * std::cos(radians) + 40 * std::sin(radians) - 1e-6)));
        QCOMPARE(turned.picture.height(), int(std::ceil(100 * std::sin(radians) + 40 * std::cos(radians) - 1e-6)));
        QCOMPARE(at(turned, 0, 0), QColor(Qt::black));
        // The block's centre, 40 px right of the picture's centre, turns up and to the right.
        const QPointF centre(turned.picture.width() / 2.0, turned.picture.height() / 2.0);
        // Rows count downwards, so a counter-clockwise turn takes the block to a smaller y: 40 at
        // 30 degrees is 34.6 to the right and 20 up.
        const QPointF block = centre + QPointF(40 * std::cos(radians), -40 * std::sin(radians));
        const QColor seen = turned.picture.pixelColor(block.toPoint());
        QVERIFY(seen.red() > 200 && seen.green() < 60 && seen.blue() < 60);
        // The place the block would reach if the turn went the wrong way. It must not look red
        // there, which catches a flipped sign of the angle.
        const QPointF mirrored = centre + QPointF(40 * std::cos(radians), 40 * std::sin(radians));
        const QColor below = turned.picture.pixelColor(mirrored.toPoint());
        QVERIFY(below.red() < 100 || below.green() > 150);
        // A flat picture stays flat inside, whatever the angle.
        const ImageOpResult flat = rotated_by(solid_picture(60, 60, QColor(40, 90, 200)), 7);
        // At the middle the four-by-four neighbourhood lies wholly in the flat colour, so weights
        // that add up to one must return it exactly.
        QCOMPARE(flat.picture.pixelColor(flat.picture.width() / 2, flat.picture.height() / 2), QColor(40, 90, 200));
        // An angle that is no number turns nothing, and a whole number of turns is the picture.
        QVERIFY(!rotated_by(picture, std::nan("")).ok());
        // Two full turns must give the original size and samples, with no border added around
        // them.
        QVERIFY(same_pixels(rotated_by(picture, 720.0).picture, picture));
    }

    // A free turn gives the bytes of the plain definition, inside the picture and along its
    // edges, for odd sizes and several angles.
    void freeRotationAsDefined_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("degrees");
        // The angles take in both directions, one past a quarter turn and one so small that the
        // source row changes slowly. In the 3 x 2 picture the four taps reach over an edge at
        // every position, so the background is mixed in throughout.
        QTest::newRow("7 degrees") << QSize(131, 70) << 7.0;
        QTest::newRow("-33.5 degrees") << QSize(64, 97) << -33.5;
        QTest::newRow("100 degrees") << QSize(45, 45) << 100.0;
        QTest::newRow("0.3 degrees") << QSize(73, 41) << 0.3;
        QTest::newRow("tiny picture") << QSize(3, 2) << 12.0;
    }
    void freeRotationAsDefined()
    {
        QFETCH(QSize, size);
        QFETCH(double, degrees);
        const QImage picture = pattern_picture(size.width(), size.height()).convertToFormat(QImage::Format_RGB888);
        // The background has three different channel values, so swapped channels would show up in
        // the border.
        const ImageOpResult turned = rotated_by(picture, degrees, QColor(10, 200, 30));
        QVERIFY(turned.ok());
        // The reference takes its size from the result under test, so this comparison covers the
        // samples alone; the size of a turned picture is checked in freeRotation.
        const QImage expected = reference_rotation(picture, degrees, QColor(10, 200, 30), turned.picture.size());
        QVERIFY(same_pixels(turned.picture, expected));
    }

    // Equalising counts every sample, whatever the width (the counting takes pixels by fours).
    void equalisedAsDefined_data()
    {
        QTest::addColumn<QSize>("size");
        // 64 divides by four, 67 leaves three pixels over, and a width of 3 never fills a group.
        // The single pixel is the case of one level per channel, where the value has to stay as it
        // is.
        QTest::newRow("width of fours") << QSize(64, 33);
        QTest::newRow("odd width") << QSize(67, 29);
        QTest::newRow("narrower than four") << QSize(3, 50);
        QTest::newRow("one pixel") << QSize(1, 1);
    }
    void equalisedAsDefined()
    {
        QFETCH(QSize, size);
        const QImage picture = pattern_picture(size.width(), size.height()).convertToFormat(QImage::Format_RGB888);
        const ImageOpResult equalised = histogram_equalized(picture);
        QVERIFY(equalised.ok());
        QVERIFY(same_pixels(equalised.picture, reference_equalised(picture)));
    }

    // ---- Sizes and resolution

    void percentAndResolution_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QSize>("expected");
        // Fractions are dropped: 33% of 750 is 247.5 and gives 247, and 25% gives 187 from 187.5.
        // Treating 33% as a third would give 333 instead of 330.
        QTest::newRow("33% (not a third)") << QSize(1000, 750) << 33 << 0 << QSize(330, 247);
        QTest::newRow("25%") << QSize(1000, 750) << 25 << 0 << QSize(250, 187);
        QTest::newRow("300%") << QSize(1000, 750) << 300 << 0 << QSize(3000, 2250);
        // A quarter of 1 and of 3 are both below one pixel, and each side is held at 1.
        QTest::newRow("a pixel stays a pixel") << QSize(1, 3) << 25 << 0 << QSize(1, 1);
        QTest::newRow("300 dpi to 150") << QSize(1000, 750) << 0 << 150 << QSize(500, 375);
        QTest::newRow("300 dpi to 600") << QSize(1000, 750) << 0 << 600 << QSize(2000, 1500);
    }
    void percentAndResolution()
    {
        QFETCH(QSize, size);
        QFETCH(int, percent);
        QFETCH(int, dpi);
        QFETCH(QSize, expected);
        // A row sets either the percentage or the resolution, with the other at 0, and that choice
        // decides which functions are tested.
        if (percent > 0) {
            QCOMPARE(size_at_percent(size, percent), expected);
            return;
        }
        QCOMPARE(size_at_resolution(size, 300, dpi), expected);
        QImage picture = pattern_picture(size.width(), size.height());
        // QImage stores resolution in dots per metre as whole numbers. 300 dpi is 11811.02 and is
        // stored as 11811; going back gives 299.9995, so the checks below round before comparing.
        picture.setDotsPerMeterX(int(std::lround(300 / 0.0254)));
        picture.setDotsPerMeterY(int(std::lround(300 / 0.0254)));
        const ImageOpResult changed = with_resolution(picture, 300, dpi);
        QVERIFY(changed.ok());
        QCOMPARE(changed.picture.size(), expected);
        QCOMPARE(int(std::lround(changed.picture.dotsPerMeterX() * 0.0254)), dpi);
        QCOMPARE(int(std::lround(changed.picture.dotsPerMeterY() * 0.0254)), dpi);
    }

    // The fast linear filter: the same size is a copy, a flat picture stays flat, and between
    // two samples it interpolates.
    void fastLinear()
    {
        const QImage picture = pattern_picture(33, 17);
        QVERIFY(same_pixels(resampled_fast_linear(picture, 33, 17).picture, picture));
        const ImageOpResult flat = resampled_fast_linear(solid_picture(9, 7, QColor(10, 200, 30)), 23, 4);
        QCOMPARE(flat.picture.size(), QSize(23, 4));
        QCOMPARE(at(flat, 22, 3), QColor(10, 200, 30));
        // Output centres fall at a quarter and three quarters of the way between the samples: 0.25
        // * 255 = 63.75 gives 64 and 0.75 * 255 = 191.25 gives 191. Past the outer sample centres
        // the end value is held.
        const ImageOpResult ramp = resampled_fast_linear(row_of({QColor(0, 0, 0), QColor(255, 255, 255)}), 4, 1);
        QCOMPARE(at(ramp, 0, 0).red(), 0);
        QCOMPARE(at(ramp, 1, 0).red(), 64);
        QCOMPARE(at(ramp, 2, 0).red(), 191);
        QCOMPARE(at(ramp, 3, 0).red(), 255);
    }

    // A result too large is reported in Russian, with no picture; the caller's stays as it was.
    void tooLarge_data()
    {
        QTest::addColumn<PictureOp>("op");
        QTest::newRow("resize") << PictureOp([](const QImage &p) {
            return resized_to(p, QSize(40000, 40000), ResampleFilter::lanczos3);
        });
        // Going from 1 to 2000 dpi makes each side of the 20 x 20 picture 40000 pixels. At three
        // bytes a pixel, every oversized row in this table asks for more than two thousand million
        // bytes.
        QTest::newRow("resolution") << PictureOp([](const QImage &p) { return with_resolution(p, 1, 2000); });
        QTest::newRow("crop with background")
            << PictureOp([](const QImage &p) { return cropped_with_background(p, QRect(0, 0, 30000, 30000), Qt::white); });
        QTest::newRow("fast linear") << PictureOp([](const QImage &p) { return resampled_fast_linear(p, 1 << 20, 1 << 10); });
        // A side of zero is reported the same way as a result that is too large. The picture
        // passed in plays no part.
        QTest::newRow("no side") << PictureOp([](const QImage &) { return allocate_result(0, 10, QImage::Format_RGB888); });
    }
    void tooLarge()
    {
        QFETCH(PictureOp, op);
        const QImage picture = pattern_picture(20, 20);
        const QImage before = picture.copy();
        const ImageOpResult result = op(picture);
        QVERIFY(!result.ok());
        QVERIFY(result.picture.isNull());
        // Just the start of the message is compared, so details may follow it without breaking the
        // test.
        QVERIFY(result.failure.startsWith(QStringLiteral("Недостаточно памяти для преобразования изображения")));
        QVERIFY(same_pixels(picture, before));
    }

    // ---- Crops

    // A rectangle crop on a background: the part on the picture is the picture's, the rest
    // the background's.
    void cropWithBackground_data()
    {
        QTest::addColumn<QRect>("rect");
        // A point in the result that must show the background; (-1, -1) means that the row has
        // none, as the rectangle lies wholly on the picture.
        QTest::addColumn<QPoint>("off");
        QTest::newRow("inside") << QRect(5, 5, 10, 8) << QPoint(-1, -1);
        // The rectangle covers columns 15 to 24 of a picture that ends at 19, so column 9 of the
        // result is column 24 of the source and has to be background.
        QTest::newRow("over the right edge") << QRect(15, 2, 10, 5) << QPoint(9, 2);
        QTest::newRow("above the top") << QRect(0, -4, 6, 6) << QPoint(0, 0);
        // The corners come in reverse order, as when dragging up and to the left, which gives a
        // negative width and height. The test normalises the rectangle before comparing sizes.
        QTest::newRow("drawn backwards") << QRect(QPoint(14, 12), QPoint(5, 5)) << QPoint(-1, -1);
    }
    void cropWithBackground()
    {
        QFETCH(QRect, rect);
        QFETCH(QPoint, off);
        const QImage picture = pattern_picture(20, 20);
        const QRect area = rect.normalized();
        const ImageOpResult cut = cropped_with_background(picture, rect, Qt::green);
        QVERIFY(cut.ok());
        QCOMPARE(cut.picture.size(), area.size());
        // The first pixel shared by the rectangle and the picture, moved into the result's
        // coordinates. For the rectangle starting at y = -4, the picture begins at row 4 of the
        // result.
        const QRect on = area.intersected(picture.rect());
        const QPoint inside = on.topLeft() - area.topLeft();
        QCOMPARE(at(cut, inside.x(), inside.y()), picture.pixelColor(on.topLeft()).toRgb());
        if (off.x() >= 0)
            QCOMPARE(at(cut, off.x(), off.y()), QColor(Qt::green));
        // A rectangle without width fails instead of giving an empty picture.
        QVERIFY(!cropped_with_background(picture, QRect(3, 3, 0, 5), Qt::green).ok());
    }

    // The polygon cut-out: the bounding rectangle, the picture inside, the background outside.
    void polygonCutOut_data()
    {
        QTest::addColumn<QPolygon>("polygon");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("corner_outside");
        // The corner points count as pixels of the cut, so columns 10 to 50 make 41 and rows 10 to
        // 35 make 26.
        QTest::newRow("triangle") << QPolygon({QPoint(10, 10), QPoint(50, 10), QPoint(10, 35)}) << QSize(41, 26)
                                  << true;
        // Cut to the picture, what is left lies inside the triangle.
        QTest::newRow("over the edge") << QPolygon({QPoint(40, 20), QPoint(90, 20), QPoint(40, 70)}) << QSize(20, 20)
                                       << false;
        // Two points enclose no area, and neither do three on one line further down; both count as
        // nothing to cut.
        QTest::newRow("two points") << QPolygon({QPoint(1, 1), QPoint(9, 9)}) << QSize() << false;
        QTest::newRow("off the picture") << QPolygon({QPoint(70, 70), QPoint(90, 70), QPoint(70, 90)}) << QSize()
                                         << false;
        QTest::newRow("a line") << QPolygon({QPoint(5, 5), QPoint(25, 5), QPoint(45, 5)}) << QSize() << false;
        // The corners of a rectangle cut all of it, its last row and column too.
        QTest::newRow("a rectangle's corners")
            << QPolygon({QPoint(5, 5), QPoint(24, 5), QPoint(24, 14), QPoint(5, 14)}) << QSize(20, 10) << false;
    }
    void polygonCutOut()
    {
        QFETCH(QPolygon, polygon);
        QFETCH(QSize, size);
        QFETCH(bool, corner_outside);
        const QImage picture = pattern_picture(60, 40);
        const ImageOpResult cut = cut_out_polygon(picture, polygon, Qt::white);
        // Nothing to cut is not ok, yet it carries no message. This lets a caller tell an empty
        // selection from a real failure such as lack of memory.
        if (!size.isValid()) {
            QVERIFY(!cut.ok());
            QVERIFY(cut.failure.isEmpty());
            return;
        }
        QVERIFY(cut.ok());
        QCOMPARE(cut.picture.size(), size);
        // Near the right-angle corner lies inside; the far corner of the rectangle outside.
        const QPoint corner = polygon.boundingRect().topLeft();
        QCOMPARE(at(cut, 2, 2), picture.pixelColor(corner + QPoint(2, 2)).toRgb());
        const QPoint far(size.width() - 1, size.height() - 1);
        if (corner_outside)
            QCOMPARE(at(cut, far.x(), far.y()), QColor(Qt::white));
        else
            QCOMPARE(at(cut, far.x(), far.y()), picture.pixelColor(corner + far).toRgb());
    }

    // ---- Red eye

    // Red eye changes red pixels inside the ellipse only: outside it no pixel changes.
    void redEye_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("changed");
        // Red has to stand out and be bright enough: (40, 10, 10) is four times as red as green
        // but stays, and so do skin and grey.
        QTest::newRow("red") << QColor(220, 40, 50) << true;
        QTest::newRow("dark red") << QColor(40, 10, 10) << false;
        QTest::newRow("skin") << QColor(220, 180, 150) << false;
        QTest::newRow("grey") << QColor(128, 128, 128) << false;
    }
    void redEye()
    {
        QFETCH(QColor, colour);
        QFETCH(bool, changed);
        const QImage picture = solid_picture(30, 20, colour).convertToFormat(QImage::Format_RGB888);
        const QImage before = picture.copy();
        const QRect eye(5, 4, 16, 10);
        const ImageOpResult fixed = red_eyes_removed(picture, eye);
        QVERIFY(fixed.ok());
        QVERIFY(same_pixels(picture, before));
        int inside = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 30; ++x) {
                const QColor now = at(fixed, x, y);
                // Pixels that kept their colour need no check. The remaining ones were changed, so
                // they must lie inside the ellipse and have the corrected red.
                if (now == colour)
                    continue;
                // The rectangle starts at (5, 4) and measures 16 x 10, so its ellipse is centred
                // on (13, 9) with semi-axes 8 and 5.
                const double dx = (x + 0.5 - 13) / 8.0;
                const double dy = (y + 0.5 - 9) / 5.0;
                QVERIFY2(dx * dx + dy * dy <= 1.0, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                // Red drops to the mean of green and blue in whole numbers: for (220, 40, 50) it
                // becomes 45.
                QCOMPARE(now.red(), (colour.green() + colour.blue()) / 2);
                ++inside;
            }
        // Catches both mistakes: a red eye that was left alone and an ordinary colour that was
        // altered.
        QCOMPARE(inside > 0, changed);
        QCOMPARE(at(fixed, 13, 9) != colour, changed);
    }

    // ---- Corrections

    // Neutral settings change nothing; each operation is given a picture its neutral setting
    // applies to.
    void neutralCorrections_data()
    {
        QTest::addColumn<PictureOp>("op");
        QTest::addColumn<QImage>("picture");
        const QImage pattern = pattern_picture(40, 30);
        // One black and one white pixel make each channel span 0 to 255, so stretching to the full
        // range has nothing left to do.
        QImage full = pattern.convertToFormat(QImage::Format_RGB888);
        full.setPixelColor(0, 0, QColor(0, 0, 0));
        full.setPixelColor(1, 0, QColor(255, 255, 255));
        // A row with equal channels of 250 gives the automatic white a bright grey to measure, for
        // which no channel needs a gain.
        QImage grey_white = pattern.convertToFormat(QImage::Format_RGB888);
        for (int x = 0; x < 40; ++x)
            grey_white.setPixelColor(x, 0, QColor(250, 250, 250));
        const QImage flat = solid_picture(20, 10, QColor(90, 140, 30));
        QTest::newRow("gain offset, full range") << PictureOp(gain_offset_adjusted) << full;
        // The pixel clicked is the ramp's black end. Its channels are equal but also zero, so a
        // gain worked out from them must not come from dividing by zero.
        QTest::newRow("white at a grey pixel")
            << PictureOp([](const QImage &p) { return white_balanced_at(p, QPoint(0, 0)); }) << grey_ramp();
        QTest::newRow("automatic white, grey brightest") << PictureOp(white_balanced_auto) << grey_white;
        QTest::newRow("grey world, grey picture") << PictureOp(white_balanced_gray_world) << grey_ramp();
        QTest::newRow("contrast 0") << PictureOp([](const QImage &p) { return contrast_changed(p, 0); }) << pattern;
        QTest::newRow("contrast about the mean 1")
            << PictureOp([](const QImage &p) { return contrast_about_mean(p, 1.0); }) << pattern;
        // With no change of contrast asked for, the level it pivots on must make no difference.
        QTest::newRow("contrast about a level, no change")
            << PictureOp([](const QImage &p) { return contrast_about_level(p, 0, -10); }) << pattern;
        QTest::newRow("levels 0 to 255")
            << PictureOp([](const QImage &p) { return histogram_stretched(p, 0, 255); }) << pattern;
        QTest::newRow("equalised, all levels alike") << PictureOp(histogram_equalized) << grey_ramp();
        QTest::newRow("brightness, contrast, saturation 0")
            << PictureOp([](const QImage &p) { return brightness_contrast_saturation(p, 0, 0, 0); }) << pattern;
        // With edge at 0 the flat colour stays. The corrections table has the counterpart, where
        // edge at 100 pulls a flat 20 to 128.
        QTest::newRow("Wallis, edge 0, flat") << PictureOp([](const QImage &p) {
            WallisSettings settings;
            settings.edge = 0;
            return wallis_filtered(p, settings);
        }) << flat;
        QTest::newRow("sharpening, intensity 0")
            << PictureOp([](const QImage &p) { return auto_sharpened(p, 0, 0.035); }) << pattern;
        QTest::newRow("sharpening a flat picture")
            << PictureOp([](const QImage &p) { return auto_sharpened(p, 68, 0.035); }) << flat;
        QTest::newRow("fast linear, same size")
            << PictureOp([](const QImage &p) { return resampled_fast_linear(p, p.width(), p.height()); }) << pattern;
    }
    void neutralCorrections()
    {
        QFETCH(PictureOp, op);
        QFETCH(QImage, picture);
        const ImageOpResult result = op(picture);
        QVERIFY(result.ok());
        // The corrections return 24-bit pictures, even where the setting leaves nothing to change.
        QCOMPARE(result.picture.format(), QImage::Format_RGB888);
        QVERIFY(same_pixels(result.picture, picture));
    }

    // What each correction does to a picture made for it, and that the caller's picture stays
    // as it was.
    void corrections_data()
    {
        QTest::addColumn<PictureOp>("op");
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QColor>("expected");
        // The left half holds the largest value of each channel and the right half the smallest,
        // so stretching sends the left to 255 in all three.
        const QImage reddish = halves(20, 10, QColor(200, 100, 100), QColor(100, 50, 50));
        QTest::newRow("gain offset stretches each channel")
            << PictureOp(gain_offset_adjusted) << reddish << QPoint(0, 0) << QColor(255, 255, 255);
        // The clicked pixel is (100, 200, 100). Its weaker channels are raised to the strongest, a
        // gain of 2 for red and blue, which makes it (200, 200, 200).
        QTest::newRow("white at the clicked point: the right half turns grey")
            << PictureOp([](const QImage &p) { return white_balanced_at(p, QPoint(15, 5)); })
            << halves(20, 10, QColor(200, 100, 100), QColor(100, 200, 100)) << QPoint(15, 5) << QColor(200, 200, 200);
        // The same gains reach the rest of the picture: (200, 100, 100) becomes (400, 100, 200),
        // and the red is cut to 255.
        QTest::newRow("white at the clicked point: the left half keeps its red")
            << PictureOp([](const QImage &p) { return white_balanced_at(p, QPoint(15, 5)); })
            << halves(20, 10, QColor(200, 100, 100), QColor(100, 200, 100)) << QPoint(2, 2) << QColor(255, 100, 200);
        QTest::newRow("automatic white")
            << PictureOp(white_balanced_auto) << solid_picture(10, 10, QColor(200, 100, 250)) << QPoint(1, 1)
            << QColor(250, 250, 250);
        // The channel means are 150, 75 and 75, and their average is 100. On the left, red is 200
        // * 100 / 150 and the others 100 * 100 / 75, all 133.3 and rounded to 133.
        QTest::newRow("grey world") << PictureOp(white_balanced_gray_world) << reddish << QPoint(0, 0)
                                    << QColor(133, 133, 133);
        // The values fit a factor of 1.2 about 128: 201 gives 215.6, 101 gives 95.6 and 28 gives
        // 8, rounded to 216, 96 and 8.
        QTest::newRow("contrast +20") << PictureOp([](const QImage &p) { return contrast_changed(p, 20); })
                                      << solid_picture(4, 4, QColor(201, 101, 28)) << QPoint(0, 0)
                                      << QColor(216, 96, 8);
        // The mean is 120, and a factor below one strengthens the contrast: at 0.5 the distance of
        // 20 doubles to 40, which puts 100 at 80.
        QTest::newRow("contrast about the mean") << PictureOp([](const QImage &p) { return contrast_about_mean(p, 0.5); })
                                                 << halves(4, 2, QColor(100, 100, 100), QColor(140, 140, 140))
                                                 << QPoint(0, 0) << QColor(80, 80, 80);
        // Level 10 stays where it is and distances from it double: 60 goes to 110, while 5 goes to
        // 0.
        QTest::newRow("contrast about a level")
            << PictureOp([](const QImage &p) { return contrast_about_level(p, 10, -10); })
            << solid_picture(4, 4, QColor(60, 10, 5)) << QPoint(0, 0) << QColor(110, 10, 0);
        // The chosen ends map to 0 and 255, and a value beyond them, here 5, is cut rather than
        // wrapped.
        QTest::newRow("levels 10 to 245, low end")
            << PictureOp([](const QImage &p) { return histogram_stretched(p, 10, 245); })
            << solid_picture(4, 4, QColor(10, 245, 5)) << QPoint(0, 0) << QColor(0, 255, 0);
        QTest::newRow("equalised: two levels spread apart")
            << PictureOp(histogram_equalized) << halves(4, 2, QColor(100, 100, 100), QColor(120, 120, 120))
            << QPoint(3, 1) << QColor(255, 255, 255);
        // Adding 20 takes 240 past the top, so it stops at 255.
        QTest::newRow("brightness") << PictureOp([](const QImage &p) { return brightness_contrast_saturation(p, 20, 0, 0); })
                                    << solid_picture(4, 4, QColor(100, 240, 0)) << QPoint(0, 0)
                                    << QColor(120, 255, 20);
        QTest::newRow("saturation leaves grey")
            << PictureOp([](const QImage &p) { return brightness_contrast_saturation(p, 0, 0, 100); })
            << solid_picture(4, 4, QColor(90, 90, 90)) << QPoint(0, 0) << QColor(90, 90, 90);
        QTest::newRow("Wallis pulls a flat picture to the wanted mean") << PictureOp([](const QImage &p) {
            WallisSettings settings;
            settings.edge = 100;
            return wallis_filtered(p, settings);
        }) << solid_picture(6, 6, QColor(20, 20, 20)) << QPoint(3, 3) << QColor(128, 128, 128);
        // The point is the first bright column beside the step. Sharpening overshoots there,
        // lifting 150 to 190.
        QTest::newRow("sharpening lifts the bright side of an edge")
            << PictureOp([](const QImage &p) { return auto_sharpened(p, 68, 0.035); })
            << halves(8, 4, QColor(50, 50, 50), QColor(150, 150, 150)) << QPoint(4, 1) << QColor(190, 190, 190);
    }
    void corrections()
    {
        QFETCH(PictureOp, op);
        QFETCH(QImage, picture);
        QFETCH(QPoint, point);
        QFETCH(QColor, expected);
        // Taken before the operation runs, as a deep copy, so the last check can reveal a write
        // into the caller's pixels.
        const QImage before = picture.copy();
        const ImageOpResult result = op(picture);
        QVERIFY(result.ok());
        QCOMPARE(result.picture.size(), picture.size());
        QCOMPARE(result.picture.pixelColor(point), expected);
        QVERIFY(same_pixels(picture, before));
    }
};

// Supplies main with a core application and no window system, which is enough because the tests
// handle QImage and QColor and draw nothing on a screen. The moc output is included after it since
// the Q_OBJECT class is defined in this source file and must be complete by then.
QTEST_GUILESS_MAIN(TestImageOps)
#include "tst_imageops.moc"
