#include <QtTest>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "imageviews/imageops/basicops.h"
#include "imageviews/imageops/boxsize.h"
#include "imageviews/imageops/crops.h"
#include "imageviews/imageops/resample.h"
#include "testpictures.h"

Q_DECLARE_METATYPE(ResampleFilter)

namespace {

// The bicubic (Catmull-Rom) kernel.
double catmull_rom(double x)
{
    x = std::fabs(x);
    if (x < 1.0)
        return (1.5 * x - 2.5) * x * x + 1.0;
    if (x < 2.0)
        return ((-0.5 * x + 2.5) * x - 4.0) * x + 2.0;
    return 0.0;
}

// The weights of one output sample along an axis: the kernel centred on the sample's place in
// the source, widened by the scale when shrinking, cut at the picture's edge and made to add up
// to one.
std::vector<std::pair<int, double>> direct_weights(int in_size, int out_size, int i)
{
    const double scale = double(in_size) / out_size;
    const double widen = std::max(scale, 1.0);
    const double centre = (i + 0.5) * scale;
    std::vector<std::pair<int, double>> taps;
    double sum = 0;
    for (int j = 0; j < in_size; ++j) {
        const double w = catmull_rom((j + 0.5 - centre) / widen);
        if (w != 0.0) {
            taps.emplace_back(j, w);
            sum += w;
        }
    }
    for (auto &tap : taps)
        tap.second /= sum;
    return taps;
}

// The bicubic resample worked out pixel by pixel in doubles, straight from the formula.
QImage direct_bicubic(const QImage &picture, int width, int height)
{
    const QImage src = picture.convertToFormat(QImage::Format_RGB888);
    QImage out(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        const auto wy = direct_weights(src.height(), height, y);
        for (int x = 0; x < width; ++x) {
            const auto wx = direct_weights(src.width(), width, x);
            for (int c = 0; c < 3; ++c) {
                double acc = 0;
                for (const auto &[sy, a] : wy)
                    for (const auto &[sx, b] : wx)
                        acc += a * b * src.constScanLine(sy)[sx * 3 + c];
                out.scanLine(y)[x * 3 + c] = uchar(std::clamp(std::lround(acc), 0L, 255L));
            }
        }
    }
    return out;
}

} // namespace

class TestImageOps : public QObject
{
    Q_OBJECT
private:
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
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("small landscape grows") << QSize(50, 30) << QSize(140, 84);
        QTest::newRow("tall") << QSize(3000, 4000) << QSize(105, 140);
        QTest::newRow("square") << QSize(200, 200) << QSize(140, 140);
        QTest::newRow("one pixel high") << QSize(1000, 1) << QSize(140, 1);
        QTest::newRow("one pixel wide") << QSize(1, 1000) << QSize(1, 140);
        QTest::newRow("exact") << QSize(140, 70) << QSize(140, 70);
        QTest::newRow("rounded") << QSize(4000, 3001) << QSize(140, 105);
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
        if (size.isValid())
            QVERIFY(size.width() >= 1 && size.height() >= 1);
    }

    void identityAtSameSize_data() { add_filter_rows(); }
    void identityAtSameSize()
    {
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
        for (const QSize size : {QSize(140, 93), QSize(1, 1), QSize(600, 17), QSize(3, 400)}) {
            const QImage out = resample_image(picture, size.width(), size.height(), filter);
            QCOMPARE(out.size(), size);
            QCOMPARE(out.format(), QImage::Format_RGB888);
        }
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
        QVERIFY(max_sample_difference(out, direct_bicubic(picture, to.width(), to.height())) <= 1);
    }

    // Mirror symmetry: resampling commutes with a left-right flip.
    void symmetry_data() { add_filter_rows(); }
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
        const QImage before = picture.copy();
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
        QCOMPARE(flipped.pixel(0, 1), picture.pixel(4, 1));
        QCOMPARE(flipped_horizontally(flipped), picture);
    }

    void to24bit_data()
    {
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
        QTest::newRow("over the edge") << QRect(40, 20, 40, 40) << QColor(Qt::white) << false;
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
        const QRect kept = rect.intersected(picture.rect());
        QCOMPARE(out.size(), kept.size());
        QCOMPARE(out.format(), QImage::Format_RGB888);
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
                if (r < 1.0 - edge) {
                    QCOMPARE(out.pixelColor(x, y), picture.pixelColor(kept.x() + x, kept.y() + y).toRgb());
                    ++inside_pixels;
                } else if (r > 1.0 + edge) {
                    QCOMPARE(out.pixelColor(x, y), outside);
                    ++outside_pixels;
                }
            }
        }
        QVERIFY(inside_pixels > 0);
        QVERIFY(outside_pixels > 0);
        QCOMPARE(out.pixelColor(0, 0), outside);
        QCOMPARE(out.pixelColor(out.width() - 1, out.height() - 1), outside);
    }

    void ellipseCropOffThePicture()
    {
        const QImage picture = pattern_picture(20, 20);
        QVERIFY(cropped_to_ellipse(picture, QRect(25, 0, 10, 10)).isNull());
        QVERIFY(cropped_to_ellipse(picture, QRect(2, 2, 0, 10)).isNull());
        QVERIFY(cropped_to_ellipse(QImage(), QRect(0, 0, 10, 10)).isNull());
    }
};

QTEST_GUILESS_MAIN(TestImageOps)
#include "tst_imageops.moc"
