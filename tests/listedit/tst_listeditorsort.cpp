/*
 * Drives the list editor's sort page through its own widgets and checks both what the page shows
 * and what the archive holds afterwards. The program is started once, while each test gets a new
 * Album and message recorder and reaches the data through the shared current_archive(). A test
 * adds rows, opens the page, picks an order page and sorts or moves lines; up to that point only
 * the page's sort_order and result lines change. The "set new list" button of the chosen order
 * page then writes the order to the archive, where the tests read it back.
 */
#include <QtTest>

#include <QDir>
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <memory>
#include <vector>

#include "app/program.h"
#include "builtprogram.h"
#include "fixturealbum.h"
#include "fixturemessages.h"
#include "listedit/listeditmodule.h"
#include "listedit/listeditor/listeditorform.h"
#include "listedit/listeditor/servicepage.h"
#include "listedit/sortpage/sortpage.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "shell/mainwindow.h"
#include "shell/windows/listeditwindows.h"
#include "sourcefolders.h"
#include "storage/attachedfileindex.h"
#include "storage/infofile.h"
#include "windowshots.h"
#include "testdates.h"

namespace {

using Editor = TFormListEditor_v3;

QStringList lines_in(const QListWidget *list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

// Returns the new row's number as the last index after the insertion, so it relies on add_row
// appending. The first row of an empty list gives 0.
int add_subject_row(int list, const QString &title)
{
    // The third argument is 0 for persons and the list's own number for the other lists.
    current_archive().add_row(list, title, list == person_list ? 0 : list, 0);
    return row_count(list) - 1;
}

void set_first_year(int list, int row, int year)
{
    // Day and month are the same for every row, so the order of two rows depends on the year
    // alone. The row must already exist.
    archive_row(list, row)->first_date = date_point(1, 6, year);
}

} // namespace

// The list editor's sort sub-page over a fixture Album: the lists offered, the alphabetical, date
// and manual orders of a list and the order of a row's references, and what "Установить новый
// список" stores.
class TestListEditorSort : public QObject
{
    Q_OBJECT

    BuiltProgram program;
    std::unique_ptr<fixture::FixtureAlbum> album;
    // Declared after the album and therefore destroyed before it, the same order in which
    // cleanup() releases the two.
    std::unique_ptr<fixture::MessageRecorder> messages;

    // Looked up again on each call and not owned here; it can be used only between program.start()
    // and program.end().
    Editor *editor() const { return program->list_edit->list_editor.get(); }
    ListEditorSortPage *page() const { return editor()->sort_page; }

    void make_album(int photos)
    {
        // Both old fixtures go before the new ones are built. Assigning a new make_unique result
        // alone would construct the second album while the first still existed.
        messages.reset();
        album.reset();
        fixture::AlbumOptions options;
        options.archive = true;
        options.photos = photos;
        album = std::make_unique<fixture::FixtureAlbum>(options);
        QVERIFY(album->is_valid());
        current_archive().change_count = 0;
        // Created last, so messages raised while the album is being built are not recorded and
        // texts() holds only what the test itself causes.
        messages = std::make_unique<fixture::MessageRecorder>(fixture::Unanswered::no);
    }

    // The editor at the list, its menu "Сервис" opening "Сортировка выбранного списка".
    void open_sort_page(int list)
    {
        // Row 0 becomes the edited row. The reference tests depend on this, since the person they
        // add is row 0 of its list.
        list_edit_windows().open_list_editor(list, 0, QString());
        QVERIFY(editor()->isVisible());
        // The menu entry is taken by position, so reordering the menu "Сервис" would trigger
        // another one; the next check catches that.
        editor()->MenuService->actions().at(1)->trigger();
        QVERIFY(editor()->service_page->sub_page_shown(ServiceSubPage::sort));
    }

    void choose_type_page(QWidget *type_page)
    {
        // A widget that is not one of the control's pages leaves the current page as it was, hence
        // the comparison afterwards.
        page()->PageControlSortType->setCurrentWidget(type_page);
        QCOMPARE(page()->PageControlSortType->currentWidget(), type_page);
    }

    void pick_result_line(int line)
    {
        // Setting the row from code sends no click signal, so the click handler is called by hand
        // to make the page react as it would to the user.
        page()->ListBoxSortResult->setCurrentRow(line);
        page()->ListBoxSortResultClick();
    }

    // A copy of the sample Album read as the current archive.
    void read_sample_album()
    {
        // Replaces the album that init() made, with the same release order as in make_album().
        messages.reset();
        album.reset();
        album = fixture::load_sample_album();
        QVERIFY(album);
        messages = std::make_unique<fixture::MessageRecorder>(fixture::Unanswered::no);
    }

private slots:
    void initTestCase() { program.start(); }
    void cleanupTestCase() { program.end(); }

    void init()
    {
        // Three photos give the rows 0 to 2 that the tests use as "photo 0" to "photo 2".
        make_album(3);
        program->main->show();
    }

    // Qt Test runs this after a failed test too. The editor is closed while the album it shows
    // still exists, then the recorder and the album are released.
    void cleanup()
    {
        if (editor()->isVisible())
            editor()->close();
        messages.reset();
        album.reset();
    }

    // The lists 2 to 17 that have rows are offered, the photos never; the edited list is chosen
    // when it is among them.
    void theListsWithRowsAreOffered_data()
    {
        QTest::addColumn<bool>("video");
        QTest::addColumn<bool>("map");
        QTest::addColumn<int>("edited");
        QTest::addColumn<QList<int>>("offered");
        QTest::addColumn<int>("chosen");
        // Numbers are expected in ascending order: the persons are 7 and the events 12, and the
        // video and the map add the two ends of the range, 2 and 17.
        QTest::newRow("persons and events, persons edited")
            << false << false << int(person_list) << QList<int>{7, 12} << int(person_list);
        QTest::newRow("a video and the map, events edited")
            << true << true << int(event_list) << QList<int>{2, 7, 12, 17} << int(event_list);
        // The photo list has three rows here and is still not offered, so opening the editor on it
        // leaves sort_list at 0 and the sort button disabled.
        QTest::newRow("photos edited: no list chosen")
            << false << false << int(photo_list) << QList<int>{7, 12} << 0;
    }
    void theListsWithRowsAreOffered()
    {
        QFETCH(bool, video);
        QFETCH(bool, map);
        QFETCH(int, edited);
        QFETCH(QList<int>, offered);
        QFETCH(int, chosen);
        add_subject_row(person_list, QStringLiteral("Иванов"));
        add_subject_row(event_list, QStringLiteral("Выпуск"));
        if (video)
            album->add_file_row(video_list, QStringLiteral("clip"), QStringLiteral("clip.avi"));
        if (map)
            add_subject_row(map_list, QStringLiteral("Школа"));
        open_sort_page(edited);
        QCOMPARE(QList<int>(page()->sort_lists.begin(), page()->sort_lists.end()), offered);
        // The list box runs parallel to sort_lists: line i must show the name of list
        // sort_lists[i].
        QStringList names;
        for (const int list : offered)
            names << list_name(list);
        QCOMPARE(lines_in(page()->ListBoxObjToSort), names);
        QCOMPARE(page()->sort_list, chosen);
        QCOMPARE(page()->SB_sort_by_TEXT->isEnabled(), chosen != 0);
    }

    // An alphabetical order of the persons, applied, is the stored order; the photos' references
    // follow their persons.
    void anAlphabeticalOrderIsStored()
    {
        // The second argument links the person to a photo. Сидоров is row 0 with photo 0, Антонов
        // row 1 without a photo, Петров row 2 with photo 2.
        const int sidorov = album->add_person(QStringLiteral("Сидоров"), 0);
        album->add_person(QStringLiteral("Антонов"));
        album->add_person(QStringLiteral("Петров"), 2);
        QCOMPARE(sidorov, 0);
        open_sort_page(person_list);
        choose_type_page(page()->TS_sort_by_text);
        QCOMPARE(page()->Label43->text(), list_name(person_list));
        QVERIFY(!page()->SB_set_new_list_TEXT->isEnabled());
        page()->SB_sort_by_TEXT->click();
        QCOMPARE(lines_in(page()->ListBoxSortResult), (QStringList{"Антонов", "Петров", "Сидоров"}));
        // Sorting fills only the page's result; the archive keeps the old order until the button
        // below is clicked.
        QCOMPARE(fixture::row_titles(person_list), (QStringList{"Сидоров", "Антонов", "Петров"}));
        QVERIFY(page()->SB_set_new_list_TEXT->isEnabled());
        page()->SB_set_new_list_TEXT->click();
        QCOMPARE(fixture::row_titles(person_list), (QStringList{"Антонов", "Петров", "Сидоров"}));
        VIC2_BASE &archive = current_archive();
        // Sorting moves Сидоров from row 0 to 2 and Петров from 2 to 1, so photo 0 must now refer
        // to person 2 and photo 2 to person 1. Photo 0's old reference to person 0 must be gone,
        // or it would point at Антонов.
        QVERIFY(archive.find_reference(photo_list, 0, person_list, 2) >= 0);
        QVERIFY(archive.find_reference(photo_list, 2, person_list, 1) >= 0);
        QCOMPARE(archive.find_reference(photo_list, 0, person_list, 0), -1);
        // Main photos are photo rows, which did not move, so Сидоров takes his 0 along to his new
        // row.
        QCOMPARE(archive_row(person_list, 2)->main_photo, 0);
        QVERIFY(messages->texts().isEmpty());
        // The list was the edited one: the lists page shows it in its new order.
        QCOMPARE(editor()->PageControlEditList->currentWidget(), editor()->TabSheetEditList);
    }

    // Switching to another order page drops a result that was not applied.
    void anotherPageDropsAnUnappliedResult()
    {
        add_subject_row(person_list, QStringLiteral("Сидоров"));
        add_subject_row(person_list, QStringLiteral("Антонов"));
        open_sort_page(person_list);
        choose_type_page(page()->TS_sort_by_text);
        page()->SB_sort_by_TEXT->click();
        QCOMPARE(lines_in(page()->ListBoxSortResult), (QStringList{"Антонов", "Сидоров"}));
        choose_type_page(page()->TS_sort_by_date);
        QCOMPARE(lines_in(page()->ListBoxSortResult), (QStringList{"Сидоров", "Антонов"}));
        QVERIFY(!page()->SB_set_new_list_DATE->isEnabled());
        // sort_order holds the row number for each place. The alphabetical result was {1, 0}; the
        // dropped result is back to the stored order {0, 1}.
        QCOMPARE(page()->sort_order, (std::vector<int>{0, 1}));
    }

    // The manual moves: the first line goes neither up nor to the start, the last neither down nor
    // to the end, and "Установить новый список" waits for a move.
    void manualMovesKeepToTheList_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<bool>("up");
        QTest::addColumn<bool>("down");
        QTest::newRow("the first line") << 0 << false << true;
        QTest::newRow("a middle line") << 1 << true << true;
        QTest::newRow("the last line") << 2 << true << false;
    }
    void manualMovesKeepToTheList()
    {
        QFETCH(int, line);
        QFETCH(bool, up);
        QFETCH(bool, down);
        for (const char *title : {"Первый", "Второй", "Третий"})
            add_subject_row(event_list, QString::fromUtf8(title));
        open_sort_page(event_list);
        choose_type_page(page()->TS_manual_sort);
        QVERIFY(!page()->SB_set_new_list_MANUAL->isEnabled());
        pick_result_line(line);
        QCOMPARE(page()->Label54->text(), row_title(event_list, line));
        QCOMPARE(page()->SB_sort_to_first->isEnabled(), up);
        QCOMPARE(page()->SB_sort_to_PREV->isEnabled(), up);
        QCOMPARE(page()->SB_sort_to_NEXT->isEnabled(), down);
        QCOMPARE(page()->SB_sort_to_LAST->isEnabled(), down);
        // Picking a line is not a move, so there is still nothing to store.
        QVERIFY(!page()->SB_set_new_list_MANUAL->isEnabled());
        // A move where none is possible changes nothing.
        if (!up)
            QCOMPARE(page()->move_in_sort_order(0, -1), -1);
        // These direct calls go past the disabled buttons, so the function has to refuse by
        // itself: it returns -1 and leaves sort_order as it was.
        if (!down)
            QCOMPARE(page()->move_in_sort_order(0, 1), -1);
        QCOMPARE(page()->sort_order, (std::vector<int>{0, 1, 2}));
        if (up)
            page()->SB_sort_to_PREV->click();
        else
            page()->SB_sort_to_NEXT->click();
        QVERIFY(page()->SB_set_new_list_MANUAL->isEnabled());
        // Read before the click, so that the archive is compared with what the user saw when
        // applying it.
        const QStringList shown = lines_in(page()->ListBoxSortResult);
        page()->SB_set_new_list_MANUAL->click();
        QCOMPARE(fixture::row_titles(event_list), shown);
        QVERIFY(fixture::row_titles(event_list) != (QStringList{"Первый", "Второй", "Третий"}));
    }

    // Moves to the first and the last place keep the selection on the line the user worked at.
    void movesToTheEnds_data()
    {
        QTest::addColumn<int>("where");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("to the start") << -1 << QStringList{"Второй", "Первый", "Третий"};
        QTest::newRow("to the end") << 1 << QStringList{"Первый", "Третий", "Второй"};
    }
    void movesToTheEnds()
    {
        QFETCH(int, where);
        QFETCH(QStringList, order);
        for (const char *title : {"Первый", "Второй", "Третий"})
            add_subject_row(event_list, QString::fromUtf8(title));
        open_sort_page(event_list);
        choose_type_page(page()->TS_manual_sort);
        pick_result_line(1);
        (where < 0 ? page()->SB_sort_to_first : page()->SB_sort_to_LAST)->click();
        QCOMPARE(lines_in(page()->ListBoxSortResult), order);
        // The selection stays at index 1 and does not follow the moved row: after "to the start"
        // it is on Первый, after "to the end" on Третий.
        QCOMPARE(page()->ListBoxSortResult->currentRow(), 1);
    }

    // An order made before the list gained a row does not cover it: nothing is stored.
    void anOrderThatNoLongerCoversTheListIsRefused()
    {
        add_subject_row(person_list, QStringLiteral("Сидоров"));
        add_subject_row(person_list, QStringLiteral("Антонов"));
        open_sort_page(person_list);
        choose_type_page(page()->TS_sort_by_text);
        page()->SB_sort_by_TEXT->click();
        // Added straight to the archive while the page is open: the result still has two entries
        // for a list of now three rows. Storing it would leave Борисов without a place.
        add_subject_row(person_list, QStringLiteral("Борисов"));
        page()->SB_set_new_list_TEXT->click();
        QCOMPARE(messages->texts(), QStringList{"Сначала отсортируйте список\n" + list_name(person_list)});
        QCOMPARE(fixture::row_titles(person_list), (QStringList{"Сидоров", "Антонов", "Борисов"}));
    }

    // "По возрастанию дат" puts the earliest date first, "По убыванию дат" the latest.
    void theDateOrders_data()
    {
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("По возрастанию дат") << true << QStringList{"1999", "2001", "2005"};
        QTest::newRow("По убыванию дат") << false << QStringList{"2005", "2001", "1999"};
    }
    void theDateOrders()
    {
        QFETCH(bool, ascending);
        QFETCH(QStringList, order);
        // The titles are the years, so the result lines can be read as dates. The starting order
        // 2001, 1999, 2005 matches neither direction, so an unsorted list fails both cases.
        for (const int year : {2001, 1999, 2005})
            set_first_year(event_list, add_subject_row(event_list, QString::number(year)), year);
        open_sort_page(event_list);
        choose_type_page(page()->TS_sort_by_date);
        // Ascending is the preset; clicking that radio button again in the first case leaves it
        // checked.
        QVERIFY(page()->RB_dates_up->isChecked());
        (ascending ? page()->RB_dates_up : page()->RB_dates_down)->click();
        page()->SB_sort_by_DATE->click();
        QCOMPARE(lines_in(page()->ListBoxSortResult), order);
        page()->SB_set_new_list_DATE->click();
        QCOMPARE(fixture::row_titles(event_list), order);
    }

    // A new order of a person's photo references is stored and the person keeps its main photo.
    void aNewReferenceOrderKeepsTheMainPhoto()
    {
        // The person is created with photo 1, which becomes both the first reference and the main
        // photo. Photos 0 and 2 are appended after it, giving {1, 0, 2}.
        const int person = album->add_person(QStringLiteral("Иванов"), 1);
        VIC2_BASE &archive = current_archive();
        archive.set_mutual_reference(person_list, person, photo_list, 0, true);
        archive.set_mutual_reference(person_list, person, photo_list, 2, true);
        QCOMPARE(archive_row(person_list, person)->references[photo_list].ids, (std::vector<int>{1, 0, 2}));
        QCOMPARE(archive_row(person_list, person)->main_photo, 1);
        open_sort_page(person_list);
        // With this page in front, the manual buttons used below work on the edited row's
        // references and no longer on the rows of the list.
        page()->PageControlSortList->setCurrentWidget(page()->TabSheet7);
        QCOMPARE(page()->LabelRowTitle->text(), QStringLiteral("Иванов"));
        // The photos' line is found by its caption, so the test does not depend on its place among
        // the lists.
        const auto photos = page()->ListBoxRefTo->findItems(list_name(photo_list), Qt::MatchExactly);
        QVERIFY(!photos.isEmpty());
        const int line = page()->ListBoxRefTo->row(photos.first());
        page()->ListBoxRefTo->setCurrentRow(line);
        page()->ListBoxRefToClick();
        QCOMPARE(lines_in(page()->ListBoxrefeRences), (QStringList{"photo 1", "photo 0", "photo 2"}));
        choose_type_page(page()->TS_manual_sort);
        page()->ListBoxrefeRences->setCurrentRow(0);
        page()->ListBoxrefeRencesClick();
        // Moves photo 1 from the first place to the last: {1, 0, 2} becomes {0, 2, 1}.
        page()->SB_sort_to_LAST->click();
        QCOMPARE(lines_in(page()->ListBoxrefeRences), (QStringList{"photo 0", "photo 2", "photo 1"}));
        page()->SB_set_new_list_MANUAL->click();
        QCOMPARE(archive_row(person_list, person)->references[photo_list].ids, (std::vector<int>{0, 2, 1}));
        // The main photo is kept apart from the order of the references, so it is still photo 1
        // although that one now comes last.
        QCOMPARE(archive_row(person_list, person)->main_photo, 1);
        QCOMPARE(lines_in(page()->ListBoxrefeRences), (QStringList{"photo 0", "photo 2", "photo 1"}));
    }

    // References the page does not show (rows hidden while secret files are not shown) keep
    // their place after the others when a new order is written.
    void hiddenReferencesStay()
    {
        const int person = album->add_person(QStringLiteral("Иванов"), 1);
        VIC2_BASE &archive = current_archive();
        archive.set_mutual_reference(person_list, person, photo_list, 0, true);
        archive.set_mutual_reference(person_list, person, photo_list, 2, true);
        open_sort_page(person_list);
        // Hidden before the references page is brought up and its list chosen, so that the lines
        // filled there leave photo 2 out.
        archive_row(photo_list, 2)->shown = 0;
        page()->PageControlSortList->setCurrentWidget(page()->TabSheet7);
        page()->ListBoxRefTo->setCurrentRow(0);
        page()->ListBoxRefToClick();
        QCOMPARE(page()->reference_sort_list, int(photo_list));
        QCOMPARE(lines_in(page()->ListBoxrefeRences), (QStringList{"photo 1", "photo 0"}));
        choose_type_page(page()->TS_manual_sort);
        page()->ListBoxrefeRences->setCurrentRow(0);
        page()->ListBoxrefeRencesClick();
        page()->SB_sort_to_NEXT->click();
        page()->SB_set_new_list_MANUAL->click();
        // The visible {1, 0} became {0, 1}, and the hidden 2 is written after them. Storing only
        // the visible lines would have lost it.
        QCOMPARE(archive_row(person_list, person)->references[photo_list].ids, (std::vector<int>{0, 1, 2}));
        // The photo's own reference back to the person must survive as well.
        QVERIFY(archive.find_reference(photo_list, 2, person_list, person) >= 0);
        archive_row(photo_list, 2)->shown = 1;
    }

    // On a copy of the sample Album: the persons in the order of their first dates, the earliest
    // first (the windows are saved as pictures when KELVARA_SHOTS is set).
    void onTheSampleAlbum()
    {
        read_sample_album();
        // A single person would have no order to check.
        QVERIFY(row_count(person_list) > 1);
        open_sort_page(person_list);
        // A fixed size keeps the saved pictures the same size from run to run.
        editor()->setGeometry(20, 40, 1560, 940);
        choose_type_page(page()->TS_sort_by_date);
        page()->SB_sort_by_DATE->click();
        // The expected order is taken from the page itself, since the sample's dates are not known
        // here; the test then checks that exactly this order is stored.
        const QStringList sorted = lines_in(page()->ListBoxSortResult);
        pick_result_line(0);
        save_shot(editor(), QStringLiteral("63-sort-by-date"));
        save_screen(QStringLiteral("63-sort-by-date"));
        page()->SB_set_new_list_DATE->click();
        QCOMPARE(fixture::row_titles(person_list), sorted);
        QVERIFY(messages->texts().isEmpty());
    }
};

// Supplies main() with a QApplication, which the widgets need, and runs the private slots. The
// .moc include below is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestListEditorSort)
#include "tst_listeditorsort.moc"
