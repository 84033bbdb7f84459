#include <QtTest>

#include <climits>
#include <vector>

#include "fakeuserinterface.h"
#include "model/inexactdate.h"
#include "model/messagebox.h"

Q_DECLARE_METATYPE(VIC2_ONE_DATE)
Q_DECLARE_METATYPE(VIC2_DATE)

namespace {

// The fields are packed: a value beyond a field's range gives the extreme it can hold, as the
// information-file reader keeps them.
VIC2_ONE_DATE point(int day, int month, int year, int precision = 0, int qualifier = 0, int old_style = 0,
                    int no_year = 0)
{
    VIC2_ONE_DATE p;
    p.day = std::clamp(day, date_day_field_min, date_day_field_max);
    p.month = std::clamp(month, date_day_field_min, date_day_field_max);
    p.year = std::clamp(year, date_year_field_min, date_year_field_max);
    p.precision = std::clamp(precision, date_flag_field_min, date_flag_field_max);
    p.qualifier = std::clamp(qualifier, date_flag_field_min, date_flag_field_max);
    p.old_style = std::clamp(old_style, date_flag_field_min, date_flag_field_max);
    p.no_year = std::clamp(no_year, date_flag_field_min, date_flag_field_max);
    return p;
}

VIC2_DATE single(const VIC2_ONE_DATE &from, int time_seconds = -1)
{
    VIC2_DATE d;
    d.from = from;
    d.time_seconds = time_seconds;
    return d;
}

VIC2_DATE day(int d, int m, int y)
{
    return single(point(d, m, y));
}

VIC2_DATE month_date(int m, int y, int qualifier = 0)
{
    return single(point(1, m, y, 1, qualifier));
}

VIC2_DATE year_date(int y, int precision = 2, int qualifier = 0)
{
    return single(point(1, 1, y, precision, qualifier));
}

VIC2_DATE range(const VIC2_ONE_DATE &from, const VIC2_ONE_DATE &to)
{
    VIC2_DATE d;
    d.from = from;
    d.to = to;
    d.is_range = 1;
    return d;
}

VIC2_DATE undefined_date()
{
    return VIC2_DATE();
}

int dn(int d, int m, int y)
{
    return day_number(d, m, y);
}

} // namespace

class TestInexactDate : public QObject
{
    Q_OBJECT
    FakeUserInterface ui; // the message window, for the whole run
private slots:
    void init() { ui.clear(); }

    void resetStateIsUndefined()
    {
        VIC2_DATE d = day(5, 3, 2000);
        d.is_range = 1;
        d.to = point(6, 3, 2000);
        d.reserved = 7;
        d.time_seconds = 100;
        d.name = QStringLiteral("Дата рождения");
        reset_date(d);
        QCOMPARE(d, VIC2_DATE());
        QCOMPARE(d.from.day, 1);
        QCOMPARE(d.from.month, 1);
        QCOMPARE(d.time_seconds, -1);
        QVERIFY(date_is_undefined(d));
        QVERIFY(date_point_is_undefined(d.from));
        QCOMPARE(date_display_text(d), QStringLiteral("Дата не определена"));

        VIC2_ONE_DATE p = point(9, 9, 2000, 3, 2, 1, 1);
        reset_date_point(p);
        QCOMPARE(p, VIC2_ONE_DATE());
    }

    void undefinedPoints_data()
    {
        QTest::addColumn<VIC2_ONE_DATE>("p");
        QTest::addColumn<bool>("undefined");
        QTest::newRow("reset") << VIC2_ONE_DATE() << true;
        QTest::newRow("reset with no_year") << point(1, 1, 0, 0, 0, 0, 1) << true;
        QTest::newRow("month 0") << point(5, 0, 2000, 2) << true;
        QTest::newRow("year precision, year 0") << point(1, 1, 0, 2) << false;
        QTest::newRow("old style only") << point(1, 1, 0, 0, 0, 1) << false;
        QTest::newRow("qualifier only") << point(1, 1, 0, 0, 3) << false;
        QTest::newRow("day 2") << point(2, 1, 0) << false;
        QTest::newRow("a year") << point(1, 1, 2000) << false;
    }
    void undefinedPoints()
    {
        QFETCH(VIC2_ONE_DATE, p);
        QFETCH(bool, undefined);
        QCOMPARE(date_point_is_undefined(p), undefined);
    }

    void undefinedDates()
    {
        // A range is undefined only when both ends are; an undefined start with a defined end is
        // defined but invalid.
        VIC2_DATE d = range(VIC2_ONE_DATE(), point(10, 3, 2000));
        QVERIFY(!date_is_undefined(d));
        QVERIFY(!full_date_is_valid(d));
        QCOMPARE(date_display_text(d), QStringLiteral("от Дата не определена до 10 марта 2000"));
        QVERIFY(date_is_undefined(range(VIC2_ONE_DATE(), VIC2_ONE_DATE())));
        // The end of a date that is no range is not looked at.
        VIC2_DATE not_range = undefined_date();
        not_range.to = point(10, 3, 2000);
        QVERIFY(date_is_undefined(not_range));
        QVERIFY(date_has_year(point(1, 1, 2000)));
        QVERIFY(!date_has_year(point(1, 1, 2000, 0, 0, 0, 1)));
    }

    void pointValidity_data()
    {
        QTest::addColumn<VIC2_ONE_DATE>("p");
        QTest::addColumn<bool>("valid");
        QTest::newRow("29 Feb 2000") << point(29, 2, 2000) << true;
        QTest::newRow("29 Feb 1900") << point(29, 2, 1900) << false;
        QTest::newRow("29 Feb 1999") << point(29, 2, 1999) << false;
        QTest::newRow("28 Feb 1999") << point(28, 2, 1999) << true;
        QTest::newRow("31 April") << point(31, 4, 2000) << false;
        QTest::newRow("31 May") << point(31, 5, 2000) << true;
        QTest::newRow("day 0") << point(0, 5, 2000) << false;
        QTest::newRow("day 32") << point(32, 1, 2000) << false;
        QTest::newRow("exact day with period code") << point(5, 13, 2000) << false;
        QTest::newRow("year 1") << point(1, 1, 1) << true;
        QTest::newRow("year 9999") << point(31, 12, 9999) << true;
        for (int precision = 0; precision <= 5; ++precision) {
            QTest::addRow("year 0, precision %d", precision) << point(2, 1, 0, precision) << false;
            QTest::addRow("year 10000, precision %d", precision) << point(1, 1, 10000, precision) << false;
            QTest::addRow("year -5, precision %d", precision) << point(1, 1, -5, precision) << false;
        }
        QTest::newRow("no year still needs a year") << point(5, 3, 0, 0, 0, 0, 1) << false;
        QTest::newRow("no year with a year") << point(5, 3, 2000, 0, 0, 0, 1) << true;
        QTest::newRow("school year") << point(1, 24, 2000, 1) << true;
        QTest::newRow("month code 25") << point(1, 25, 2000, 1) << false;
        QTest::newRow("month code -3") << point(1, -3, 2000, 2) << false;
        QTest::newRow("month INT_MAX") << point(1, INT_MAX, 2000, 1) << false;
        QTest::newRow("year INT_MAX") << point(1, 1, INT_MAX, 2) << false;
        QTest::newRow("year INT_MIN") << point(1, 1, INT_MIN) << false;
        QTest::newRow("day INT_MAX") << point(INT_MAX, 1, 2000) << false;
        QTest::newRow("day INT_MIN") << point(INT_MIN, 1, 2000) << false;
        QTest::newRow("day ignored for a month") << point(99, 3, 2000, 1) << true;
        QTest::newRow("precision above 5") << point(1, 1, 2000, 6, 1) << true;
    }
    void pointValidity()
    {
        QFETCH(VIC2_ONE_DATE, p);
        QFETCH(bool, valid);
        QCOMPARE(date_is_valid(p), valid);
    }

    void fullDateValidity_data()
    {
        QTest::addColumn<VIC2_DATE>("d");
        QTest::addColumn<bool>("valid");
        QTest::newRow("undefined") << undefined_date() << true;
        QTest::newRow("plain day") << day(5, 3, 2000) << true;
        QTest::newRow("invalid day") << day(30, 2, 2000) << false;
        QTest::newRow("range") << range(point(5, 3, 2000), point(10, 3, 2000)) << true;
        QTest::newRow("range of one day") << range(point(5, 3, 2000), point(5, 3, 2000)) << true;
        QTest::newRow("reversed range") << range(point(10, 3, 2000), point(5, 3, 2000)) << false;
        QTest::newRow("range ending in the start's month")
            << range(point(1, 3, 2000, 1), point(5, 3, 2000)) << true;
        QTest::newRow("range with invalid end") << range(point(5, 3, 2000), point(31, 4, 2000)) << false;
        QTest::newRow("undefined end") << range(point(5, 3, 2000), VIC2_ONE_DATE()) << false;
        QTest::newRow("undefined start") << range(VIC2_ONE_DATE(), point(5, 3, 2000)) << false;
        QTest::newRow("range to after") << range(point(5, 3, 2000), point(1, 1, 2005, 2, 7)) << true;
    }
    void fullDateValidity()
    {
        QFETCH(VIC2_DATE, d);
        QFETCH(bool, valid);
        QCOMPARE(full_date_is_valid(d), valid);
    }

    void plainDay_data()
    {
        QTest::addColumn<VIC2_DATE>("d");
        QTest::addColumn<bool>("plain");
        QTest::newRow("day") << day(5, 3, 2000) << true;
        QTest::newRow("undefined") << undefined_date() << false;
        QTest::newRow("range") << range(point(5, 3, 2000), point(6, 3, 2000)) << false;
        QTest::newRow("month") << month_date(3, 2000) << false;
        QTest::newRow("qualified day") << single(point(5, 3, 2000, 0, 1)) << false;
        QTest::newRow("period code") << single(point(5, 14, 2000)) << false;
    }
    void plainDay()
    {
        QFETCH(VIC2_DATE, d);
        QFETCH(bool, plain);
        QCOMPARE(date_is_plain_day(d), plain);
    }

    void pointTexts_data()
    {
        QTest::addColumn<VIC2_ONE_DATE>("p");
        QTest::addColumn<int>("show_year");
        QTest::addColumn<QString>("expected");
        QTest::newRow("exact day") << point(5, 3, 2000) << 1 << QStringLiteral("5 марта 2000");
        QTest::newRow("old style") << point(5, 3, 1900, 0, 0, 1) << 1
                                   << QStringLiteral("5 марта 1900(по старому стилю)");
        QTest::newRow("day hides its qualifier")
            << point(5, 3, 2000, 0, 5) << 1 << QStringLiteral("5 марта 2000");
        QTest::newRow("day without year") << point(5, 3, 2000, 0, 0, 0, 1) << 1 << QStringLiteral("5 марта ");
        QTest::newRow("day, year not shown") << point(5, 3, 2000) << 0 << QStringLiteral("5 марта ");
        QTest::newRow("month") << point(1, 3, 2000, 1) << 1 << QStringLiteral("март 2000");
        QTest::newRow("qualified month")
            << point(1, 3, 2000, 1, 1) << 1 << QStringLiteral("в начале марта 2000");
        QTest::newRow("month without year") << point(1, 3, 2000, 1, 0, 0, 1) << 1 << QStringLiteral("март ");
        QTest::newRow("first quarter") << point(1, 18, 2000, 1) << 1 << QStringLiteral("I   квартал 2000");
        QTest::newRow("second quarter") << point(1, 19, 2000, 1) << 1 << QStringLiteral("II  квартал 2000");
        QTest::newRow("qualified quarter")
            << point(1, 19, 2000, 1, 5) << 1 << QStringLiteral("в конце II квартала 2000");
        QTest::newRow("winter at the start")
            << point(1, 13, 2000, 1) << 1 << QStringLiteral("зима (начало года) 2000");
        QTest::newRow("after winter") << point(1, 17, 2000, 1, 7) << 1 << QStringLiteral("после зимы 2000");
        QTest::newRow("school year") << point(1, 24, 2000, 1) << 1 << QStringLiteral("Учебный год 2000");
        QTest::newRow("qualified school year")
            << point(1, 24, 2000, 1, 6) << 1 << QStringLiteral("до учебного года 2000");
        QTest::newRow("half-year") << point(1, 23, 2000, 1, 3) << 1
                                   << QStringLiteral("в середине второго полугодия 2000");
        QTest::newRow("year") << point(1, 1, 2000, 2) << 1 << QStringLiteral("2000 год");
        QTest::newRow("end of year") << point(1, 1, 2000, 2, 5) << 1
                                     << QStringLiteral("в конце 2000-го года");
        QTest::newRow("start of year")
            << point(1, 1, 2000, 2, 1) << 1 << QStringLiteral("в начале 2000-го года");
        QTest::newRow("decade") << point(1, 1, 1990, 3) << 1 << QStringLiteral("1990-е годы");
        QTest::newRow("decade kept as stored") << point(1, 1, 1995, 3) << 1 << QStringLiteral("1995-е годы");
        QTest::newRow("qualified decade")
            << point(1, 1, 1990, 3, 2) << 1 << QStringLiteral("в первой половине 1990-х годов");
        QTest::newRow("century 1900") << point(1, 1, 1900, 4) << 1 << QStringLiteral("20 век");
        QTest::newRow("century 2000") << point(1, 1, 2000, 4) << 1 << QStringLiteral("21 век");
        QTest::newRow("qualified century")
            << point(1, 1, 1900, 4, 1) << 1 << QStringLiteral("в начале 20-го века");
        QTest::newRow("century, year not shown") << point(1, 1, 1900, 4) << 0 << QStringLiteral(" век");
        QTest::newRow("millennium") << point(1, 1, 2000, 5) << 1 << QStringLiteral("3 тысячелетие");
        QTest::newRow("qualified millennium")
            << point(1, 1, 1500, 5, 4) << 1 << QStringLiteral("во второй половине 2-го тысячелетия");
        QTest::newRow("no year, precision 2")
            << point(1, 1, 2000, 2, 0, 0, 1) << 1 << QStringLiteral("Ошибка даты");
        QTest::newRow("no year, precision 4")
            << point(1, 1, 2000, 4, 1, 1, 1) << 1 << QStringLiteral("Ошибка даты");
        QTest::newRow("precision above 5 gives the qualifier only")
            << point(1, 1, 2000, 6, 1) << 1 << QStringLiteral("в начале ");
        QTest::newRow("undefined") << VIC2_ONE_DATE() << 1 << QStringLiteral("Дата не определена");
        QTest::newRow("invalid day") << point(31, 4, 2000) << 1 << QStringLiteral("Ошибка даты");
        QTest::newRow("defined but no year") << point(1, 1, 0, 2) << 1 << QStringLiteral("Ошибка даты");
        QTest::newRow("year 10000") << point(1, 1, 10000, 2) << 1 << QStringLiteral("Ошибка даты");
    }
    void pointTexts()
    {
        QFETCH(VIC2_ONE_DATE, p);
        QFETCH(int, show_year);
        QFETCH(QString, expected);
        QCOMPARE(date_point_display_text(p, show_year), expected);
        QCOMPARE(date_to_text(single(p), show_year), expected);
        if (show_year == 1)
            QCOMPARE(date_display_text(single(p)), expected);
    }

    void rangeText()
    {
        QCOMPARE(date_display_text(range(point(5, 3, 2000), point(10, 3, 2000))),
                 QStringLiteral("от 5 марта 2000 до 10 марта 2000"));
        QCOMPARE(date_to_text(range(point(5, 3, 2000), point(1, 1, 2001, 2, 7)), 0),
                 QStringLiteral("от 5 марта  до после -го года"));
        QCOMPARE(date_display_text(range(point(5, 3, 2000), point(31, 4, 2000))),
                 QStringLiteral("от 5 марта 2000 до Ошибка даты"));
    }

    void timeTexts_data()
    {
        QTest::addColumn<VIC2_DATE>("d");
        QTest::addColumn<int>("time_word");
        QTest::addColumn<int>("brackets");
        QTest::addColumn<QString>("expected");
        const VIC2_DATE noon = single(point(5, 3, 2000), 12 * 3600 + 30 * 60);
        QTest::newRow("word and brackets")
            << noon << 1 << 1 << QStringLiteral("5 марта 2000. Время [12:30:00]");
        QTest::newRow("brackets") << noon << 0 << 1 << QStringLiteral("5 марта 2000 [12:30:00]");
        QTest::newRow("word") << noon << 1 << 0 << QStringLiteral("5 марта 2000. Время 12:30:00");
        QTest::newRow("plain") << noon << 0 << 0 << QStringLiteral("5 марта 2000 12:30:00");
        QTest::newRow("no time") << day(5, 3, 2000) << 1 << 1 << QStringLiteral("5 марта 2000");
        QTest::newRow("time past the day")
            << single(point(5, 3, 2000), 24 * 3600) << 1 << 1 << QStringLiteral("5 марта 2000");
        VIC2_DATE undefined_with_time = undefined_date();
        undefined_with_time.time_seconds = 100;
        QTest::newRow("undefined") << undefined_with_time << 1 << 1 << QStringLiteral("Дата не определена");
    }
    void timeTexts()
    {
        QFETCH(VIC2_DATE, d);
        QFETCH(int, time_word);
        QFETCH(int, brackets);
        QFETCH(QString, expected);
        QCOMPARE(date_with_time_text(d, time_word, brackets), expected);
    }

    void textWithParts()
    {
        VIC2_DATE d = single(point(5, 3, 2000), 12 * 3600 + 30 * 60);
        d.name = QStringLiteral("Дата рождения");
        QCOMPARE(date_full_text(d), QStringLiteral("Дата рождения 5 марта 2000. Время [12:30:00]"));
        QCOMPARE(date_text_with_parts(d, 1, 0, 1, 0, 1), QStringLiteral("5 марта 2000 [12:30:00]"));
        QCOMPARE(date_text_with_parts(d, 1, 1, 0, 1, 1), QStringLiteral("Дата рождения 5 марта 2000"));
        QCOMPARE(date_short_text(d), QStringLiteral("5 марта 2000 [12:30:00]"));
        VIC2_DATE undefined = undefined_date();
        undefined.name = QStringLiteral("Дата рождения");
        QCOMPARE(date_text_with_parts(undefined, 0, 1, 1, 1, 1), QString());
        QCOMPARE(date_text_with_parts(undefined, 1, 1, 1, 1, 1), QStringLiteral("Дата не определена"));
        QCOMPARE(date_full_text(undefined), QStringLiteral("Дата не определена"));
        QCOMPARE(date_short_text(undefined), QStringLiteral("Дата не определена"));
    }

    void numericTexts_data()
    {
        QTest::addColumn<VIC2_DATE>("d");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("expected");
        QTest::newRow("mode 0") << day(5, 3, 2000) << 0 << QStringLiteral("05.03.2000");
        QTest::newRow("mode 1") << day(5, 3, 2000) << 1 << QStringLiteral("05.03.2000");
        QTest::newRow("mode 2") << day(5, 3, 2000) << 2 << QStringLiteral("05_03_2000");
        QTest::newRow("mode 5") << day(25, 12, 1999) << 5 << QStringLiteral("25_12_1999");
        QTest::newRow("whatever the precision") << month_date(14, 2000) << 0 << QStringLiteral("01.14.2000");
        QTest::newRow("undefined, mode 0") << undefined_date() << 0 << QString();
        QTest::newRow("undefined, mode 1") << undefined_date() << 1 << QStringLiteral("Дата не определена");
        QTest::newRow("hostile fields") << single(point(INT_MIN, INT_MAX, INT_MIN)) << 0
                                        << QStringLiteral("00.00.") + QString::number(date_year_field_min);
    }
    void numericTexts()
    {
        QFETCH(VIC2_DATE, d);
        QFETCH(int, mode);
        QFETCH(QString, expected);
        QCOMPARE(date_numeric_text(d, mode), expected);
    }

    void clockTexts()
    {
        // The clock may pass midnight between two readings; either day is right then.
        const QDate before = QDate::currentDate();
        const QString dotted = today_numeric_text(1);
        const QString underlined = today_numeric_text(7);
        const QString now = now_text();
        const QDate after = QDate::currentDate();
        QVERIFY(dotted == before.toString(QStringLiteral("dd.MM.yyyy"))
                || dotted == after.toString(QStringLiteral("dd.MM.yyyy")));
        QVERIFY(underlined == before.toString(QStringLiteral("dd_MM_yyyy"))
                || underlined == after.toString(QStringLiteral("dd_MM_yyyy")));
        const QLocale locale = QLocale::system();
        const QString short_before = locale.toString(before, QLocale::ShortFormat);
        const QString short_after = locale.toString(after, QLocale::ShortFormat);
        QVERIFY2(now.startsWith(short_before + QLatin1Char(' '))
                     || now.startsWith(short_after + QLatin1Char(' ')),
                 qPrintable(now));
        QVERIFY(now.size() > short_after.size() + 1);
    }

    void setExactDate_data()
    {
        QTest::addColumn<int>("d");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("result");
        QTest::newRow("5 March 2000") << 5 << 3 << 2000 << 1;
        QTest::newRow("29 Feb 2000") << 29 << 2 << 2000 << 1;
        QTest::newRow("31 April") << 31 << 4 << 2000 << 0;
        QTest::newRow("29 Feb 1999") << 29 << 2 << 1999 << 0;
        QTest::newRow("year 0") << 5 << 3 << 0 << 0;
        QTest::newRow("month 13") << 5 << 13 << 2000 << 0;
        QTest::newRow("hostile") << INT_MAX << INT_MIN << INT_MAX << 0;
    }
    void setExactDate()
    {
        QFETCH(int, d);
        QFETCH(int, m);
        QFETCH(int, y);
        QFETCH(int, result);
        VIC2_DATE date = range(point(1, 1, 1990, 2), point(1, 1, 1995, 2));
        date.time_seconds = 5;
        QCOMPARE(set_exact_date(date, d, m, y), result);
        if (result == 1) {
            QCOMPARE(date, day(d, m, y));
            QVERIFY(date_is_plain_day(date));
        } else {
            QCOMPARE(date, VIC2_DATE());
        }
    }

    void setToNow()
    {
        VIC2_DATE d = year_date(1990);
        d.name = QStringLiteral("x");
        const QDate before = QDate::currentDate();
        set_date_to_now(d, 1);
        const QDate after = QDate::currentDate();
        const QDate got(d.from.year, d.from.month, d.from.day);
        QVERIFY(got == before || got == after);
        QVERIFY(date_is_plain_day(d));
        QVERIFY(d.name.isEmpty());
        QVERIFY(is_valid_time_seconds(d.time_seconds));
        set_date_to_today(d);
        QCOMPARE(d.time_seconds, -1);
        QVERIFY(date_is_plain_day(d));
    }

    void addDays_data()
    {
        QTest::addColumn<VIC2_DATE>("source");
        QTest::addColumn<int>("n");
        QTest::addColumn<VIC2_DATE>("expected");
        QTest::addColumn<bool>("refused");
        QTest::newRow("February counts 28 days") << day(28, 2, 2000) << 7 << day(7, 3, 2000) << false;
        QTest::newRow("1 December stays in December") << day(1, 12, 2000) << 31 << day(31, 12, 2000) << false;
        QTest::newRow("1 December plus 40") << day(1, 12, 2000) << 40 << day(31, 12, 2000) << false;
        QTest::newRow("into the next year") << day(25, 12, 2000) << 7 << day(1, 1, 2001) << false;
        QTest::newRow("within the month") << day(10, 3, 2000) << 3 << day(13, 3, 2000) << false;
        QTest::newRow("a month's days") << day(5, 1, 2000) << 31 << day(5, 2, 2000) << false;
        QTest::newRow("zero") << day(5, 1, 2000) << 0 << day(5, 1, 2000) << false;
        QTest::newRow("backwards within the month") << day(10, 3, 2000) << -3 << day(7, 3, 2000) << false;
        VIC2_DATE named = single(point(5, 3, 2000, 0, 0, 1, 1), 600);
        named.name = QStringLiteral("Дата");
        VIC2_DATE named_later = named;
        named_later.from.day = 12;
        QTest::newRow("keeps the other fields") << named << 7 << named_later << false;
        // Refused: not a plain day, or no day one month step can reach.
        QTest::newRow("month date") << month_date(3, 2000) << 7 << month_date(3, 2000) << true;
        QTest::newRow("range") << range(point(5, 3, 2000), point(6, 3, 2000)) << 7
                               << range(point(5, 3, 2000), point(6, 3, 2000)) << true;
        QTest::newRow("qualified day")
            << single(point(5, 3, 2000, 0, 1)) << 7 << single(point(5, 3, 2000, 0, 1)) << true;
        QTest::newRow("undefined") << undefined_date() << 7 << undefined_date() << true;
        QTest::newRow("invalid day") << day(31, 4, 2000) << 1 << day(31, 4, 2000) << true;
        QTest::newRow("two months ahead") << day(5, 1, 2000) << 60 << day(5, 1, 2000) << true;
        QTest::newRow("before the month") << day(5, 3, 2000) << -20 << day(5, 3, 2000) << true;
        QTest::newRow("INT_MAX") << day(5, 3, 2000) << INT_MAX << day(5, 3, 2000) << true;
        QTest::newRow("INT_MIN") << day(5, 3, 2000) << INT_MIN << day(5, 3, 2000) << true;
        QTest::newRow("past year 9999") << day(31, 12, 9999) << 1 << day(31, 12, 9999) << true;
    }
    void addDays()
    {
        QFETCH(VIC2_DATE, source);
        QFETCH(int, n);
        QFETCH(VIC2_DATE, expected);
        QFETCH(bool, refused);
        QCOMPARE(add_days_to_date(source, n), expected);
        if (refused)
            QCOMPARE(ui.message_texts(), QStringList{QStringLiteral("Ошибка даты No 7")});
        else
            QVERIFY(ui.messages.isEmpty());
    }

    void parseDateText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<VIC2_DATE>("expected");
        QTest::addColumn<QString>("time_text");
        QTest::newRow("camera date") << QStringLiteral("2009:07:15 13:45:10")
                                     << single(point(15, 7, 2009), 49510) << QStringLiteral("13:45:10");
        QTest::newRow("date only") << QStringLiteral("2009:07:15") << single(point(15, 7, 2009), -1)
                                   << QString();
        QTest::newRow("date and a blank")
            << QStringLiteral("2009:07:15 ") << single(point(15, 7, 2009), -1) << QString();
        QTest::newRow("short time") << QStringLiteral("1999:12:31 13:45")
                                    << single(point(31, 12, 1999), 49500) << QStringLiteral("13:45");
        QTest::newRow("invalid day keeps the time")
            << QStringLiteral("2009:02:30 10:00:00") << single(VIC2_ONE_DATE(), 36000)
            << QStringLiteral("10:00:00");
        QTest::newRow("time beyond the clock")
            << QStringLiteral("2009:07:15 99:99:99") << single(point(15, 7, 2009), -1)
            << QStringLiteral("99:99:99");
        QTest::newRow("other separators") << QStringLiteral("2009-07-15T01:02:03")
                                          << single(point(15, 7, 2009), 3723) << QStringLiteral("01:02:03");
        QTest::newRow("only a year") << QStringLiteral("2") << undefined_date() << QString();
        QTest::newRow("fields at fixed places")
            << QStringLiteral("2009:7:15 1") << single(point(5, 7, 2009), -1) << QString();
        QTest::newRow("not a camera date")
            << QStringLiteral("0000:00:00 00:00:00") << undefined_date() << QStringLiteral("unchanged");
        QTest::newRow("blank date") << QStringLiteral("    :  :     :  :  ") << undefined_date()
                                    << QStringLiteral("unchanged");
        QTest::newRow("empty") << QString() << undefined_date() << QStringLiteral("unchanged");
    }
    void parseDateText()
    {
        QFETCH(QString, text);
        QFETCH(VIC2_DATE, expected);
        QFETCH(QString, time_text);
        QString got = QStringLiteral("unchanged");
        QCOMPARE(parse_date_text(text, got), expected);
        QCOMPARE(got, time_text);
    }

    void secondsToTime_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("s");
        QTest::newRow("midnight") << 0 << QStringLiteral("00:00:00") << 0 << 0 << 0;
        QTest::newRow("last second") << 86399 << QStringLiteral("23:59:59") << 23 << 59 << 59;
        QTest::newRow("half past noon") << 45000 << QStringLiteral("12:30:00") << 12 << 30 << 0;
        QTest::newRow("a full day") << 86400 << QString() << 24 << 0 << 0;
        QTest::newRow("negative") << -1 << QString() << 0 << 0 << 0;
        QTest::newRow("INT_MIN") << INT_MIN << QString() << 0 << 0 << 0;
        QTest::newRow("INT_MAX") << INT_MAX << QString() << INT_MAX / 3600 << (INT_MAX % 3600) / 60
                                 << INT_MAX % 60;
    }
    void secondsToTime()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QFETCH(int, h);
        QFETCH(int, m);
        QFETCH(int, s);
        int hours = -7, minutes = -7, secs = -7;
        QCOMPARE(seconds_to_time_text(seconds, hours, minutes, secs), text);
        QCOMPARE(hours, h);
        QCOMPARE(minutes, m);
        QCOMPARE(secs, s);
        QCOMPARE(seconds_to_time_text(seconds), text);
        QCOMPARE(is_valid_time_seconds(seconds), !text.isEmpty());
    }

    void timeToSeconds_data()
    {
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("s");
        QTest::addColumn<int>("expected");
        QTest::newRow("plain") << 13 << 45 << 10 << 49510;
        QTest::newRow("no range checks") << 25 << 70 << -5 << 25 * 3600 + 70 * 60 - 5;
        QTest::newRow("negative hour") << -1 << 0 << 0 << -3600;
        QTest::newRow("beyond the int range") << INT_MAX << 0 << 0 << -1;
        QTest::newRow("below the int range") << INT_MIN << INT_MIN << INT_MIN << -1;
        QTest::newRow("just inside") << 0 << 0 << INT_MAX << INT_MAX;
    }
    void timeToSeconds()
    {
        QFETCH(int, h);
        QFETCH(int, m);
        QFETCH(int, s);
        QFETCH(int, expected);
        QCOMPARE(time_to_seconds(h, m, s), expected);
    }

    void dateTimeTexts()
    {
        QCOMPARE(date_time_text(single(point(5, 3, 2000), 3723)), QStringLiteral("01:02:03"));
        QCOMPARE(date_time_sort_text(single(point(5, 3, 2000), 3723)), QStringLiteral("01:02:03"));
        QCOMPARE(date_time_text(day(5, 3, 2000)), QString());
        QCOMPARE(date_time_sort_text(day(5, 3, 2000)), QStringLiteral("00000000"));
        QCOMPARE(date_time_sort_text(single(point(5, 3, 2000), 90000)), QStringLiteral("00000000"));
        // Dates without a time sort before midnight.
        QVERIFY(QStringLiteral("00000000") < date_time_sort_text(single(point(5, 3, 2000), 0)));
    }

    void timeDistance_data()
    {
        QTest::addColumn<int>("time");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("expected");
        QTest::newRow("no time") << -1 << 0 << 100 << 0;
        QTest::newRow("time past the day") << 90000 << 0 << 100000 << 0;
        QTest::newRow("inside") << 500 << 100 << 1000 << 1;
        QTest::newRow("on the start") << 100 << 100 << 1000 << 1;
        QTest::newRow("on the end") << 1000 << 100 << 1000 << 1;
        QTest::newRow("empty interval") << 500 << 100 << 100 << 0;
        QTest::newRow("near, before") << 50 << 100 << 200 << 50;
        QTest::newRow("a length away") << 300 << 100 << 200 << 100;
        QTest::newRow("far before") << 0 << 10000 << 10100 << 10000;
        QTest::newRow("reversed interval") << 500 << 1000 << 100 << 50;
        QTest::newRow("INT_MIN to INT_MAX") << 500 << INT_MIN << INT_MAX << 1;
        QTest::newRow("INT_MIN twice") << 500 << INT_MIN << INT_MIN << 0;
        QTest::newRow("huge distance") << 86399 << INT_MIN << INT_MIN + 1 << INT_MAX;
        QTest::newRow("INT_MAX start") << 0 << INT_MAX - 1 << INT_MAX << INT_MAX;
    }
    void timeDistance()
    {
        QFETCH(int, time);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, expected);
        QCOMPARE(time_distance_to_range(single(point(5, 3, 2000), time), a, b), expected);
    }

    void dayNumbers()
    {
        QCOMPARE(day_number(1, 1, 2000), 730500);
        QCOMPARE(day_number(5, 3, 2000), 730500 + 64);
        QCOMPARE(day_number(1, 3, 2001) - day_number(28, 2, 2001), 1);
        QCOMPARE(day_number(1, 1, 0), 1);
        QCOMPARE(day_number(31, 12, 0), 365);
        QCOMPARE(day_number(29, 2, 0), 60);
        QCOMPARE(day_number(29, 2, 2000), day_number(28, 2, 2000) + 1);
        QCOMPARE(month_first_day(3, 2000), day_number(1, 3, 2000));
        QCOMPARE(month_last_day(2, 2000), day_number(29, 2, 2000));
        QCOMPARE(month_last_day(2, 1999), day_number(28, 2, 1999));
        QCOMPARE(month_last_day(2, 0), 59);
        QCOMPARE(month_last_day(12, 9999), day_number(31, 12, 9999));
        QCOMPARE(year_day_offset(0), 0);
        QCOMPARE(year_day_offset(1), 365);
        QCOMPARE(year_day_offset(2000), 730499);
        // The scale skips one day number after a year such as 1900.
        QCOMPARE(day_number(1, 1, 1901) - day_number(31, 12, 1900), 2);
    }

    void hostileDayNumbers_data()
    {
        QTest::addColumn<int>("d");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("y");
        const int extremes[] = {INT_MIN, -1, INT_MAX};
        for (int v : extremes) {
            QTest::addRow("year %d", v) << 1 << 1 << v;
            QTest::addRow("month %d", v) << 1 << v << 2000;
            QTest::addRow("day %d", v) << v << 1 << 2000;
            QTest::addRow("all %d", v) << v << v << v;
        }
        QTest::newRow("year 10000") << 1 << 1 << 10000;
        QTest::newRow("month 0") << 1 << 0 << 2000;
        QTest::newRow("month 13") << 1 << 13 << 2000;
        QTest::newRow("month 24") << 1 << 24 << 2000;
        QTest::newRow("day 0") << 0 << 1 << 2000;
        QTest::newRow("day 32") << 32 << 1 << 2000;
        QTest::newRow("30 February") << 30 << 2 << 2000;
        QTest::newRow("29 February 1900") << 29 << 2 << 1900;
        QTest::newRow("31 April") << 31 << 4 << 0;
    }
    void hostileDayNumbers()
    {
        QFETCH(int, d);
        QFETCH(int, m);
        QFETCH(int, y);
        QCOMPARE(day_number(d, m, y), 0);
        QCOMPARE(iso_weekday(y, m, d), 0);
        int start = 5, end = 5;
        QCOMPARE(day_range(1, d, m, 0, 7, y, 1, start, end), 0);
        QCOMPARE(start, 0);
        QCOMPARE(end, 0);
        const bool good_month_and_year = y >= 0 && y <= 9999 && m >= 1 && m <= 12;
        if (!good_month_and_year) {
            QCOMPARE(month_first_day(m, y), 0);
            QCOMPARE(month_last_day(m, y), 0);
            QCOMPARE(day_range(2, d, m, 0, 0, y, 1, start, end), 0);
        }
        if (y < 0 || y > 9999)
            QCOMPARE(year_day_offset(y), -1);
    }

    void dayRange_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("d");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("period");
        QTest::addColumn<int>("qualifier");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("scale");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::newRow("exact day") << 1 << 5 << 3 << 0 << 0 << 2000 << 0 << 1 << dn(5, 3, 2000)
                                   << dn(5, 3, 2000);
        QTest::newRow("exact day ignores after")
            << 1 << 5 << 3 << 0 << 7 << 2000 << 0 << 1 << dn(5, 3, 2000) << dn(5, 3, 2000);
        QTest::newRow("month") << 2 << 0 << 2 << 0 << 0 << 2000 << 0 << 2 << dn(1, 2, 2000)
                               << dn(29, 2, 2000);
        QTest::newRow("month without year") << 2 << 0 << 2 << 0 << 0 << 0 << 0 << 2 << 32 << 59;
        QTest::newRow("start of January 2000")
            << 2 << 0 << 1 << 0 << 1 << 2000 << 0 << 2 << dn(1, 1, 2000) << dn(8, 1, 2000);
        QTest::newRow("first half of January")
            << 2 << 0 << 1 << 0 << 2 << 2000 << 0 << 2 << dn(1, 1, 2000) << dn(16, 1, 2000);
        QTest::newRow("middle of January")
            << 2 << 0 << 1 << 0 << 3 << 2000 << 0 << 2 << dn(8, 1, 2000) << dn(24, 1, 2000);
        QTest::newRow("second half of January")
            << 2 << 0 << 1 << 0 << 4 << 2000 << 0 << 2 << dn(16, 1, 2000) << dn(31, 1, 2000);
        QTest::newRow("end of January")
            << 2 << 0 << 1 << 0 << 5 << 2000 << 0 << 2 << dn(24, 1, 2000) << dn(31, 1, 2000);
        QTest::newRow("before January") << 2 << 0 << 1 << 0 << 6 << 2000 << 0 << 2 << 0 << dn(1, 1, 2000);
        QTest::newRow("after May without year") << 2 << 0 << 5 << 0 << 7 << 0 << 0 << 2 << 151 << 366;
        QTest::newRow("after May 2000")
            << 2 << 0 << 5 << 0 << 7 << 2000 << 0 << 2 << dn(31, 5, 2000) << 1460000;
        QTest::newRow("spring") << 3 << 0 << 0 << 2 << 0 << 2000 << 0 << 2 << dn(1, 3, 2000)
                                << dn(31, 5, 2000);
        QTest::newRow("winter at the end")
            << 3 << 0 << 0 << 5 << 0 << 2000 << 0 << 2 << dn(1, 12, 2000) << dn(31, 12, 2000);
        QTest::newRow("first quarter")
            << 3 << 0 << 0 << 6 << 0 << 2000 << 0 << 2 << dn(1, 1, 2000) << dn(31, 3, 2000);
        QTest::newRow("second half-year")
            << 3 << 0 << 0 << 11 << 0 << 2000 << 0 << 2 << dn(1, 7, 2000) << dn(31, 12, 2000);
        QTest::newRow("school year") << 3 << 0 << 0 << 12 << 0 << 2000 << 0 << 0 << 0 << 0;
        QTest::newRow("after a school year") << 3 << 0 << 0 << 12 << 7 << 2000 << 0 << 0 << 0 << 1460000;
        QTest::newRow("year") << 4 << 0 << 0 << 0 << 0 << 2000 << 1 << 2 << dn(1, 1, 2000)
                              << dn(31, 12, 2000);
        QTest::newRow("decade") << 4 << 0 << 0 << 0 << 0 << 1990 << 10 << 2 << dn(1, 1, 1990)
                                << dn(31, 12, 1999);
        QTest::newRow("century") << 4 << 0 << 0 << 0 << 0 << 1900 << 100 << 2 << dn(1, 1, 1900)
                                 << dn(31, 12, 1999);
        QTest::newRow("last century of the scale") << 4 << 0 << 0 << 0 << 0 << 9999 << 100 << 2
                                                   << dn(1, 1, 9999) << dn(31, 12, 9999) + 99 * 365 + 25;
        QTest::newRow("other scale") << 4 << 0 << 0 << 0 << 0 << 2000 << 5 << 0 << 0 << 0;
        QTest::newRow("unknown kind") << 9 << 1 << 1 << 1 << 0 << 2000 << 1 << 0 << 0 << 0;
        QTest::newRow("qualifier out of table")
            << 2 << 0 << 1 << 0 << INT_MAX << 2000 << 0 << 2 << dn(1, 1, 2000) << dn(31, 1, 2000);
        QTest::newRow("period INT_MIN") << 3 << 0 << 0 << INT_MIN << 0 << 2000 << 0 << 0 << 0 << 0;
        QTest::newRow("period INT_MAX") << 3 << 0 << 0 << INT_MAX << 1 << 2000 << 0 << 0 << 0 << 0;
        QTest::newRow("scale INT_MAX") << 4 << 0 << 0 << 0 << 0 << 2000 << INT_MAX << 0 << 0 << 0;
        QTest::newRow("scale INT_MIN") << 4 << 0 << 0 << 0 << 0 << 2000 << INT_MIN << 0 << 0 << 0;
        QTest::newRow("year INT_MAX") << 4 << 0 << 0 << 0 << 7 << INT_MAX << 100 << 0 << 0 << 0;
        QTest::newRow("month INT_MIN") << 2 << 0 << INT_MIN << 0 << 0 << 2000 << 0 << 0 << 0 << 0;
    }
    void dayRange()
    {
        QFETCH(int, kind);
        QFETCH(int, d);
        QFETCH(int, m);
        QFETCH(int, period);
        QFETCH(int, qualifier);
        QFETCH(int, y);
        QFETCH(int, scale);
        QFETCH(int, result);
        QFETCH(int, start);
        QFETCH(int, end);
        int got_start = -9, got_end = -9;
        QCOMPARE(day_range(kind, d, m, period, qualifier, y, scale, got_start, got_end), result);
        QCOMPARE(got_start, start);
        QCOMPARE(got_end, end);
    }

    void afterStaysOpenForLateYears()
    {
        // The fixed end of "после" lies in the year 3997; a later start must not reverse the range.
        int start = 0, end = 0;
        QCOMPARE(date_to_interval(point(1, 1, 5000, 2, 7), start, end, 1), 2);
        QCOMPARE(start, dn(31, 12, 5000));
        QVERIFY(end > start);
        QCOMPARE(date_range_interval(year_date(5000, 2, 7), start, end, 1), 2);
        QCOMPARE(compare_dates(year_date(5000, 2, 7), year_date(6000), 1), 2);
        QCOMPARE(compare_dates(year_date(9000), year_date(8000, 4, 7), 1), 3);
        QCOMPARE(date_to_interval(point(1, 1, 3000, 2, 7), start, end, 1), 2);
        QCOMPARE(end, 1460000);
    }

    void pointInterval_data()
    {
        QTest::addColumn<VIC2_ONE_DATE>("p");
        QTest::addColumn<int>("use_year");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::newRow("after the year 2000")
            << point(1, 1, 2000, 2, 7) << 1 << 2 << dn(31, 12, 2000) << 1460000;
        QTest::newRow("after May without year") << point(1, 5, 2000, 1, 7) << 0 << 2 << 151 << 366;
        QTest::newRow("year without years") << point(1, 1, 2000, 2) << 0 << 0 << 0 << 0;
        QTest::newRow("day without years") << point(5, 3, 2000) << 0 << 1 << 64 << 64;
        QTest::newRow("no-year day") << point(5, 3, 2000, 0, 0, 0, 1) << 1 << 1 << 64 << 64;
        QTest::newRow("no-year month") << point(1, 3, 2000, 1, 0, 0, 1) << 1 << 2 << 60 << 90;
        QTest::newRow("no-year decade") << point(1, 1, 2000, 3, 0, 0, 1) << 1 << 0 << 0 << 0;
        QTest::newRow("leap day with year")
            << point(29, 2, 2000) << 1 << 1 << dn(29, 2, 2000) << dn(29, 2, 2000);
        QTest::newRow("quarter") << point(1, 19, 2000, 1) << 1 << 2 << dn(1, 4, 2000) << dn(30, 6, 2000);
        QTest::newRow("decade") << point(1, 1, 1990, 3) << 1 << 2 << dn(1, 1, 1990) << dn(31, 12, 1999);
        QTest::newRow("millennium") << point(1, 1, 2000, 5) << 1 << 0 << 0 << 0;
        QTest::newRow("school year") << point(1, 24, 2000, 1) << 1 << 0 << 0 << 0;
        QTest::newRow("period code 25") << point(1, 25, 2000, 1) << 1 << 0 << 0 << 0;
        QTest::newRow("month INT_MAX") << point(1, INT_MAX, 2000, 1) << 1 << 0 << 0 << 0;
        QTest::newRow("month INT_MIN") << point(1, INT_MIN, 2000, 1) << 1 << 0 << 0 << 0;
        QTest::newRow("month -12") << point(1, -12, 2000, 1, 5) << 1 << 0 << 0 << 0;
        QTest::newRow("undefined") << VIC2_ONE_DATE() << 1 << 0 << 0 << 0;
        QTest::newRow("undefined, years off") << VIC2_ONE_DATE() << 0 << 0 << 0 << 0;
        QTest::newRow("month 0") << point(5, 0, 2000, 1, 7) << 1 << 0 << 0 << 0;
        QTest::newRow("negative precision") << point(1, 1, 2000, -1) << 1 << 0 << 0 << 0;
        QTest::newRow("precision INT_MAX") << point(1, 1, 2000, INT_MAX) << 1 << 0 << 0 << 0;
        QTest::newRow("year INT_MAX") << point(1, 1, INT_MAX, 4, 7) << 1 << 0 << 0 << 0;
        QTest::newRow("year INT_MIN") << point(5, 3, INT_MIN) << 1 << 0 << 0 << 0;
        QTest::newRow("year INT_MIN, years off") << point(5, 3, INT_MIN) << 0 << 1 << 64 << 64;
        QTest::newRow("day INT_MAX") << point(INT_MAX, 3, 2000) << 1 << 0 << 0 << 0;
    }
    void pointInterval()
    {
        QFETCH(VIC2_ONE_DATE, p);
        QFETCH(int, use_year);
        QFETCH(int, result);
        QFETCH(int, start);
        QFETCH(int, end);
        int got_start = -9, got_end = -9;
        QCOMPARE(date_to_interval(p, got_start, got_end, use_year), result);
        QCOMPARE(got_start, start);
        QCOMPARE(got_end, end);
    }

    void rangeInterval_data()
    {
        QTest::addColumn<VIC2_DATE>("d");
        QTest::addColumn<int>("use_year");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::newRow("range of days")
            << range(point(5, 3, 2000), point(10, 3, 2000)) << 1 << 1 << dn(5, 3, 2000) << dn(10, 3, 2000);
        QTest::newRow("range from a month")
            << range(point(1, 3, 2000, 1), point(10, 4, 2000)) << 1 << 2 << dn(1, 3, 2000) << dn(10, 4, 2000);
        QTest::newRow("open end") << range(point(5, 3, 2000), point(1, 1, 2005, 2, 7)) << 1 << -1
                                  << dn(5, 3, 2000) << 1460000;
        QTest::newRow("open start") << range(point(1, 3, 2000, 1, 6), point(10, 4, 2000)) << 1 << -1 << 0
                                    << dn(10, 4, 2000);
        QTest::newRow("hidden qualifier of an exact end")
            << range(point(5, 3, 2000), point(10, 3, 2000, 0, 7)) << 1 << 1 << dn(5, 3, 2000)
            << dn(10, 3, 2000);
        QTest::newRow("hidden qualifier of an exact start")
            << range(point(5, 3, 2000, 0, 6), point(10, 3, 2000)) << 1 << 1 << dn(5, 3, 2000)
            << dn(10, 3, 2000);
        QTest::newRow("reversed") << range(point(10, 3, 2000), point(5, 3, 2000)) << 1 << -1
                                  << dn(10, 3, 2000) << dn(5, 3, 2000);
        QTest::newRow("over the new year without years")
            << range(point(20, 12, 2000), point(10, 1, 2001)) << 0 << 1 << 354 << 354;
        QTest::newRow("end without range")
            << range(point(5, 3, 2000), point(1, 24, 2000, 1)) << 1 << 0 << dn(5, 3, 2000) << dn(5, 3, 2000);
        QTest::newRow("start without range")
            << range(point(1, 1, 2000, 5), point(5, 3, 2000)) << 1 << 0 << 0 << 0;
        VIC2_DATE to_ignored = day(5, 3, 2000);
        to_ignored.to = point(1, 24, 2000, 1);
        QTest::newRow("end of no range ignored") << to_ignored << 1 << 1 << dn(5, 3, 2000) << dn(5, 3, 2000);
    }
    void rangeInterval()
    {
        QFETCH(VIC2_DATE, d);
        QFETCH(int, use_year);
        QFETCH(int, result);
        QFETCH(int, start);
        QFETCH(int, end);
        int got_start = -9, got_end = -9;
        QCOMPARE(date_range_interval(d, got_start, got_end, use_year), result);
        QCOMPARE(got_start, start);
        QCOMPARE(got_end, end);
    }

    void compareDates_data()
    {
        QTest::addColumn<VIC2_DATE>("a");
        QTest::addColumn<VIC2_DATE>("b");
        QTest::addColumn<int>("use_year");
        QTest::addColumn<int>("expected");
        const auto span
            = [](int d1, int m1, int d2, int m2) { return range(point(d1, m1, 2000), point(d2, m2, 2000)); };
        QTest::newRow("same day") << day(5, 3, 2000) << day(5, 3, 2000) << 1 << 1;
        QTest::newRow("7 days apart") << day(5, 3, 2000) << day(12, 3, 2000) << 1 << 101;
        QTest::newRow("7 days before") << day(12, 3, 2000) << day(5, 3, 2000) << 1 << 101;
        QTest::newRow("8 days later") << day(5, 3, 2000) << day(13, 3, 2000) << 1 << 4;
        QTest::newRow("8 days earlier") << day(13, 3, 2000) << day(5, 3, 2000) << 1 << 5;
        QTest::newRow("years ignored") << day(5, 3, 2000) << day(5, 3, 1990) << 0 << 1;
        QTest::newRow("years counted") << day(5, 3, 2000) << day(5, 3, 1990) << 1 << 5;
        QTest::newRow("day inside a year") << year_date(2000) << day(5, 3, 2000) << 1 << 2;
        QTest::newRow("year around a day") << day(5, 3, 2000) << year_date(2000) << 1 << 3;
        QTest::newRow("same month") << month_date(3, 2000) << month_date(3, 2000) << 1 << 1;
        QTest::newRow("overlaps the end") << span(1, 1, 21, 1) << span(11, 1, 31, 1) << 1 << 100;
        QTest::newRow("overlaps the end by far") << span(1, 1, 11, 1) << span(10, 1, 25, 1) << 1 << 200;
        QTest::newRow("overlaps the start") << span(11, 1, 31, 1) << span(1, 1, 21, 1) << 1 << 8;
        QTest::newRow("starts on the last day") << span(1, 1, 11, 1) << span(11, 1, 25, 1) << 1 << 6;
        QTest::newRow("ends on the first day") << span(11, 1, 25, 1) << span(1, 1, 11, 1) << 1 << 7;
        QTest::newRow("school year") << month_date(24, 2000) << month_date(24, 2000) << 1 << 0;
        QTest::newRow("millennium") << year_date(2000, 5) << day(5, 3, 2000) << 1 << 0;
        QTest::newRow("open range") << range(point(5, 3, 2000), point(1, 1, 2005, 2, 7)) << day(5, 3, 2000)
                                    << 1 << 0;
        QTest::newRow("undefined") << undefined_date() << day(5, 3, 2000) << 1 << 0;
        QTest::newRow("undefined, years off") << day(5, 3, 2000) << undefined_date() << 0 << 0;
        QTest::newRow("both undefined") << undefined_date() << undefined_date() << 1 << 0;
        QTest::newRow("undefined start of a range")
            << range(VIC2_ONE_DATE(), point(5, 3, 2000)) << day(5, 3, 2000) << 1 << 0;
        QTest::newRow("hostile") << single(point(INT_MAX, INT_MIN, INT_MAX, INT_MIN, INT_MAX))
                                 << single(point(INT_MIN, INT_MAX, INT_MIN, 1, INT_MIN)) << 1 << 0;
    }
    void compareDates()
    {
        QFETCH(VIC2_DATE, a);
        QFETCH(VIC2_DATE, b);
        QFETCH(int, use_year);
        QFETCH(int, expected);
        QCOMPARE(compare_dates(a, b, use_year), expected);
    }

    void datesMatch_data()
    {
        QTest::addColumn<VIC2_DATE>("query");
        QTest::addColumn<VIC2_DATE>("date");
        QTest::addColumn<int>("expected");
        QTest::newRow("both undefined") << undefined_date() << undefined_date() << 1;
        QTest::newRow("query undefined") << undefined_date() << day(5, 3, 2000) << 0;
        QTest::newRow("date undefined") << day(5, 3, 2000) << undefined_date() << 0;
        QTest::newRow("same day") << day(5, 3, 2000) << day(5, 3, 2000) << 1;
        QTest::newRow("1 day apart") << day(5, 3, 2000) << day(6, 3, 2000) << 50;
        QTest::newRow("3 days apart") << day(5, 3, 2000) << day(8, 3, 2000) << 20;
        QTest::newRow("6 days apart") << day(5, 3, 2000) << day(11, 3, 2000) << 20;
        QTest::newRow("7 days apart") << day(5, 3, 2000) << day(12, 3, 2000) << 0;
        QTest::newRow("another year") << day(5, 3, 2000) << day(5, 3, 1999) << 0;
        QTest::newRow("date without year") << day(5, 3, 1990) << single(point(5, 3, 2000, 0, 0, 0, 1)) << 1;
        QTest::newRow("day inside a short query")
            << range(point(1, 3, 2000), point(10, 3, 2000)) << day(5, 3, 2000) << 20;
        QTest::newRow("day inside a long query") << month_date(3, 2000) << day(5, 3, 2000) << 0;
        QTest::newRow("query day inside the date") << day(5, 3, 2000) << month_date(3, 2000) << 2;
        QTest::newRow("query day before the date") << day(29, 2, 2000) << month_date(3, 2000) << 20;
        QTest::newRow("query day after the date") << day(1, 4, 2000) << month_date(3, 2000) << 20;
        QTest::newRow("query day far from the date") << day(3, 4, 2000) << month_date(3, 2000) << 0;
        QTest::newRow("query inside the date") << month_date(3, 2000, 1) << month_date(3, 2000) << 2;
        QTest::newRow("query overlaps the start")
            << range(point(20, 2, 2000), point(10, 3, 2000)) << month_date(3, 2000) << 30;
        QTest::newRow("query overlaps the end")
            << range(point(22, 3, 2000), point(10, 4, 2000)) << month_date(3, 2000) << 30;
        QTest::newRow("query contains the date") << year_date(2000) << month_date(3, 2000) << 50;
        // 100-day date, query overlapping its first 3 or 5 days.
        const VIC2_DATE hundred_days = range(point(1, 1, 2001), point(11, 4, 2001));
        QTest::newRow("score 3 becomes 0")
            << range(point(20, 12, 2000), point(4, 1, 2001)) << hundred_days << 0;
        QTest::newRow("score 5 stays") << range(point(20, 12, 2000), point(6, 1, 2001)) << hundred_days << 5;
        QTest::newRow("disjoint spans") << month_date(3, 2000) << month_date(5, 2000) << 0;
        QTest::newRow("school years") << month_date(24, 2000) << month_date(24, 2001) << 0;
        QTest::newRow("millennium and school year") << year_date(2000, 5) << month_date(24, 2001) << 0;
        QTest::newRow("year against a no-year date")
            << year_date(2000) << single(point(1, 1, 2000, 3, 0, 0, 1)) << 0;
        QTest::newRow("hostile") << single(point(INT_MAX, INT_MAX, INT_MAX, 1, 7))
                                 << single(point(INT_MIN, INT_MIN, INT_MIN, 1, 6)) << 0;
    }
    void datesMatch()
    {
        QFETCH(VIC2_DATE, query);
        QFETCH(VIC2_DATE, date);
        QFETCH(int, expected);
        QCOMPARE(dates_match(query, date), expected);
    }

    void weekdays_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("d");
        QTest::addColumn<int>("expected");
        QTest::newRow("5 March 2000") << 2000 << 3 << 5 << 7;
        QTest::newRow("1 January 2001") << 2001 << 1 << 1 << 1;
        QTest::newRow("29 February 2000") << 2000 << 2 << 29 << 2;
        QTest::newRow("29 February 1900") << 1900 << 2 << 29 << 0;
        QTest::newRow("1 January 1") << 1 << 1 << 1 << 1;
        QTest::newRow("31 December 9999") << 9999 << 12 << 31 << 5;
        QTest::newRow("year 0") << 0 << 1 << 1 << 0;
        QTest::newRow("year 10000") << 10000 << 1 << 1 << 0;
        QTest::newRow("month 13") << 2000 << 13 << 1 << 0;
        QTest::newRow("day 0") << 2000 << 1 << 0 << 0;
    }
    void weekdays()
    {
        QFETCH(int, y);
        QFETCH(int, m);
        QFETCH(int, d);
        QFETCH(int, expected);
        QCOMPARE(iso_weekday(y, m, d), expected);
    }

    void dateWeekday()
    {
        QCOMPARE(date_weekday(day(5, 3, 2000)), 7);
        QCOMPARE(date_weekday(range(point(6, 3, 2000), point(5, 3, 2001))), 1);
        QCOMPARE(date_weekday(month_date(3, 2000)), 0);
        QCOMPARE(date_weekday(single(point(5, 3, 2000, 0, 0, 0, 1))), 0);
        QCOMPARE(date_weekday(undefined_date()), 0);
        QCOMPARE(date_weekday(day(31, 2, 2000)), 0);
    }

    void onWeekday_data()
    {
        QTest::addColumn<VIC2_DATE>("d");
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("expected");
        const VIC2_DATE sunday = day(5, 3, 2000);
        QTest::newRow("that day") << sunday << 7 << 1;
        QTest::newRow("Monday after Sunday") << sunday << 1 << 50;
        QTest::newRow("Saturday before Sunday") << sunday << 6 << 50;
        QTest::newRow("Wednesday") << sunday << 3 << 0;
        QTest::newRow("weekday 0") << day(6, 3, 2000) << 0 << 0;
        QTest::newRow("weekday 8") << sunday << 8 << 0;
        QTest::newRow("weekday INT_MIN") << sunday << INT_MIN << 0;
        QTest::newRow("no weekday for a bad day") << day(31, 2, 2000) << 1 << 0;
        QTest::newRow("no weekday without year") << single(point(5, 3, 2000, 0, 0, 0, 1)) << 1 << 0;
        QTest::newRow("month") << month_date(3, 2000) << 1 << 0;
        QTest::newRow("undefined") << undefined_date() << 1 << 0;
        const VIC2_DATE week = range(point(6, 3, 2000), point(10, 3, 2000)); // Monday to Friday
        QTest::newRow("range start") << week << 1 << 1;
        QTest::newRow("range end") << week << 5 << 1;
        QTest::newRow("inside the range") << week << 3 << 50;
        QTest::newRow("after the range") << week << 6 << 0;
        QTest::newRow("range over two months") << range(point(28, 2, 2000), point(3, 3, 2000)) << 3 << 0;
    }
    void onWeekday()
    {
        QFETCH(VIC2_DATE, d);
        QFETCH(int, w);
        QFETCH(int, expected);
        QCOMPARE(date_on_weekday(d, w), expected);
    }

    void winterKind_data()
    {
        QTest::addColumn<VIC2_DATE>("d");
        QTest::addColumn<int>("expected");
        QTest::newRow("winter at the end") << month_date(17, 2000) << 1;
        QTest::newRow("winter at the start") << month_date(13, 2000) << 2;
        QTest::newRow("spring") << month_date(14, 2000) << 0;
        QTest::newRow("1 January to 29 February") << range(point(1, 1, 2000), point(29, 2, 2000)) << 2;
        QTest::newRow("1 January to 28 February") << range(point(1, 1, 2000), point(28, 2, 2000)) << 0;
        QTest::newRow("not a range") << day(1, 1, 2000) << 0;
        QTest::newRow("undefined") << undefined_date() << 0;
    }
    void winterKind()
    {
        QFETCH(VIC2_DATE, d);
        QFETCH(int, expected);
        QCOMPARE(date_winter_kind(d), expected);
    }

    // Every operation over points with extreme values in one field: with UBSan on, an
    // overflow or an index outside a table stops the test. Invalid points show "Ошибка даты"
    // and give no day range.
    void hostilePoints()
    {
        const int values[]
            = {INT_MIN, INT_MIN + 1, -13, -1, 0, 1, 12, 13, 24, 25, 29, 9999, 10000, INT_MAX - 1, INT_MAX};
        std::vector<VIC2_ONE_DATE> points;
        for (int precision = 0; precision <= 5; ++precision) {
            const VIC2_ONE_DATE base = point(5, precision == 1 ? 14 : 3, 2000, precision, 1);
            for (int field = 0; field < 7; ++field) {
                for (int v : values) {
                    // The fields are packed: a value beyond one's range is its extreme there.
                    VIC2_ONE_DATE p = base;
                    const int day = std::clamp(v, date_day_field_min, date_day_field_max);
                    const int flag = std::clamp(v, date_flag_field_min, date_flag_field_max);
                    switch (field) {
                    case 0:
                        p.day = day;
                        break;
                    case 1:
                        p.month = day;
                        break;
                    case 2:
                        p.year = std::clamp(v, date_year_field_min, date_year_field_max);
                        break;
                    case 3:
                        p.old_style = flag;
                        break;
                    case 4:
                        p.precision = flag;
                        break;
                    case 5:
                        p.qualifier = flag;
                        break;
                    default:
                        p.no_year = flag;
                        break;
                    }
                    points.push_back(p);
                }
            }
        }
        const VIC2_DATE normal = day(5, 3, 2000);
        for (const VIC2_ONE_DATE &p : points) {
            const QString where = QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                                      .arg(p.day)
                                      .arg(p.month)
                                      .arg(p.year)
                                      .arg(p.old_style)
                                      .arg(p.precision)
                                      .arg(p.qualifier)
                                      .arg(p.no_year);
            const bool valid = date_is_valid(p);
            const QString text = date_point_display_text(p, 1);
            date_point_text(p, 1);
            date_point_text(p, 0);
            if (!valid && !date_point_is_undefined(p))
                QVERIFY2(text == QStringLiteral("Ошибка даты"), qPrintable(where));
            for (int use_year = 0; use_year <= 1; ++use_year) {
                int start = 0, end = 0;
                const int r = date_to_interval(p, start, end, use_year);
                const bool counted_year = use_year == 1 && p.no_year == 0;
                const bool no_range_expected = (counted_year && (p.year < 0 || p.year > 9999))
                    || (p.precision == 1 && (p.month < 1 || p.month > 23))
                    || (p.precision == 0 && day_number(p.day, p.month, counted_year ? p.year : 0) == 0);
                if (no_range_expected)
                    QVERIFY2(r == 0, qPrintable(where));
                QVERIFY2(r == 0 || (start >= 0 && end >= 0), qPrintable(where));
            }
            const VIC2_DATE alone = single(p, 3600);
            const VIC2_DATE as_start = range(p, point(10, 3, 2000));
            const VIC2_DATE as_end = range(point(1, 1, 1990, 2), p);
            for (const VIC2_DATE &d : {alone, as_start, as_end}) {
                int start = 0, end = 0;
                date_range_interval(d, start, end, 0);
                date_range_interval(d, start, end, 1);
                full_date_is_valid(d);
                date_full_text(d);
                date_short_text(d);
                date_numeric_text(d, 2);
                date_winter_kind(d);
                date_weekday(d);
                for (int w = 0; w <= 8; ++w)
                    date_on_weekday(d, w);
                compare_dates(d, normal, 0);
                compare_dates(normal, d, 1);
                compare_dates(d, d, 1);
                dates_match(d, normal);
                dates_match(normal, d);
                dates_match(d, d);
                time_distance_to_range(d, INT_MIN, INT_MAX);
                add_days_to_date(d, INT_MAX);
                add_days_to_date(d, INT_MIN);
            }
            QVERIFY2(date_is_plain_day(alone) || add_days_to_date(alone, 1) == alone, qPrintable(where));
        }
    }
};

QTEST_GUILESS_MAIN(TestInexactDate)
#include "tst_inexactdate.moc"
