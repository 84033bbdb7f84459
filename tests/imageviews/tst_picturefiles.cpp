/*
 * Makes small pictures and damaged files in a temporary folder, reads them back through the
 * picture readers, and checks size, samples and error code. Functions ending in _data fill a
 * table, and Qt Test runs the function of the same name once for each row, fetching the columns by
 * name. JPEG gets the closest look: reduced decoding, CMYK, EXIF orientation and damage; JPEG
 * 2000, the other formats and the JPEG writer follow. The tests share only the temporary folder,
 * and a test that needs a file writes it first, so none relies on a file left by another.
 */
#include <QtTest>

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>

#include "imageviews/picturefiles/jpeg2000reader.h"
#include "imageviews/picturefiles/jpegreader.h"
#include "imageviews/picturefiles/jpegwriter.h"
#include "imageviews/picturefiles/picturereader.h"
#include "testpictures.h"

// Qt Test runs the private slots in the order of declaration, each _data table before its rows.
// The folder and the files in it go away with the object.
class TestPictureFiles : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;

    // Joins the name to the folder without creating anything. It stands outside the slots section,
    // so Qt Test does not run it as a test.
    QString path(const QString &name) const { return dir.filePath(name); }

private slots:
    // Runs once before the other slots; if it fails, Qt Test runs none of them, so no test works
    // with an unusable folder.
    void initTestCase() { QVERIFY(dir.isValid()); }

    // The DCT scale is the smallest that keeps twice the small photo's size (never above 1).
    void jpegDecodeBox_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<int>("box");
        QTest::addColumn<QSize>("decoded");
        // Box 140 asks for a long side of at least 280, and the scale goes in eighths: 4000/8 =
        // 500 is already enough.
        QTest::newRow("large landscape 1/8") << QSize(4000, 3000) << 140 << QSize(500, 375);
        QTest::newRow("large portrait 1/8") << QSize(3000, 4000) << 140 << QSize(375, 500);
        // 2/8 would give 250, below 280, so 3/8 is taken. The height of 1 is rounded up and does
        // not vanish.
        QTest::newRow("thin line 3/8") << QSize(1000, 1) << 140 << QSize(375, 1);
        // 200 is below 280 even at full size, and the picture is not enlarged.
        QTest::newRow("small: full size") << QSize(200, 200) << 140 << QSize(200, 200);
        // 4/8 gives 250, too small; 5/8 of 500 is 312.5, rounded up to 313.
        QTest::newRow("medium 5/8") << QSize(500, 400) << 140 << QSize(313, 250);
        // A box of 0 turns the reduction off.
        QTest::newRow("no box: full size") << QSize(1200, 800) << 0 << QSize(1200, 800);
    }
    void jpegDecodeBox()
    {
        QFETCH(QSize, picture);
        QFETCH(int, box);
        QFETCH(QSize, decoded);
        const QString file = path(QStringLiteral("box.jpg"));
        // With one flat colour the centre pixel has the same expected value at every scale.
        QVERIFY(write_qt_jpeg(solid_picture(picture.width(), picture.height(), QColor(30, 140, 220)), file));
        const PictureRead read = read_jpeg_file(file, box);
        QVERIFY(read.ok());
        QCOMPARE(read.image.size(), decoded);
        QCOMPARE(read.image.format(), QImage::Format_RGB888);
        const QColor c = read.image.pixelColor(decoded.width() / 2, decoded.height() / 2);
        // JPEG is lossy even on a flat colour, so each channel may be off by up to 3.
        QVERIFY(qAbs(c.red() - 30) <= 3 && qAbs(c.green() - 140) <= 3 && qAbs(c.blue() - 220) <= 3);
    }

    void jpegFullSizeMatches()
    {
        const QImage picture = pattern_picture(64, 40);
        const QString file = path(QStringLiteral("pattern.jpg"));
        // Both readers decode this same file, so the loss from encoding cancels out and only
        // differences between the decoders count.
        QVERIFY(write_qt_jpeg(picture, file, 100));
        const PictureRead read = read_jpeg_file(file, 0);
        QVERIFY(read.ok());
        // The same samples as Qt's own JPEG reader gives.
        QVERIFY(max_sample_difference(read.image, QImage(file)) <= 2);
    }

    void jpegCmyk()
    {
        // Without the inversion this would be full black ink, and the check on red below would
        // fail.
        const uchar stored[4] = {255, 0, 255, 255}; // inverted: no cyan, full magenta, no yellow, no black
        const QString file = path(QStringLiteral("cmyk.jpg"));
        QVERIFY(write_cmyk_jpeg(file, 16, 16, stored));
        const PictureRead read = read_jpeg_file(file, 0);
        QVERIFY(read.ok());
        const QColor c = read.image.pixelColor(8, 8);
        QVERIFY2(c.red() > 245 && c.green() < 10 && c.blue() > 245, qPrintable(c.name()));
    }

    // Read as stored, the orientation tag is left alone: the EXIF pixel sizes and thumbnail
    // describe the stored picture.
    void jpegOrientationAsStored()
    {
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(QImageWriter(&buffer, "jpeg").write(pattern_picture(60, 20)));
        const QString file = path(QStringLiteral("rotated.jpg"));
        QVERIFY(write_bytes(file, jpeg_with_exif_orientation(jpeg, 6)));
        // A reader that turned the picture would return 20x60. The other calls here leave the
        // third argument out and expect an upright picture.
        QCOMPARE(read_jpeg_file(file, 0, JpegOrientation::as_stored).image.size(), QSize(60, 20));
        // Qt's own reader, told not to turn it, agrees: the tag was found and ignored.
        QImageReader qt_reader(file);
        // This shows that the tag really is in the file; without it the size check above would
        // pass for an untagged picture too.
        QCOMPARE(qt_reader.transformation(), QImageIOHandler::TransformationRotate90);
    }

    // A camera held on its side stores the picture on its side and says so in EXIF: every read
    // for the screen turns it upright. The stored picture is wide, blue with a red top-left
    // corner; the corner says where the stored top-left pixel went.
    void jpegOrientation_data()
    {
        QTest::addColumn<int>("orientation"); // 0: no EXIF block
        QTest::addColumn<bool>("big_endian");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("red_corner"); // 0 or 1 for left/right, top/bottom
        // Orientations 5 to 8 swap width and height, so those rows expect the tall size.
        const QSize wide(64, 32);
        const QSize tall(32, 64);
        QTest::newRow("no EXIF") << 0 << false << wide << QPoint(0, 0);
        QTest::newRow("1 upright") << 1 << false << wide << QPoint(0, 0);
        QTest::newRow("2 mirrored") << 2 << false << wide << QPoint(1, 0);
        QTest::newRow("3 upside down") << 3 << false << wide << QPoint(1, 1);
        QTest::newRow("4 mirrored top to bottom") << 4 << false << wide << QPoint(0, 1);
        QTest::newRow("5 transposed") << 5 << false << tall << QPoint(0, 0);
        // A quarter turn clockwise moves the stored top-left corner to the top right, hence (1,
        // 0).
        QTest::newRow("6 turned clockwise") << 6 << false << tall << QPoint(1, 0);
        QTest::newRow("6 big-endian EXIF") << 6 << true << tall << QPoint(1, 0);
        QTest::newRow("7 transverse") << 7 << false << tall << QPoint(1, 1);
        QTest::newRow("8 turned counter-clockwise") << 8 << false << tall << QPoint(0, 1);
        QTest::newRow("8 big-endian EXIF") << 8 << true << tall << QPoint(0, 1);
        // EXIF defines only 1 to 8; another value must act as if there were no tag.
        QTest::newRow("9 out of range: as stored") << 9 << false << wide << QPoint(0, 0);
    }
    void jpegOrientation()
    {
        QFETCH(int, orientation);
        QFETCH(bool, big_endian);
        QFETCH(QSize, size);
        QFETCH(QPoint, red_corner);
        QImage stored = solid_picture(64, 32, Qt::blue);
        // The red block is 16 pixels square, so the sample taken 4 pixels in from the corner is
        // well away from the edge where JPEG blurs red into blue.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                stored.setPixelColor(x, y, Qt::red);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(QImageWriter(&buffer, "jpeg").write(stored));
        if (orientation > 0)
            jpeg = big_endian ? jpeg_with_big_endian_exif_orientation(jpeg, orientation)
                              : jpeg_with_exif_orientation(jpeg, orientation);
        const QString file = path(QStringLiteral("oriented.jpg"));
        QVERIFY(write_bytes(file, jpeg));

        // Files and memory, the JPEG reader and the general one must all agree. The 140 box wants
        // 280 pixels and the picture has 64, so nothing is reduced and one expected size fits all
        // five.
        const QList<PictureRead> reads{
            read_jpeg_file(file, 0),
            read_jpeg_file(file, 140), // as small photos read it
            read_jpeg_data(reinterpret_cast<const uchar *>(jpeg.constData()), std::size_t(jpeg.size()), 0),
            read_picture_file(file),
            read_picture_data(jpeg),
        };
        for (const PictureRead &read : reads) {
            QVERIFY(read.ok());
            QCOMPARE(read.image.size(), size);
            const int inset = 4;
            // Turns the 0 or 1 flags into a pixel: for (1, 0) in a 32x64 picture that is x = 32 -
            // 1 - 4 = 27, y = 4.
            const auto corner = [&](QPoint at) {
                return read.image.pixelColor(at.x() ? size.width() - 1 - inset : inset,
                                             at.y() ? size.height() - 1 - inset : inset);
            };
            const QColor red = corner(red_corner);
            QVERIFY2(red.red() > 200 && red.blue() < 60, qPrintable(red.name()));
            // The diagonally opposite corner must be blue, so a picture that came out all red
            // cannot pass.
            const QColor opposite = corner(QPoint(1 - red_corner.x(), 1 - red_corner.y()));
            QVERIFY2(opposite.blue() > 200 && opposite.red() < 60, qPrintable(opposite.name()));
        }
    }

    void jpegDamaged_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("readable");
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter(&buffer, "jpeg").write(pattern_picture(300, 200));
        // The header is whole and only pixel data is lost, so the read still counts as a success.
        QTest::newRow("half cut off: shown as far as read") << jpeg.left(jpeg.size() / 2) << true;
        QTest::newRow("header cut off") << jpeg.left(40) << false;
        QTest::newRow("signature only") << QByteArray("\xFF\xD8\xFF", 3) << false;
        QTest::newRow("noise after signature")
            << QByteArray("\xFF\xD8\xFF") + QByteArray(500, '\x5A') << false;
        QByteArray huge = jpeg;
        // FF C0 marks the baseline frame header. After the marker come two bytes of length and one
        // of sample precision, so height starts at offset 5 and width at 7, both big-endian.
        const int sof = huge.indexOf("\xFF\xC0");
        // If the marker were not found, sof would be -1 and the patch would land on bytes 4 to 7.
        QVERIFY(sof > 0);
        // 0xEA60 is 60000, which still fits the format's 16-bit fields; at three bytes a pixel the
        // picture would take about 10.8 GB.
        huge[sof + 5] = char(0xEA); // height 60000
        huge[sof + 6] = char(0x60);
        huge[sof + 7] = char(0xEA); // width 60000
        huge[sof + 8] = char(0x60);
        QTest::newRow("giant size refused") << huge << false;
    }
    void jpegDamaged()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, readable);
        const QString file = path(QStringLiteral("damaged.jpg"));
        QVERIFY(write_bytes(file, bytes));
        const PictureRead read = read_jpeg_file(file, 0);
        QCOMPARE(read.ok(), readable);
        // The file exists, so the error must be unreadable and not missing.
        if (!readable)
            QCOMPARE(read.error, PictureError::unreadable);
    }

    void missingFile()
    {
        QCOMPARE(read_jpeg_file(path(QStringLiteral("none.jpg")), 0).error, PictureError::missing);
        QCOMPARE(read_picture_file(path(QStringLiteral("none.png"))).error, PictureError::missing);
        QCOMPARE(read_jpeg2000_file(path(QStringLiteral("none.jp2"))).error, PictureError::missing);
        // An empty path counts as a missing file too.
        QCOMPARE(read_picture_file(QString()).error, PictureError::missing);
    }

    void jpegWriter()
    {
        const QImage picture = pattern_picture(140, 84);
        const QByteArray jpeg = encode_jpeg(picture, 100);
        QVERIFY(is_jpeg_data(jpeg));
        QVERIFY(!jpeg.contains("Exif"));
        QVERIFY(jpeg.contains("JFIF"));
        const PictureRead read
            = read_jpeg_data(reinterpret_cast<const uchar *>(jpeg.constData()), std::size_t(jpeg.size()), 0);
        QVERIFY(read.ok());
        QCOMPARE(read.image.size(), picture.size());
        // Looser than the 2 in jpegFullSizeMatches, because here the result is compared with the
        // picture before encoding and the coding loss counts.
        QVERIFY(max_sample_difference(read.image, picture) <= 12);
        // Lower quality gives a smaller file.
        QVERIFY(encode_jpeg(picture, 50).size() < jpeg.size());
        // A null picture gives an empty array, not a header without pixels.
        QVERIFY(encode_jpeg(QImage(), 100).isEmpty());
    }

    void jpegWriterFiles()
    {
        const QString file = path(QStringLiteral("written.jpg"));
        QVERIFY(write_jpeg_file(pattern_picture(30, 30), file, 100));
        QVERIFY(read_picture_file(file).ok());
        // The writer reports failure when the folder does not exist; it does not create it.
        QVERIFY(!write_jpeg_file(pattern_picture(30, 30), path(QStringLiteral("no/such/folder/x.jpg")), 100));
    }

    void jpeg2000_data()
    {
        QTest::addColumn<bool>("jp2");
        QTest::newRow("jp2 file") << true;
        QTest::newRow("j2k code stream") << false;
    }
    void jpeg2000()
    {
        QFETCH(bool, jp2);
        const QImage picture = pattern_picture(33, 21);
        // The flag picks both the extension and the kind of file written, so the two agree in each
        // row.
        const QString file = path(jp2 ? QStringLiteral("p.jp2") : QStringLiteral("p.j2k"));
        QVERIFY(write_jpeg2000(picture, file, jp2));
        const PictureRead read = read_picture_file(file);
        QVERIFY(read.ok());
        QCOMPARE(read.image.size(), picture.size());
        QCOMPARE(max_sample_difference(read.image, picture), 0); // lossless
    }

    void jpeg2000Damaged()
    {
        const QString file = path(QStringLiteral("bad.jp2"));
        QVERIFY(write_jpeg2000(pattern_picture(40, 40), file, true));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        f.close();
        QVERIFY(write_bytes(file, bytes.left(bytes.size() / 3)));
        // Unlike a JPEG cut in half, a JP2 file cut to a third is refused outright.
        QCOMPARE(read_picture_file(file).ok(), false);
    }

    // The format comes from the content, not from the extension.
    void byContent_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<bool>("lossless");
        QTest::newRow("png named jpg") << QStringLiteral("a.jpg") << QByteArray("png") << true;
        QTest::newRow("jpeg named png") << QStringLiteral("b.png") << QByteArray("jpeg") << false;
        QTest::newRow("bmp without extension") << QStringLiteral("c") << QByteArray("bmp") << true;
        QTest::newRow("png named sph") << QStringLiteral("d.sph") << QByteArray("png") << true;
        QTest::newRow("tiff") << QStringLiteral("e.tif") << QByteArray("tiff") << true;
    }
    void byContent()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        QFETCH(bool, lossless);
        const QImage picture = pattern_picture(25, 17);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, format);
        // Some formats come from Qt plugins that may not be installed; the row is then skipped,
        // not failed.
        if (!writer.canWrite())
            QSKIP("no writer for this format here");
        QVERIFY(writer.write(picture));
        QVERIFY(write_bytes(path(name), bytes));
        const PictureRead read = read_picture_file(path(name));
        QVERIFY(read.ok());
        QCOMPARE(read.image.size(), picture.size());
        // The JPEG row checks only the size, since its samples change in encoding.
        if (lossless)
            QCOMPARE(max_sample_difference(read.image, picture), 0);
    }

    void notAPicture()
    {
        QVERIFY(write_bytes(path(QStringLiteral("notes.jpg")), "just some words, not a picture"));
        QCOMPARE(read_picture_file(path(QStringLiteral("notes.jpg"))).error, PictureError::unreadable);
        // An empty file does exist, so it is unreadable and not missing.
        QVERIFY(write_bytes(path(QStringLiteral("empty.png")), QByteArray()));
        QCOMPARE(read_picture_file(path(QStringLiteral("empty.png"))).error, PictureError::unreadable);
    }

    void errorTexts()
    {
        // Only this text is fixed word for word; the last two need only be non-empty, and no error
        // gives an empty text.
        QCOMPARE(picture_error_text(PictureError::wrong_code), QStringLiteral("Неверный код доступа"));
        QCOMPARE(picture_error_text(PictureError::none), QString());
        QVERIFY(!picture_error_text(PictureError::unreadable).isEmpty());
        QVERIFY(!picture_error_text(PictureError::no_code).isEmpty());
    }
};

// The tests use QImage and no QPixmap, so a core application is enough and no display is needed.
QTEST_GUILESS_MAIN(TestPictureFiles)
#include "tst_picturefiles.moc"
