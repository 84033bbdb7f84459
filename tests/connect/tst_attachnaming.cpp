/*
 * Checks, table row by table row, the title composed for a newly connected file, the date chosen
 * for it together with that date's title suffix, and the wording of the time estimate for a batch.
 * Each slot ending in _data fills a table, and Qt Test runs the slot of the plain name once for
 * each of its rows. Small helpers turn letters into ConnectionOptions and build set or unset
 * dates, so the rows hold plain values. The tests share no state, and only the date test touches
 * the disk, in a temporary folder.
 */
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "connect/attach/attachtitle.h"
#include "connect/pagestate/connectionoptions.h"
#include "editing/connecting/attachtimeestimate.h"
#include "model/inexactdate.h"
#include "storage/filedates.h"

namespace {

// The switches of the naming group as letters: t the list's name, n the row number, d the EXIF
// date; the file-name choice as f (full name), m (name), - (none).
ConnectionOptions naming(const QString &switches)
{
    // A character that is none of the known letters switches nothing on, which is why the tables
    // write "-" for all switches off.
    ConnectionOptions options;
    options.title_with_file_type = switches.contains(QLatin1Char('t'));
    options.title_with_number = switches.contains(QLatin1Char('n'));
    options.title_with_exif_date = switches.contains(QLatin1Char('d'));
    // The f is looked for before the m, so a string holding both would give the full name.
    options.title_file_name = switches.contains(QLatin1Char('f')) ? AttachedFileName::full_name
        : switches.contains(QLatin1Char('m'))                     ? AttachedFileName::name
                                                                  : AttachedFileName::none;
    return options;
}

VIC2_DATE day(int d, int m, int y)
{
    VIC2_DATE date;
    set_exact_date(date, d, m, y);
    return date;
}

VIC2_DATE no_date()
{
    // Stands for a picture without an EXIF date; date_is_undefined must be true for it.
    VIC2_DATE date;
    reset_date(date);
    return date;
}

} // namespace

// The title and first date of a newly connected file, and the time estimate of a batch's small
// photos: what the settings make of them, without a window.
class TestAttachNaming : public QObject
{
    Q_OBJECT

private slots:
    void title_data()
    {
        QTest::addColumn<QString>("switches");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("every switch off, no file name") << "-" << "" << 0 << "" << "/a/IMG_7.JPG" << "No 1";
        QTest::newRow("no file name counts from 1") << "-" << "" << 6 << "" << "/a/IMG_7.JPG" << "No 7";
        // The same row field is shown in two ways: in brackets 4 stays 4, while the fallback title
        // of the rows above adds one, so 6 becomes "No 7".
        QTest::newRow("row number counts from 0") << "nm" << "" << 4 << "" << "/a/IMG_7.JPG" << "[ 4 ]IMG_7";
        // The suffix carries its own leading blank. Here nothing stands before it, so the title
        // loses that blank; in the next row the blank parts the list's name from the date.
        QTest::newRow("EXIF date then the name") << "dm" << "" << 0 << " 05.07.2003" << "/a/IMG_7.JPG"
                                                 << "05.07.2003IMG_7";
        QTest::newRow("type, date, name") << "tdm" << "" << 2 << " 05.07.2003" << "/a/img_7.jpg"
                                          << "Фото 05.07.2003IMG_7";
        QTest::newRow("full name, in upper case") << "f" << "" << 0 << "" << "/a/Ёлка сад.jpeg"
                                                  << "[ ЁЛКА САД.JPEG ]";
        // The prefix of two blanks vanishes from the front of the title, while the two blanks
        // inside the name stay.
        QTest::newRow("inner blanks are kept") << "m" << "  " << 0 << "" << "/a/my  photo.jpg" << "MY  PHOTO";
        QTest::newRow("the prefix leads") << "m" << "Class " << 0 << "" << "/a/p.jpg" << "Class P";
        // Three blanks count as no title at all, so row 2 falls back to its number, 2 + 1 = 3.
        QTest::newRow("blank prefix alone gives the number") << "-" << "   " << 2 << "" << "/a/p.jpg" << "No 3";
    }
    void title()
    {
        QFETCH(QString, switches);
        QFETCH(QString, prefix);
        QFETCH(int, row);
        QFETCH(QString, suffix);
        QFETCH(QString, path);
        QFETCH(QString, title);
        // The list's name is the same for every row of the table; it shows in the title only where
        // the switches contain t.
        const AttachTitleParts parts{prefix, QStringLiteral("Фото"), row, suffix, path};
        QCOMPARE(compose_attach_title(parts, naming(switches)), title);
    }

    // An EXIF date gives its suffix only while the title takes it; without one, the file's date
    // when that is chosen, with its suffix whatever the title switch says.
    void date_data()
    {
        QTest::addColumn<bool>("exif"); // the picture has an EXIF date (05.07.2003)
        QTest::addColumn<bool>("in_title");
        QTest::addColumn<bool>("suffix_allowed");
        QTest::addColumn<bool>("file_date");
        QTest::addColumn<QString>("date"); // "exif", "file", "none"
        QTest::addColumn<bool>("suffix");
        QTest::newRow("EXIF date in the title") << true << true << true << false << "exif" << true;
        // The file's date is allowed here too, but the EXIF date goes first; only its suffix is
        // dropped.
        QTest::newRow("EXIF date, title switch off") << true << false << true << true << "exif" << false;
        // The title switch is on, yet the suffix is left out because the caller did not allow it.
        // The date itself is still taken.
        QTest::newRow("EXIF date after a failed small photo") << true << true << false << false << "exif" << false;
        QTest::newRow("no date, none set") << false << true << true << false << "none" << false;
        QTest::newRow("no date, the file's") << false << false << true << true << "file" << true;
    }
    void date()
    {
        QFETCH(bool, exif);
        QFETCH(bool, in_title);
        QFETCH(bool, suffix_allowed);
        QFETCH(bool, file_date);
        QFETCH(QString, date);
        QFETCH(bool, suffix);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("p.jpg"));
        QFile file(path);
        // The file has to exist on the disk, since the last row reads the date from it.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
        file.close();
        ConnectionOptions options;
        options.title_with_exif_date = in_title;
        options.file_date_without_exif = file_date;
        const AttachDate chosen = choose_attach_date(exif ? day(5, 7, 2003) : no_date(), suffix_allowed, options, path);
        // The leading :: is needed because the local bool file_date hides the function of the same
        // name.
        const VIC2_DATE expected = date == QLatin1String("exif") ? day(5, 7, 2003)
            : date == QLatin1String("file")                      ? ::file_date(path)
                                                                 : no_date();
        QCOMPARE(date_numeric_text(chosen.date, 0), date_numeric_text(expected, 0));
        QCOMPARE(date_is_undefined(chosen.date), date == QLatin1String("none"));
        // The expected suffix is one blank and the text of the chosen date, or an empty string.
        QCOMPARE(chosen.suffix, suffix ? QStringLiteral(" ") + date_numeric_text(expected, 0) : QString());
    }

    // Two seconds a photo; minutes that round to a whole hour carry into the hours.
    void estimate_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("tail");
        // The empty tail marks a count for which the text must be the prefix alone.
        QTest::newRow("1 photo") << 1 << QString();
        QTest::newRow("30 photos") << 30 << QStringLiteral("около 1 минут.");
        QTest::newRow("1800 photos") << 1800 << QStringLiteral("около 1 часа ");
        // 2500 photos take 5000 seconds, which is 83 minutes and 20 seconds, so 1 hour and 23
        // minutes.
        QTest::newRow("2500 photos") << 2500 << QStringLiteral("около 1 часа 23 минут.");
        // 3598 seconds are 59 minutes and 58 seconds; rounded up to 60 minutes they must read as 1
        // hour, not as 60 minutes.
        QTest::newRow("1799 photos round to the hour") << 1799 << QStringLiteral("около 1 часа ");
        QTest::newRow("3599 photos round to two hours") << 3599 << QStringLiteral("около 2 часов ");
    }
    void estimate()
    {
        QFETCH(int, count);
        QFETCH(QString, tail);
        const QString prefix = QStringLiteral("P");
        const QString text = format_attach_time_estimate(count, prefix);
        if (tail.isEmpty()) {
            QCOMPARE(text, prefix);
            return;
        }
        QCOMPARE(text, prefix + QStringLiteral("\n\nДля ") + QString::number(count)
                     + QStringLiteral(" фото это может занять ") + tail);
    }
};

// Supplies main() with the application object. The include after it is needed because a class with
// Q_OBJECT is declared in a source file.
QTEST_MAIN(TestAttachNaming)
#include "tst_attachnaming.moc"
