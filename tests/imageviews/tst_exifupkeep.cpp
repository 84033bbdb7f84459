/*
 * Checks the upkeep of a picture's EXIF data: reading the shooting date as a row's date, making
 * the thumbnail, and putting fields and thumbnail into JPEG files. The first tests work on
 * parameters in memory; the later ones write files, change them and read them back. Comparing the
 * scan data before and after shows that the compressed picture was not encoded anew. The files
 * share one temporary folder for the whole run, so each case needs a file name of its own.
 */
#include <QtTest>

#include <QFile>

#include "exifpictures.h"
#include "imageviews/exif/exifdate.h"
#include "imageviews/exif/exifread.h"
#include "imageviews/exif/exifupkeep.h"
#include "imageviews/exif/exifwrite.h"
#include "imageviews/exif/imageparams.h"
#include "imageviews/picturefiles/jpegreader.h"
#include "model/inexactdate.h"
#include "testpictures.h"

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file, so the "missing"
// case below checks existence separately.
QByteArray file_bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Sets the EXIF flag along with the text, because the date functions ignore the text without it;
// cases that need no EXIF clear the flag afterwards.
ImageParams shot_at(const QString &text)
{
    ImageParams params;
    params.EXIF_HasEXIFData = true;
    params.EXIF_DateTimeOriginal = text;
    return params;
}

} // namespace

class TestExifUpkeep : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;

private slots:
    // The camera's shooting date as a row's date: one exact day with the time of day.
    void dateFromExif_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("has_exif");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("seconds");
        // 14:05:09 is 14 * 3600 + 5 * 60 + 9 = 50709 seconds since midnight.
        QTest::newRow("a shooting date") << "2013:07:21 14:05:09" << true << 21 << 7 << 2013 << 50709;
        // Midnight is a known time, 0, and must stay distinct from -1, which stands for no time.
        QTest::newRow("midnight") << "1999:12:31 00:00:00" << true << 31 << 12 << 1999 << 0;
        QTest::newRow("no time") << "2013:07:21" << true << 21 << 7 << 2013 << -1;
        // A time off the clock costs only the time; the day is kept.
        QTest::newRow("hour past the clock") << "2013:07:21 25:00:00" << true << 21 << 7 << 2013 << -1;
        QTest::newRow("minutes past the clock") << "2013:07:21 14:65:00" << true << 21 << 7 << 2013 << -1;
        // A year of 0 in this table marks an undefined date as the expected result.
        QTest::newRow("zeros") << "0000:00:00 00:00:00" << true << 0 << 0 << 0 << -1;
        // Here the day itself does not exist, so the good time is dropped with it.
        QTest::newRow("no such day") << "2013:02:30 10:00:00" << true << 0 << 0 << 0 << -1;
        // The second character is the letter O, not a zero.
        QTest::newRow("letters") << "2O13:07:21 14:05:09" << true << 0 << 0 << 0 << -1;
        QTest::newRow("empty") << "" << true << 0 << 0 << 0 << -1;
        QTest::newRow("no EXIF") << "2013:07:21 14:05:09" << false << 0 << 0 << 0 << -1;
    }
    void dateFromExif()
    {
        QFETCH(QString, text);
        QFETCH(bool, has_exif);
        QFETCH(int, day);
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(int, seconds);
        ImageParams params = shot_at(text);
        params.EXIF_HasEXIFData = has_exif;
        VIC2_DATE date;
        // A leftover that set_from_exif must clear even when it finds no usable date.
        date.name = "old";
        set_from_exif(date, params);
        if (year == 0) {
            QVERIFY(date_is_undefined(date));
            QCOMPARE(date.name, QString());
            // With no usable date the text must be that of a default-made date, whatever that is.
            QCOMPARE(exif_date_text(params), date_display_text(VIC2_DATE()));
            return;
        }
        VIC2_DATE expected;
        QVERIFY(set_exact_date(expected, day, month, year));
        // set_exact_date receives only day, month and year, so the time is filled in separately,
        // -1 included.
        expected.time_seconds = seconds;
        QCOMPARE(date, expected);
        QCOMPARE(exif_date_text(params), date_display_text(expected));
    }

    void shootingDateText()
    {
        // The camera's text comes back unchanged, colons and all.
        QCOMPARE(exif_shooting_date_text(shot_at("2013:07:21 14:05:09")), QString("2013:07:21 14:05:09"));
        ImageParams none = shot_at("2013:07:21 14:05:09");
        none.EXIF_HasEXIFData = false;
        QCOMPARE(exif_shooting_date_text(none), QString());
    }

    // The thumbnail is 160 pixels wide, its height from the picture's aspect.
    void thumbnailSize_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("thumbnail");
        QTest::newRow("landscape") << QSize(400, 300) << QSize(160, 120);
        // 160 * 400 / 300 = 213.3, rounded to 213. A portrait also gets the full width, so its
        // thumbnail is taller than it is wide.
        QTest::newRow("portrait") << QSize(300, 400) << QSize(160, 213);
        // Small pictures are enlarged to the fixed width: 160 * 10 / 40 = 40.
        QTest::newRow("smaller than the thumbnail") << QSize(40, 10) << QSize(160, 40);
        // 160 * 3 / 2000 = 0.24 would round to 0, so the height is held at no less than 1.
        QTest::newRow("a thin strip") << QSize(2000, 3) << QSize(160, 1);
    }
    void thumbnailSize()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, thumbnail);
        ImageParams params;
        update_exif_thumbnail(params, pattern_picture(picture.width(), picture.height()));
        QVERIFY(params.EXIF_HasEXIFData);
        const QImage decoded = QImage::fromData(params.EXIF_Thumbnail, "JPEG");
        QCOMPARE(decoded.size(), thumbnail);
        // A null picture still sets the EXIF flag but leaves the thumbnail empty.
        ImageParams empty;
        update_exif_thumbnail(empty, QImage());
        QVERIFY(empty.EXIF_HasEXIFData);
        QVERIFY(empty.EXIF_Thumbnail.isEmpty());
    }

    // The thumbnail and the held fields go into the file; the other fields of the file stay.
    void paramsWrittenIntoTheFile()
    {
        const QString path = folder.filePath("written.jpg");
        const QImage picture = pattern_picture(320, 200);
        QVERIFY(write_jpeg_with_exif(path, picture, {{"Exif.Image.Make", "Zenit"}}));
        // Taken before the write, to be compared at the end: only the metadata may differ.
        const QByteArray scan = jpeg_scan_data(file_bytes(path));
        ImageParams params;
        // Starting from the file's own values means that the fields not set below are written back
        // as they were read.
        QVERIFY(read_image_params_from_file(params, path));
        params.EXIF_Software = "Kelvara";
        params.EXIF_DateTimeOriginal = "2020:01:02 03:04:05";
        params.EXIF_Copyright = "2";
        params.EXIF_UserComment = "Выпуск";
        update_exif_thumbnail(params, picture);
        QVERIFY(write_image_params_into_jpeg(path, params));
        ImageParams read;
        QVERIFY(read_image_params_from_file(read, path));
        QCOMPARE(read.EXIF_Software, QString("Kelvara"));
        QCOMPARE(read.EXIF_DateTimeOriginal, QString("2020:01:02 03:04:05"));
        QCOMPARE(read.EXIF_UserComment, QString("Выпуск"));
        QCOMPARE(exif_field_of(path, "Exif.Image.Make"), QString("Zenit"));
        // 160 * 200 / 320 = 100.
        QCOMPARE(exif_thumbnail_of_file(path).size(), QSize(160, 100));
        QCOMPARE(jpeg_scan_data(file_bytes(path)), scan);
    }

    // The lossless pass renews the EXIF block and leaves the compressed picture as it was.
    void losslessUpdateKeepsThePicture()
    {
        const QString path = folder.filePath("lossless.jpg");
        // The size fields are wrong on purpose, 10 by 10 for a picture of 300 by 200, so the
        // checks below can see that the pass corrects them.
        QVERIFY(write_jpeg_with_exif(path, pattern_picture(300, 200),
                                     {{"Exif.Image.Model", "Zorkiy 5"},
                                      {"Exif.Photo.PixelXDimension", "10"},
                                      {"Exif.Photo.PixelYDimension", "10"}}));
        const QByteArray before = file_bytes(path);
        const PictureRead pixels_before = read_jpeg_file(path, 0);
        QVERIFY(pixels_before.ok());
        // No thumbnail at the start, so the one found at the end must come from the pass.
        QVERIFY(exif_thumbnail_of_file(path).isNull());

        QVERIFY(jpeg_lossless_update_exif(path));

        const QByteArray after = file_bytes(path);
        QCOMPARE(jpeg_scan_data(after), jpeg_scan_data(before));
        const PictureRead pixels_after = read_jpeg_file(path, 0);
        QVERIFY(pixels_after.ok());
        // Decoding also depends on the tables in the headers, which equal scan data alone would
        // not vouch for.
        QCOMPARE(pixels_after.image, pixels_before.image);
        QCOMPARE(exif_field_of(path, "Exif.Image.Model"), QString("Zorkiy 5"));
        QCOMPARE(exif_field_of(path, "Exif.Photo.PixelXDimension"), QString("300"));
        QCOMPARE(exif_field_of(path, "Exif.Photo.PixelYDimension"), QString("200"));
        // 160 * 200 / 300 = 106.7, so the height is rounded to 107, not cut to 106.
        QCOMPARE(exif_thumbnail_of_file(path).size(), QSize(160, 107));
    }

    void losslessUpdateOfOtherFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("result");
        QTest::newRow("missing") << "missing" << false;
        QTest::newRow("png") << "png" << false;
        // The bytes decide, not the name: a PNG called .jpg is refused.
        QTest::newRow("png named jpg") << "png named jpg" << false;
        // Counts as success although there is nothing to renew, and no EXIF block is added.
        QTest::newRow("jpeg without EXIF") << "plain jpeg" << true;
        QTest::newRow("cut short") << "cut short" << false;
    }
    void losslessUpdateOfOtherFiles()
    {
        QFETCH(QString, kind);
        QFETCH(bool, result);
        // The kind doubles as the file name, which keeps the cases apart in the shared folder.
        const QString path = folder.filePath(kind + (kind == "png" ? ".png" : ".jpg"));
        if (kind == "png" || kind == "png named jpg")
            QVERIFY(write_png(pattern_picture(30, 20), path));
        if (kind == "plain jpeg")
            QVERIFY(write_qt_jpeg(pattern_picture(30, 20), path));
        if (kind == "cut short") {
            QVERIFY(
                write_jpeg_with_exif(path, pattern_picture(300, 200), {{"Exif.Image.Model", "Zorkiy 5"}}));
            const QByteArray whole = file_bytes(path);
            QVERIFY(write_bytes(path, whole.left(whole.size() / 2)));
        }
        const QByteArray before = file_bytes(path);
        QCOMPARE(jpeg_lossless_update_exif(path), result);
        if (kind == "missing") {
            // The pass must not create a file where there was none.
            QVERIFY(!QFile::exists(path));
            return;
        }
        if (!result) {
            QCOMPARE(file_bytes(path), before); // a refused pass leaves the file as it was
            return;
        }
        QCOMPARE(jpeg_scan_data(file_bytes(path)), jpeg_scan_data(before));
        ImageParams params;
        QVERIFY(read_image_params_from_file(params, path));
        QVERIFY(!params.EXIF_HasEXIFData);
    }
};

QTEST_MAIN(TestExifUpkeep)
#include "tst_exifupkeep.moc"
