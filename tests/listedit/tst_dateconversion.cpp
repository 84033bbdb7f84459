/*
 * Drives the date conversions with QtTest tables. A VIC2_DATE row goes through vic2_date_to_v3
 * into a working V3_DATE, whose kind and year step are checked, and back through v3_date_to_vic2
 * for comparison with the expected stored date. Other tables start from a hand-built V3_DATE,
 * either storing it directly or passing it to apply_date_choice_rules first. Two number codes run
 * through the tables: kind is 0 for no date, 1 for a day, 2 for a month, 3 for a part of the year
 * and 4 for a year or longer; step is 0 for no year, otherwise 1, 10 or 100 years.
 */
#include <QtTest>

#include "listedit/dateeditor/dateconversion.h"
#include "listedit/dateeditor/datechoice.h"
#include "testdates.h"

// QTest keeps table cells as QVariant, so both structs must be known metatypes before addColumn
// and QFETCH use them. The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(VIC2_DATE)
Q_DECLARE_METATYPE(V3_DATE)

namespace {

// Takes the first date by value, so the caller's date stays as it was. Just the starting point of
// the second date becomes the end; its time and name are not carried over.
VIC2_DATE range(VIC2_DATE from, const VIC2_DATE &to)
{
    from.to = to.from;
    from.is_range = 1;
    return from;
}

// Calls reset() before setting fields, so the ones without a parameter, such as the time and
// part_of_year, hold their reset values. A step of 0 means no year even though a year number is
// still passed.
V3_DATE working(int kind, int year, int step, int month = 1, int day = 1, int qualifier = 0)
{
    V3_DATE date;
    date.reset();
    date.kind = kind;
    date.year = year;
    date.year_scale = step;
    date.month = month;
    date.day = day;
    date.qualifier = qualifier;
    return date;
}

} // namespace

// The date editor's working form of a date, and the inexact date it gives back, without the
// window: the conversions both ways and the kind of date each choice leads to.
class TestDateConversion : public QObject
{
    Q_OBJECT

private slots:
    // A date opened in the editor and stored again without a change.
    void dateInAndOut_data()
    {
        // QFETCH finds a column by its name and type, and the values of a row must follow the
        // column order. Here kind and step are expected in the working date, and stored is
        // expected after the way back.
        QTest::addColumn<VIC2_DATE>("date");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("step");
        QTest::addColumn<VIC2_DATE>("stored");
        const VIC2_DATE day = timed(date_point(12, 4, 1961), 10 * 3600 + 7 * 60 + 5, QStringLiteral("Полёт"));
        QTest::newRow("a day with a time and a name") << day << 1 << 1 << day;
        QTest::newRow("a day without a year") << date_point(8, 3, 1999, date_precision_day, 0, 1) << 1 << 0
                                              << date_point(8, 3, 1999, date_precision_day, 0, 1);
        // The qualifier costs the date its day precision: it comes back with month precision,
        // though the day number 15 is still in it.
        QTest::newRow("an exact day with a qualifier opens as a month")
            << date_point(15, 9, 1998, date_precision_day, date_qualifier_beginning) << 2 << 1
            << date_point(15, 9, 1998, date_precision_month, date_qualifier_beginning);
        QTest::newRow("a month") << date_point(1, 5, 1945, date_precision_month) << 2 << 1
                                 << date_point(1, 5, 1945, date_precision_month);
        // A month number above 12 stands for a part of the year: 15 is 12 + 3, the third part.
        QTest::newRow("a season") << date_point(1, 15, 1980, date_precision_month, date_qualifier_end) << 3 << 1
                                  << date_point(1, 15, 1980, date_precision_month, date_qualifier_end);
        // Storing a year kind puts day and month back to 1, so June 1987 returns as 1.1.1987 with
        // year precision.
        QTest::newRow("a year with a month in it") << date_point(1, 6, 1987, date_precision_year) << 4 << 1
                                                   << date_point(1, 1, 1987, date_precision_year);
        QTest::newRow("a decade") << date_point(1, 1, 1980, date_precision_decade) << 4 << 10
                                  << date_point(1, 1, 1980, date_precision_decade);
        QTest::newRow("a century after") << date_point(1, 1, 1900, date_precision_century, date_qualifier_after) << 4
                                         << 100 << date_point(1, 1, 1900, date_precision_century, date_qualifier_after);
        // A range is not a plain day: its first day opens as a day of a month date.
        QTest::newRow("a range comes back as its first date")
            << range(date_point(1, 5, 1990), date_point(3, 5, 1990)) << 2 << 1 << date_point(1, 5, 1990, date_precision_month);
        // The step of 1 in this row is not compared, because the test skips the step when the kind
        // is 0.
        QTest::newRow("undefined") << undefined_date() << 0 << 1 << undefined_date();
    }
    void dateInAndOut()
    {
        QFETCH(VIC2_DATE, date);
        QFETCH(int, kind);
        QFETCH(int, step);
        QFETCH(VIC2_DATE, stored);
        const V3_DATE work = vic2_date_to_v3(date);
        QCOMPARE(work.kind, kind);
        if (kind != 0)
            QCOMPARE(work.year_scale, step);
        // Starts from an unrelated date, so a field that the conversion failed to overwrite would
        // show up as a difference.
        VIC2_DATE out = date_point(9, 9, 1111);
        v3_date_to_vic2(work, out);
        QCOMPARE(out.from, stored.from);
        QCOMPARE(out.is_range, 0);
        QCOMPARE(out.time_seconds, stored.time_seconds);
        QCOMPARE(out.name.text(), stored.name.text());
        QCOMPARE(date_is_undefined(out), kind == 0);
    }

    // The working date's fields from the first point: the month or the part of the year apart,
    // the time of day split.
    void workingFields()
    {
        // 3725 seconds are 3600 + 2 * 60 + 5, so 1:02:05. Month 23 is 23 - 12 = 11 as part of the
        // year, and the plain month is then 0.
        const V3_DATE season = vic2_date_to_v3(timed(date_point(1, 23, 2001, date_precision_month), 3725));
        QCOMPARE(season.month, 0);
        QCOMPARE(season.part_of_year, 11);
        QCOMPARE(season.time, (TimeOfDay{1, 2, 5}));
        const V3_DATE day = vic2_date_to_v3(date_point(3, 2, 2001));
        QCOMPARE(day.part_of_year, 0);
        QVERIFY(!time_of_day_is_set(day.time));
    }

    // What the editor stores for a working date: an exact day drops a qualifier chosen earlier,
    // no year sets the flag, and a year kind without a year is no date.
    void workingDateOut_data()
    {
        QTest::addColumn<V3_DATE>("work");
        QTest::addColumn<VIC2_DATE>("stored");
        QTest::newRow("an exact day drops the qualifier")
            << working(1, 1998, 1, 9, 15, date_qualifier_middle) << date_point(15, 9, 1998);
        QTest::newRow("a month keeps it") << working(2, 1998, 1, 9, 15, date_qualifier_middle)
                                          << date_point(15, 9, 1998, date_precision_month, date_qualifier_middle);
        // The year number stays in the stored date beside the no-year flag, so 1998 is expected
        // here as well.
        QTest::newRow("a month without a year")
            << working(2, 1998, 0, 9, 15) << date_point(15, 9, 1998, date_precision_month, 0, 1);
        QTest::newRow("a year without a year is no date") << working(4, 1998, 0) << undefined_date();
        QTest::newRow("no date") << working(0, 1998, 1) << undefined_date();
        V3_DATE season = working(3, 1975, 1);
        season.part_of_year = 8; // the third quarter
        // The way back adds 12 to the part: 8 is stored as month 20.
        QTest::newRow("a quarter") << season << date_point(1, 20, 1975, date_precision_month);
    }
    void workingDateOut()
    {
        QFETCH(V3_DATE, work);
        QFETCH(VIC2_DATE, stored);
        VIC2_DATE out;
        v3_date_to_vic2(work, out);
        QCOMPARE(out.from, stored.from);
        // -1 is the stored value for no time of day; no row of this table sets one.
        QCOMPARE(out.time_seconds, -1);
    }

    // The kind of date, year step and year that follow one choice, from a kind and year step.
    void choiceRules_data()
    {
        // In the three choice columns -1 means that nothing was chosen there, while 0 is a real
        // choice: no year, no month or no day.
        QTest::addColumn<V3_DATE>("before");
        QTest::addColumn<int>("year_step");
        QTest::addColumn<int>("month_mode");
        QTest::addColumn<int>("day_mode");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("year");
        const V3_DATE day = working(1, 1987, 1, 4, 12);
        const V3_DATE month = working(2, 1987, 1, 4);
        const V3_DATE season = working(3, 1987, 1);
        const V3_DATE year = working(4, 1987, 1);
        const V3_DATE decade = working(4, 1980, 10);
        const V3_DATE no_date = working(0, 1987, 0);
        QTest::newRow("Десятилетие turns 1987 into 1980") << day << 10 << -1 << -1 << 4 << 1980;
        QTest::newRow("Век turns it into 1900") << day << 100 << -1 << -1 << 4 << 1900;
        // Rounded down to its decade, 1787 would become 1780; the year stays while the step still
        // changes to 10.
        QTest::newRow("years to 1800 are not rounded") << working(1, 1787, 1) << 10 << -1 << -1 << 4 << 1787;
        QTest::newRow("no year keeps a month") << month << 0 << -1 << -1 << 2 << 1987;
        QTest::newRow("no year keeps a day") << day << 0 << -1 << -1 << 1 << 1987;
        // The year number survives the loss of the date, which lets the next row go back to 1987
        // once a year step is chosen again.
        QTest::newRow("no year and no month is no date") << year << 0 << -1 << -1 << 0 << 1987;
        QTest::newRow("a year again after none") << no_date << 1 << -1 << -1 << 1 << 1987;
        QTest::newRow("a year from a decade is a month") << decade << 1 << -1 << -1 << 2 << 1980;
        QTest::newRow("month of a day stays a day") << day << -1 << 2 << -1 << 1 << 1987;
        QTest::newRow("month of a season") << season << -1 << 2 << -1 << 2 << 1987;
        QTest::newRow("month in a decade") << decade << -1 << 2 << -1 << 4 << 1980;
        QTest::newRow("season") << month << -1 << 3 << -1 << 3 << 1987;
        QTest::newRow("no month with a year") << month << -1 << 0 << -1 << 4 << 1987;
        QTest::newRow("no month without a year") << working(2, 1987, 0, 4) << -1 << 0 << -1 << 0 << 1987;
        QTest::newRow("a day") << month << -1 << -1 << 1 << 1 << 1987;
        QTest::newRow("no day of a season") << season << -1 << -1 << 0 << 3 << 1987;
        QTest::newRow("no day of a day") << day << -1 << -1 << 0 << 2 << 1987;
        QTest::newRow("a year beyond 9999") << working(4, 12000, 1) << -1 << -1 << -1 << 4 << 9999;
        // Limiting the year to 9999 is not enough for a decade: it must also start on a multiple
        // of ten, hence 9990. The rows with three -1 show that limits apply without a choice.
        QTest::newRow("a decade beyond 9999") << working(4, 12000, 10) << -1 << -1 << -1 << 4 << 9990;
        QTest::newRow("a year below 1") << working(4, -5, 1) << -1 << -1 << -1 << 4 << 1;
        // With step 0 the year number is not in use, so 0 stays instead of being raised to 1.
        QTest::newRow("no year is not clamped") << working(2, 0, 0, 4) << -1 << -1 << -1 << 2 << 0;
    }
    void choiceRules()
    {
        QFETCH(V3_DATE, before);
        QFETCH(int, year_step);
        QFETCH(int, month_mode);
        QFETCH(int, day_mode);
        QFETCH(int, kind);
        QFETCH(int, year);
        V3_DATE date = before;
        apply_date_choice_rules(date,
                                DateChoice{.year_step = year_step, .month_mode = month_mode, .day_mode = day_mode});
        QCOMPARE(date.kind, kind);
        QCOMPARE(date.year, year);
        // A chosen step must be taken over as it is, and without one the earlier step must remain,
        // even when the kind changes.
        QCOMPARE(date.year_scale, year_step >= 0 ? year_step : before.year_scale);
    }

    // A qualifier chosen is kept; none given leaves it.
    void qualifierIsStored()
    {
        V3_DATE date = working(2, 1987, 1, 4);
        apply_date_choice_rules(date, DateChoice{.qualifier = date_qualifier_before});
        QCOMPARE(date.qualifier, int(date_qualifier_before));
        // This choice names no qualifier, so the one set by the call before must survive it.
        apply_date_choice_rules(date, DateChoice{.year_step = 1});
        QCOMPARE(date.qualifier, int(date_qualifier_before));
    }

    // February has 29 days only in an exact leap year.
    void daysInMonth_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("days");
        QTest::newRow("February of a leap year") << 2 << 2000 << 1 << 29;
        // 2000 is a leap year, but step 0 means the year does not count, so February gets 28 days.
        QTest::newRow("February without a year") << 2 << 2000 << 0 << 28;
        // 1900 divides by 100 but not by 400, so it is no leap year.
        QTest::newRow("February of 1900") << 2 << 1900 << 1 << 28;
        QTest::newRow("April") << 4 << 2001 << 1 << 30;
        QTest::newRow("December") << 12 << 2001 << 0 << 31;
    }
    void daysInMonth()
    {
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(int, step);
        QFETCH(int, days);
        QCOMPARE(days_in_month(month, year, step), days);
    }

    // The season a month falls in, and the month a season starts the month buttons on.
    void seasonsAndMonths()
    {
        // Winter is split in two: January and February are part 1, December is part 5. Going from
        // part to month and back keeps the part, but not the other way round: April gives part 2,
        // which gives March.
        const QList<int> seasons{1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5};
        for (int month = 1; month <= 12; ++month)
            QCOMPARE(part_of_year_of_month(month), seasons[month - 1]);
        // Values outside the tables have fixed answers too: month 0 gives part 2, and part 7,
        // which is beyond the five seasons, gives January.
        QCOMPARE(part_of_year_of_month(0), 2);
        const QList<int> months{1, 3, 6, 9, 12};
        for (int part = 1; part <= 5; ++part)
            QCOMPARE(month_of_part_of_year(part), months[part - 1]);
        QCOMPARE(month_of_part_of_year(7), 1);
    }
};

// Makes a main() with no GUI application, so the tests need no display. The moc output is included
// after it because the Q_OBJECT class is defined in a .cpp file and its generated code needs the
// full class definition.
QTEST_GUILESS_MAIN(TestDateConversion)
#include "tst_dateconversion.moc"
