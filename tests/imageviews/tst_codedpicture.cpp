/*
 * Checks that a picture enciphered under an access key comes back sample for sample, and that
 * anything unfit is refused with the matching error. Two keys derived from one salt are made once,
 * before the tests, and then serve as the right and the wrong key. The coded file is an ordinary
 * PNG with a text chunk, so the tests open it with Qt's own reader, alter its pixels or its chunk,
 * write it again and see what the decoder makes of it. One test works on the program-wide access
 * code; the picture tests pass their key in the call.
 */
#include <QtTest>

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>

#include <cstring>

#include "imageviews/coded/accesskey.h"
#include "imageviews/coded/codedpicture.h"
#include "imageviews/imageops/basicops.h"
#include "testpictures.h"

class TestCodedPicture : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;
    QByteArray salt;
    AccessKey key;
    // Made from the same salt and a code that differs in its last character, so a refusal under
    // this key comes from the code alone.
    AccessKey other_key;

    // The stored (enciphered) picture and its text chunk, as any PNG reader sees them.
    static QImage stored_picture(const QByteArray &png, QString *chunk = nullptr)
    {
        QBuffer buffer;
        buffer.setData(png);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "png");
        // The chunk is asked of Qt's reader, without any deciphering; callers that need just the
        // pixels pass no pointer.
        if (chunk)
            *chunk = reader.text(QString::fromLatin1(coded_picture_text_key));
        return reader.read();
    }

    // Text set on the image with setText goes into the PNG as a text chunk, which is how the tests
    // build files with a chunk of their choice.
    static QByteArray png_of(const QImage &image)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter(&buffer, "png").write(image);
        return bytes;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        salt = make_access_salt();
        QCOMPARE(salt.size(), AccessKey::salt_bytes);
        key = AccessKey::derive(QStringLiteral("Код123"), salt);
        other_key = AccessKey::derive(QStringLiteral("Код124"), salt);
        QVERIFY(key.is_set());
        QVERIFY(other_key.is_set());
    }

    // Derivation has to be repeatable, or a file could not be opened in a later run: the same code
    // and salt give the same bytes, and a change to either gives others.
    void keyDerivation()
    {
        const AccessKey again = AccessKey::derive(QStringLiteral("Код123"), salt);
        QVERIFY(again.is_set());
        QCOMPARE(std::memcmp(again.bytes(), key.bytes(), AccessKey::key_bytes), 0);
        QVERIFY(std::memcmp(other_key.bytes(), key.bytes(), AccessKey::key_bytes) != 0);
        const AccessKey other_salt = AccessKey::derive(QStringLiteral("Код123"), make_access_salt());
        QVERIFY(std::memcmp(other_salt.bytes(), key.bytes(), AccessKey::key_bytes) != 0);
        QVERIFY(make_access_salt() != make_access_salt());
    }

    // Each row spoils one input and keeps the other usable, so the refusal can be traced to it. A
    // refusal shows as a key that is not set.
    void keyRefused_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QByteArray>("salt");
        QTest::newRow("empty code") << QString() << QByteArray(16, 'x');
        QTest::newRow("short salt") << QStringLiteral("abc") << QByteArray(15, 'x');
        QTest::newRow("no salt") << QStringLiteral("abc") << QByteArray();
    }
    void keyRefused()
    {
        QFETCH(QString, code);
        QFETCH(QByteArray, salt);
        QVERIFY(!AccessKey::derive(code, salt).is_set());
    }

    // A move hands the key over instead of duplicating it: the source must read as not set, so
    // that wiping the target leaves no set key in either object.
    void keyMovesAndWipes()
    {
        AccessKey a = AccessKey::derive(QStringLiteral("xyz"), salt);
        QVERIFY(a.is_set());
        AccessKey b = std::move(a);
        QVERIFY(!a.is_set());
        QVERIFY(b.is_set());
        b.wipe();
        QVERIFY(!b.is_set());
    }

    // Expects no program-wide code at the start and leaves none behind. The key held there must
    // equal one derived directly from the same code and salt, and a refused empty code must leave
    // nothing set.
    void runKey()
    {
        QVERIFY(!access_code_is_set());
        QVERIFY(set_access_code(QStringLiteral("Код123"), salt));
        QVERIFY(access_code_is_set());
        QCOMPARE(std::memcmp(access_code_key().bytes(), key.bytes(), AccessKey::key_bytes), 0);
        remove_access_code();
        QVERIFY(!access_code_is_set());
        QVERIFY(!set_access_code(QString(), salt));
        QVERIFY(!access_code_is_set());
    }

    void roundTrip_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<int>("compression");
        // Widths matter because QImage pads each row to a multiple of 4 bytes: 37 pixels take 111
        // bytes in a row of 112, while 140 pixels take 420 and need no padding. Padding must not
        // get into the samples.
        QTest::newRow("pattern, compression 9") << pattern_picture(37, 23) << 9;
        QTest::newRow("pattern, compression 5") << pattern_picture(140, 84) << 5;
        QTest::newRow("pattern, compression 0") << pattern_picture(20, 31) << 0;
        QTest::newRow("one pixel") << solid_picture(1, 1, QColor(1, 2, 3)) << 9;
        QTest::newRow("thin line") << pattern_picture(140, 1) << 9;
        QImage alpha(9, 9, QImage::Format_ARGB32);
        // Opaque, so that the conversion to 24 bits loses nothing but the alpha channel.
        alpha.fill(QColor(200, 100, 50, 255));
        QTest::newRow("with alpha") << alpha << 9;
        QTest::newRow("grey") << pattern_picture(16, 16).convertToFormat(QImage::Format_Grayscale8) << 9;
    }
    void roundTrip()
    {
        QFETCH(QImage, picture);
        QFETCH(int, compression);
        // A deep copy, since a plain assignment would share the pixels and could hide a change
        // made to them in place.
        const QImage before = picture.copy();
        const QByteArray png = encode_coded_picture(picture, key, compression);
        QVERIFY(is_png_data(png));
        QVERIFY(is_coded_png(png));
        QCOMPARE(picture, before); // the caller's picture is not enciphered in place

        const QImage stored = stored_picture(png);
        QCOMPARE(stored.size(), picture.size()); // a PNG of the picture's own size
        // The one-pixel row skips this check, as 3 enciphered samples might by chance equal the
        // plain ones. The next smallest row has 81 pixels, or 243 samples.
        if (picture.width() * picture.height() > 16)
            QVERIFY(max_sample_difference(stored, picture) > 0);

        const PictureRead read = decode_coded_picture(png, key);
        QVERIFY(read.ok());
        QVERIFY(read.deciphered);
        // The result is 24-bit whatever went in, which is why the grey and alpha rows are compared
        // with a converted picture.
        QCOMPARE(read.image.format(), QImage::Format_RGB888);
        QCOMPARE(max_sample_difference(read.image, to_24bit(picture)), 0);
    }

    void wrongCodeIsAnError()
    {
        const QByteArray png = encode_coded_picture(pattern_picture(30, 20), key, 9);
        const PictureRead read = decode_coded_picture(png, other_key);
        // A wrong key must be reported and give a null image, not a picture full of noise.
        QCOMPARE(read.error, PictureError::wrong_code);
        QVERIFY(read.image.isNull());
        QVERIFY(!read.ok());
    }

    void noCodeIsAnError()
    {
        const QByteArray png = encode_coded_picture(pattern_picture(30, 20), key, 9);
        // A coded file read without a key has an error of its own, so a caller can tell a code not
        // yet entered from one that is wrong. Encoding has no error value: an unset key or a null
        // picture gives an empty array.
        QCOMPARE(decode_coded_picture(png, AccessKey()).error, PictureError::no_code);
        QVERIFY(encode_coded_picture(pattern_picture(30, 20), AccessKey(), 9).isEmpty());
        QVERIFY(encode_coded_picture(QImage(), key, 9).isEmpty());
    }

    // A fresh nonce for every write: the same picture never gives the same file twice.
    void freshNoncePerWrite()
    {
        const QImage picture = pattern_picture(30, 20);
        QString first_chunk, second_chunk;
        const QImage first = stored_picture(encode_coded_picture(picture, key, 9), &first_chunk);
        const QImage second = stored_picture(encode_coded_picture(picture, key, 9), &second_chunk);
        QVERIFY(first_chunk.startsWith(QStringLiteral("v1 ")));
        QVERIFY(first_chunk != second_chunk);
        // The pixels must differ too, not just the text: the nonce has to take part in the
        // enciphering.
        QVERIFY(max_sample_difference(first, second) > 0);
    }

    void alteredFilesRefused_data()
    {
        QTest::addColumn<int>("change");
        QTest::newRow("one sample changed") << 0;
        QTest::newRow("a column cut off") << 1;
        QTest::newRow("turned on its side") << 2;
    }
    void alteredFilesRefused()
    {
        QFETCH(int, change);
        QString chunk;
        QImage stored = stored_picture(encode_coded_picture(pattern_picture(30, 20), key, 9), &chunk)
                            .convertToFormat(QImage::Format_RGB888);
        // Byte 7 of a 24-bit row is the green sample of pixel 2 (7 = 2 * 3 + 1), and the XOR flips
        // its lowest bit. The cut makes 30 x 20 into 29 x 20, and the turn makes it 20 x 30 with
        // the same number of samples.
        if (change == 0)
            stored.scanLine(5)[7] ^= 0x01;
        else if (change == 1)
            stored = stored.copy(0, 0, 29, 20);
        else
            stored = stored.transformed(QTransform().rotate(90));
        // The chunk is put back after the change. Without it the file would count as a plain PNG
        // and be read as it stands, and the test would not reach the check of the pixels.
        stored.setText(QString::fromLatin1(coded_picture_text_key), chunk);
        QCOMPARE(decode_coded_picture(png_of(stored), key).error, PictureError::wrong_code);
    }

    // A chunk that is present but ill-formed makes the file unreadable, even though the pixels are
    // a plain picture and the key is set; the decoder must not fall back to plain reading.
    void malformedChunk_data()
    {
        QTest::addColumn<QString>("chunk");
        QTest::newRow("other version") << QStringLiteral("v2 AAAA AAAA");
        QTest::newRow("short nonce") << QStringLiteral("v1 AAAA AAAAAAAAAAAAAAAAAAAAAA==");
        QTest::newRow("words") << QStringLiteral("hello");
    }
    void malformedChunk()
    {
        QFETCH(QString, chunk);
        QImage picture = pattern_picture(10, 10);
        picture.setText(QString::fromLatin1(coded_picture_text_key), chunk);
        QCOMPARE(decode_coded_picture(png_of(picture), key).error, PictureError::unreadable);
    }

    // A PNG without the coded chunk holds no enciphered pixels and reads as it stands, under any
    // key or none; it was not deciphered, so it proves no key.
    void plainPngReadAsItIs()
    {
        const QImage picture = pattern_picture(12, 9);
        const QByteArray png = png_of(picture);
        QVERIFY(!is_coded_png(png));
        for (const AccessKey *k : {&key, &other_key}) {
            const PictureRead read = decode_coded_picture(png, *k);
            QVERIFY(read.ok());
            QVERIFY(!read.deciphered);
        }
        // The missing key is no error here, unlike for a coded file, where the same call gives
        // no_code.
        const PictureRead read = decode_coded_picture(png, AccessKey());
        QVERIFY(read.ok());
        QVERIFY(!read.deciphered);
        QCOMPARE(max_sample_difference(read.image, picture), 0);
        QCOMPARE(decode_coded_picture(QByteArray("not a png"), key).error, PictureError::unreadable);
    }

    void files()
    {
        const QString file = dir.filePath(QStringLiteral("1.EIM"));
        const QImage picture = pattern_picture(50, 30);
        QVERIFY(write_coded_picture_file(picture, file, key, 9));
        QVERIFY(read_coded_picture_file(file, key).ok());
        QCOMPARE(read_coded_picture_file(file, other_key).error, PictureError::wrong_code);
        QCOMPARE(read_coded_picture_file(dir.filePath(QStringLiteral("2.EIM")), key).error,
                 PictureError::missing);
        // The writer does not create folders: a path into one that does not exist fails, as does
        // an empty path.
        QVERIFY(!write_coded_picture_file(picture, dir.filePath(QStringLiteral("no/folder/3.EIM")), key, 9));
        QVERIFY(!write_coded_picture_file(picture, QString(), key, 9));
    }

    // Sizes the reader opens again: it decodes at 32 bits a pixel within the decoders' limit.
    void sizesThatOpen_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("opens");
        QTest::newRow("a large photo") << 6000 << 4000 << true;
        // The limit is inclusive: 16384 * 16384 * 4 bytes is 1073741824, exactly 1 GiB. One more
        // row adds 65536 bytes and is refused.
        QTest::newRow("at the limit") << 16384 << 16384 << true;
        QTest::newRow("a row past the limit") << 16384 << 16385 << false;
        // One row of 268435457 pixels needs 1073741828 bytes, 4 over the limit, though the height
        // is just 1.
        QTest::newRow("too long a row") << 268435457 << 1 << false;
        QTest::newRow("no width") << 0 << 10 << false;
    }
    void sizesThatOpen()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, opens);
        QCOMPARE(coded_picture_size_opens(width, height), opens);
    }

    void compressionLevels()
    {
        // Level 0 reaches the PNG writer as "stored": the file holds every enciphered sample.
        const QImage picture = solid_picture(200, 200, Qt::white);
        const QByteArray none = encode_coded_picture(picture, key, 0);
        const QByteArray strongest = encode_coded_picture(picture, key, 9);
        // 200 * 200 pixels of 3 samples make 120000 bytes, the least a file without compression
        // can take. Level 9 has no size bound here; it just has to decode.
        QVERIFY(none.size() >= 200 * 200 * 3);
        QVERIFY(decode_coded_picture(none, key).ok());
        QVERIFY(decode_coded_picture(strongest, key).ok());
    }
};

// Needs no GUI application, since the tests work on QImage and files and never on widgets or
// pixmaps.
QTEST_GUILESS_MAIN(TestCodedPicture)
#include "tst_codedpicture.moc"
