#include <QtTest>

#include <QtEndian>

#include "imageviews/picturefiles/pcxreader.h"
#include "imageviews/picturefiles/picturereader.h"
#include "imageviews/picturewriters/pcxwriter.h"
#include "imageviews/picturewriters/tgawriter.h"
#include "testpictures.h"

namespace {

// A PCX header for a picture of the size, with bits per plane sample and planes.
QByteArray pcx_header(int width, int height, int bits, int planes, int bytes_per_line)
{
    QByteArray header(128, '\0');
    uchar *h = reinterpret_cast<uchar *>(header.data());
    h[0] = 0x0A;
    h[1] = 5;
    h[2] = 1;
    h[3] = uchar(bits);
    qToLittleEndian<quint16>(quint16(width - 1), h + 8);
    qToLittleEndian<quint16>(quint16(height - 1), h + 10);
    h[65] = uchar(planes);
    qToLittleEndian<quint16>(quint16(bytes_per_line), h + 66);
    return header;
}

} // namespace

// The PCX reader (which Qt lacks) and the TARGA files the writer makes, read back through the
// program's reader of plain pictures.
class TestPcxReader : public QObject
{
    Q_OBJECT

private slots:
    // 256 colours in one plane, the palette at the end; runs of 3 and single values.
    void palettePicture()
    {
        QByteArray data = pcx_header(4, 2, 8, 1, 4);
        // Line 0: index 1 three times, then index 2; line 1: index 0xC5 (written as a run of one), 0, 0, 1.
        data.append(QByteArray::fromHex("C30102C1C5C20001"));
        data.append(char(0x0C));
        QByteArray palette(768, '\0');
        palette[3] = char(255); // 1: red
        palette[7] = char(255); // 2: green
        palette[0xC5 * 3 + 2] = char(255); // 0xC5: blue
        data.append(palette);
        const PictureRead read = read_pcx_data(data);
        QVERIFY(read.ok());
        QCOMPARE(read.image.size(), QSize(4, 2));
        QCOMPARE(read.image.pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(read.image.pixelColor(3, 0), QColor(Qt::green));
        QCOMPARE(read.image.pixelColor(0, 1), QColor(Qt::blue));
        QCOMPARE(read.image.pixelColor(1, 1), QColor(Qt::black));
        QCOMPARE(read.image.pixelColor(3, 1), QColor(Qt::red));
    }

    // Black and white in one plane of bits.
    void monochromePicture()
    {
        QByteArray data = pcx_header(10, 1, 1, 1, 2);
        data.append(QByteArray::fromHex("A0C1C0")); // 1010 0000 1100 0000
        const PictureRead read = read_pcx_data(data);
        QVERIFY(read.ok());
        QCOMPARE(read.image.pixelColor(0, 0), QColor(Qt::white));
        QCOMPARE(read.image.pixelColor(1, 0), QColor(Qt::black));
        QCOMPARE(read.image.pixelColor(2, 0), QColor(Qt::white));
        QCOMPARE(read.image.pixelColor(8, 0), QColor(Qt::white));
        QCOMPARE(read.image.pixelColor(9, 0), QColor(Qt::white));
    }

    // Damaged files: a short file leaves the rest black; bad headers are refused, not crashed on.
    void damagedFiles_data()
    {
        const QByteArray whole = encode_pcx(pattern_picture(16, 8));
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("readable");
        QTest::newRow("cut in the pixels") << whole.left(whole.size() / 2) << true;
        QTest::newRow("header only") << whole.left(128) << true;
        QTest::newRow("cut in the header") << whole.left(60) << false;
        QTest::newRow("no palette") << pcx_header(4, 2, 8, 1, 4) + QByteArray(8, '\1') << false;
        QTest::newRow("lines too short") << pcx_header(40, 2, 8, 3, 4) + QByteArray(64, '\1') << false;
        QTest::newRow("two bits") << pcx_header(4, 2, 2, 1, 4) + QByteArray(64, '\1') << false;
        QTest::newRow("huge") << pcx_header(65535, 65535, 8, 3, 65535) << false;
    }
    void damagedFiles()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, readable);
        QCOMPARE(read_pcx_data(data).ok(), readable);
    }

    // The program's own PCX and TARGA files read back through the reader of plain pictures;
    // a TARGA file is not taken for an icon.
    void writtenFilesReadBack_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("pcx") << "p.pcx";
        QTest::newRow("tga") << "p.tga";
    }
    void writtenFilesReadBack()
    {
        QFETCH(QString, name);
        QTemporaryDir folder;
        const QString path = folder.filePath(name);
        const QImage picture = pattern_picture(33, 21);
        QVERIFY(write_bytes(path, name.endsWith("pcx") ? encode_pcx(picture) : encode_tga(picture)));
        const PictureRead read = read_picture_file(path);
        QVERIFY(read.ok());
        QCOMPARE(max_sample_difference(read.image, picture), 0);
    }
};

QTEST_MAIN(TestPcxReader)
#include "tst_pcxreader.moc"
