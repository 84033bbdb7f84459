/*
 * Checks how rows and references are sorted, first by calling the ordering routines directly, then
 * by working the sort dialog. One program runs for the whole class, while each test gets a new
 * Album with its own message recorder. A dialog test arms a ModalDriver with a callback, then
 * makes the call that opens the window; the callback clicks the buttons, copies what it sees into
 * locals and closes the dialog. The test then compares those locals, the call's result, the
 * recorded messages and the archive itself.
 */
#include <QtTest>

#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QToolButton>

#include <memory>
#include <vector>

#include "app/program.h"
#include "builtprogram.h"
#include "fixturealbum.h"
#include "fixturemessages.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/thumbnailsort.h"
#include "listedit/listeditmodule.h"
#include "listedit/sortdialog/sortform.h"
#include "model/accessors.h"
#include "model/collateorder.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "services/modaldriver.h"
#include "shell/mainwindow.h"
#include "shell/windows/listeditwindows.h"
#include "testdates.h"

namespace {

// The rows of the date cases, by title, and their first dates.
enum DatedRow { year_2001, day_1999, spring_2000, day_and_month, no_date };
// Indexed by DatedRow, so the titles must stay in the order of the enumerators. A new case needs
// an enumerator before no_date, a title here and a branch in dated_row_date.
const char *const dated_titles[] = {"год 2001", "день 1999", "весна 2000", "день и месяц", "без даты"};

// The third argument is the year. day_and_month passes 0 there, so it has a date but no year: the
// date sort puts it with no_date, apart from the three rows with years, yet the dialog does not
// mark it as undated.
VIC2_DATE dated_row_date(int which)
{
    switch (which) {
    case year_2001:
        return date_point(1, 1, 2001, date_precision_year);
    case day_1999:
        return date_point(12, 5, 1999);
    case spring_2000:
        return date_point(1, 14, 2000, date_precision_month);
    case day_and_month:
        return date_point(5, 3, 0, date_precision_day, 0, 1);
    default:
        return undefined_date();
    }
}

// Looks each title up in the archive by its (list, row) pair, so the set may mix lists and its own
// order is what the result shows.
QStringList titles_of(const LIST_BOX &set)
{
    QStringList titles;
    for (int i = 0; i < set.count(); ++i)
        titles << row_title(set.list_at(i), set.item_at(i));
    return titles;
}

// Takes the titles from the archive rows behind the entries, not from the drawn lines. The "---"
// mark and the capitals of an undated row therefore never appear here; line_text gives those.
QStringList widget_titles(LBIEMV &widget)
{
    QStringList titles;
    for (int i = 0; i < widget.count(); ++i) {
        int list = 0;
        int row = -1;
        widget.entry_item_at(i, list, row);
        titles << row_title(list, row);
    }
    return titles;
}

} // namespace

// The sort dialog and its ordering routines over a fixture Album: the alphabetical and date orders,
// the marks of rows without a date, and the dialog as the main window and the window opener open
// it on a list's rows and on a row's references.
class TestSortDialog : public QObject
{
    Q_OBJECT

    BuiltProgram program;
    // Made anew in init and dropped in cleanup, which QtTest calls around every test function and
    // every data row. Rows and references added by one case are gone before the next.
    std::unique_ptr<fixture::FixtureAlbum> album;
    std::unique_ptr<fixture::MessageRecorder> messages;

    TForm_SORT *dialog() const { return program->list_edit->sort_form(); }

    // The five dated rows in the events list, in the order of DatedRow.
    void add_dated_rows()
    {
        // The enumerator also serves as the row number in archive_row. That holds only while the
        // events list is empty beforehand, so call this once per test and before adding other
        // events.
        for (int which = year_2001; which <= no_date; ++which) {
            current_archive().add_row(event_list, QString::fromUtf8(dated_titles[which]), event_list, 0);
            archive_row(event_list, which)->first_date = dated_row_date(which);
        }
    }

    // Takes DatedRow values, used as indexes without a range check.
    QStringList expected_titles(std::initializer_list<int> rows) const
    {
        QStringList titles;
        for (const int row : rows)
            titles << QString::fromUtf8(dated_titles[row]);
        return titles;
    }

private slots:
    // The program starts once for all tests, before the first Album exists; the Albums are
    // exchanged while it runs.
    void initTestCase() { program.start(); }
    void cleanupTestCase() { program.end(); }

    void init()
    {
        fixture::AlbumOptions options;
        options.archive = true;
        options.photos = 4;
        options.persons = 3;
        album = std::make_unique<fixture::FixtureAlbum>(options);
        QVERIFY(album->is_valid());
        // Building the Album may count as a change, so the counter starts from zero.
        current_archive().change_count = 0;
        messages = std::make_unique<fixture::MessageRecorder>(fixture::Unanswered::no);
    }

    void cleanup()
    {
        messages.reset();
        album.reset();
    }

    // ---- The routines

    void collateOrder_data()
    {
        // An order lists positions in the input: {1, 2, 3, 0} for Б, а, А, аб means а, А, аб, Б,
        // and reverse gives exactly the opposite sequence.
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("reverse");
        QTest::addColumn<std::vector<int>>("order");
        const QStringList letters{QStringLiteral("Б"), QStringLiteral("а"), QStringLiteral("А"), QStringLiteral("аб")};
        QTest::newRow("Б, а, А, аб") << letters << 0 << std::vector<int>{1, 2, 3, 0};
        QTest::newRow("Б, а, А, аб reversed") << letters << 1 << std::vector<int>{0, 3, 2, 1};
        QStringList same;
        for (int i = 0; i < 11; ++i)
            same << QStringLiteral("Иванов");
        // Equal titles are not kept in input order: position 10 comes between 1 and 2, as it would
        // if the positions were compared as text. With ten titles or fewer the difference would
        // not show.
        QTest::newRow("eleven equal titles") << same << 0 << std::vector<int>{0, 1, 10, 2, 3, 4, 5, 6, 7, 8, 9};
        // With nothing but empty titles the order is empty and the returned count is 0, not 2, so
        // a caller can't take the result as a full permutation.
        QTest::newRow("all empty") << QStringList{QString(), QString()} << 0 << std::vector<int>{};
        // Case does not separate the Latin words: "apple" comes before "Zebra", although a capital
        // Z has the lower character code.
        QTest::newRow("Latin before Cyrillic")
            << QStringList{QStringLiteral("яблоко"), QStringLiteral("Zebra"), QStringLiteral("apple")} << 0
            << std::vector<int>{2, 1, 0};
    }
    void collateOrder()
    {
        QFETCH(QStringList, names);
        QFETCH(int, reverse);
        QFETCH(std::vector<int>, order);
        // Starts with a stray 99 so that the comparison also shows the old contents are replaced,
        // which matters most where the expected order is empty.
        std::vector<int> result{99};
        const std::vector<QString> texts(names.begin(), names.end());
        QCOMPARE(collate_order(texts, result, reverse), int(order.size()));
        QCOMPARE(result, order);
    }

    // A set whose titles are all empty keeps its order.
    void emptyTitlesKeepTheirOrder()
    {
        for (int i = 0; i < 3; ++i)
            current_archive().add_row(event_list, QString(), event_list, 0);
        LIST_BOX set;
        // The order 2, 0, 1 is neither ascending nor descending, so a fallback to row numbers
        // would be noticed. All three rows must come back even though collate_order yields no
        // order for such titles.
        for (const int row : {2, 0, 1})
            set.add(event_list, row);
        LIST_BOX sorted;
        QCOMPARE(sort_list_box_by_title(set, sorted, 0), 3);
        QCOMPARE(sorted, set);
    }

    void dateOrder_data()
    {
        // Rows without a year form a group of their own, placed before or after the dated ones by
        // undated_first. Descending reverses the inside of that group too: no_date then precedes
        // day_and_month, while in both ascending cases it follows.
        QTest::addColumn<int>("descending");
        QTest::addColumn<int>("undated_first");
        QTest::addColumn<std::vector<int>>("order");
        QTest::newRow("ascending, undated last")
            << 0 << 0 << std::vector<int>{day_1999, spring_2000, year_2001, day_and_month, no_date};
        QTest::newRow("ascending, В начало списка")
            << 0 << 1 << std::vector<int>{day_and_month, no_date, day_1999, spring_2000, year_2001};
        QTest::newRow("descending, undated last")
            << 1 << 0 << std::vector<int>{year_2001, spring_2000, day_1999, no_date, day_and_month};
    }
    void dateOrder()
    {
        QFETCH(int, descending);
        QFETCH(int, undated_first);
        QFETCH(std::vector<int>, order);
        add_dated_rows();
        LIST_BOX set;
        for (int row = 0; row < row_count(event_list); ++row)
            set.add(event_list, row);
        LIST_BOX sorted;
        QCOMPARE(sort_list_box_by_date(set, sorted, descending, undated_first), 5);
        QStringList expected;
        for (const int row : order)
            expected << QString::fromUtf8(dated_titles[row]);
        QCOMPARE(titles_of(sorted), expected);
    }

    // ---- The dialog on a list's rows

    // After a date sort only the row without a date is marked, upper-cased; the notice comes once
    // a run.
    void undatedRowsAreMarkedOnce()
    {
        add_dated_rows();
        // -1 stands for no marked line yet. The check in the loop expects it to be still -1, so a
        // second marked line fails the test.
        int marked_line = -1;
        QString marked_text;
        QStringList shown;
        ModalDriver<TForm_SORT> driver;
        // Two sorts are made in one run, and the lines are read after the second, which is the
        // descending one. A failed QCOMPARE in here returns from this callback only, not from the
        // test function.
        driver.when_shown([&](TForm_SORT *form) {
            form->SB_SORT_DATE_to_upper->click();
            form->SB_SORT_DATE_to_lower->click();
            LBIEMV &rows = *form->rows_widget;
            shown = widget_titles(rows);
            for (int i = 0; i < rows.count(); ++i) {
                if (rows.line_text(i).contains(QStringLiteral("---"))) {
                    QCOMPARE(marked_line, -1);
                    marked_line = i;
                    marked_text = rows.line_text(i);
                }
            }
            form->SB_CANCEL->click();
        });
        QVERIFY(!list_edit_windows().sort_list_rows(event_list, QString()));
        QVERIFY(driver.did_run());
        QCOMPARE(shown, expected_titles({year_2001, spring_2000, day_1999, no_date, day_and_month}));
        // The undated row is fourth in the descending order, hence index 3; day_and_month at index
        // 4 stays unmarked.
        QCOMPARE(marked_line, 3);
        QVERIFY(marked_text.startsWith(QStringLiteral("---   ")));
        QVERIFY(marked_text.contains(QStringLiteral("БЕЗ ДАТЫ")));
        const QStringList notice{QStringLiteral(
            "Строки без даты временно будут отображены\nбольшими буквами\n[---   НАЗВАНИЕ СТРОКИ]")};
        // Compares the whole list of messages, so a second notice from the second sort would fail
        // here.
        QCOMPARE(messages->texts(), notice);
        // Cancel left the archive as it was.
        QCOMPARE(fixture::row_titles(event_list), expected_titles({year_2001, day_1999, spring_2000, day_and_month, no_date}));
    }

    // The main window's sort-edit button on the persons: a sort and "Применить" put the list into
    // the new order and the photos' references follow their persons; Cancel changes nothing;
    // "Применить" waits for a sort or a move.
    void sortingTheListFromTheMainWindow_data()
    {
        // The action picks what the callback does, and the titles are those the archive must hold
        // once the dialog has closed.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("titles");
        const QStringList stored{QStringLiteral("person 0"), QStringLiteral("person 1"), QStringLiteral("person 2")};
        QTest::newRow("descending, Применить")
            << QStringLiteral("sort") << QStringList{QStringLiteral("person 2"), QStringLiteral("person 1"),
                                                      QStringLiteral("person 0")};
        QTest::newRow("last row one up, Применить")
            << QStringLiteral("move") << QStringList{QStringLiteral("person 0"), QStringLiteral("person 2"),
                                                      QStringLiteral("person 1")};
        QTest::newRow("descending, Отмена") << QStringLiteral("cancel") << stored;
    }
    void sortingTheListFromTheMainWindow()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, titles);
        current_archive().set_mutual_reference(photo_list, 0, person_list, 0, true);
        program->main->show();
        // Must come after the reference is set and the window is shown, or their changes would be
        // counted and the Cancel case could not expect zero.
        current_archive().change_count = 0;
        program->main->go_to_row(person_list, 0);
        // Starts as true, the opposite of what is expected, so the test can't pass on a value the
        // callback never set.
        bool apply_offered_first = true;
        QString apply_caption;
        ModalDriver<TForm_SORT> driver;
        driver.when_shown([&](TForm_SORT *form) {
            apply_offered_first = form->SB_SET->isEnabled();
            apply_caption = form->SB_SET->text();
            QVERIFY(form->PP_sort_list_BKG->isVisible());
            QVERIFY(!form->PP_sort_ref_BKG->isVisible());
            QCOMPARE(form->ListBox_start_list->count(), 3);
            if (action == QLatin1String("move")) {
                // Moves the last of three entries one place up: 0, 1, 2 becomes 0, 2, 1.
                form->rows_widget->select_entry(2);
                form->refresh_list_page();
                form->SBSORT_2->click();
            } else {
                form->SB_SORT_UP->click();
            }
            // Holds for the cancel action too, since that case also sorts first; Cancel then has a
            // pending new order to drop.
            QVERIFY(form->SB_SET->isEnabled());
            (action == QLatin1String("cancel") ? form->SB_CANCEL : form->SB_SET)->click();
        });
        program->main->SB_SORT_LIST_EDIT->click();
        QVERIFY(driver.did_run());
        QVERIFY(!apply_offered_first);
        QCOMPARE(apply_caption, QStringLiteral("Применить изменения в списке Альбома [") + list_name(person_list) + "]");
        QCOMPARE(fixture::row_titles(person_list), titles);
        // Photo 0 still shows "person 0", wherever it went.
        const int moved = int(titles.indexOf(QStringLiteral("person 0")));
        // References store row numbers, so both directions must be rewritten when rows move. After
        // the descending sort person 0 is row 2: the photo must refer to person row 2, and that
        // row back to photo 0. After Cancel both still say row 0.
        QVERIFY(current_archive().find_reference(photo_list, 0, person_list, moved) >= 0);
        QVERIFY(current_archive().find_reference(person_list, moved, photo_list, 0) >= 0);
        QCOMPARE(current_archive().change_count > 0, action != QLatin1String("cancel"));
    }

    // The move buttons act on the current entry, held within the list; a sort keeps the current
    // entry selected.
    void movesAndSortsKeepTheCurrentEntry_data()
    {
        // The first two cases push an entry against an end of the list, where order and current
        // index must stay as they were. A move to an end shifts the rows between: p0, p1, p2
        // becomes p1, p2, p0, where a swap would give p2, p1, p0.
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("where");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<int>("current");
        const QString p0 = QStringLiteral("person 0");
        const QString p1 = QStringLiteral("person 1");
        const QString p2 = QStringLiteral("person 2");
        QTest::newRow("first row one up") << 0 << int(move_one_up) << QStringList{p0, p1, p2} << 0;
        QTest::newRow("last row one down") << 2 << int(move_one_down) << QStringList{p0, p1, p2} << 2;
        QTest::newRow("first row to the last place") << 0 << int(move_to_last) << QStringList{p1, p2, p0} << 2;
        QTest::newRow("last row to the first place") << 2 << int(move_to_first) << QStringList{p2, p0, p1} << 0;
        QTest::newRow("middle row one down") << 1 << int(move_one_down) << QStringList{p0, p2, p1} << 2;
    }
    void movesAndSortsKeepTheCurrentEntry()
    {
        QFETCH(int, start);
        QFETCH(int, where);
        QFETCH(QStringList, titles);
        QFETCH(int, current);
        QStringList moved;
        int moved_current = -1;
        int sorted_current = -1;
        ModalDriver<TForm_SORT> driver;
        driver.when_shown([&](TForm_SORT *form) {
            LBIEMV &rows = *form->rows_widget;
            rows.select_entry(start);
            move_thumbnail(rows, where);
            // Copied before the sort below, which rearranges the same widget.
            moved = widget_titles(rows);
            moved_current = rows.current_index();
            // Descending by name, the entry stays current wherever it goes.
            int list = 0;
            int row = -1;
            // The entry is followed by its archive row, as its index changes. Row 1 moved one down
            // stands at index 2, and the descending sort brings it back to index 1; its row number
            // stays 1 throughout, because the archive is not written before the dialog is applied.
            rows.current_item(list, row);
            form->SB_SORT_UP->click();
            sorted_current = rows.current_index();
            int list_after = 0;
            int row_after = -1;
            rows.current_item(list_after, row_after);
            QCOMPARE(row_after, row);
            form->SB_CANCEL->click();
        });
        QVERIFY(!list_edit_windows().sort_list_rows(person_list, QString()));
        QVERIFY(driver.did_run());
        QCOMPARE(moved, titles);
        QCOMPARE(moved_current, current);
        // Only checks that something is selected, because the index differs from case to case; the
        // callback has compared the row itself.
        QVERIFY(sorted_current >= 0);
    }

    // A list of one row is not sorted: a message, no window.
    void aListOfOneRowIsNotSorted()
    {
        current_archive().add_row(event_list, QStringLiteral("одно"), event_list, 0);
        ModalDriver<TForm_SORT> driver;
        driver.when_shown([](TForm_SORT *) {});
        QVERIFY(!list_edit_windows().sort_list_rows(event_list, QString()));
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("Отсутствует список для сортировки")});
        // Lets the event loop run for 20 ms, so that a window opened with a delay would still
        // reach the driver before did_run is asked.
        QTest::qWait(20);
        QVERIFY(!driver.did_run());
    }

    // ---- The dialog on a row's references

    // The photo references of person 0 in descending order. Photos that are illustrations only are
    // not shown and are kept, after the shown ones; so is the main photo among them.
    void sortingARowsReferences_data()
    {
        // With illustration set, photo 1 is the one hidden from the dialog, and a main_photo of -1
        // means none. The order is the stored one: 3, 2, 0 are the shown photos descending, and
        // the hidden 1 follows them.
        QTest::addColumn<bool>("illustration");
        QTest::addColumn<int>("main_photo");
        QTest::addColumn<int>("shown");
        QTest::addColumn<std::vector<int>>("order");
        QTest::newRow("all shown") << false << -1 << 4 << std::vector<int>{3, 2, 1, 0};
        QTest::newRow("illustration-only main photo") << true << 1 << 3 << std::vector<int>{3, 2, 0, 1};
        QTest::newRow("illustration-only photo, no main photo") << true << -1 << 3 << std::vector<int>{3, 2, 0, 1};
    }
    void sortingARowsReferences()
    {
        QFETCH(bool, illustration);
        QFETCH(int, main_photo);
        QFETCH(int, shown);
        QFETCH(std::vector<int>, order);
        const int person = 0;
        // Linked in the mixed order 1, 3, 0, 2, which matches none of the expected results, so the
        // final order can only come from the sort.
        for (const int photo : {1, 3, 0, 2})
            current_archive().set_mutual_reference(person_list, person, photo_list, photo, true);
        if (illustration)
            archive_row(photo_list, 1)->illustration_only = 1;
        archive_row(person_list, person)->main_photo = main_photo;
        QStringList offered;
        int shown_entries = 0;
        ModalDriver<TForm_SORT> driver;
        driver.when_shown([&](TForm_SORT *form) {
            QVERIFY(form->PP_sort_ref_BKG->isVisible());
            QCOMPARE(form->Label5->text(), QStringLiteral("Для выбранной\nстроки списка"));
            for (int i = 0; i < form->LB_line_ref->count(); ++i)
                offered << form->LB_line_ref->item(i)->text();
            form->LB_line_ref->setCurrentRow(0);
            // Setting the current row from code sends no click signal, so the click handler is
            // called directly. The entries are counted after it.
            form->LB_line_refClick();
            shown_entries = form->references_widget->count();
            form->SB_SORT_REF_UP->click();
            form->SB_SET->click();
        });
        QVERIFY(list_edit_windows().sort_row_references(person_list, person, QString()));
        QVERIFY(driver.did_run());
        QCOMPARE(offered, QStringList{list_name(photo_list)});
        QCOMPARE(shown_entries, shown);
        // The stored ids must still include the hidden photo: applying the order of the three
        // shown entries may not drop the fourth.
        QCOMPARE(archive_row(person_list, person)->references[photo_list].ids, order);
        // The photos still refer back.
        for (const int photo : {0, 2, 3})
            QVERIFY(current_archive().find_reference(photo_list, photo, person_list, person) >= 0);
    }

    // A row whose references into every list number at most one offers no list to sort.
    void aRowWithSingleReferencesOffersNothing()
    {
        current_archive().set_mutual_reference(person_list, 0, photo_list, 0, true);
        // Both start values differ from the expected ones, so the comparisons below also fail if
        // the dialog never shows.
        int offered = -1;
        bool sortable = true;
        ModalDriver<TForm_SORT> driver;
        driver.when_shown([&](TForm_SORT *form) {
            offered = form->LB_line_ref->count();
            sortable = form->SB_SORT_REF->isEnabled();
            form->SB_CANCEL->click();
        });
        QVERIFY(!list_edit_windows().sort_row_references(person_list, 0, QString()));
        QCOMPARE(offered, 0);
        QVERIFY(!sortable);
    }
};

// Provides main with an application object and runs the private slots as tests. The class is
// declared in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(TestSortDialog)
#include "tst_sortdialog.moc"
