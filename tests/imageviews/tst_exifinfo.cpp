/*
 * Checks how EXIF data is read from picture files and turned into the lines a user sees. Many
 * tests write a small JPEG with chosen fields, read it back into an ImageParams and compare the
 * text made for a given kind, while others hand bytes or maker-note arrays straight to the
 * function under test. Tests with a _data function run once per row, and the rows carry both input
 * and expected text. The pictures share one temporary folder, so a running number keeps their
 * names apart. The last tests follow the text into a recording viewer and a memo widget.
 */
#include <QtTest>

#include <QFile>
#include <QMap>
#include <QPlainTextEdit>

#include "exifpictures.h"
#include "fakeuserinterface.h"
#include "imageviews/exif/exifdate.h"
#include "imageviews/exif/exifread.h"
#include "imageviews/exif/filetype.h"
#include "imageviews/exif/imageinfotext.h"
#include "imageviews/exif/imageparams.h"
#include "model/inexactdate.h"
#include "testpictures.h"

namespace {

// Lines the viewer was asked to show.
class RecordingInfoViewer : public InfoLinesViewer
{
public:
    QStringList lines;
    QString caption;
    // Counts the calls, so a test can tell that a second request did not reach the viewer even
    // when the recorded lines look the same.
    int shown = 0;

    // Keeps copies of the lines and the caption, because the test compares them after the call
    // that showed them has ended.
    void show_lines_read_only(const VIC2_COMMENT &shown_lines, const QString &shown_caption) override
    {
        lines = shown_lines.lines;
        caption = shown_caption;
        ++shown;
    }
};

// The offset just past the APP1 segment that holds the EXIF block; 0 when there is none.
qsizetype exif_segment_end(const QByteArray &jpeg)
{
    // The walk starts behind the two-byte start marker FF D8, which has no length field. It goes
    // on while a whole marker and length fit, and stops at FF DA, because the compressed data
    // behind that marker is not split into segments in this way.
    qsizetype at = 2;
    while (at + 4 <= jpeg.size() && uchar(jpeg[at]) == 0xFF && uchar(jpeg[at + 1]) != 0xDA) {
        // The big-endian length counts its own two bytes but not the marker. A segment at offset 2
        // with length bytes 00 10 ends at 2 + 2 + 16 = 20, where the next marker is expected.
        const qsizetype end = at + 2 + ((uchar(jpeg[at + 2]) << 8) | uchar(jpeg[at + 3]));
        // APP1 segments can also hold other data, such as XMP, so the signature is checked as
        // well. The length 6 is given because the two zero bytes belong to the signature and would
        // otherwise end the C string.
        if (uchar(jpeg[at + 1]) == 0xE1 && jpeg.mid(at + 4, 6) == QByteArray("Exif\0\0", 6))
            return end;
        at = end;
    }
    return 0;
}

// Expected dates go through the same display function as the program's own, so the tests check
// which date is shown without fixing how a date is spelled.
QString display_of(int day, int month, int year)
{
    VIC2_DATE date;
    set_exact_date(date, day, month, year);
    return date_display_text(date);
}

} // namespace

class TestExifInfo : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;
    // Shared by params_with and cutShortCameraFile. Each takes the next number before writing, so
    // one data row does not read the picture of an earlier row out of the common folder.
    int files = 0;

    // The parameters of a JPEG written with the fields.
    ImageParams params_with(const ExifFields &fields, const QImage &picture = solid_picture(64, 48, Qt::red))
    {
        const QString path = folder.filePath(QStringLiteral("p%1.jpg").arg(++files));
        // The QVERIFY macros leave a function with a plain return, which does not fit one that
        // returns a value. A failure in this helper therefore ends the whole test program through
        // qFatal.
        if (!write_jpeg_with_exif(path, picture, fields))
            qFatal("could not write %s", qPrintable(path));
        ImageParams params;
        if (!read_image_params_from_file(params, path))
            qFatal("could not read %s", qPrintable(path));
        return params;
    }

    // Starts from an empty list and passes 1 to clear it, so the result holds just the lines of
    // this one call. Tests that look at appending call image_info_text themselves.
    static QStringList lines_of(const ImageParams &params, int kind)
    {
        VIC2_COMMENT lines;
        image_info_text(params, lines, 1, kind);
        return lines.lines;
    }

private slots:
    // The program's own scans give the six scan lines, whatever the kind.
    void scansGiveTheirSixLines_data()
    {
        QTest::addColumn<QString>("copyright");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("label");
        QTest::newRow("made, kind 0") << "2" << 0 << "Дата создания изображения ";
        QTest::newRow("made, kind 1") << "2" << 1 << "Дата создания изображения ";
        QTest::newRow("made, kind 2") << "2" << 2 << "Дата создания изображения ";
        QTest::newRow("made, kind 3") << "2" << 3 << "Дата создания изображения ";
        QTest::newRow("made from a file") << "1" << 3 << "Дата создания изображения ";
        QTest::newRow("received") << "3" << 1 << "Дата получения изображения редактором ";
        QTest::newRow("no copyright") << "" << 1 << "";
    }
    void scansGiveTheirSixLines()
    {
        QFETCH(QString, copyright);
        QFETCH(int, kind);
        QFETCH(QString, label);
        // These fields give the six scan lines even for kind 0, which shows no date for an
        // ordinary camera picture. The camera pictures of the other tests have a different
        // Software text or none.
        ExifFields fields
            = {{"Exif.Image.Software", "Kelvara"},     {"Exif.Photo.DateTimeOriginal", "2021:03:04 05:06:07"},
               {"Exif.Photo.PixelXDimension", "1200"}, {"Exif.Photo.PixelYDimension", "900"},
               {"Exif.Image.XResolution", "300/1"},    {"Exif.Image.YResolution", "300/1"}};
        if (!copyright.isEmpty())
            fields.append({"Exif.Image.Copyright", copyright});
        // The whole list is compared, so a camera or date block added after the six lines would
        // fail too. The empty third line is part of the result, and 300/1 is shown as 300 without
        // decimals.
        const QStringList expected = {"Изображение из редактора сканирования",
                                      label + "2021:03:04 05:06:07",
                                      "",
                                      "W = 1200",
                                      "H = 900",
                                      "300 dpi"};
        QCOMPARE(lines_of(params_with(fields), kind), expected);
    }

    // The date block: an empty line, the date line and another empty line before the camera
    // block; kind 0 has no date line.
    void dateBlock_data()
    {
        QTest::addColumn<QString>("taken");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("expected");
        const QString day = display_of(21, 7, 2013);
        QTest::newRow("kind 1") << "2013:07:21 14:05:09" << 1
                                << QStringList{"", "Дата съемки  : " + day + " (2013:07:21 14:05:09)", "",
                                               "Модель камеры  Zorkiy 5"};
        QTest::newRow("kind 0") << "2013:07:21 14:05:09" << 0 << QStringList{"Модель камеры  Zorkiy 5"};
        // An all-zero date still gets its line, with the error label and nothing after it. The
        // empty lines around it stay, so the camera line keeps its place.
        QTest::newRow("no date") << "0000:00:00 00:00:00" << 1
                                 << QStringList{"", "Ошибочная дата в EXIF: ", "", "Модель камеры  Zorkiy 5"};
        // The text has the right form but February has no day 30, so the date has to be checked
        // against the calendar and not just split into numbers.
        QTest::newRow("no valid day")
            << "2013:02:30 10:00:00" << 1
            << QStringList{"", "Ошибочная дата в EXIF: ", "", "Модель камеры  Zorkiy 5"};
        // Kind 2 gives one empty line and nothing else: neither the date nor the camera model
        // appears, although both are in the file.
        QTest::newRow("kind 2") << "2013:07:21 14:05:09" << 2 << QStringList{""};
    }
    void dateBlock()
    {
        QFETCH(QString, taken);
        QFETCH(int, kind);
        QFETCH(QStringList, expected);
        const ImageParams params
            = params_with({{"Exif.Photo.DateTimeOriginal", taken}, {"Exif.Image.Model", "Zorkiy 5"}});
        QCOMPARE(lines_of(params, kind), expected);
    }

    // The camera block shows only what is not blank; the comment is decoded by its character set.
    void cameraBlock_data()
    {
        QTest::addColumn<ExifFields>("fields");
        QTest::addColumn<QStringList>("expected");
        // The charset= prefix tells the field writer how to encode the comment. It must not come
        // back in the shown line, which holds the decoded text alone.
        QTest::newRow("all three") << ExifFields{{"Exif.Image.Model", "Zorkiy 5"},
                                                 {"Exif.Photo.UserComment",
                                                  "charset=Unicode Выпускной вечер"},
                                                 {"Exif.Photo.RelatedSoundFile", "SND_0001.WAV"}}
                                   << QStringList{"Модель камеры  Zorkiy 5",
                                                  "Пользовательский комментарий: Выпускной вечер",
                                                  "Файл звукового сопровождения SND_0001.WAV"};
        QTest::newRow("ascii comment")
            << ExifFields{{"Exif.Photo.UserComment", "charset=Ascii Class of 1987"}}
            << QStringList{"Пользовательский комментарий: Class of 1987"};
        // Both fields exist in the file but hold only spaces. A label with nothing behind it would
        // be an extra line, so the expected list is empty.
        QTest::newRow("blank comment and model")
            << ExifFields{{"Exif.Photo.UserComment", "charset=Ascii    "}, {"Exif.Image.Model", "   "}}
            << QStringList{};
    }
    void cameraBlock()
    {
        QFETCH(ExifFields, fields);
        QFETCH(QStringList, expected);
        // Kind 0 leaves out the date block, so the result can be compared with the camera lines
        // alone.
        QCOMPARE(lines_of(params_with(fields), 0), expected);
    }

    // The first eight bytes of a comment name its character set and the text follows. Lengths are
    // passed explicitly because a C string would end at the first zero byte: 8 bytes of name and 4
    // of text make the 12 of the Unicode rows.
    void userCommentCharsets_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("big_endian");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ascii") << QByteArray("ASCII\0\0\0Hello  ", 15) << false << "Hello";
        // Low byte first, 1F 04 is U+041F and 40 04 is U+0440, the two letters expected. The next
        // row holds the same letters high byte first and passes true for big_endian.
        QTest::newRow("unicode, little end") << QByteArray("UNICODE\0\x1F\x04\x40\x04", 12) << false << "Пр";
        QTest::newRow("unicode, big end") << QByteArray("UNICODE\0\x04\x1F\x04\x40", 12) << true << "Пр";
        // The mark FE FF says high byte first and wins over the false passed for big_endian. It is
        // not part of the resulting text.
        QTest::newRow("unicode, byte-order mark")
            << QByteArray("UNICODE\0\xFE\xFF\x04\x1F\x04\x40", 14) << false << "Пр";
        QTest::newRow("undefined, utf-8") << QByteArray(8, 0) + QString("Класс").toUtf8() << false << "Класс";
        // With an undefined character set, UTF-8 is not possible here: CA opens a two-byte
        // character, but EB cannot continue one. The bytes are then read as one letter each, while
        // the row above is valid UTF-8 and is read as such.
        QTest::newRow("undefined, single bytes")
            << QByteArray("\0\0\0\0\0\0\0\0\xCA\xEB\xE0\xF1\xF1", 13) << false << "Класс";
        QTest::newRow("trailing zeros") << QByteArray("ASCII\0\0\0ab\0\0\0", 13) << false << "ab";
        // Two bytes cannot hold the eight-byte name, so everything there is gets taken as text.
        QTest::newRow("too short") << QByteArray("AS", 2) << false << "AS";
    }
    void userCommentCharsets()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, big_endian);
        QFETCH(QString, expected);
        QCOMPARE(user_comment_text(bytes, big_endian), expected);
    }

    // Kind 3 goes on with the full block in its order.
    void fullBlock()
    {
        // The fractions are chosen so that the formatting shows: 145/2 becomes 72.5 while 72/1
        // stays 72, 1/4 becomes 0.25 and 28/10 becomes 2.80. The shutter value 5 is an exponent,
        // so it is shown as 1/32.00, from 2 to the power 5.
        const ImageParams params = params_with({{"Exif.Image.Model", "Zorkiy 5"},
                                                {"Exif.Photo.DateTimeOriginal", "2013:07:21 14:05:09"},
                                                {"Exif.Photo.PixelXDimension", "640"},
                                                {"Exif.Photo.PixelYDimension", "480"},
                                                {"Exif.Image.Orientation", "6"},
                                                {"Exif.Image.XResolution", "72/1"},
                                                {"Exif.Image.YResolution", "145/2"},
                                                {"Exif.Image.ResolutionUnit", "2"},
                                                {"Exif.Image.Software", "Camera 1.0"},
                                                {"Exif.Photo.ExposureTime", "1/4"},
                                                {"Exif.Photo.FNumber", "28/10"},
                                                {"Exif.Photo.ExposureProgram", "3"},
                                                {"Exif.Photo.ISOSpeedRatings", "100 200"},
                                                {"Exif.Photo.ShutterSpeedValue", "5/1"},
                                                {"Exif.Photo.MeteringMode", "5"},
                                                {"Exif.Photo.LightSource", "21"},
                                                {"Exif.Photo.Flash", "1"},
                                                {"Exif.Photo.FocalLength", "35/1"},
                                                {"Exif.Photo.SceneType", "1"}});
        const QStringList lines = lines_of(params, 3);
        const QStringList wanted = {"Формат - JPG",
                                    "Размер изображения: 640 x 480",
                                    "Ориентация камеры:   наверху справа",
                                    "Разрешение по X и по Y    72 x 72.5  (дюймы)",
                                    "Программное обеспечение Camera 1.0",
                                    "Время экспозиции (равное скорости затвора камеры) 0.25 секунд",
                                    "Фактический индекс диафрагмы объектива во время съемки 2.80",
                                    "Программа экспозиции: приоритет  диафрагмы",
                                    "Чувствительность ПЗС равная величине скорости Ag-Hr [100]  [200]",
                                    "Приоритет выдержки по APEX 1/32.00",
                                    "Метод измерения экспозиции: мультисегментное",
                                    "Источник света: D65",
                                    "Вспышка: вспышка сработала",
                                    "Фокусное расстояние объектива 35.00[мм]",
                                    "Тип съемочного плана: сфотографирован напрямую"};
        // Starting at -1 lets the first wanted line be at index 0. A line that is missing also
        // gives -1, which is never greater than at, so one check covers both absence and wrong
        // order. Other lines may stand between the wanted ones.
        int at = -1;
        for (const QString &line : wanted) {
            const int found = int(lines.indexOf(line));
            QVERIFY2(found > at, qPrintable(line + " in\n" + lines.join('\n')));
            at = found;
        }
        // Kind 1 must be an exact beginning of kind 3: the full block is added behind the date and
        // camera lines and does not change them.
        const QStringList dated = lines_of(params, 1);
        QCOMPARE(lines.mid(0, dated.size()), dated);
    }

    // Single values of the full block: shown, shown otherwise, or left out.
    void fullBlockValues_data()
    {
        QTest::addColumn<ExifFields>("fields");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("shown");
        // The value is an exponent of two, and above 20 an error text replaces the speed. The next
        // row sits on the boundary: 20 is still accepted and gives 1/1048576.00, from 2 to the
        // power 20.
        QTest::newRow("shutter above 20")
            << ExifFields{{"Exif.Photo.ShutterSpeedValue", "21/1"}}
            << "Приоритет выдержки по APEX  ! EXIF_ShutterSpeedValue ERROR !" << true;
        QTest::newRow("shutter 20 is a speed") << ExifFields{{"Exif.Photo.ShutterSpeedValue", "20/1"}}
                                               << "Приоритет выдержки по APEX 1/1048576.00" << true;
        // The values are rounded to whole numbers, not cut: 3127/10 is 312.7 and shows as 313, and
        // 3290/10 shows as 329. In the next row both values are zero and the line is left out.
        QTest::newRow("white point") << ExifFields{{"Exif.Image.WhitePoint", "3127/10 3290/10"}}
                                     << "Насыщенность белой точки изображения [0] = 313  ,   [1] = 329"
                                     << true;
        QTest::newRow("white point of zeros")
            << ExifFields{{"Exif.Image.WhitePoint", "0/1 0/1"}}
            << "Насыщенность белой точки изображения [0] = 0  ,   [1] = 0" << false;
        QTest::newRow("chromaticities")
            << ExifFields{{"Exif.Image.PrimaryChromaticities", "64/100 33/100 30/100 60/100 15/100 6/100"}}
            << "Насыщенность основных цветов изображения [0] =  | 0.64 | 0.33 | 0.30 | 0.60 | 0.15 | 0.06"
            << true;
        // The four numbers are character codes, 48 for 0, 50 for 2 and 51 for 3, so they read as
        // 0230.
        QTest::newRow("version") << ExifFields{{"Exif.Photo.ExifVersion", "48 50 51 48"}}
                                 << "Номер версии EXIF 0230" << true;
        // The line shows the stored value and the F-number made from it. The F-number is the
        // square root of 2 raised to the value, so 2 gives 2.00 and both numbers happen to agree.
        QTest::newRow("max aperture") << ExifFields{{"Exif.Photo.MaxApertureValue", "2/1"}}
                                      << "Максимальная величина диафрагмы объектива 2.00  (F 2.00 )" << true;
        QTest::newRow("distance") << ExifFields{{"Exif.Photo.SubjectDistance", "3/2"}}
                                  << "Расстояние до фокусной точки 1.50[m]" << true;
        // The fraction is signed: -7/2 must come out as -3.50 and not as a huge unsigned number.
        QTest::newRow("brightness") << ExifFields{{"Exif.Photo.BrightnessValue", "-7/2"}}
                                    << "Яркость снятого объекта (параметры яркости) = -3.50 [APEX]" << true;
        // The file has no exposure index at all. A missing number must not appear as a line with
        // 0.00.
        QTest::newRow("no exposure index")
            << ExifFields{{"Exif.Image.Model", "X"}} << "Индекс экспозиции 0.00" << false;
        // A flash value without a text of its own gives no bare label. A scene type other than 1,
        // as in the next row, is shown as its number instead.
        QTest::newRow("unlisted flash") << ExifFields{{"Exif.Photo.Flash", "16"}} << "Вспышка: " << false;
        QTest::newRow("scene as a number")
            << ExifFields{{"Exif.Photo.SceneType", "2"}} << "Тип съемочного плана: 2" << true;
        QTest::newRow("focal plane")
            << ExifFields{{"Exif.Photo.FocalPlaneXResolution", "3000/1"},
                          {"Exif.Photo.FocalPlaneYResolution", "2000/1"},
                          {"Exif.Photo.FocalPlaneResolutionUnit", "3"}}
            << "Плотность элементов изображения в положении ПЗС 3000.00 x 2000.00  (сантиметры)" << true;
    }
    void fullBlockValues()
    {
        QFETCH(ExifFields, fields);
        QFETCH(QString, line);
        QFETCH(bool, shown);
        const QStringList lines = lines_of(params_with(fields), 3);
        // contains compares whole lines, so a row with shown set to false rules out just that
        // exact line. The failure message lists all the lines that were made.
        QVERIFY2(lines.contains(line) == shown, qPrintable(lines.join('\n')));
    }

    // The camera's notes, as the camera writes them beside the EXIF data.
    void makerNotesFromTheFile()
    {
        const ImageParams params = params_with({{"Exif.Image.Make", "Canon"},
                                                {"Exif.CanonCs.Macro", "1"},
                                                {"Exif.CanonCs.Quality", "5"},
                                                {"Exif.CanonCs.Contrast", "-1"}, // stored as the 16-bit 65535
                                                {"Exif.CanonSi.WhiteBalance", "3"},
                                                {"Exif.Canon.OwnerName", "Anna"},
                                                {"Exif.Canon.SerialNumber", "12345"}});
        // The value -1 comes back from the file as 65535 and has to be taken as a signed 16-bit
        // number again before it can match the text Low.
        const QStringList lines = lines_of(params, 3);
        for (const char *line :
             {"Macro mode: Macro", "Quality: Superfine", "Contrast: Low", "White balance: Tungsten",
              "Owner name: Anna", "Camera serial number: 12345"})
            QVERIFY2(lines.contains(QString(line)),
                     qPrintable(QString(line) + " in\n" + lines.join(QLatin1Char(10))));
        // The file has no firmware version, so its label must not stand alone with an empty value.
        QVERIFY(!lines.contains("Firmware version: "));
        // In kind 3 the maker notes come before the file format line that opens the full block.
        // Kind 1 leaves them out entirely.
        QVERIFY(lines.indexOf("Macro mode: Macro") < lines.indexOf("Формат - JPG"));
        QVERIFY(!lines_of(params, 1).contains("Macro mode: Macro"));
    }

    // The rows give an array number, an index in that array and a raw value, so the texts can be
    // tested without writing a file. The number 25 for the self timer is in tenths of a second and
    // shows as 2.50 s.
    void makerNoteLines_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("index");
        QTest::addColumn<long>("value");
        QTest::addColumn<QString>("line");
        QTest::newRow("unlisted value") << 1 << 1 << 7L << "Macro mode:  7";
        QTest::newRow("self timer off") << 1 << 2 << 0L << "Self timer: Off";
        QTest::newRow("self timer") << 1 << 2 << 25L << "Self timer: 2.50 s";
        QTest::newRow("easy shooting") << 1 << 11 << 8L << "\"Easy shooting\" mode: Portrait";
        QTest::newRow("exposure mode 0")
            << 1 << 20 << 0L << "Exposure mode: \"Easy shooting\" (use field 11)";
        QTest::newRow("af point") << 1 << 19 << 12291L << "AF point selected: Center";
        // Flash bias is a signed 16-bit number in steps of 1/32: 65504 - 65536 = -32, which is -1
        // EV.
        QTest::newRow("negative flash bias") << 4 << 15 << 65504L << "Flash bias: -1 EV";
        // 44 is 32 + 12, and the remainder 12 stands for a third of a step. Plain division would
        // give 1.375, but the expected text is 1.33.
        QTest::newRow("flash bias") << 4 << 15 << 44L << "Flash bias: 1.33 EV";
        QTest::newRow("sequence number") << 4 << 9 << 3L << "Sequence number: 3";
    }
    void makerNoteLines()
    {
        QFETCH(int, tag);
        QFETCH(int, index);
        QFETCH(long, value);
        QFETCH(QString, line);
        MakerNoteTags tags;
        // A reference into tags, so the changes below reach the notes passed to image_tags_text.
        // The array ends right at the tested index and the values before it are zero, which may
        // add lines of their own; the test therefore looks for one line and does not compare the
        // list.
        std::vector<long> &values = tags.arrays[tag];
        values.resize(std::size_t(index) + 1, 0);
        values[std::size_t(index)] = value;
        VIC2_COMMENT lines;
        image_tags_text(tags, lines);
        QVERIFY2(lines.lines.contains(line), qPrintable(lines.lines.join('\n')));
    }

    // The lengths are stored multiplied by the units per millimetre. With 32 units, 18 * 32 gives
    // 18 and 5 * 32 + 7 = 167 gives 5, the rest being dropped. The longer length is shown first,
    // though it is stored second.
    void makerNoteFocalLength_data()
    {
        QTest::addColumn<long>("units");
        QTest::addColumn<QString>("line");
        QTest::newRow("units per mm") << 32L << "Focal length: 18 - 5";
        // Zero units would mean a division by zero, so no focal length line may be made at all.
        QTest::newRow("no units") << 0L << "";
    }
    void makerNoteFocalLength()
    {
        QFETCH(long, units);
        QFETCH(QString, line);
        MakerNoteTags tags;
        std::vector<long> &values = tags.arrays[1];
        values.resize(26, 0);
        values[23] = 5 * 32 + 7;
        values[24] = 18 * 32;
        values[25] = units;
        VIC2_COMMENT lines;
        image_tags_text(tags, lines);
        // For the row without units the expected line is empty, and looking for an empty line
        // would prove nothing. The beginning of each line is tested instead, to show that no focal
        // length line exists in any form.
        const bool any = std::any_of(lines.lines.begin(), lines.lines.end(),
                                     [](const QString &l) { return l.startsWith("Focal length"); });
        QCOMPARE(any, !line.isEmpty());
        if (!line.isEmpty())
            QVERIFY(lines.lines.contains(line));
    }

    // image_tags_text adds to the list it is given and does not clear it, so a line already there
    // survives notes that hold nothing.
    void noMakerNotesNoLines()
    {
        VIC2_COMMENT lines;
        lines.add_line("kept");
        image_tags_text(MakerNoteTags(), lines);
        QCOMPARE(lines.lines, QStringList{"kept"});
    }

    // Without EXIF data nothing is made and the lines stay as they were; a kind below 0 gives 0
    // after the clear.
    void withoutExifOrKind()
    {
        const QString png = folder.filePath("plain.png");
        QVERIFY(write_png(solid_picture(20, 10, Qt::blue), png));
        ImageParams params;
        // Reading succeeds for a picture without EXIF data and still fills in type and size. The
        // result tells whether the file could be read; EXIF_HasEXIFData tells whether there was
        // EXIF data.
        QVERIFY(read_image_params_from_file(params, png));
        QCOMPARE(params.FileType, int(file_type_png));
        QCOMPARE(params.Width, 20);
        QVERIFY(!params.EXIF_HasEXIFData);
        VIC2_COMMENT lines;
        lines.add_line("kept");
        // The third argument asks for a clear, yet the line stays: a picture without EXIF data is
        // turned away before the clear happens. Below, a negative kind with EXIF data does empty
        // the list.
        QCOMPARE(image_info_text(params, lines, 1, 3), 0);
        QCOMPARE(lines.lines, QStringList{"kept"});

        const ImageParams with = params_with({{"Exif.Image.Model", "Zorkiy 5"}});
        QCOMPARE(image_info_text(with, lines, 1, -1), 0);
        QVERIFY(lines.lines.isEmpty());
        lines.add_line("first");
        // Without a clear the new line goes behind the old one, and the result is the length of
        // the whole list, 2, not the one line added.
        QCOMPARE(image_info_text(with, lines, 0, 0), 2);
        QCOMPARE(lines.lines, (QStringList{"first", "Модель камеры  Zorkiy 5"}));
        QVERIFY(view_has_exif(with, 1));
        QVERIFY(!view_has_exif(with, 0));
        QVERIFY(!view_has_exif(params, 1));
    }

    // Files that are missing, not pictures or damaged give no EXIF and no crash.
    void oddFiles()
    {
        ImageParams params;
        params.EXIF_Model = "untouched";
        // A missing file is the case where reading returns false, and the parameters passed in
        // keep their earlier values.
        QVERIFY(!read_image_params_from_file(params, folder.filePath("missing.jpg")));
        QCOMPARE(params.EXIF_Model, QString("untouched"));

        const QString text = folder.filePath("notes.txt");
        QVERIFY(write_bytes(text, "no picture at all"));
        QVERIFY(read_image_params_from_file(params, text));
        QVERIFY(!params.EXIF_HasEXIFData);
        QCOMPARE(params.FileType, int(file_type_unknown));

        const QString damaged = folder.filePath("damaged.jpg");
        QVERIFY(write_jpeg_with_exif(damaged, solid_picture(32, 32, Qt::red), {{"Exif.Image.Model", "X"}}));
        QFile file(damaged);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        // The first twelve bytes stay, so the file still begins as a JPEG and is recognised as
        // one, while the 48 bytes behind them are overwritten.
        for (int i = 12; i < 60 && i < bytes.size(); ++i)
            bytes[i] = char(0xEE);
        // readAll leaves the position at the end, so without the seek the damaged bytes would be
        // appended and the good beginning would remain. The close then puts them on disk before
        // the file is read by its path.
        file.seek(0);
        file.write(bytes);
        file.close();
        QVERIFY(read_image_params_from_file(params, damaged));
        QCOMPARE(params.FileType, int(file_type_jpeg));
    }

    // A camera file cut short keeps its EXIF block: the date and the camera are read wherever
    // the file ends after the block, from the file and from its bytes alike; cut inside the
    // block, nothing is read and nothing breaks.
    void cutShortCameraFile_data()
    {
        // The cuts are named and not given as numbers, because the offsets are known only after
        // the test has written the picture. Each name must match a key of the map in the test: an
        // unknown key would give 0 and an empty file.
        QTest::addColumn<QString>("cut"); // where the file ends
        QTest::addColumn<bool>("exif");
        QTest::newRow("inside the picture data") << "scan + 100" << true;
        QTest::newRow("where the picture data starts") << "scan" << true;
        QTest::newRow("inside the tables before it") << "block + 30" << true;
        QTest::newRow("right after the EXIF block") << "block" << true;
        QTest::newRow("inside the EXIF block") << "block - 20" << false;
    }
    void cutShortCameraFile()
    {
        QFETCH(QString, cut);
        QFETCH(bool, exif);
        const QString whole = folder.filePath(QStringLiteral("whole%1.jpg").arg(++files));
        QVERIFY(write_jpeg_with_exif(whole, pattern_picture(320, 240),
                                     {{"Exif.Photo.DateTimeOriginal", "2006:07:15 10:20:30"},
                                      {"Exif.Image.Model", "Zenit 122"}}));
        QFile file(whole);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const qsizetype block_end = exif_segment_end(bytes);
        // The scan data runs to the end of the file, so taking its size from the total gives the
        // offset where it starts.
        const qsizetype scan = bytes.size() - jpeg_scan_data(bytes).size();
        QVERIFY(block_end > 0);
        // Makes sure that 30 bytes past the EXIF block is still before the scan data, as the row
        // inside the tables claims.
        QVERIFY(scan > block_end + 30);
        const QMap<QString, qsizetype> ends{{"scan + 100", scan + 100},
                                            {"scan", scan},
                                            {"block + 30", block_end + 30},
                                            {"block", block_end},
                                            {"block - 20", block_end - 20}};
        const QByteArray short_bytes = bytes.first(ends[cut]);
        const QString path = folder.filePath(QStringLiteral("cut%1.jpg").arg(files));
        QVERIFY(write_bytes(path, short_bytes));

        // The file and its bytes are read into separate fresh objects, so a value left by one
        // reader cannot hide a failure of the other.
        ImageParams from_file;
        QVERIFY(read_image_params_from_file(from_file, path));
        ImageParams from_bytes;
        QVERIFY(read_image_params_from_data(from_bytes, short_bytes, path));
        for (const ImageParams &params : {from_file, from_bytes}) {
            QCOMPARE(params.FileType, int(file_type_jpeg));
            QCOMPARE(params.EXIF_HasEXIFData, exif);
            QCOMPARE(params.EXIF_DateTimeOriginal, exif ? QStringLiteral("2006:07:15 10:20:30") : QString());
            QCOMPARE(params.EXIF_Model, exif ? QStringLiteral("Zenit 122") : QString());
            // Without EXIF data the date text must equal that of a default VIC2_DATE, so nothing
            // of a half-read date may show.
            QCOMPARE(exif_date_text(params), exif ? display_of(15, 7, 2006) : date_display_text(VIC2_DATE()));
        }
        // The picture's size comes from its header while the header is there.
        if (ends[cut] >= scan)
            QCOMPARE(QSize(from_file.Width, from_file.Height), QSize(320, 240));
    }

    // The expected types are plain numbers, so changing the value of a type constant fails here.
    // Heads with zero bytes are given with their length, since they would otherwise end too early.
    void fileTypes_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        QTest::newRow("tiff") << QByteArray("II*\0", 4) << "a.tif" << 1;
        QTest::newRow("gif") << QByteArray("GIF89a") << "a.gif" << 2;
        // The content decides over the name: JPEG bytes in a file called a.png give the JPEG type.
        QTest::newRow("jpeg named otherwise") << QByteArray("\xFF\xD8\xFF\xE0") << "a.png" << 3;
        QTest::newRow("pcx") << QByteArray("\x0A\x05\x01\x08", 4) << "a.pcx" << 4;
        QTest::newRow("bmp") << QByteArray("BM") << "a.bmp" << 5;
        QTest::newRow("ico") << QByteArray("\0\0\1\0\1\0", 6) << "a.ico" << 6;
        QTest::newRow("cur") << QByteArray("\0\0\2\0\1\0", 6) << "a.cur" << 7;
        QTest::newRow("png") << QByteArray("\x89PNG\r\n") << "a.png" << 8;
        QTest::newRow("pgm") << QByteArray("P5\n") << "a.pgm" << 12;
        QTest::newRow("jp2") << QByteArray("\0\0\0\x0CjP  \r\n", 10) << "a.jp2" << 13;
        QTest::newRow("j2k") << QByteArray("\xFF\x4F\xFF\x51") << "a.j2k" << 14;
        // These bytes begin like those of the cursor row, 00 00 02 00, so the name has to decide.
        // The capital letters check that the extension is compared without regard to case.
        QTest::newRow("tga by name") << QByteArray("\0\0\2\0\0", 5) << "a.TGA" << 11;
        QTest::newRow("pdf") << QByteArray("%PDF-1.4") << "a.pdf" << 18;
        QTest::newRow("unknown") << QByteArray("hello") << "a.txt" << 0;
    }
    void fileTypes()
    {
        QFETCH(QByteArray, head);
        QFETCH(QString, name);
        QFETCH(int, type);
        QCOMPARE(file_type_of_content(head, name), type);
    }

    // The information shows read-only under its caption; without any, the message says so.
    void showImageInfo()
    {
        FakeUserInterface ui;
        RecordingInfoViewer viewer;
        install_info_lines_viewer(&viewer);
        const ImageParams with = params_with(
            {{"Exif.Photo.DateTimeOriginal", "2013:07:21 14:05:09"}, {"Exif.Image.Model", "Zorkiy 5"}});
        show_exif_info(with);
        // The call counter stays at 1 after the second request too, which shows that a picture
        // without EXIF data gives a message instead of an empty viewer.
        QCOMPARE(viewer.shown, 1);
        QCOMPARE(viewer.caption, QString("EXIF - информация"));
        // show_exif_info shows the lines of kind 1, the date and the camera without the full
        // block.
        QCOMPARE(viewer.lines, lines_of(with, 1));

        show_image_info(ImageParams(), 3);
        QCOMPARE(viewer.shown, 1);
        QCOMPARE(ui.message_texts(), QStringList{"EXIF - информация отсутствует"});
        // The viewer is a local object, so it is uninstalled before it goes out of scope.
        install_info_lines_viewer(nullptr);
    }

    void linesIntoMemo()
    {
        QPlainTextEdit memo;
        memo.setPlainText("old");
        VIC2_COMMENT lines;
        const ImageParams with = params_with({{"Exif.Image.Model", "Zorkiy 5"}});
        // With a clear asked for, the old memo text is replaced as well as the list. In the next
        // call there is no EXIF data, so the result is 0 and the memo keeps its text.
        QCOMPARE(image_info_into_memo(with, lines, 1, 0, &memo), 1);
        QCOMPARE(memo.toPlainText(), QString("Модель камеры  Zorkiy 5"));
        QCOMPARE(image_info_into_memo(ImageParams(), lines, 0, 0, &memo), 0);
        QCOMPARE(memo.toPlainText(), QString("Модель камеры  Zorkiy 5"));

        // The empty lines stay, also the first one of an empty memo.
        const ImageParams dated = params_with(
            {{"Exif.Image.Model", "Zorkiy 5"}, {"Exif.Photo.DateTimeOriginal", "2003:07:05 14:30:00"}});
        // The four lines are an empty one, the date, another empty one and the camera. The memo
        // must then begin with a line break, which would be lost if the first empty line were
        // skipped.
        QCOMPARE(image_info_into_memo(dated, lines, 1, 1, &memo), 4);
        QCOMPARE(memo.toPlainText(), lines.lines.join(QLatin1Char('\n')));
        QVERIFY(memo.toPlainText().startsWith(QLatin1Char('\n')));
        // Without a clear the list grows from 4 lines to 5, and the memo gets the whole list
        // behind its old text, not just the new line: 4 + 5 = 9.
        QCOMPARE(image_info_into_memo(with, lines, 0, 0, &memo), 5);
        QCOMPARE(memo.toPlainText().split(QLatin1Char('\n')).size(), 9);
    }
};

// The memo test needs a QApplication, which QTEST_MAIN creates when the widgets module is in use.
// The moc file is included below because the Q_OBJECT class is defined in a source file and not in
// a header.
QTEST_MAIN(TestExifInfo)
#include "tst_exifinfo.moc"
