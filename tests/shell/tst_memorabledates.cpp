/*
 * Checks the search for dates that come round within a period, and the window that shows its
 * results. The first tests call memorable_period_end and search_memorable_dates directly with a
 * fixed today and options; the later ones open the window through while_shown and work its buttons
 * and lists. One built program serves the whole run, while init gives each test a fresh album, a
 * message recorder and default options. Rows are added to the current archive by dated_row, and
 * what the window hands over is read from its result, goto_reference and virtual_list_set.
 */
#include <QtTest>

#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QToolButton>

#include "builtprogram.h"
#include "imagealbum.h"
#include "imageviews/imageview.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/mainselection.h"
#include "services/heartbeatstate.h"
#include "services/modaldriver.h"
#include "shell/heartbeat.h"
#include "shell/memorabledates/memorabledatessearch.h"
#include "shell/memorabledates/memorabledateswindow.h"
#include "shell/memorabledates/memorableperiod.h"
#include "app/program.h"
#include "shell/shellmodule.h"
#include "shell/splashwindow.h"
#include "texts/catalogue_texts.h"

// Both types are used as columns of test data, which QTest can only store and fetch for types
// known to the Qt meta-type system.
Q_DECLARE_METATYPE(VIC2_DATE)
Q_DECLARE_METATYPE(MemorableDatesOptions)

namespace {

// An exact date from day, month and year, in that order. The reset comes first so that the fields
// start from a known state before the date is set.
VIC2_DATE day(int d, int m, int y)
{
    VIC2_DATE date;
    reset_date(date);
    set_exact_date(date, d, m, y);
    return date;
}

QString text_of(const VIC2_DATE &date)
{
    return date_display_text(date);
}

// A row of the list titled title whose first (or end) date is the day.
int dated_row(int list, const QString &title, const VIC2_DATE &date, bool end_date = false)
{
    // Works on the archive the album of init has put in place, so it may be called only inside a
    // test.
    VIC2_BASE &archive = current_archive();
    VIC2_ELEMENT element;
    element.reset_as(title, list);
    (end_date ? element.second_date : element.first_date) = date;
    // The count before the append is the index the new row will get.
    const int row = archive.lists[list].row_count();
    archive.append_row(list, element);
    return row;
}

// The default options: seven days from today, in person_list only, with all dates considered. From
// 10 May the period runs to 17 May.
MemorableDatesOptions week()
{
    return {};
}

// A month counted from today needs both fields: the kind of period, and memorable_month_tag in the
// place where a calendar month would have its number.
MemorableDatesOptions month_from_today()
{
    MemorableDatesOptions options;
    options.period_kind = memorable_period_month;
    options.chosen_month = memorable_month_tag;
    return options;
}

// Months count from 1, so 2 is February. The window's RB_month array counts from 0, and its item 2
// is March.
MemorableDatesOptions calendar_month(int month)
{
    MemorableDatesOptions options;
    options.period_kind = memorable_period_calendar_month;
    options.chosen_month = month;
    return options;
}

// Titles in the order of the set, so comparing them checks the order of the found rows as well as
// their choice.
QStringList titles_of(const LIST_BOX &set)
{
    QStringList titles;
    for (int i = 0; i < set.count(); ++i)
        titles << row_title(set.list_at(i), set.item_at(i));
    return titles;
}

} // namespace

class TestMemorableDates : public QObject
{
    Q_OBJECT

    std::unique_ptr<fixture::FixtureAlbum> album;
    // Collects the messages of one test; periods reads it to see that the search raised none.
    std::unique_ptr<fixture::MessageRecorder> messages;
    BuiltProgram program;

    // The window belongs to the shell and outlives the single test, so its options carry over
    // unless init resets them.
    TFormZD4 *window() { return program->shell->memorable_dates.get(); }

    // Shows the window with today set, runs act while it is up, and gives the show's result.
    int while_shown(const QDate &today, const std::function<void(TFormZD4 *)> &act)
    {
        // Must be set before the window is shown. It fixes the day, so ages and periods do not
        // depend on the date of the run.
        window()->today_override = today;
        ModalDriver<TFormZD4> driver;
        driver.when_shown([&](TFormZD4 *w) { act(w); });
        const int result = window()->show_memorable_dates(0);
        // -1 marks a window that never came up, apart from the 0 of a cancelled window and the 1
        // of a choice made in it.
        if (!driver.did_run())
            return -1;
        return result;
    }

private slots:
    void initTestCase()
    {
        program.start();
    }

    void cleanupTestCase()
    {
        program.end();
    }

    // The options are reset because the window keeps them from one showing to the next, and a test
    // would otherwise start with the choices of the one before.
    void init()
    {
        album = std::make_unique<fixture::FixtureAlbum>(fixture::image_album());
        QVERIFY(album->is_valid());
        messages = std::make_unique<fixture::MessageRecorder>();
        window()->options = MemorableDatesOptions();
    }

    // Taken down in the reverse order of init, the recorder before the album.
    void cleanup()
    {
        messages.reset();
        album.reset();
    }

    // The month step carries a day its month lacks into the next month; February counts 28
    // days and a period from 1 December stays in December.
    void periodEnds_data()
    {
        QTest::addColumn<VIC2_DATE>("start");
        QTest::addColumn<int>("days");
        QTest::addColumn<VIC2_DATE>("end");
        // 28 December plus 7 is day 35; less the 31 days of December it is 4 January.
        QTest::newRow("week into January") << day(28, 12, 2024) << 7 << day(4, 1, 2025);
        // One month on would be 30 February. With 28 days in February the two days left over give
        // 2 March; in the same way 31 January gives 3 March.
        QTest::newRow("30 January + 31") << day(30, 1, 2025) << 31 << day(2, 3, 2025);
        QTest::newRow("31 January + 31") << day(31, 1, 2025) << 31 << day(3, 3, 2025);
        QTest::newRow("1 February + 28") << day(1, 2, 2025) << 28 << day(1, 3, 2025);
        // A plain month step would end on 1 January, as 15 May ends on 15 June. The period stops
        // on 31 December instead, so choosing December does not run into the next year.
        QTest::newRow("1 December + 31") << day(1, 12, 2025) << 31 << day(31, 12, 2025);
        QTest::newRow("31 December + 31") << day(31, 12, 2025) << 31 << day(31, 1, 2026);
        QTest::newRow("15 May + 31") << day(15, 5, 2025) << 31 << day(15, 6, 2025);
    }
    void periodEnds()
    {
        QFETCH(VIC2_DATE, start);
        QFETCH(int, days);
        QFETCH(VIC2_DATE, end);
        QCOMPARE(memorable_period_end(start, days), end);
    }

    // The period of each kind, and the second period from December into January.
    void periods_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<MemorableDatesOptions>("options");
        QTest::addColumn<VIC2_DATE>("start");
        QTest::addColumn<VIC2_DATE>("end");
        // True where the period crosses the new year and needs a part of its own for January.
        QTest::addColumn<bool>("second");
        QTest::newRow("week from 28 December")
            << QDate(2024, 12, 28) << week() << day(28, 12, 2024) << day(4, 1, 2025) << true;
        QTest::newRow("week in May") << QDate(2025, 5, 10) << week() << day(10, 5, 2025) << day(17, 5, 2025)
                                     << false;
        QTest::newRow("month from 30 January")
            << QDate(2025, 1, 30) << month_from_today() << day(30, 1, 2025) << day(2, 3, 2025) << false;
        QTest::newRow("month from 10 December")
            << QDate(2025, 12, 10) << month_from_today() << day(10, 12, 2025) << day(10, 1, 2026) << true;
        // A calendar month is taken in the year of today even when it has already passed: in June
        // 2025, February means February 2025.
        QTest::newRow("February") << QDate(2025, 6, 3) << calendar_month(2) << day(1, 2, 2025)
                                  << day(1, 3, 2025) << false;
        QTest::newRow("December") << QDate(2025, 6, 3) << calendar_month(12) << day(1, 12, 2025)
                                  << day(31, 12, 2025) << false;
    }
    void periods()
    {
        QFETCH(QDate, today);
        QFETCH(MemorableDatesOptions, options);
        QFETCH(VIC2_DATE, start);
        QFETCH(VIC2_DATE, end);
        QFETCH(bool, second);
        const MemorableDatesResult result = search_memorable_dates(today, options);
        QCOMPARE(result.period_start, start);
        QCOMPARE(result.period_end, end);
        // The two ends are also kept together as one range, which must agree with period_start and
        // period_end.
        QCOMPARE(result.period.from, start.from);
        QCOMPARE(result.period.to, end.from);
        QCOMPARE(result.period.is_range, 1);
        QCOMPARE(result.has_second_period, second);
        if (second) {
            // The second period runs from 1 January of the year of the end up to the end itself.
            // For the week from 28 December 2024 it is 1 to 4 January 2025.
            QCOMPARE(result.second_period.from, day(1, 1, end.from.year).from);
            QCOMPARE(result.second_period.to, end.from);
        }
        QVERIFY(messages->texts().isEmpty()); // no "Ошибка даты" on any period
    }

    // Which rows are found, with their lines and anniversaries.
    void found_data()
    {
        // The suffix is the age in the year in which the date comes round, and an age divisible by
        // 5 also gives an anniversary line. An age of 0 gives neither.
        QTest::addColumn<QDate>("today");
        QTest::addColumn<MemorableDatesOptions>("options");
        QTest::addColumn<VIC2_DATE>("date");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("anniversary"); // "" none; else the age part
        // The date comes round in January 2025, so the age is 2025 - 1990 = 35. The next row falls
        // in December of the same week and counts from 2024, which gives 34 and no anniversary.
        QTest::newRow("2 January from 28 December")
            << QDate(2024, 12, 28) << week() << day(2, 1, 1990) << true << " [35]"
            << "[35 лет]";
        QTest::newRow("30 December from 28 December")
            << QDate(2024, 12, 28) << week() << day(30, 12, 1990) << true << " [34]"
            << "";
        // The week ends on 4 January, so 10 January is outside the second period too.
        QTest::newRow("10 January from 28 December")
            << QDate(2024, 12, 28) << week() << day(10, 1, 1990) << false << ""
            << "";
        // The February period ends on 1 March and the end day is included, so the row is found
        // with 2025 - 1970 = 55.
        QTest::newRow("1 March in February")
            << QDate(2025, 6, 3) << calendar_month(2) << day(1, 3, 1970) << true << " [55]"
            << "[55 лет]";
        QTest::newRow("12 May 1990 in May 2025")
            << QDate(2025, 5, 10) << week() << day(12, 5, 1990) << true << " [35]"
            << "[35 лет]";
        // A date still to come has a negative age, 2025 - 2030 = -5, and it counts as an
        // anniversary like any other multiple of 5.
        QTest::newRow("five years ahead")
            << QDate(2025, 5, 10) << week() << day(12, 5, 2030) << true << " [-5]"
            << "[-5 лет]";
        QTest::newRow("this year") << QDate(2025, 5, 10) << week() << day(12, 5, 2025) << true << ""
                                   << "";
        QTest::newRow("not a multiple of 5")
            << QDate(2025, 5, 10) << week() << day(14, 5, 1992) << true << " [33]"
            << "";
        QTest::newRow("3 March in a month from 1 March")
            << QDate(2025, 3, 1) << month_from_today() << day(3, 3, 1995) << true << " [30]"
            << "[30 лет]";
        // Every date in the period has its age, late ones as early ones.
        QTest::newRow("20 March in a month from 1 March")
            << QDate(2025, 3, 1) << month_from_today() << day(20, 3, 1995) << true << " [30]"
            << "[30 лет]";
        // 2025 - 1958 = 67, which is not a multiple of 5.
        QTest::newRow("late in a calendar month")
            << QDate(2025, 6, 3) << calendar_month(12) << day(29, 12, 1958) << true << " [67]"
            << "";
        QTest::newRow("late December in a month into January")
            << QDate(2025, 12, 10) << month_from_today() << day(25, 12, 1990) << true << " [35]"
            << "[35 лет]";
        // This date falls in the January part, so its age is counted to 2026: 2026 - 1991 = 35.
        // The December date of the row before is counted to 2025.
        QTest::newRow("early January in a month into January")
            << QDate(2025, 12, 10) << month_from_today() << day(5, 1, 1991) << true << " [35]"
            << "[35 лет]";
        // The week from 10 May ends on 17 May, so this is the first day outside it.
        QTest::newRow("outside the week") << QDate(2025, 5, 10) << week() << day(18, 5, 1990) << false << ""
                                          << "";
    }
    void found()
    {
        QFETCH(QDate, today);
        QFETCH(MemorableDatesOptions, options);
        QFETCH(VIC2_DATE, date);
        QFETCH(bool, found);
        QFETCH(QString, suffix);
        QFETCH(QString, anniversary);
        // The test checks this row by its index, so the index is kept when the row is added.
        const int row = dated_row(person_list, QStringLiteral("Иванов"), date);
        const MemorableDatesResult result = search_memorable_dates(today, options);
        QCOMPARE(result.found.find(person_list, row) >= 0, found);
        if (!found)
            return;
        // The whole list is compared, so the rows that the album brings with it must not be found
        // in any of these periods.
        QCOMPARE(result.found_lines, QStringList{QStringLiteral("Иванов") + suffix});
        if (anniversary.isEmpty()) {
            QVERIFY(result.anniversary_lines.isEmpty());
            return;
        }
        // The line is the age in brackets, the date and the title in parentheses, parted by two
        // spaces each time.
        QCOMPARE(
            result.anniversary_lines,
            QStringList{anniversary + QStringLiteral("  ") + text_of(date) + QStringLiteral("  (Иванов)")});
        // The anniversary's row stands first in its own set, at the same place as its line.
        QCOMPARE(result.anniversaries.find(person_list, row), 0);
    }

    // A date without a year comes round every year, but it has no age.
    void dateWithoutYearHasNoAge()
    {
        VIC2_DATE birthday = day(12, 5, 2000);
        // The year is cleared and no_year is set as well, leaving only 12 May, which lies in the
        // week searched.
        birthday.from.year = 0;
        birthday.from.no_year = 1;
        dated_row(person_list, QStringLiteral("Без года"), birthday);
        const MemorableDatesResult result = search_memorable_dates(QDate(2025, 5, 10), week());
        // An age would show as a bracket in the line.
        for (const QString &line : result.found_lines)
            QVERIFY2(!line.contains('['), qPrintable(line));
        QVERIFY(result.anniversary_lines.isEmpty());
    }

    // One anniversary line per row: the first date that gives one.
    void oneAnniversaryPerRow()
    {
        // Both dates lie in the week and both would give an anniversary: 30 years from 1995 and 40
        // from 1985. Only the first may appear.
        const int row = dated_row(person_list, QStringLiteral("Петров"), day(11, 5, 1995));
        // dated_row fills one date of a row, so the second is written straight into the stored
        // row.
        current_archive().lists[person_list].rows[row].second_date = day(13, 5, 1985);
        const MemorableDatesResult result = search_memorable_dates(QDate(2025, 5, 10), week());
        QCOMPARE(result.found_lines, QStringList{QStringLiteral("Петров [30]")});
        QCOMPARE(result.anniversary_lines.size(), 1);
        QVERIFY(result.anniversary_lines[0].startsWith(QStringLiteral("[30 лет]  ")));
    }

    // List 7 only, or lists 7 to the last; list 17 never.
    void lists_data()
    {
        QTest::addColumn<int>("scope");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("list 7") << memorable_scope_first_list << QStringList{"person"};
        QTest::newRow("all lists") << memorable_scope_all_lists << QStringList{"person", "event"};
    }
    void lists()
    {
        QFETCH(int, scope);
        QFETCH(QStringList, titles);
        // The three rows have the same date, so only the list they are in decides whether they are
        // found.
        dated_row(person_list, QStringLiteral("person"), day(12, 5, 1990));
        dated_row(event_list, QStringLiteral("event"), day(12, 5, 1990));
        dated_row(map_list, QStringLiteral("map"), day(12, 5, 1990));
        MemorableDatesOptions options;
        options.scope = scope;
        // The rows must also come in the order of their lists, the person before the event.
        QCOMPARE(titles_of(search_memorable_dates(QDate(2025, 5, 10), options).found), titles);
    }

    // Only the dates asked for are searched; the age looks at all of a found row's dates.
    void datesConsidered_data()
    {
        // 0 takes both dates of a row, 1 the first date only and 2 the end date only.
        QTest::addColumn<int>("considered");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("all") << 0 << QStringList{"first", "end"};
        QTest::newRow("first dates") << 1 << QStringList{"first"};
        QTest::newRow("end dates") << 2 << QStringList{"end"};
    }
    void datesConsidered()
    {
        QFETCH(int, considered);
        QFETCH(QStringList, titles);
        dated_row(person_list, QStringLiteral("first"), day(12, 5, 1990));
        // This row has only an end date and the one above only a first date, so each choice finds
        // its own row.
        dated_row(person_list, QStringLiteral("end"), day(12, 5, 1990), true);
        MemorableDatesOptions options;
        options.dates_considered = considered;
        QCOMPARE(titles_of(search_memorable_dates(QDate(2025, 5, 10), options).found), titles);
    }

    // Hidden rows are left out.
    void hiddenRowsAreLeftOut()
    {
        // The date lies in the week, so only the cleared shown mark can keep the row out.
        const int row = dated_row(person_list, QStringLiteral("hidden"), day(12, 5, 1990));
        current_archive().lists[person_list].rows[row].shown = 0;
        QCOMPARE(search_memorable_dates(QDate(2025, 5, 10), week()).found.count(), 0);
    }

    // The window: its caption, the period, the found rows and the anniversaries; the heartbeat's
    // state is kept in slot 13 while it is open.
    void windowShowsTheResults()
    {
        const int row = dated_row(person_list, QStringLiteral("Иванов"), day(12, 5, 1990));
        dated_row(person_list, QStringLiteral("Сидоров"), day(14, 5, 1992));
        // Cleared first, so that a busy mark seen while the window is open was set by the window
        // itself.
        timer_busy = 0;
        QString caption, from, to, find, anniversaries_label, name;
        QStringList found, anniversaries;
        bool select_shown = false, image_shown = false, busy = false;
        // The texts are copied while the window is open and compared after it has closed.
        const int result = while_shown(QDate(2025, 5, 10), [&](TFormZD4 *w) {
            busy = timer_busy != 0;
            caption = w->windowTitle();
            from = w->LabelFrom->text();
            to = w->LabelTo->text();
            find = w->LabelFind->text();
            anniversaries_label = w->Label_UB_InList->text();
            for (int i = 0; i < w->ListBox_ZD->count(); ++i)
                found << w->ListBox_ZD->item(i)->text();
            for (int i = 0; i < w->ListBox_UB->count(); ++i)
                anniversaries << w->ListBox_UB->item(i)->text();
            name = w->LabelName->text();
            select_shown = w->SB_Select->isVisible();
            image_shown = w->Image2IEV->isVisible();
            // The first found row is already chosen when the window opens, before any click.
            QCOMPARE(w->chosen_list, person_list);
            QCOMPARE(w->chosen_row, row);
            // The bold font marks the options in force, here the one list and the period from
            // today.
            QVERIFY(w->RB_LST->font().bold());
            QVERIFY(w->RB_PERIOD->font().bold());
            QVERIFY(!w->RB_MNTH->font().bold());
            QTest::mouseClick(w->SB_Cancel, Qt::LeftButton);
        });
        QCOMPARE(result, 0);
        QVERIFY(busy);
        // The heartbeat's mark must be back to its former value once the window has closed.
        QCOMPARE(timer_busy, 0);
        QCOMPARE(caption, QStringLiteral("Сегодня - ") + text_of(day(10, 5, 2025)));
        QCOMPARE(from, QStringLiteral("В период с ") + text_of(day(10, 5, 2025)));
        QCOMPARE(to, QStringLiteral("по ") + text_of(day(17, 5, 2025)));
        QCOMPARE(find, QStringLiteral("обнаружены Знаменательные Даты"));
        // Both rows are found, but only the 35 years are an anniversary; the 33 years of the
        // second row are not.
        QCOMPARE(found, (QStringList{QStringLiteral("Иванов [35]"), QStringLiteral("Сидоров [33]")}));
        QCOMPARE(anniversaries,
                 QStringList{QStringLiteral("[35 лет]  ") + text_of(day(12, 5, 1990))
                             + QStringLiteral("  (Иванов)")});
        QCOMPARE(anniversaries_label, QStringLiteral("В списке знаменательных дат\nесть юбилеи (5/10 лет)"));
        QCOMPARE(name, QStringLiteral("Иванов"));
        QVERIFY(select_shown);
        Q_UNUSED(image_shown);
    }

    // Nothing found: the text with its two spaces, the lists hidden, nothing to hand over.
    void nothingFound()
    {
        QString find, anniversaries_label;
        // These start as true, and the checks below want false, so they cannot pass unless the
        // window was really read.
        bool list_shown = true, hand_over_shown = true, select_shown = true;
        while_shown(QDate(2025, 5, 10), [&](TFormZD4 *w) {
            find = w->LabelFind->text();
            anniversaries_label = w->Label_UB_InList->text();
            list_shown = w->ListBox_ZD->isVisible();
            hand_over_shown = w->SpeedButton3->isVisible();
            select_shown = w->SB_Select->isVisible();
        });
        QCOMPARE(find, QStringLiteral("Знаменательные Даты НЕ  ОБНАРУЖЕНЫ"));
        QCOMPARE(anniversaries_label, QStringLiteral("В списке знаменательных дат\nюбилеи не обнаружены"));
        QVERIFY(!list_shown);
        QVERIFY(!hand_over_shown);
        QVERIFY(!select_shown);
    }

    // The option buttons search again; the options last for the run.
    void optionsSearchAgainAndPersist()
    {
        // Both dates are in March, outside the week from 10 May, so they can be found only after
        // the month has been changed.
        dated_row(person_list, QStringLiteral("весна"), day(20, 3, 1990));
        dated_row(event_list, QStringLiteral("событие"), day(21, 3, 1990));
        QStringList in_march, all_lists;
        QString list_caption;
        while_shown(QDate(2025, 5, 10), [&](TFormZD4 *w) {
            list_caption = w->RB_LST->text();
            // Item 2 is March. The scope is still the one list, so the event is not found yet.
            QTest::mouseClick(w->RB_month[2], Qt::LeftButton);
            for (int i = 0; i < w->ListBox_ZD->count(); ++i)
                in_march << w->ListBox_ZD->item(i)->text();
            // Widens the scope to all lists while March stays chosen, so the event joins the
            // person.
            QTest::mouseClick(w->RadioButton1, Qt::LeftButton);
            for (int i = 0; i < w->ListBox_ZD->count(); ++i)
                all_lists << w->ListBox_ZD->item(i)->text();
            QVERIFY(w->RB_month[2]->font().bold());
            QVERIFY(!w->RB_PERIOD->font().bold());
        });
        QCOMPARE(list_caption, QStringLiteral("в списке \"") + list_name(person_list) + QLatin1Char('"'));
        QCOMPARE(in_march, QStringList{QStringLiteral("весна [35]")});
        QCOMPARE(all_lists, (QStringList{QStringLiteral("весна [35]"), QStringLiteral("событие [35]")}));
        // The choices are kept in the window's options after it has closed.
        QCOMPARE(window()->options.period_kind, memorable_period_calendar_month);
        QCOMPARE(window()->options.chosen_month, 3);
        bool month_checked = false;
        // A second showing without a reset between them must come up with March still checked.
        while_shown(QDate(2025, 5, 10), [&](TFormZD4 *w) { month_checked = w->RB_month[2]->isChecked(); });
        QVERIFY(month_checked);
    }

    // A chosen row: "Перейти к выбранной строке" leaves it in goto_reference; a click on an
    // anniversary chooses its row and drops the found list's selection.
    void goingToTheChosenRow()
    {
        // Added first and without an anniversary, 33 years being no multiple of 5. The first found
        // row and the first anniversary are therefore different rows, and the click below has to
        // change the choice.
        dated_row(person_list, QStringLiteral("Сидоров"), day(14, 5, 1992));
        const int row = dated_row(person_list, QStringLiteral("Иванов"), day(12, 5, 1990));
        // Emptied first, so that the reference checked at the end comes from this window.
        goto_reference = RowReference{};
        bool other_cleared = false;
        const int result = while_shown(QDate(2025, 5, 10), [&](TFormZD4 *w) {
            QListWidgetItem *item = w->ListBox_UB->item(0);
            // The items of a list widget get their clicks through its viewport, so the click goes
            // there, to the middle of the item.
            QTest::mouseClick(w->ListBox_UB->viewport(), Qt::LeftButton, {},
                              w->ListBox_UB->visualItemRect(item).center());
            other_cleared = w->ListBox_ZD->selectedItems().isEmpty();
            QTest::mouseClick(w->SB_Select, Qt::LeftButton);
        });
        // 1 tells the caller that goto_reference holds a row to go to.
        QCOMPARE(result, 1);
        QVERIFY(other_cleared);
        QCOMPARE(goto_reference.list, person_list);
        QCOMPARE(goto_reference.row, row);
    }

    // "Строки - в список": the found rows (or the anniversaries) become the virtual list.
    void handingOverASet_data()
    {
        QTest::addColumn<bool>("anniversaries");
        QTest::newRow("found rows") << false;
        QTest::newRow("anniversaries") << true;
    }
    void handingOverASet()
    {
        QFETCH(bool, anniversaries);
        const int first = dated_row(person_list, QStringLiteral("Иванов"), day(12, 5, 1990));
        const int second = dated_row(person_list, QStringLiteral("Сидоров"), day(14, 5, 1992));
        // The set is shared by the whole program, so rows left from the data row before are
        // removed.
        virtual_list_set.clear();
        const int result = while_shown(QDate(2025, 5, 10), [&](TFormZD4 *w) {
            // SpeedButton1 hands over the anniversaries and SpeedButton3 all found rows. Each
            // click also closes the window with the result 1.
            QTest::mouseClick(anniversaries ? w->SpeedButton1 : w->SpeedButton3, Qt::LeftButton);
        });
        QCOMPARE(result, 1);
        // The reference names the virtual list itself and not the list the rows came from.
        QCOMPARE(goto_reference.list, virtual_list_index);
        LIST_BOX expected;
        expected.add(person_list, first);
        // The second row is 33 years old, so it belongs to the found rows but not to the
        // anniversaries.
        if (!anniversaries)
            expected.add(person_list, second);
        // List numbers and row indexes are parallel arrays, and both must match for the set to
        // name the same rows.
        QCOMPARE(virtual_list_set.list_numbers, expected.list_numbers);
        QCOMPARE(virtual_list_set.row_indexes, expected.row_indexes);
    }
};

QTEST_MAIN(TestMemorableDates)
#include "tst_memorabledates.moc"
