/*
 * Checks what is derived from the dates of a row: display lines, weekdays, the one effective date,
 * and the code that compares them with a window of memorable dates. A row has a first date, an end
 * date and any number of further dates, and much of the testing concerns which of them is picked
 * and what stands in for an undefined one. The helpers build single dates, months and ranges,
 * which the tests store in persons of a new model album. Most expected texts are put together with
 * date_display_text, so they test names, separators and order, not the date format itself.
 */
#include <QtTest>

#include "fixturearchive.h"
#include "model/currentarchive.h"
#include "model/memorabledates.h"
#include "model/rowdates.h"
#include "texts/catalogue_texts.h"

using fixture::FixtureAlbum;
using fixture::model_album;

namespace {

constexpr int persons = 7;

VIC2_BASE &archive()
{
    return current_archive();
}

VIC2_ELEMENT &person(int row)
{
    return archive().lists[persons].rows[row];
}

// A date without a name takes the default name of its list in the texts, if it is a first or end
// date.
VIC2_DATE day(int d, int m, int y, const QString &name = QString())
{
    VIC2_DATE date;
    set_exact_date(date, d, m, y);
    date.name = name;
    return date;
}

// The month is not limited to 12: a school year is built below with 24. The precision marks the
// day as a mere filler.
VIC2_DATE month(int m, int y)
{
    VIC2_DATE date;
    reset_date(date);
    date.from.day = 1;
    date.from.month = m;
    date.from.year = y;
    date.from.precision = date_precision_month;
    return date;
}

// The name comes from the first argument. Of the second only its start is used, so its name and
// its own end are lost.
VIC2_DATE range(const VIC2_DATE &from, const VIC2_DATE &to)
{
    VIC2_DATE date = from;
    date.to = to.from;
    date.is_range = 1;
    return date;
}

// Serves as a placeholder where a date has to take up a position without having a value.
VIC2_DATE undefined()
{
    VIC2_DATE date;
    reset_date(date);
    return date;
}

} // namespace

// Needed to use dates as test data columns, and through it also lists of dates. The macro belongs
// at global scope, so it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(VIC2_DATE)

class TestRowDates : public QObject
{
    Q_OBJECT

private slots:
    void dates_text_with_first_and_end()
    {
        FixtureAlbum album(model_album());
        person(0).first_date = day(3, 5, 1950, QStringLiteral("Родился"));
        person(0).second_date = day(4, 6, 2001, QStringLiteral("Умер"));
        const QString expected = QStringLiteral("Родился: ") + date_display_text(person(0).first_date)
            + QStringLiteral("\nУмер: ") + date_display_text(person(0).second_date);
        // The -1 asks for no further date, which gives the first and end lines joined by a line
        // break.
        QCOMPARE(row_dates_text(persons, 0, true, true, -1), expected);
        QCOMPARE(row_first_date_line(persons, 0),
                 QStringLiteral("Родился: ") + date_display_text(person(0).first_date));
    }

    void dates_text_edge_cases()
    {
        FixtureAlbum album(model_album());
        // The end date alone: no leading line break; the list's default name stands for the date's.
        person(1).second_date = day(4, 6, 2001);
        QCOMPARE(row_dates_text(persons, 1, true, true, -1),
                 archive().lists[persons].second_date_name + QStringLiteral(": ")
                     + date_display_text(person(1).second_date));
        // A further date replaces both lines; further dates have no default name.
        person(1).first_date = day(3, 5, 1950);
        person(1).dates.append(day(1, 9, 1957, QStringLiteral("Школа")));
        person(1).dates.append(day(1, 9, 1960));
        QCOMPARE(row_dates_text(persons, 1, true, true, 0),
                 QStringLiteral("Школа: ") + date_display_text(person(1).dates[0]));
        QCOMPARE(row_dates_text(persons, 1, true, true, 1), date_display_text(person(1).dates[1]));
        // There is no further date 5, so the first and end lines come back, with one line break
        // between them.
        QCOMPARE(row_dates_text(persons, 1, true, true, 5).count(QLatin1Char('\n')), 1);
        // A row that does not exist gives an empty text.
        QCOMPARE(row_dates_text(persons, 9, true, true, -1), QString());
    }

    void element_date_text_names_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("k");
        QTest::addColumn<bool>("undefined_text");
        QTest::addColumn<QString>("expected");
        // k is 0 for the first date and 1 for the end date. The name and colon are written even
        // when the date itself is left blank.
        QTest::newRow("person's undefined end date") << 7 << 1 << false << QStringLiteral("Дата смерти: ");
        QTest::newRow("with undefined text")
            << 7 << 1 << true << QStringLiteral("Дата смерти: Дата не определена");
        QTest::newRow("list 0: the word for the date") << 0 << 0 << false << QStringLiteral("Дата: ");
        QTest::newRow("list 0: the word for the end date")
            << 0 << 1 << false << QStringLiteral("Конечная дата: ");
        QTest::newRow("a list without default names")
            << 10 << 1 << false << QStringLiteral("Конечная дата: ");
    }
    void element_date_text_names()
    {
        QFETCH(int, list);
        QFETCH(int, k);
        QFETCH(bool, undefined_text);
        QFETCH(QString, expected);
        FixtureAlbum album(model_album());
        // A new element has no dates, so the first comparison shows the default names alone.
        VIC2_ELEMENT element;
        QCOMPARE(element_date_text(element, list, undefined_text, k), expected);
        element.first_date = day(3, 5, 1950, QStringLiteral("Своё"));
        // Both dates are made the same so that one expected text serves either value of k. A name
        // of its own wins over the default, and undefined_text no longer matters.
        element.second_date = element.first_date;
        QCOMPARE(element_date_text(element, list, undefined_text, k),
                 QStringLiteral("Своё: ") + date_display_text(element.first_date));
    }

    void date_lines()
    {
        FixtureAlbum album(model_album());
        person(0).first_date = day(3, 5, 1950);
        person(0).dates.append(day(1, 9, 1957, QStringLiteral("Школа")));
        person(0).dates.append(undefined());
        // These lines have two spaces after the colon, while row_dates_text and element_date_text
        // have one.
        QCOMPARE(row_date_line(persons, 0, 0, true, false),
                 default_first_date_names[persons] + QStringLiteral(":  ")
                     + date_display_text(person(0).first_date));
        QCOMPARE(row_date_line(persons, 0, 0, false, false), date_display_text(person(0).first_date));
        // Position 0 is the first date, 1 the end date, and from 2 on the further dates, so
        // position 2 is dates[0]. An undefined date gives an empty line unless the last argument
        // asks for the text.
        QCOMPARE(row_date_line(persons, 0, 1, true, false), QString());
        QCOMPARE(row_date_line(persons, 0, 1, true, true),
                 default_end_date_names[persons] + QStringLiteral(":  ") + t_date_undefined);
        QCOMPARE(row_date_line(persons, 0, 2, true, false),
                 QStringLiteral("Школа:  ") + date_display_text(person(0).dates[0]));
        QCOMPARE(row_date_line(persons, 0, 3, true, false), QString());

        QStringList texts{QStringLiteral("before")};
        // The result is 3: the text already there and the two defined dates. The undefined ones
        // are skipped, so texts[2] is position 2 and not 1.
        QCOMPARE(row_date_texts(persons, 0, texts, true), 3);
        QCOMPARE(texts[1], row_date_line(persons, 0, 0, true, false));
        QCOMPARE(texts[2], row_date_line(persons, 0, 2, true, false));
    }

    void weekdays()
    {
        FixtureAlbum album(model_album());
        person(0).first_date = day(3, 5, 1950); // a Wednesday
        person(0).first_date.time_seconds = 3600;
        // Wednesday is 3, and 0 is kept for a date that has no weekday.
        QCOMPARE(row_date_weekday(persons, 0, 0), 3);
        QCOMPARE(row_weekday_text(persons, 0, 0, false), QStringLiteral("Среда"));
        QCOMPARE(row_weekday_text(persons, 0, 0, true), QStringLiteral("[Среда]"));
        QCOMPARE(row_date_weekday(persons, 0, 1), 0);
        // Without a weekday the brackets are dropped as well.
        QCOMPARE(row_weekday_text(persons, 0, 1, true), QString());
        QCOMPARE(row_named_date_text(persons, 0, 0, 0, 1), date_with_time_text(person(0).first_date, 0, 1));
        // The weekday part ends in a space, and the space before the bracket appears only when the
        // date precedes it.
        QCOMPARE(row_date_weekday_text(persons, 0, 0, true, true),
                 date_with_time_text(person(0).first_date, 0, 1) + QStringLiteral(" [Среда] "));
        QCOMPARE(row_date_weekday_text(persons, 0, 0, false, true), QStringLiteral("[Среда] "));
        QCOMPARE(row_date_weekday_text(persons, 0, 0, false, false), QString());
    }

    // The dates pile up on one row, and after each addition a different one has to win. The names
    // serve as labels that show which date came back.
    void effective_date_of_a_row()
    {
        FixtureAlbum album(model_album());
        QVERIFY(date_is_undefined(collect_row_dates(persons, 0)));
        // A school year has no day range: it stands only while no other date has one.
        VIC2_DATE school_year = month(24, 1957);
        school_year.name = QStringLiteral("school year");
        person(0).dates.append(school_year);
        QCOMPARE(collect_row_dates(persons, 0).name, QStringLiteral("school year"));
        // The end date and a further date starting on the same day: the end date.
        person(0).second_date = day(5, 5, 1960, QStringLiteral("end"));
        person(0).dates.append(range(day(5, 5, 1960, QStringLiteral("further")), day(9, 5, 1960)));
        QCOMPARE(collect_row_dates(persons, 0).name, QStringLiteral("end"));
        // An earlier further date wins.
        person(0).dates.append(day(1, 1, 1955, QStringLiteral("earlier")));
        QCOMPARE(collect_row_dates(persons, 0).name, QStringLiteral("earlier"));
        // A defined first date is the answer whatever the others.
        person(0).first_date = day(1, 1, 1990, QStringLiteral("first"));
        QCOMPARE(collect_row_dates(persons, 0).name, QStringLiteral("first"));
    }

    void dates_by_kind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("count");
        // The result is the size of the list, which starts with one date: one plus the first date
        // makes 2. The end date is undefined, so kind 2 stays at 1, and kind 0 adds the first and
        // two defined further dates, 1 + 3 = 4.
        QTest::newRow("first only") << 1 << 2;
        QTest::newRow("end only") << 2 << 1;
        QTest::newRow("all") << 0 << 4;
    }
    void dates_by_kind()
    {
        QFETCH(int, kind);
        QFETCH(int, count);
        FixtureAlbum album(model_album());
        person(0).first_date = day(3, 5, 1950);
        person(0).dates.append(day(1, 9, 1957));
        person(0).dates.append(undefined());
        person(0).dates.append(day(1, 9, 1967));
        // Stays in the list, because the function appends.
        QList<VIC2_DATE> dates{day(1, 1, 2000)};
        QCOMPARE(append_row_dates(persons, 0, dates, kind), count);
    }

    // ---- Memorable dates

    void memorable_dates_data()
    {
        QTest::addColumn<QList<VIC2_DATE>>("row_dates"); // first date, end date, further dates
        QTest::addColumn<VIC2_DATE>("window");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("code");
        const VIC2_DATE first_week = range(day(1, 5, 2024), day(7, 5, 2024));
        const VIC2_DATE twenty_days = range(day(1, 5, 2024), day(20, 5, 2024));
        const VIC2_DATE winter = range(day(1, 1, 2000), day(29, 2, 2000));
        // The year is left out of the comparison: 3 May 1950 falls into 1 to 7 May 2024 as an
        // anniversary, code 4.
        QTest::newRow("a day within the window") << QList<VIC2_DATE>{day(3, 5, 1950)} << first_week << 0 << 4;
        // The share is taken from day differences: 7 - 1 = 6 out of 31 - 1 = 30. That is too
        // little for a code, while the 19 of 30 in the next case gives 5.
        QTest::newRow("a month covering 6/30 of itself")
            << QList<VIC2_DATE>{month(5, 1950)} << first_week << 0 << 0;
        QTest::newRow("a month covering 19/30 of itself")
            << QList<VIC2_DATE>{month(5, 1950)} << twenty_days << 0 << 5;
        // Code 3 means that the date and the window cover exactly the same days, which goes before
        // the partial match of code 5.
        QTest::newRow("the window's very days")
            << QList<VIC2_DATE>{month(5, 1950)} << month(5, 2024) << 0 << 3;
        QTest::newRow("before the window") << QList<VIC2_DATE>{day(3, 4, 1950)} << first_week << 0 << 1;
        QTest::newRow("after the window") << QList<VIC2_DATE>{day(3, 6, 1950)} << first_week << 0 << 2;
        // The placeholder takes the end date's position, making 3 June a further date. One date
        // before the window and one after it cancel out to 0, where either alone gives 1 or 2.
        QTest::newRow("before and after")
            << QList<VIC2_DATE>{day(3, 4, 1950), undefined(), day(3, 6, 1950)} << first_week << 0 << 0;
        QTest::newRow("no dates") << QList<VIC2_DATE>{} << first_week << 0 << 0;
        // With nothing on either side the two count as equal, code 3. A single defined date below
        // already makes it 0.
        QTest::newRow("undefined window, no dates") << QList<VIC2_DATE>{} << undefined() << 0 << 3;
        QTest::newRow("undefined window, a date")
            << QList<VIC2_DATE>{day(3, 5, 1950)} << undefined() << 0 << 0;
        QTest::newRow("same winter") << QList<VIC2_DATE>{winter} << winter << 0 << 3;
        // The split gives 20 to 31 December and 1 to 10 January. The window of 1 to 5 January lies
        // in the second part, which yields 5.
        QTest::newRow("a range across the new year is split")
            << QList<VIC2_DATE>{range(day(20, 12, 1999), day(10, 1, 2000))}
            << range(day(1, 1, 2024), day(5, 1, 2024)) << 0 << 5;
        // The range reaches into May, yet gives 0. The winter above is also within one year, but
        // it equals the window day for day and so gives 3.
        QTest::newRow("a range within one year takes no part")
            << QList<VIC2_DATE>{range(month(3, 1950), month(5, 1950))} << first_week << 0 << 0;
        // The same two dates as in the next case: kind 2 sees only 3 June, after the window, and
        // kind 1 only 3 May, within it.
        QTest::newRow("only the end date asked")
            << QList<VIC2_DATE>{day(3, 5, 1950), day(3, 6, 1950)} << first_week << 2 << 2;
        QTest::newRow("only the first date asked")
            << QList<VIC2_DATE>{day(3, 5, 1950), day(3, 6, 1950)} << first_week << 1 << 4;
    }
    void memorable_dates()
    {
        QFETCH(QList<VIC2_DATE>, row_dates);
        QFETCH(VIC2_DATE, window);
        QFETCH(int, kind);
        QFETCH(int, code);
        FixtureAlbum album(model_album());
        // The position in the list decides the field: 0 is the first date, 1 the end date, the
        // rest are further dates. A shorter list leaves the remaining fields undefined.
        if (!row_dates.isEmpty())
            person(0).first_date = row_dates[0];
        if (row_dates.size() > 1)
            person(0).second_date = row_dates[1];
        for (int i = 2; i < row_dates.size(); ++i)
            person(0).dates.append(row_dates[i]);
        QCOMPARE(build_memorable_dates(persons, 0, window, kind), code);
    }
};

QTEST_GUILESS_MAIN(TestRowDates)
#include "tst_rowdates.moc"
