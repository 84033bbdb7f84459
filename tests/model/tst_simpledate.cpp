/*
 * Checks the date and time-of-day values: their defaults, their Russian texts, the wrapping of
 * time parts, leap years and the seconds counted since midnight. Small builders make dates of
 * kinds 1 to 4, and the data tables feed them to the tests. The year scale decides how a year is
 * worded: 0 leaves it out, 1 gives a year, 10 a decade and 100 a century. Many rows use extreme
 * integers, because the functions must cope with values outside the normal ranges.
 */
#include <QtTest>

#include <climits>

#include "model/simpledate.h"

// Qt Test needs both types known to the meta-type system before they can be table columns read by
// QFETCH.
Q_DECLARE_METATYPE(V3_DATE)
Q_DECLARE_METATYPE(TimeOfDay)

namespace {

// Fields not set here keep the defaults of V3_DATE: day 1, month 1, year 2000. The unknown-kind
// row relies on this when it expects the text 2000.
V3_DATE make_date(int kind, int year_scale, int qualifier = 0)
{
    V3_DATE d;
    d.kind = kind;
    d.year_scale = year_scale;
    d.qualifier = qualifier;
    return d;
}

// A year scale of 0 makes the day one without a year, although the year field is still filled in.
V3_DATE exact_day(int day, int month, int year, int year_scale)
{
    V3_DATE d = make_date(1, year_scale);
    d.day = day;
    d.month = month;
    d.year = year;
    return d;
}

V3_DATE month_date(int month, int year, int year_scale, int qualifier = 0)
{
    V3_DATE d = make_date(2, year_scale, qualifier);
    d.month = month;
    d.year = year;
    return d;
}

// Month is set to 0 so that only part_of_year can supply the word. The parts share one numbering:
// 2 is spring, 7 the second quarter and 12 the school year.
V3_DATE part_date(int part, int year, int year_scale, int qualifier = 0)
{
    V3_DATE d = make_date(3, year_scale, qualifier);
    d.month = 0;
    d.part_of_year = part;
    d.year = year;
    return d;
}

V3_DATE year_date(int year, int year_scale, int qualifier = 0)
{
    V3_DATE d = make_date(4, year_scale, qualifier);
    d.year = year;
    return d;
}

TimeOfDay time_of(int h, int m, int s)
{
    TimeOfDay t;
    t.hour = h;
    t.minute = m;
    t.second = s;
    return t;
}

} // namespace

class TestSimpleDate : public QObject
{
    Q_OBJECT
private slots:
    void resetState()
    {
        // Every field is moved off its default first, so a field that reset() forgot would show up
        // below.
        V3_DATE d = month_date(5, 1990, 10, 3);
        d.name = QStringLiteral("Дата");
        d.old_style = 1;
        d.part_of_year = 9;
        d.day = 20;
        d.time = time_of(1, 2, 3);
        d.reset();
        QCOMPARE(d, V3_DATE());
        QVERIFY(d.name.isEmpty());
        QCOMPARE(d.day, 1);
        QCOMPARE(d.month, 1);
        QCOMPARE(d.part_of_year, 3);
        QCOMPARE(d.year, 2000);
        QCOMPARE(d.year_scale, 0);
        QCOMPARE(d.kind, 0);
        QCOMPARE(d.qualifier, 0);
        QCOMPARE(d.old_style, 0);
        QCOMPARE(d.time, TimeOfDay());
        // An hour of -2 marks a time that is not set; the other parts play no role in the mark.
        QCOMPARE(d.time.hour, -2);
        QVERIFY(d.is_empty());
        QVERIFY(!d.has_time());
        QCOMPARE(d.kind_code(), 0);
        QCOMPARE(d.text(), QStringLiteral("Дата не определена"));
    }

    void kinds()
    {
        const V3_DATE day_without_year = exact_day(5, 3, 2000, 0);
        QVERIFY(!day_without_year.is_empty());
        QCOMPARE(day_without_year.kind_code(), 1);
        QVERIFY(day_without_year.is_exact_day(false));
        // Passing true also demands a year: with scale 0 the same day passes for false and fails
        // for true.
        QVERIFY(!day_without_year.is_exact_day(true));
        QVERIFY(exact_day(5, 3, 2000, 1).is_exact_day(true));
        QVERIFY(!month_date(3, 2000, 1).is_exact_day(false));
        QCOMPARE(year_date(2000, 10).kind_code(), 4);
        V3_DATE with_time = exact_day(5, 3, 2000, 1);
        // Midnight is a real time, so has_time() cannot treat an all-zero time as missing.
        with_time.time = time_of(0, 0, 0);
        QVERIFY(with_time.has_time());
    }

    void texts_data()
    {
        QTest::addColumn<V3_DATE>("d");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << V3_DATE() << QStringLiteral("Дата не определена");
        QTest::newRow("exact day") << exact_day(5, 3, 2000, 1) << QStringLiteral("5 марта 2000");
        QTest::newRow("exact day without year") << exact_day(5, 3, 2000, 0) << QStringLiteral("5 марта");
        // The lambda is called on the spot, which lets a table row set a field that the builder
        // does not take.
        QTest::newRow("exact day hides its qualifier") << [] {
            V3_DATE d = exact_day(5, 3, 2000, 1);
            d.qualifier = 5;
            return d;
        }() << QStringLiteral("5 марта 2000");
        QTest::newRow("month") << month_date(3, 2000, 1) << QStringLiteral("март 2000-го года");
        QTest::newRow("qualified month")
            << month_date(3, 2000, 1, 1) << QStringLiteral("в начале марта 2000-го года");
        // The trailing space is part of the expected text: the month word brings its separator
        // even when no year follows.
        QTest::newRow("month without year") << month_date(3, 2000, 0) << QStringLiteral("март ");
        // A qualifier also changes the grammatical case of the word after it, so the month needs
        // two forms.
        QTest::newRow("qualified month without year")
            << month_date(3, 2000, 0, 7) << QStringLiteral("после марта ");
        QTest::newRow("spring") << part_date(2, 2000, 1) << QStringLiteral("весна 2000-го года");
        QTest::newRow("start of spring")
            << part_date(2, 2000, 1, 1) << QStringLiteral("в начале весны 2000-го года");
        QTest::newRow("winter at the start")
            << part_date(1, 1999, 1) << QStringLiteral("зима (начало года) 1999-го года");
        QTest::newRow("second quarter")
            << part_date(7, 2000, 1) << QStringLiteral("II  квартал 2000-го года");
        QTest::newRow("school year") << part_date(12, 2000, 1) << QStringLiteral("Учебный год 2000-го года");
        QTest::newRow("part without year") << part_date(4, 2000, 0) << QStringLiteral("осень ");
        QTest::newRow("year") << year_date(2000, 1) << QStringLiteral("2000 год");
        QTest::newRow("end of year") << year_date(2000, 1, 5) << QStringLiteral("в конце 2000 -го года");
        QTest::newRow("decade") << year_date(1990, 10) << QStringLiteral("1990 -е годы");
        QTest::newRow("qualified decade")
            << year_date(1990, 10, 2) << QStringLiteral("в первой половине 1990 -х годов");
        // The century is the year divided by 100, plus 1: 1900 / 100 + 1 = 20.
        QTest::newRow("century") << year_date(1900, 100) << QStringLiteral("20 век");
        QTest::newRow("qualified century")
            << year_date(1900, 100, 1) << QStringLiteral("в начале 20 -го века");
        // A scale of 100 wins over the kind: the month is dropped and only the century is written.
        QTest::newRow("century scale on a month") << month_date(3, 1900, 100) << QStringLiteral("20 век");
        // With scale 0 a year date has nothing left to write, so its text is empty; a qualifier,
        // if set, stands alone.
        QTest::newRow("year kind without year") << year_date(2000, 0) << QString();
        QTest::newRow("qualified year kind without year") << year_date(2000, 0, 6) << QStringLiteral("до ");
        QTest::newRow("month 0") << month_date(0, 2000, 1) << QStringLiteral("2000-го года");
        QTest::newRow("old style is not shown") << [] {
            V3_DATE d = year_date(1900, 1);
            d.old_style = 1;
            return d;
        }() << QStringLiteral("1900 год");
        QTest::newRow("time is not shown") << [] {
            V3_DATE d = exact_day(5, 3, 2000, 1);
            d.time = time_of(12, 0, 0);
            return d;
        }() << QStringLiteral("5 марта 2000");
        // Values outside the editor's ranges give no word, never a read outside the tables.
        QTest::newRow("month 13 on an exact day") << exact_day(5, 13, 2000, 1) << QStringLiteral("5  2000");
        QTest::newRow("month INT_MIN") << month_date(INT_MIN, 2000, 1) << QStringLiteral(" 2000-го года");
        QTest::newRow("part INT_MAX") << part_date(INT_MAX, 2000, 1) << QStringLiteral(" 2000-го года");
        QTest::newRow("part -1") << part_date(-1, 2000, 1) << QStringLiteral(" 2000-го года");
        QTest::newRow("qualifier INT_MIN") << year_date(2000, 1, INT_MIN) << QStringLiteral("2000 год");
        QTest::newRow("qualifier 8") << year_date(2000, 1, 8) << QStringLiteral("2000 год");
        QTest::newRow("century INT_MAX")
            << year_date(INT_MAX, 100) << QString::number(INT_MAX / 100 + 1) + QStringLiteral(" век");
        // Integer division truncates toward zero, so INT_MIN / 100 is -21474836 and the expected
        // century is -21474835.
        QTest::newRow("century INT_MIN")
            << year_date(INT_MIN, 100) << QString::number(INT_MIN / 100 + 1) + QStringLiteral(" век");
        // A scale other than the known ones reads as a plain year.
        QTest::newRow("odd scale") << year_date(2000, 5) << QStringLiteral("2000 год");
        QTest::newRow("unknown kind") << make_date(9, 1) << QStringLiteral("2000");
    }
    void texts()
    {
        QFETCH(V3_DATE, d);
        QFETCH(QString, expected);
        QCOMPARE(d.text(), expected);
    }

    void wrapTime_data()
    {
        QTest::addColumn<TimeOfDay>("time");
        QTest::addColumn<TimeOfDay>("expected");
        // A part past one end goes to the other end, not by modulo: -5 seconds become 59, not 55,
        // and 60 minutes become 0.
        QTest::newRow("parts past both ends") << time_of(-1, 60, -5) << time_of(23, 0, 59);
        // The unset hour -2 is an exception to the rule for negative hours: it becomes 0, not 23.
        QTest::newRow("unset") << TimeOfDay() << time_of(0, 0, 0);
        QTest::newRow("in range") << time_of(12, 30, 15) << time_of(12, 30, 15);
        QTest::newRow("edges") << time_of(23, 59, 59) << time_of(23, 59, 59);
        QTest::newRow("hour 24") << time_of(24, 0, 0) << time_of(0, 0, 0);
        // Each part wraps alone: minute -1 becomes 59 and second 60 becomes 0, while the hour
        // stays 5.
        QTest::newRow("no carry") << time_of(5, -1, 60) << time_of(5, 59, 0);
        QTest::newRow("extremes") << time_of(INT_MIN, INT_MAX, INT_MIN) << time_of(23, 0, 59);
    }
    void wrapTime()
    {
        QFETCH(TimeOfDay, time);
        QFETCH(TimeOfDay, expected);
        wrap_time_of_day(time);
        QCOMPARE(time, expected);
        QVERIFY(time_of_day_is_set(time));
    }

    void timeText_data()
    {
        QTest::addColumn<TimeOfDay>("time");
        QTest::addColumn<QString>("expected");
        QTest::newRow("unset") << TimeOfDay() << QString();
        QTest::newRow("morning") << time_of(9, 5, 0) << QStringLiteral("09:05:00");
        QTest::newRow("evening") << time_of(23, 59, 59) << QStringLiteral("23:59:59");
        QTest::newRow("midnight") << time_of(0, 0, 0) << QStringLiteral("00:00:00");
        // The text shows the parts as they are. A zero goes before any part below 10, negative
        // ones included, so -1 gives 0-1, and 75 stays 75.
        QTest::newRow("not wrapped") << time_of(-1, 75, INT_MIN)
                                     << QStringLiteral("0-1:75:0") + QString::number(INT_MIN);
    }
    void timeText()
    {
        QFETCH(TimeOfDay, time);
        QFETCH(QString, expected);
        QCOMPARE(time_of_day_text(time), expected);
    }

    void clearTime()
    {
        TimeOfDay t = time_of(10, 20, 30);
        QVERIFY(time_of_day_is_set(t));
        clear_time_of_day(t);
        QCOMPARE(t, time_of(-2, 0, 0));
        QVERIFY(!time_of_day_is_set(t));
        // Only the exact mark means unset; an hour of -1 still counts as set, which wrapping then
        // turns into 23.
        QVERIFY(time_of_day_is_set(time_of(-1, 0, 0)));
    }

    void leapYears_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<bool>("leap");
        // Year 0 is not a leap year here, although it divides by 400.
        QTest::newRow("0") << 0 << false;
        QTest::newRow("1900") << 1900 << false;
        QTest::newRow("2000") << 2000 << true;
        QTest::newRow("2004") << 2004 << true;
        QTest::newRow("2001") << 2001 << false;
        QTest::newRow("-4") << -4 << true;
        // INT_MIN is -2147483648, which divides by 4 but not by 100, so it is a leap year.
        QTest::newRow("INT_MIN") << INT_MIN << true;
        QTest::newRow("INT_MAX") << INT_MAX << false;
    }
    void leapYears()
    {
        QFETCH(int, year);
        QFETCH(bool, leap);
        QCOMPARE(is_leap_year(year), leap);
    }

    void clock()
    {
        // The clock may pass midnight between the readings.
        const int before = QTime::currentTime().msecsSinceStartOfDay() / 1000;
        // The reading is bracketed by two others cut to whole seconds, so it may equal either of
        // them.
        const int now = seconds_since_midnight();
        const int after = QTime::currentTime().msecsSinceStartOfDay() / 1000;
        QVERIFY(now >= 0 && now < 24 * 3600);
        QVERIFY((now >= before && now <= after) || after < before);
    }
};

QTEST_GUILESS_MAIN(TestSimpleDate)
#include "tst_simpledate.moc"
