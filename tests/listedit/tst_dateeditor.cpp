/*
 * Drives the date editor window with mouse and key events and checks both what it shows and the
 * VIC2_DATE it leaves behind. Each test row gets a newly started program; a test builds a date,
 * registers a handler with a ModalDriver and then opens the window. The open call returns once the
 * handler has closed the window, so widgets are checked inside the handler and the stored date
 * after it. The date is passed by reference: confirming rewrites the caller's variable, cancelling
 * leaves it as it was. One window object serves all openings of a run, so some tests open it twice
 * to see what carries over.
 */
#include <QtTest>

#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QToolButton>

#include "app/program.h"
#include "fileservice/fileservicemodule.h"
#include "fileservice/fileservicewindow.h"
#include "fileservice/listspage/listspage.h"
#include "listedit/dateeditor/setdateform.h"
#include "listedit/listeditmodule.h"
#include "mainwindowfixture.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "services/modaldriver.h"
#include "services/ondemandforms.h"
#include "shell/maincommands.h"
#include "shell/mainwindow.h"
#include "shell/search/findentries.h"
#include "shell/search/findwindow.h"
#include "shell/shellmodule.h"
#include "shell/viewer/photovideoviewer.h"
#include "shell/windows/fileservicewindows.h"
#include "shell/windows/listeditwindows.h"
#include "shell/windows/shellwindows.h"
#include "startfixture.h"
#include "testdates.h"
#include "texts/catalogue_texts.h"
#include "windowshots.h"

// Needed for VIC2_DATE to be a test data column: addColumn and QFETCH pass values through
// QVariant, which requires a declared metatype.
Q_DECLARE_METATYPE(VIC2_DATE)

namespace {

// Builds the expected text of the OK button: the fixed phrase, a line break, the date in quotes,
// then time_part exactly as given. The caller supplies the spaces, so a date without a time passes
// " " and one with a time passes for example " [09:07:03] ".
QString ok_caption(const QString &quoted, const QString &time_part)
{
    return t_ustanovit_datu + QStringLiteral("\n\"") + quoted + QStringLiteral("\"") + time_part;
}

} // namespace

// The date editor (window 28) as the program makes it over a copy of the sample Album, opened
// through the window opener as the viewer, the search and the file service open it.
class TestDateEditor : public QObject
{
    Q_OBJECT

    std::unique_ptr<SampleAlbumStart> start;

    // Valid only between init and cleanup, since it dereferences start.
    Program &program() const { return *start->program; }
    TFormSetDate_3 *editor() const { return program().list_edit->date_forms.form(); }

    // Opens the editor through the opener on date, runs act while it is shown, and gives what
    // the opener answered; shown says whether the window came up.
    bool edit(VIC2_DATE &date, bool with_time, int name_mode, const std::function<void(TFormSetDate_3 *)> &act,
              bool *shown = nullptr)
    {
        // The handler has to be registered before edit_date, because that call does not return
        // until the window is closed. The handler must therefore end the window itself, by OK, Esc
        // or reject.
        ModalDriver<TFormSetDate_3> driver;
        driver.when_shown(act);
        const bool confirmed = list_edit_windows().edit_date(date, with_time, name_mode, QString());
        // Callers that expect a refusal need this flag: a window that failed to open would also
        // answer false and leave the date alone, and the checks in act would simply not have run.
        if (shown)
            *shown = driver.did_run();
        return confirmed;
    }

    // Clicks a button found by its object name. A failed QVERIFY2 returns from this helper only;
    // the test is marked as failed, but the calling handler goes on with its next line.
    static void click(TFormSetDate_3 *w, const QString &name)
    {
        QToolButton *button = w->findChild<QToolButton *>(name);
        QVERIFY2(button, qPrintable(name));
        // A button on a hidden panel is reported here by its name, instead of showing up later as
        // an unexplained difference in the stored date.
        QVERIFY2(button->isVisible(), qPrintable(name));
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Types letters that have no key of their own (Cyrillic) as key presses carrying their text.
    static void type_text(QWidget *widget, const QString &text)
    {
        // Each QChar goes out as one press and release, so the text has to stay within characters
        // of a single UTF-16 unit, as Cyrillic does.
        for (const QChar letter : text)
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(letter), Qt::NoModifier);
    }

    // Finds a day by its caption, because the cell that holds a given day changes with the month
    // shown. Hidden cells are skipped, and the result is null when no visible cell carries that
    // number.
    static QToolButton *day_button(TFormSetDate_3 *w, int day)
    {
        for (QToolButton *button : w->day_buttons)
            if (button->isVisible() && button->text() == QString::number(day))
                return button;
        return nullptr;
    }

private slots:
    // Qt Test calls this before every data row, not just once per function, so no row sees the
    // window state or the last entered date of another. The message list is a global that outlives
    // the program and is cleared after the start, so that only messages of the test itself count.
    void init()
    {
        start = std::make_unique<SampleAlbumStart>();
        QVERIFY(start->started());
        shown_messages.clear();
    }

    // Destroys the program after each row, also after a failed one; pointers taken from editor()
    // end with it.
    void cleanup() { start.reset(); }

    // The editor opens on the date: the panels of its kind, the name by the name mode, the time
    // entry only with time, and OK naming the date it would set.
    void opensOnTheDate_data()
    {
        QTest::addColumn<VIC2_DATE>("date");
        QTest::addColumn<bool>("with_time");
        QTest::addColumn<int>("name_mode");
        QTest::addColumn<QString>("panels"); // Y year field, M month buttons, D day grid, Q qualifiers
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("ok");
        // date_point takes day, month, year. The time is in seconds from midnight: 9 * 3600 + 7 *
        // 60 + 3 = 32823, shown as 09:07:03. The name goes inside the quotes, before the date.
        QTest::newRow("a day with a time")
            << timed(date_point(12, 4, 1961), 9 * 3600 + 7 * 60 + 3, QStringLiteral("Полёт")) << true << 0 << "YMD"
            << "Полёт" << ok_caption(QStringLiteral("Полёт 12 апреля 1961"), QStringLiteral(" [09:07:03] "));
        // Seasons share the month field, with values above 12: 15 here reads as summer. With month
        // precision there is no day grid, and the qualifier panel takes part in the caption.
        QTest::newRow("a season") << date_point(1, 15, 1980, date_precision_month, date_qualifier_end) << true << 0
                                  << "YMQ" << QString()
                                  << ok_caption(QStringLiteral("в конце лета 1980-го года"), QStringLiteral(" "));
        // A decade needs neither month buttons nor the day grid, but it can still be qualified.
        QTest::newRow("a decade") << date_point(1, 1, 1980, date_precision_decade) << true << 0 << "YQ" << QString()
                                  << ok_caption(QStringLiteral("1980 -е годы"), QStringLiteral(" "));
        // In modes 1 and 2 the field shows a fixed name although the date carries none, and that
        // name stays out of the OK caption.
        QTest::newRow("a birth date") << date_point(3, 2, 1990) << false << 1 << "YMD" << t_data_rozhdeniya_3
                                      << ok_caption(QStringLiteral("3 февраля 1990"), QStringLiteral(" "));
        QTest::newRow("a death date") << date_point(3, 2, 1990) << false << 2 << "YMD" << t_data_smerti_3
                                      << ok_caption(QStringLiteral("3 февраля 1990"), QStringLiteral(" "));
        QTest::newRow("no name field") << date_point(3, 2, 1990) << false << -1 << "YMD" << QString()
                                       << ok_caption(QStringLiteral("3 февраля 1990"), QStringLiteral(" "));
    }
    void opensOnTheDate()
    {
        QFETCH(VIC2_DATE, date);
        QFETCH(bool, with_time);
        QFETCH(int, name_mode);
        QFETCH(QString, panels);
        QFETCH(QString, name);
        QFETCH(QString, ok);
        // A copy taken before the call, since edit receives date by reference and could change it.
        const VIC2_DATE before = date;
        bool shown = false;
        const bool confirmed = edit(
            date, with_time, name_mode,
            [&](TFormSetDate_3 *w) {
                QCOMPARE(window_table[28].data(), static_cast<QWidget *>(w));
                QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
                QCOMPARE(w->size(), QSize(938, 665));
                QCOMPARE(w->LabelTitle->text(), QStringLiteral(" Установка даты"));
                QCOMPARE(w->Panel_YEAR_N->isVisible(), panels.contains(QLatin1Char('Y')));
                QCOMPARE(w->Panel_MONTH_SET->isVisible(), panels.contains(QLatin1Char('M')));
                QCOMPARE(w->Panel_DATE_SET->isVisible(), panels.contains(QLatin1Char('D')));
                QCOMPARE(w->PanelQualifier->isVisible(), panels.contains(QLatin1Char('Q')));
                QCOMPARE(w->SBn_time->isVisible(), with_time);
                QCOMPARE(w->SBn_time_NS->isVisible(), with_time);
                // The two time buttons depend on with_time alone; the entry panel also needs a
                // time in the date, where a negative time_seconds means none. The season row thus
                // has the buttons but no panel.
                QCOMPARE(w->PanelTimeEntry->isVisible(), with_time && before.time_seconds >= 0);
                QCOMPARE(w->EditDateName->isVisible(), name_mode != -1);
                QCOMPARE(w->LabelDateName->isVisible(), name_mode != -1);
                QCOMPARE(w->EditDateName->isEnabled(), name_mode == 0);
                // In mode -1 the field is hidden and its text is of no interest.
                if (name_mode != -1)
                    QCOMPARE(w->EditDateName->text(), name);
                QCOMPARE(w->SB_Ok->text(), ok);
                QVERIFY(w->SB_Ok->isEnabled());
                // The picture is named after the data row, with spaces replaced: "a season"
                // becomes "a_season".
                save_shot(w, QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
                w->reject();
            },
            &shown);
        // Without this check the test would pass even if the window never came up, as the two
        // checks below hold in that case too.
        QVERIFY(shown);
        QVERIFY(!confirmed);
        QCOMPARE(date, before);
        QVERIFY(shown_messages.isEmpty());
        QCOMPARE(program().list_edit->date_forms.form(), editor()); // made once, kept
    }

    // Choices in the window and the date OK stores.
    void choicesGiveTheirDates_data()
    {
        QTest::addColumn<VIC2_DATE>("date");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<VIC2_DATE>("stored");
        // The year is rounded down to the start of its decade, 1987 to 1980, and the month goes
        // back to 1, while the day field keeps its 12.
        QTest::newRow("Десятилетие") << date_point(12, 4, 1987) << QStringList{"SBn_Decade"}
                                     << date_point(12, 1, 1980, date_precision_decade);
        // Rounded down to the hundred, 1987 to 1900, with the month reset in the same way.
        QTest::newRow("Век") << date_point(12, 4, 1987) << QStringList{"SBn_Century"}
                             << date_point(12, 1, 1900, date_precision_century);
        // A date without a year keeps 1987 in its year field; only the no_year flag tells that it
        // does not count.
        VIC2_DATE no_year = date_point(12, 4, 1987, date_precision_month);
        no_year.from.no_year = 1;
        QTest::newRow("Год не установлен with a month")
            << date_point(12, 4, 1987, date_precision_month) << QStringList{"SBn_Year_NS"} << no_year;
        // Going to a day drops the qualifier: the expected date is built without one.
        QTest::newRow("a qualifier chosen before the day")
            << date_point(12, 4, 1987, date_precision_month, date_qualifier_after) << QStringList{"SBn_day"}
            << date_point(12, 4, 1987);
        // Two clicks in order, the qualifier button and then the choice; click demands that each
        // button is visible when its turn comes.
        QTest::newRow("a qualifier of a month") << date_point(12, 4, 1987, date_precision_month)
                                                << QStringList{"SBn_about", "RB_6"}
                                                << date_point(12, 4, 1987, date_precision_month, date_qualifier_before);
        // April turns into its season, stored as month 14 with month precision; the day field is
        // left at 12.
        QTest::newRow("the season of a day") << date_point(12, 4, 1987) << QStringList{"SBn_seasen"}
                                             << date_point(12, 14, 1987, date_precision_month);
        // April has no 31st, so the day falls back to 1, not to the last day of the month.
        QTest::newRow("another month") << date_point(31, 3, 1987) << QStringList{"month_4"} << date_point(1, 4, 1987);
        // The name gives a position in the grid, not a day: 1 April 1987 was a Wednesday, which
        // the grid puts into cell 3.
        QTest::newRow("a day in the grid") << date_point(12, 4, 1987) << QStringList{"day_cell_3"} << date_point(1, 4, 1987);
        // Although 2000 was a leap year, February without a year does not keep the 29th, and the
        // day falls back to 1. The year field still holds 2000.
        VIC2_DATE february = date_point(1, 2, 2000);
        february.from.no_year = 1;
        QTest::newRow("29 February without a year") << date_point(29, 2, 2000) << QStringList{"SBn_Year_NS"} << february;
        QTest::newRow("a year of a month") << date_point(12, 4, 1987, date_precision_month)
                                           << QStringList{"SBn_month_NS"} << date_point(12, 1, 1987, date_precision_year);
    }
    void choicesGiveTheirDates()
    {
        QFETCH(VIC2_DATE, date);
        QFETCH(QStringList, clicks);
        QFETCH(VIC2_DATE, stored);
        const bool confirmed = edit(date, false, 0, [&](TFormSetDate_3 *w) {
            for (const QString &name : clicks)
                click(w, name);
            // A disabled button ignores the click below, and the window would then stay open.
            QVERIFY(w->SB_Ok->isEnabled());
            QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
        });
        QVERIFY(confirmed);
        // Only the start of the date and the range flag are compared; names and times have tests
        // of their own.
        QCOMPARE(date.from, stored.from);
        QCOMPARE(date.is_range, 0);
    }

    // With "Месяц/сезон не установлен" down, "Год не установлен" gives no date: OK is disabled.
    void noYearAndNoMonthGiveNoDate()
    {
        VIC2_DATE date = date_point(1, 1, 1987, date_precision_year);
        const VIC2_DATE before = date;
        bool shown = false;
        const bool confirmed = edit(
            date, false, 0,
            [&](TFormSetDate_3 *w) {
                // Checks the starting state the test relies on: a date of year precision opens
                // with this button already down.
                QVERIFY(w->SBn_month_NS->isChecked());
                click(w, QStringLiteral("SBn_Year_NS"));
                QVERIFY(!w->SB_Ok->isEnabled());
                // isHidden asks about the panel's own state, whereas isVisible would also be false
                // because of a hidden parent.
                QVERIFY(w->Panel_YEAR_N->isHidden());
                QTest::mouseClick(w->SB_Ok, Qt::LeftButton); // refused
                QVERIFY(w->isVisible());
                // Choosing a month gives the date something to hold again, so OK comes back even
                // though the year is still not set.
                click(w, QStringLiteral("SBn_month"));
                QVERIFY(w->SB_Ok->isEnabled());
                QTest::keyClick(w, Qt::Key_Escape);
            },
            &shown);
        QVERIFY(shown);
        QVERIFY(!confirmed);
        // The clicks changed the window's working date only; Esc leaves the caller's date
        // untouched.
        QCOMPARE(date, before);
    }

    // The year stays within 1..9999 while a year step is set, typed or stepped, so that the date
    // stored is one the archive can hold.
    void yearStaysWithinItsRange_data()
    {
        QTest::addColumn<VIC2_DATE>("date");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("precision");
        // Five digits are typed one by one into the selected field; whatever the steps in between,
        // the result has to be 9999.
        QTest::newRow("typed beyond 9999") << date_point(1, 1, 1987, date_precision_year) << "99999" << QStringList{}
                                           << 9999 << int(date_precision_year);
        QTest::newRow("typed 0") << date_point(1, 1, 1987, date_precision_year) << "0" << QStringList{} << 1
                                 << int(date_precision_year);
        // A typed year is rounded to the current step: with a decade, 1987 becomes 1980 and the
        // precision stays a decade.
        QTest::newRow("typed, a decade") << date_point(1, 1, 1980, date_precision_decade) << "1987" << QStringList{}
                                         << 1980 << int(date_precision_decade);
        // 9990 + 10 would be 10000, beyond the range, so the step is not taken. By contrast 1900 +
        // 100 = 2000 is.
        QTest::newRow("a decade up from 9990") << date_point(1, 1, 9990, date_precision_decade) << QString()
                                               << QStringList{"year_steps_up"} << 9990 << int(date_precision_decade);
        QTest::newRow("a century up") << date_point(1, 1, 1900, date_precision_century) << QString()
                                      << QStringList{"year_steps_up"} << 2000 << int(date_precision_century);
        // The lower end works alike: 1 - 1 = 0 lies outside the range, so the year stays 1.
        QTest::newRow("a year down from 1") << date_point(1, 1, 1, date_precision_year) << QString()
                                            << QStringList{"year_steps_down"} << 1 << int(date_precision_year);
        QTest::newRow("typing keeps a year a year") << date_point(1, 1, 1987, date_precision_year) << "1990"
                                                    << QStringList{} << 1990 << int(date_precision_year);
    }
    void yearStaysWithinItsRange()
    {
        QFETCH(VIC2_DATE, date);
        QFETCH(QString, typed);
        QFETCH(QStringList, clicks);
        QFETCH(int, year);
        QFETCH(int, precision);
        const bool confirmed = edit(date, false, 0, [&](TFormSetDate_3 *w) {
            if (!typed.isEmpty()) {
                // Selecting everything first makes the typed digits replace the old year instead
                // of being added to it.
                w->EditYear->selectAll();
                QTest::keyClicks(w->EditYear, typed);
            }
            for (const QString &name : clicks) {
                QToolButton *button = w->findChild<QToolButton *>(name);
                QVERIFY(button);
                // The click helper is not used here, because it fails on a hidden button. At an
                // end of the range a hidden step button is as good an answer as one that does
                // nothing; the year checked below must be right in both cases.
                if (button->isVisible())
                    QTest::mouseClick(button, Qt::LeftButton);
            }
            // The working date and the visible field are compared before OK, so a field left
            // behind by a correction is noticed.
            QCOMPARE(w->working.year, year);
            QCOMPARE(w->EditYear->text(), QString::number(year));
            QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
        });
        QVERIFY(confirmed);
        // QCOMPARE wants both sides to be of one type, hence the casts to int.
        QCOMPARE(int(date.from.year), year);
        QCOMPARE(int(date.from.precision), precision);
    }

    // The time of day: the hour wraps from 23 to 0 and the minute from 59 to 0 without a carry,
    // the track bar sets hours and minutes, and "Время не установлено" stores no time.
    void timeOfDay_data()
    {
        // Times are seconds from midnight, and -1 means no time. In the track column -1 means that
        // the track bar is not touched.
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("track");
        QTest::addColumn<int>("stored");
        // 23:30 becomes 00:30, which is 1800 seconds; the minutes stay and the day does not
        // advance.
        QTest::newRow("hour 23 up") << 23 * 3600 + 30 * 60 << "SB1_spin_1" << -1 << 30 * 60;
        QTest::newRow("hour 0 down") << 10 << "SB2_spin_1" << -1 << 23 * 3600 + 10;
        QTest::newRow("minute 59 up") << 5 * 3600 + 59 * 60 << "SB1_spin_2" << -1 << 5 * 3600;
        // Seconds wrap on their own as well: 05:00:59 goes back to 05:00:00, not on to 05:01:00.
        QTest::newRow("second 59 up") << 5 * 3600 + 59 << "SB1_spin_3" << -1 << 5 * 3600;
        // The track bar counts minutes: 13 * 60 + 45 = 825 sets 13:45, and the 17 seconds of the
        // old time survive, giving 13:45:17.
        QTest::newRow("the track bar") << 5 * 3600 + 17 << QString() << 13 * 60 + 45 << 13 * 3600 + 45 * 60 + 17;
        QTest::newRow("no time") << 5 * 3600 << "SBn_time_NS" << -1 << -1;
        // Turning the time on for a date without one starts at midnight, stored as 0, which is a
        // real time and distinct from -1.
        QTest::newRow("a time set") << -1 << "SBn_time" << -1 << 0;
    }
    void timeOfDay()
    {
        QFETCH(int, seconds);
        QFETCH(QString, button);
        QFETCH(int, track);
        QFETCH(int, stored);
        VIC2_DATE date = timed(date_point(31, 12, 1999), seconds);
        const bool confirmed = edit(date, true, 0, [&](TFormSetDate_3 *w) {
            QCOMPARE(w->SBn_time->isChecked(), seconds >= 0);
            if (!button.isEmpty())
                click(w, button);
            if (track >= 0)
                w->TB_Time->setValue(track);
            if (stored >= 0) {
                QCOMPARE(w->LabelTime->text(), seconds_to_time_text(stored));
                // Whole-number division drops the seconds: 13:45:17 is 49517 seconds, and 49517 /
                // 60 = 825.
                QCOMPARE(w->TB_Time->value(), stored / 60);
            }
            QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
        });
        QVERIFY(confirmed);
        QCOMPARE(date.time_seconds, stored);
        // The last day of 1999 is used so that a carry would show in the day, the month and the
        // year at once.
        QCOMPARE(date.from, date_point(31, 12, 1999).from); // no carry into the date
    }

    // Opened without the time entry, OK keeps the date's own time, whatever the hidden time
    // buttons were left at by an opening with time.
    void withoutTheTimeEntryTheTimeStays()
    {
        // The first opening leaves "no time" pressed in the window object that the second opening
        // uses again.
        VIC2_DATE first = timed(date_point(1, 9, 2001), 8 * 3600);
        QVERIFY(edit(first, true, 0, [](TFormSetDate_3 *w) {
            click(w, QStringLiteral("SBn_time_NS"));
            QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
        }));
        QCOMPARE(first.time_seconds, -1);

        VIC2_DATE date = timed(date_point(2, 9, 2001), 14 * 3600 + 5);
        QVERIFY(edit(date, false, 0, [](TFormSetDate_3 *w) {
            QVERIFY(w->SBn_time->isHidden());
            QVERIFY(w->PanelTimeEntry->isHidden());
            // The caption leaves the time out although the date holds 14:00:05, because this
            // opening does not deal with times.
            QCOMPARE(w->SB_Ok->text(), ok_caption(QStringLiteral("2 сентября 2001"), QStringLiteral(" ")));
            // Picking another day shows that OK really wrote the date, and that the time was kept
            // through that write.
            QTest::mouseClick(day_button(w, 3), Qt::LeftButton);
            QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
        }));
        QCOMPARE(date.time_seconds, 14 * 3600 + 5);
        QCOMPARE(int(date.from.day), 3);

        // The search's conditions: no time entry, no name.
        VIC2_DATE condition = timed(date_point(4, 9, 2001), 60, QStringLiteral("Сбор"));
        // This part goes through edit_date_only, which the edit helper does not call, so it needs
        // its own driver.
        ModalDriver<TFormSetDate_3> driver;
        driver.when_shown([](TFormSetDate_3 *w) {
            QVERIFY(w->EditDateName->isHidden());
            QVERIFY(w->SBn_time->isHidden());
            QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
        });
        QVERIFY(list_edit_windows().edit_date_only(condition, QString()));
        QVERIFY(driver.did_run());
        // Both hidden parts, the time and the name, must come back unchanged.
        QCOMPARE(condition.time_seconds, 60);
        QCOMPARE(condition.name.text(), QStringLiteral("Сбор"));
    }

    // An undefined date opens on today at the first opening of a run, and afterwards on the date
    // entered last, without its name.
    void undefinedDateOpensOnTheLastEntered()
    {
        // The window object has to exist before the first opening so that its today can be fixed;
        // the expected captions then do not depend on the day the test is run.
        QVERIFY(program().list_edit->date_forms.ensure_set_date_form());
        editor()->today_override = QDate(2024, 3, 5);
        VIC2_DATE date = undefined_date();
        QVERIFY(edit(date, true, 0, [](TFormSetDate_3 *w) {
            QCOMPARE(w->working.kind, 1);
            QCOMPARE(w->SB_Ok->text(), ok_caption(QStringLiteral("5 марта 2024"), QStringLiteral(" ")));
            QVERIFY(w->SBn_time_NS->isChecked());
            QTest::mouseClick(day_button(w, 25), Qt::LeftButton);
            type_text(w->EditDateName, QStringLiteral("Выпуск"));
            // Pressing the time button on a date without a time sets 00:00:00, hence the 0 in the
            // expected date.
            click(w, QStringLiteral("SBn_time"));
            QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
        }));
        VIC2_DATE expected = timed(date_point(25, 3, 2024), 0, QStringLiteral("Выпуск"));
        QCOMPARE(date, expected);

        // Another undefined date in the same run: day, month, year and time come from the previous
        // entry, while the name field is empty.
        VIC2_DATE next = undefined_date();
        bool shown = false;
        edit(
            next, true, 0,
            [](TFormSetDate_3 *w) {
                QCOMPARE(w->EditDateName->text(), QString());
                QCOMPARE(w->SB_Ok->text(), ok_caption(QStringLiteral("25 марта 2024"), QStringLiteral(" [00:00:00] ")));
                w->reject();
            },
            &shown);
        QVERIFY(shown);
        // What the window offers is only a proposal; after reject the caller's date is still
        // undefined.
        QVERIFY(date_is_undefined(next));
    }

    // The ways out: OK and "Дата не определена" write the date, call the caller's follow-up and
    // answer true; Cancel, the close button and Esc leave it.
    void closing_data()
    {
        // Holds the object name of the button to click, or "Esc" for the key, which the handler
        // treats separately.
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<bool>("undefined");
        QTest::newRow("OK") << "SB_Ok" << true << false;
        QTest::newRow("Дата не определена") << "SB_delete_date" << true << true;
        QTest::newRow("Отмена") << "SB_Cancel" << false << false;
        QTest::newRow("close") << "SB_exit" << false << false;
        QTest::newRow("Esc") << "Esc" << false << false;
    }
    void closing()
    {
        QFETCH(QString, how);
        QFETCH(bool, confirmed);
        QFETCH(bool, undefined);
        // The date has a time, a name and month precision, so that the undefined case has
        // something to clear and the other cases something to preserve.
        VIC2_DATE date = timed(date_point(7, 7, 1977, date_precision_month), 3600, QStringLiteral("Свадьба"));
        const VIC2_DATE before = date;
        // The caller's follow-up runs after the date was written, while the window is still up.
        int follow_ups = 0;
        const auto follow_up = [&] {
            ++follow_ups;
            QVERIFY(editor()->isVisible());
            QCOMPARE(date_is_undefined(date), undefined);
        };
        // Calls date_forms directly with its own driver, because the edit helper has no way to
        // pass a follow-up.
        ModalDriver<TFormSetDate_3> driver;
        driver.when_shown([&](TFormSetDate_3 *w) {
            QCOMPARE(w->SB_delete_date->text(), QStringLiteral("Установить\n\"Дата не определена\""));
            if (how == QLatin1String("Esc"))
                QTest::keyClick(w, Qt::Key_Escape);
            else
                click(w, how);
        });
        QCOMPARE(program().list_edit->date_forms.edit_date(date, true, 0, follow_up), confirmed);
        QVERIFY(driver.did_run());
        // One call on each confirming way out and none on the others.
        QCOMPARE(follow_ups, confirmed ? 1 : 0);
        if (undefined) {
            QVERIFY(date_is_undefined(date));
            QCOMPARE(date.name.text(), QString());
            QCOMPARE(date.time_seconds, -1);
        } else {
            // This holds for OK as well as for cancelling: nothing was changed in the window, so
            // writing the date back must reproduce it exactly.
            QCOMPARE(date, before);
        }
        // The object is kept after closing, so it can still be asked whether it is visible.
        QVERIFY(!editor()->isVisible());
    }

    // The borderless window is dragged by its title.
    void draggedByItsTitle()
    {
        VIC2_DATE date = date_point(1, 1, 2000);
        edit(date, false, 0, [](TFormSetDate_3 *w) {
            const QPoint start = w->pos();
            QWidget *title = w->LabelTitle;
            const QPoint at = title->rect().center();
            // The events go straight to the title label. The press fixes the point from which the
            // drag is measured.
            QMouseEvent press(QEvent::MouseButtonPress, at, title->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QApplication::sendEvent(title, &press);
            const QPoint to = at + QPoint(30, 20);
            // A drag is a move with the left button held: the button argument is NoButton, since
            // no button changed, and the held one is in the buttons argument.
            QMouseEvent move(QEvent::MouseMove, to, title->mapToGlobal(at) + QPoint(30, 20), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(title, &move);
            QMouseEvent release(QEvent::MouseButtonRelease, to, title->mapToGlobal(at) + QPoint(30, 20),
                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(title, &release);
            // The window follows the pointer by the same (30, 20), and the release must not shift
            // it any further.
            QCOMPARE(w->pos(), start + QPoint(30, 20));
            w->reject();
        });
    }

    // The callers open the editor through the opener: the viewer's date with time and an
    // editable name, the search's date condition without time and name (the search then runs on
    // it), the file service's row date with the persons' name fixed.
    void callersOpenTheEditor_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<bool>("with_time");
        QTest::addColumn<int>("name_mode");
        QTest::newRow("viewer") << "viewer" << true << 0;
        QTest::newRow("search") << "search" << false << -1;
        QTest::newRow("rows page, a person") << "person" << true << 1;
        QTest::newRow("rows page, an event") << "event" << true << 0;
    }
    void callersOpenTheEditor()
    {
        QFETCH(QString, caller);
        QFETCH(bool, with_time);
        QFETCH(int, name_mode);
        bool shown = false;
        ModalDriver<TFormSetDate_3> driver;
        // One handler serves every caller; what differs between them comes from the data row.
        driver.when_shown([&](TFormSetDate_3 *w) {
            shown = true;
            QCOMPARE(w->SBn_time->isVisible(), with_time);
            QCOMPARE(w->EditDateName->isVisible(), name_mode != -1);
            QCOMPARE(w->EditDateName->isEnabled(), name_mode == 0);
            if (name_mode == 1)
                QCOMPARE(w->EditDateName->text(), t_data_rozhdeniya_3);
            // Pressed before typing so that the year can be entered whatever kind of date the
            // caller passed.
            click(w, QStringLiteral("SBn_Year"));
            w->EditYear->selectAll();
            QTest::keyClicks(w->EditYear, QStringLiteral("1955"));
            QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
        });
        if (caller == QLatin1String("viewer")) {
            LIST_BOX set;
            set.add(photo_list, 0);
            shell_windows().view_all_files(set, QString());
            TFormVP_24 *viewer = program().shell->viewer.get();
            QVERIFY(viewer->isVisible());
            // The editor runs inside this double click, so by the next line shown is set and the
            // row has its new date.
            QTest::mouseDClick(viewer->LabelDateSrc, Qt::LeftButton);
            QVERIFY(shown);
            // Read from the archive, not from the window: the caller has to store the edited date
            // in its row.
            QCOMPARE(int(row_first_date(photo_list, 0).from.year), 1955);
            viewer->close_viewer();
        } else if (caller == QLatin1String("search")) {
            find_in_list(0, sample_event_list, find_mode_row_or_all, start->main_window()->commands);
            TFormFind_3 *find = program().shell->find.get();
            QVERIFY(find);
            QTest::mouseClick(find->SB_Finf_by_DATE, Qt::LeftButton);
            QVERIFY(shown);
            QCOMPARE(int(find->search.date.from.year), 1955);
            // The search ran on the date: the sample Album has nothing of 1955.
            QCOMPARE(shown_messages, QStringList{t_poisk_zakonchilsya_bezrezultatno});
            // Leaves before the check at the end, which demands that no message was shown; the
            // search has just shown one.
            return;
        } else {
            // A person's row fixes the name field to the birth date text, while an event's row
            // leaves it editable.
            const int list = caller == QLatin1String("person") ? sample_person_list : sample_event_list;
            file_service_windows().open_file_service(list, 1, 0, 1, 0, QString());
            TForm_SE_files *service = program().file_service->window.get();
            // Makes sure the lists page stands on the intended list before its date button is
            // pressed.
            QCOMPARE(service->state.lists_page_list, list);
            QTest::mouseClick(service->lists_page->SBL_set_date, Qt::LeftButton);
            QVERIFY(shown);
            QCOMPARE(int(row_first_date(list, 1).from.year), 1955);
            service->leave_file_service(false);
        }
        QVERIFY(shown_messages.isEmpty());
    }
};

// The screen is larger than the 938 by 665 window, which leaves room for the drag test to move it.
int main(int argc, char *argv[])
{
    TestDateEditor test;
    return run_tests_on_screen(test, 1280, 1024, argc, argv);
}

#include "tst_dateeditor.moc"
