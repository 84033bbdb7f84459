/*
 * Builds noisy JPEGs in memory, turns them losslessly with TurboJPEG and checks the reduced
 * picture gained during the turn against what the JPEG reader gives for the turned bytes. The
 * planes are prepared from the source JPEG, filled by a filter while the transform runs, and then
 * made into a picture together with the turned JPEG, so these steps have to keep that order. One
 * test expects exact equality, one expects no picture for other sizes and colours, and the last
 * turns a file on disk in place.
 */
#include <QtTest>

#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <turbojpeg.h>

#include "grapheditor/rotate/blockmeans.h"
#include "grapheditor/rotate/jpegquarterturn.h"
#include "imageviews/exif/exifupkeep.h"
#include "imageviews/picturefiles/jpegreader.h"
#include "imageviews/smallphotos/smallphotoimage.h"

namespace {

// A picture with gradients and fine noise, so that every coefficient of a block takes part.
QImage noisy_picture(int width, int height)
{
    // The fixed seed gives the same noise on each run, so a failing row can be repeated.
    QRandomGenerator random(17);
    QImage picture(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        uchar *line = picture.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const int noise = int(random.bounded(64)) - 32;
            // The noise runs from -32 to 31, and the clamp keeps the cast from wrapping: at x = 0
            // with noise -20 the value is 0, where a bare cast would give 236.
            line[3 * x] = uchar(std::clamp(x * 255 / width + noise, 0, 255));
            line[3 * x + 1] = uchar(std::clamp(y * 255 / height - noise, 0, 255));
            // The blue squares are 37 by 23 pixels, so their edges fall at changing places within
            // the 8 by 8 blocks.
            line[3 * x + 2] = uchar(std::clamp(((x / 37 + y / 23) & 1) * 200 + noise, 0, 255));
        }
    }
    return picture;
}

QByteArray jpeg_of(const QImage &picture, int sampling, int quality, int pixel_format = TJPF_RGB)
{
    QImage source = picture;
    // TJPF_CMYK reads four bytes a pixel, which RGBX8888 supplies. The colours come out
    // meaningless, but only the four-component JPEG is wanted.
    if (pixel_format == TJPF_CMYK)
        source = picture.convertToFormat(QImage::Format_RGBX8888);
    tjhandle handle = tjInitCompress();
    unsigned char *bytes = nullptr;
    unsigned long size = 0;
    // With a null buffer and no flags TurboJPEG allocates the output itself, hence tjFree below.
    // The line length is passed because QImage pads lines to four bytes: 2561 RGB pixels take 7683
    // bytes but 7684 are stored.
    const int failed = tjCompress2(handle, source.constBits(), source.width(), int(source.bytesPerLine()),
                                   source.height(), pixel_format, &bytes, &size, sampling, quality, 0);
    QByteArray jpeg = failed ? QByteArray() : QByteArray(reinterpret_cast<const char *>(bytes), qsizetype(size));
    tjFree(bytes);
    tjDestroy(handle);
    return jpeg;
}

// The JPEG turned losslessly, its planes collected on the way.
QByteArray turned_collecting(const QByteArray &jpeg, int operation, EighthPlanes &planes)
{
    tjhandle handle = tjInitTransform();
    tjtransform transform {};
    transform.op = operation;
    // Makes the transform fail, and the result empty, when partial blocks at an edge could not be
    // turned exactly.
    transform.options = TJXOPT_PERFECT;
    // The filter finds the planes through this pointer and runs inside tjTransform, so they need
    // to live only until that call returns.
    transform.data = &planes;
    transform.customFilter = collect_eighth_planes;
    unsigned char *bytes = nullptr;
    unsigned long size = 0;
    const int failed = tjTransform(handle, reinterpret_cast<const unsigned char *>(jpeg.constData()),
                                   jpeg.size(), 1, &bytes, &size, &transform, 0);
    // The bytes are copied before tjFree releases the buffer; a failed turn gives an empty array,
    // which the tests check for.
    QByteArray turned = failed ? QByteArray() : QByteArray(reinterpret_cast<const char *>(bytes), qsizetype(size));
    tjFree(bytes);
    tjDestroy(handle);
    return turned;
}

// The planes and the reader are given the same box, since a different one could lead them to
// different scales.
constexpr int reduced_box = std::max(exif_thumbnail_width, small_photo_side);

} // namespace

class TestJpegEighth : public QObject
{
    Q_OBJECT

private slots:
    // The picture made from the turned coefficients is the reduced decode of the turned JPEG,
    // pixel for pixel, for every sampling a camera or a program writes.
    void planesGiveTheReducedDecode_data()
    {
        QTest::addColumn<int>("sampling");
        QTest::addColumn<int>("quality");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("operation");
        QTest::newRow("4:2:0, a quarter") << int(TJSAMP_420) << 90 << QSize(2560, 1920) << int(TJXOP_ROT90);
        QTest::newRow("4:2:0, best quality") << int(TJSAMP_420) << 100 << QSize(2576, 1920) << int(TJXOP_ROT270);
        QTest::newRow("4:2:0, coarse") << int(TJSAMP_420) << 20 << QSize(2560, 1920) << int(TJXOP_ROT180);
        // The odd width leaves a partial block at the right edge, which a clockwise quarter takes
        // to the bottom, where a JPEG may have one. The height, 1920 = 120 x 16, is whole, so the
        // perfect transform succeeds.
        QTest::newRow("4:2:0, odd side") << int(TJSAMP_420) << 90 << QSize(2561, 1920) << int(TJXOP_ROT90);
        QTest::newRow("4:2:2") << int(TJSAMP_422) << 95 << QSize(2560, 1920) << int(TJXOP_ROT90);
        QTest::newRow("4:4:4") << int(TJSAMP_444) << 100 << QSize(2560, 1920) << int(TJXOP_ROT180);
        QTest::newRow("4:4:0") << int(TJSAMP_440) << 50 << QSize(2560, 1920) << int(TJXOP_ROT270);
        QTest::newRow("4:1:1") << int(TJSAMP_411) << 90 << QSize(2560, 1920) << int(TJXOP_ROT180);
        // The source is still RGB; this sampling keeps its luminance alone, so there is a single
        // plane.
        QTest::newRow("grey") << int(TJSAMP_GRAY) << 75 << QSize(2560, 1920) << int(TJXOP_ROT90);
    }
    void planesGiveTheReducedDecode()
    {
        QFETCH(int, sampling);
        QFETCH(int, quality);
        QFETCH(QSize, size);
        QFETCH(int, operation);
        const QByteArray jpeg = jpeg_of(noisy_picture(size.width(), size.height()), sampling, quality);
        QVERIFY(!jpeg.isEmpty());
        EighthPlanes planes;
        QVERIFY(prepare_eighth_planes(planes, jpeg));
        const QByteArray turned = turned_collecting(jpeg, operation, planes);
        QVERIFY(!turned.isEmpty());
        const QImage eighth = picture_from_eighth_planes(planes, turned, reduced_box);
        const PictureRead decoded = read_jpeg_data(reinterpret_cast<const uchar *>(turned.constData()),
                                                   std::size_t(turned.size()), reduced_box, JpegOrientation::as_stored);
        QVERIFY(decoded.ok());
        QVERIFY(!eighth.isNull());
        QCOMPARE(eighth.size(), decoded.image.size());
        // No tolerance is given, so the planes must match the decoder down to its rounding.
        QCOMPARE(eighth, decoded.image);
    }

    // Where the reader would decode at another scale, or the colours are not grey or YCbCr, the
    // planes give nothing and the caller decodes.
    void otherPicturesAreLeftToTheDecoder_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("pixel_format");
        QTest::addColumn<bool>("prepared");
        // For both RGB rows preparing succeeds and the refusal comes only at the last step, as a
        // null picture. Their heights, 48 and 608, are multiples of 16, so the turn itself does
        // not fail.
        QTest::newRow("small: read at full scale") << QSize(64, 48) << int(TJPF_RGB) << true;
        QTest::newRow("middling: read at a larger scale") << QSize(800, 608) << int(TJPF_RGB) << true;
        QTest::newRow("CMYK") << QSize(2560, 1920) << int(TJPF_CMYK) << false;
    }
    void otherPicturesAreLeftToTheDecoder()
    {
        QFETCH(QSize, size);
        QFETCH(int, pixel_format);
        QFETCH(bool, prepared);
        const QByteArray jpeg = jpeg_of(noisy_picture(size.width(), size.height()),
                                        pixel_format == TJPF_CMYK ? TJSAMP_444 : TJSAMP_420, 90, pixel_format);
        QVERIFY(!jpeg.isEmpty());
        EighthPlanes planes;
        QCOMPARE(prepare_eighth_planes(planes, jpeg), prepared);
        if (!prepared)
            return;
        const QByteArray turned = turned_collecting(jpeg, TJXOP_ROT90, planes);
        QVERIFY(!turned.isEmpty());
        QVERIFY(picture_from_eighth_planes(planes, turned, reduced_box).isNull());
    }

    // A file turned in place hands back the turned picture at the scale its small photo is made
    // from, as reading the turned file gives it.
    void turnedFileGivesItsReducedPicture_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("degrees");
        QTest::newRow("large, a quarter") << QSize(2560, 1920) << 90;
        QTest::newRow("large, the other quarter") << QSize(2560, 1920) << -90;
        QTest::newRow("large, a half") << QSize(2560, 1920) << 180;
        // At this size the planes give no picture, as the test above expects, yet the reduced
        // picture must still be handed back.
        QTest::newRow("small") << QSize(64, 48) << 90;
    }
    void turnedFileGivesItsReducedPicture()
    {
        QFETCH(QSize, size);
        QFETCH(int, degrees);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("turned.jpg"));
        {
            // The inner scope closes the file, so its bytes are flushed to disk before the turn
            // reads them by path.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(jpeg_of(noisy_picture(size.width(), size.height()), TJSAMP_420, 90));
        }
        QImage reduced;
        QCOMPARE(turn_jpeg_file_losslessly(path, degrees, &reduced), LosslessTurn::written);
        const PictureRead read = read_jpeg_file(path, reduced_box);
        QVERIFY(read.ok());
        QCOMPARE(reduced, read.image);
    }
};

QTEST_MAIN(TestJpegEighth)
#include "tst_gejpegeighth.moc"
