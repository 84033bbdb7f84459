#include <QtTest>

#include "imageviews/imageops/basicops.h"
#include "imageviews/imageops/boxsize.h"
#include "imageviews/imageops/resample.h"
#include "testpictures.h"

Q_DECLARE_METATYPE(ResampleFilter)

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
};

QTEST_GUILESS_MAIN(TestImageOps)
#include "tst_imageops.moc"
