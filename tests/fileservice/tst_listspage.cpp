/*
 * Drives the lists page through its widgets and click handlers and checks what reaches the
 * archive, the shared page state and the recorded calls. A test first links photos or sets marks,
 * then calls show_list_on_lists_page(), which fills the fields and sets the buttons, and only then
 * types or presses. The fixture stands in for the page's surroundings: host.calls records requests
 * to the host, windows.picks records what a photo picker was offered, and windows.answer is set
 * beforehand as the picker's reply. The fixture is made anew for every test and data row, while
 * the one-line input window is shared by the whole run.
 */
#include <QPushButton>
#include <QtTest>

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "../services/modaldriver.h"
#include "imageviews/rowmainphoto.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "listspagefixture.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/personrecord.h"
#include "services/editstringwindow.h"
#include "services/sharedservicewindows.h"

// The lists page shows a list and its current row, counts the row's photos for its buttons, and
// keeps the names typed on it.
class TestListsPage : public QObject
{
    Q_OBJECT
    // The shared windows these tests drive, theirs for the run.
    SharedServiceWindows shared_windows;

    // Held by pointer so that init() can build a fresh fixture and cleanup() can destroy it around
    // each test; it is null outside them.
    std::unique_ptr<ListsPageFixture> f;
    // Answers the one-line input while the page waits for it; did_run() tells a test that the
    // window really came up.
    ModalDriver<TFormEditString> input;

    // The one-line input takes the text and is confirmed.
    void type_into_input(const QString &text)
    {
        // Set up before the press that opens the window. The text is captured by value because the
        // callback runs after this function has returned, when the caller's temporary string is
        // gone.
        input.when_shown([text](TFormEditString *w) {
            w->EditStringText->setText(text);
            QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
        });
    }

    // The reference is good for the current test only, as cleanup() destroys the page with its
    // fixture.
    ListsPage &page() { return *f->page; }

private slots:
    // Runs once, before the first init(), so the input window is in place for every page built
    // later.
    void initTestCase()
    {
        shared_windows.make_edit_string_window();
        shared_windows.install();
    }
    // Runs before each data row too, so links, marks and change counts start afresh. A failed
    // check here keeps the test itself from running.
    void init()
    {
        f = std::make_unique<ListsPageFixture>();
        QVERIFY(f->album->is_valid());
    }
    void cleanup() { f.reset(); }

    // List 7 is the persons and 19 the Album's own title list. A file list such as 3 is not shown
    // here: the page turns to the persons and drops the row it was given. For list 19 the row
    // asked for, 4, becomes 0.
    void aListIsShownAtItsRow_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("shown_list");
        QTest::addColumn<int>("shown_row");
        QTest::newRow("a file list shows the persons at their current row") << 3 << 5 << 7 << 2;
        QTest::newRow("no row: the current row") << 7 << -1 << 7 << 2;
        QTest::newRow("row 0: the current row as well") << 7 << 0 << 7 << 2;
        QTest::newRow("a row of its own") << 7 << 1 << 7 << 1;
        QTest::newRow("the Album's settings") << 19 << 4 << 19 << 0;
    }
    void aListIsShownAtItsRow()
    {
        QFETCH(int, list);
        QFETCH(int, row);
        QFETCH(int, shown_list);
        QFETCH(int, shown_row);
        // Row 2 is neither the first row nor the row 1 asked for below, so falling back to the
        // current row cannot be mistaken for either.
        archive_list(person_list)->current_row = 2;
        page().show_list_on_lists_page(list, row);
        QCOMPARE(f->state.lists_page_list, shown_list);
        QCOMPARE(f->state.lists_page_row, shown_row);
        if (shown_list == person_list) {
            QVERIFY(page().SBL[1]->isChecked());
            QCOMPARE(page().EditListName->text(), list_name(person_list));
            QCOMPARE(page().list_widget->count(), 3);
            QCOMPARE(page().list_widget->current_index(), shown_row);
            QCOMPARE(page().EditLineName->text(), QStringLiteral("person %1").arg(shown_row));
            QCOMPARE(page().Label9->text(),
                     QStringLiteral("Уже имеющиеся строки в списке [ ") + list_name(person_list)
                         + QStringLiteral(" ]"));
            // isHidden() asks about the panel itself, while isVisible() would also depend on its
            // parents being on screen.
            QVERIFY(!page().Panel_IEV_List->isHidden());
            QVERIFY(page().Panel14->isHidden());
        } else {
            QVERIFY(page().SBL_PORTFOLIO->isChecked());
            QCOMPARE(page().list_widget->count(), 0);
            QVERIFY(page().Panel_IEV_List->isHidden());
            QVERIFY(!page().Panel14->isHidden());
            QVERIFY(!page().EditLineName->isEnabled());
            QCOMPARE(page().EditClassName->text(), QStringLiteral("Наш класс"));
            QVERIFY(f->host.calls.contains(QStringLiteral("album_kind")));
        }
        // Showing a list writes into the same fields the user types in; that must not count as a
        // change to the archive.
        QCOMPARE(current_archive().change_count, 0);
    }

    // Choosing a main photo needs at least two photos to choose from, while cutting it or going to
    // a photo needs just one.
    void theRowsPhotoReferencesSetItsButtons_data()
    {
        QTest::addColumn<int>("photos");
        QTest::addColumn<bool>("set_main_photo");
        QTest::addColumn<bool>("cut_and_go");
        QTest::newRow("none") << 0 << false << false;
        QTest::newRow("one") << 1 << false << true;
        QTest::newRow("two") << 2 << true << true;
    }
    void theRowsPhotoReferencesSetItsButtons()
    {
        QFETCH(int, photos);
        QFETCH(bool, set_main_photo);
        QFETCH(bool, cut_and_go);
        // Photos are linked before the list is shown, as the count and the buttons are read
        // straight after that one call.
        for (int p = 0; p < photos; ++p)
            ListsPageFixture::link(person_list, 1, p);
        page().show_list_on_lists_page(person_list, 1);
        QCOMPARE(page().photo_reference_count, photos);
        QCOMPARE(page().SBL_set_main_photo->isEnabled(), set_main_photo);
        QCOMPARE(page().SBL_cut_main_photo->isEnabled(), cut_and_go);
        QCOMPARE(page().SB_goto_photo->isEnabled(), cut_and_go);
        QCOMPARE(page().IEV_LE->is_shown(), photos > 0);
    }

    // The choice needs two photos that are neither document copies nor illustrations: {0, 0, 1}
    // leaves two and enables the button, {0, 1, 1} leaves one and does not.
    void theAlbumCountsPhotosThatStandForIt_data()
    {
        QTest::addColumn<QList<int>>("marks"); // per photo: 0 plain, 1 document copy, 2 illustration only
        QTest::addColumn<bool>("enabled");
        QTest::newRow("two plain photos") << QList<int>{0, 0, 1} << true;
        QTest::newRow("one plain, one document copy") << QList<int>{0, 1, 1} << false;
        QTest::newRow("one plain, one illustration") << QList<int>{0, 2, 2} << false;
        QTest::newRow("illustrations only") << QList<int>{2, 2, 2} << false;
    }
    void theAlbumCountsPhotosThatStandForIt()
    {
        QFETCH(QList<int>, marks);
        QFETCH(bool, enabled);
        // Both flags are written for each photo, so a 0 clears them. This test links no photo to
        // the Album's row: the marks on the photos alone decide.
        for (int p = 0; p < marks.size(); ++p) {
            archive_row(photo_list, p)->document_copy = marks[p] == 1 ? 1 : 0;
            archive_row(photo_list, p)->illustration_only = marks[p] == 2 ? 1 : 0;
        }
        page().show_list_on_lists_page(title_list, 0);
        QCOMPARE(page().SBL_set_main_photo->isEnabled(), enabled);
    }

    // With no rows, -1 cannot fall back to a current row as it does for the persons, so the page
    // state keeps -1 and what works on a row is switched off.
    void aListWithoutRowsOffersNoRow()
    {
        page().show_list_on_lists_page(group_list, -1);
        QVERIFY(page().Label9->isHidden());
        QCOMPARE(page().list_widget->count(), 0);
        QVERIFY(!page().EditLineName->isEnabled());
        QVERIFY(!page().SBL_set_date->isEnabled());
        QVERIFY(!page().SBL_set_ALL_dates->isEnabled());
        QVERIFY(!page().SBL_set_main_photo->isEnabled());
        QCOMPARE(f->state.lists_page_row, -1);
    }

    // The caption follows the list shown; for the persons it is the date of birth.
    void theDateButtonNamesTheListsDate()
    {
        page().show_list_on_lists_page(person_list, 1);
        QCOMPARE(page().SBL_set_date->text(), QStringLiteral("Дата рождения"));
        QCOMPARE(page().SBL_set_ALL_dates->text(), QStringLiteral("Все даты"));
    }

    void renamingTheListCountsAChange()
    {
        page().show_list_on_lists_page(person_list, 1);
        // With the old name selected, the first key replaces it instead of adding to it. Keys
        // arrive one at a time, so the test asks for a count above zero, not an exact number.
        page().EditListName->selectAll();
        QTest::keyClicks(page().EditListName, QStringLiteral("Classmates"));
        QCOMPARE(list_name(person_list), QStringLiteral("Classmates"));
        QVERIFY(current_archive().change_count > 0);
    }

    void aTypedRowTitleCountsAChangeWhenItDiffers()
    {
        page().show_list_on_lists_page(person_list, 1);
        QCOMPARE(current_archive().change_count, 0);
        page().EditLineName->setText(QStringLiteral("person 1")); // the same title
        QCOMPARE(current_archive().change_count, 0);
        // setText() left the cursor at the end, so the key is appended and gives "person 1!".
        QTest::keyClicks(page().EditLineName, QStringLiteral("!"));
        QCOMPARE(row_title(person_list, 1), QStringLiteral("person 1!"));
        QVERIFY(current_archive().change_count > 0);
        // The line in the list must follow the typing at once; trimmed() leaves padding around the
        // title out of the comparison.
        QCOMPARE(page().list_widget->line_text(1).trimmed(), QStringLiteral("person 1!"));
    }

    // One typed title has to reach the title row, the archive's name and the row name field, or
    // the three would disagree.
    void aTypedAlbumTitleRenamesTheAlbum()
    {
        page().show_list_on_lists_page(title_list, 0);
        page().EditClassName->selectAll();
        QTest::keyClicks(page().EditClassName, QStringLiteral("Class of 1990"));
        QCOMPARE(row_title(title_list, 0), QStringLiteral("Class of 1990"));
        QCOMPARE(archive_name(), QStringLiteral("Class of 1990"));
        QCOMPARE(page().EditLineName->text(), QStringLiteral("Class of 1990"));
        QVERIFY(current_archive().change_count > 0);
    }

    void theQuestionnaireKeepsTheTitleOfTheTitleRow()
    {
        // The person and a differing archive name are set before the page is shown, because
        // showing it fills the questionnaire and replaces the archive's name with the title row's.
        portfolio_person = {QStringLiteral("Иванов"), QStringLiteral("Иван"), QStringLiteral("Иванович")};
        current_archive().name = QStringLiteral("old name");
        page().show_list_on_lists_page(title_list, 0);
        QCOMPARE(page().ELN_1->text(), QStringLiteral("Иванов"));
        QCOMPARE(page().ELN_3->text(), QStringLiteral("Иванович"));
        QCOMPARE(archive_name(), QStringLiteral("Наш класс"));
        QVERIFY(page().PP_BKG_ankena->isHidden());
        // Editing goes the other way: the second name field writes straight into portfolio_person.
        page().ELN_2->setText(QStringLiteral("Пётр"));
        QCOMPARE(portfolio_person.first_name, QStringLiteral("Пётр"));
        // portfolio_person is not part of the fixture, so it is emptied here for the tests that
        // follow.
        portfolio_person = {};
    }

    // Persons have rows 0 to 2, so row 3 is just past the end. Only person 1 gets a link in the
    // test; photo row 2 needs none, since a photo is its own picture.
    void theMainPhotoIsShownOnlyForARowThatHasOne_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("shown");
        QTest::newRow("list 0") << 0 << 0 << false;
        QTest::newRow("past the end") << 7 << 3 << false;
        QTest::newRow("no main photo") << 7 << 0 << false;
        QTest::newRow("a linked person") << 7 << 1 << true;
        QTest::newRow("a photo") << 1 << 2 << true;
    }
    void theMainPhotoIsShownOnlyForARowThatHasOne()
    {
        QFETCH(int, list);
        QFETCH(int, row);
        QFETCH(bool, shown);
        ListsPageFixture::link(person_list, 1, 0);
        QWidget holder;
        // Owned by holder, which deletes it at the end of the test.
        auto *view = new ImageView(&holder);
        // The result and the view's visibility must agree, so a caller can rely on either.
        QCOMPARE(show_row_main_photo(list, row, view), shown);
        QCOMPARE(view->is_shown(), shown);
    }

    void choosingTheMainPhotoSetsItAndCountsAChange()
    {
        ListsPageFixture::link(person_list, 1, 0);
        ListsPageFixture::link(person_list, 1, 2);
        // The document copy is linked between the two plain photos, so leaving it out shifts the
        // positions: the offer is {0, 1}, and position 1 is photo 1 instead of photo 2.
        archive_row(photo_list, 2)->document_copy = 1;
        ListsPageFixture::link(person_list, 1, 1);
        page().show_list_on_lists_page(person_list, 1);
        // Must be set before the press, as the picker replies during it. The answer is a position
        // among the offered photos, not a photo row.
        f->windows.answer = 1;
        QTest::mouseClick(page().SBL_set_main_photo, Qt::LeftButton);
        QCOMPARE(f->windows.picks.size(), 1);
        QCOMPARE(f->windows.picks[0].title, QStringLiteral("Установить \"Основное фото\""));
        // Document copies are not offered.
        QCOMPARE(f->windows.picks[0].offered.row_indexes, (std::vector<int>{0, 1}));
        QCOMPARE(stored_main_photo(person_list, 1), 1);
        QVERIFY(current_archive().change_count > 0);
        QCOMPARE(f->host.calls.last(), QStringLiteral("page_area 1"));
    }

    // For the Album the choice does more than store a row: the start-up photo is saved as well,
    // and the picture is loaded into IEVtmp.
    void theAlbumsMainPhotoRewritesTheStartUpPhoto()
    {
        ListsPageFixture::link(title_list, 0, 0);
        ListsPageFixture::link(title_list, 0, 1);
        page().show_list_on_lists_page(title_list, 0);
        f->windows.answer = 1;
        page().SBL_set_main_photoClick();
        QCOMPARE(stored_main_photo(title_list, 0), 1);
        QVERIFY(f->host.calls.contains(QStringLiteral("startup_saved")));
        QVERIFY(f->host.calls.contains(QStringLiteral("page_area 0")));
        QVERIFY(!page().IEVtmp->is_empty());
    }

    void goingToAPhotoShowsItsFileInTheReferencesMode()
    {
        ListsPageFixture::link(person_list, 1, 0);
        ListsPageFixture::link(person_list, 1, 2);
        page().show_list_on_lists_page(person_list, 1);
        // Position 1 of the offered {0, 2} is photo row 2, hence "show_row_file 1 2 -1" below,
        // where 1 is the photo list.
        f->windows.answer = 1;
        QTest::mouseClick(page().SB_goto_photo, Qt::LeftButton);
        QCOMPARE(f->windows.picks[0].title, QStringLiteral("Перейти к фото"));
        // Comparing the whole list also proves that the mode was switched exactly once.
        QCOMPARE(f->host.modes, QList<int>{3});
        QCOMPARE(f->host.calls.last(), QStringLiteral("show_row_file 1 2 -1"));
        QVERIFY(!f->state.strip_clicks_suppressed);
        // The next press offers the row's photos anew, from its main photo, whatever the picker
        // showed in between.
        f->windows.answer = -1;
        page().SB_goto_photoClick();
        QCOMPARE(f->windows.picks[1].offered.row_indexes, (std::vector<int>{0, 2}));
        QCOMPARE(f->windows.picks[1].start, 0);
        QVERIFY(!f->windows.picks[1].keep_shown);
    }

    void aRowWithoutPhotosIsToldSo()
    {
        page().show_list_on_lists_page(person_list, 0);
        // Called directly because the button is disabled for a row without photos, and a mouse
        // click on a disabled button does nothing. The handler must then give a message and open
        // no picker.
        page().SB_goto_photoClick();
        QVERIFY(f->windows.picks.isEmpty());
        QCOMPARE(f->ui.message_texts(),
                 QStringList{QStringLiteral("Ссылки на\n") + list_name(photo_list)
                             + QStringLiteral("\nотсутствуют")});
    }

    // Deleting row 1 moves "person 2" from row 2 to row 1, so whatever stores row numbers must
    // follow. Possible references are renumbered, while the list for setting references
    // automatically is emptied and the user is told.
    void deletingARowKeepsTheNextRowAmongThePossibleReferences()
    {
        add_possible_reference(person_list, 1);
        add_possible_reference(person_list, 2);
        f->host.automatic_rows.add(person_list, 2);
        page().show_list_on_lists_page(person_list, 1);
        // Agrees to the question asked before the row is deleted.
        f->ui.message_answers = {true};
        page().SB_del_from_listClick();
        QCOMPARE(row_count(person_list), 2);
        QCOMPARE(row_title(person_list, 1), QStringLiteral("person 2"));
        QCOMPARE(page().list_widget->count(), 2);
        // The number stays 1 but now means the next person, so the name field has to be filled
        // again.
        QCOMPARE(f->state.lists_page_row, 1);
        QCOMPARE(page().EditLineName->text(), QStringLiteral("person 2"));
        QVERIFY(possible_references.find(person_list, 1) >= 0); // "person 2", moved down
        QVERIFY(f->host.calls.contains(QStringLiteral("auto_cleared")));
        QVERIFY(
            f->ui.message_texts().contains(QStringLiteral("Список автоматической\nустановки ссылок стерт")));
        // Emptied by hand because possible_references is not held by the fixture.
        possible_references.clear();
    }

    // The new row goes to the end: with rows 0 to 2 present it becomes row 3. The list widget, the
    // page state, the archive's current row and the name field must all move to it together, and
    // it also joins the possible references.
    void aNewRowJoinsTheListAndBecomesItsCurrentRow()
    {
        page().show_list_on_lists_page(person_list, 1);
        type_into_input(QStringLiteral("Petrov"));
        QTest::mouseClick(page().SB_add_to_list, Qt::LeftButton);
        // Without this check, a press that never opened the window would show up only as a wrong
        // row count.
        QVERIFY(input.did_run());
        QCOMPARE(row_count(person_list), 4);
        QCOMPARE(row_title(person_list, 3), QStringLiteral("Petrov"));
        QCOMPARE(page().list_widget->count(), 4);
        QCOMPARE(page().list_widget->current_index(), 3);
        QCOMPARE(f->state.lists_page_row, 3);
        QCOMPARE(archive_list(person_list)->current_row, 3);
        QCOMPARE(page().EditLineName->text(), QStringLiteral("Petrov"));
        QVERIFY(possible_references.find(person_list, 3) >= 0);
        possible_references.clear();
    }

    // The input replaces the whole title, and the new one must show in the archive, the name field
    // and the list line alike.
    void aDoubleClickOnTheRowNameRenamesTheRow()
    {
        page().show_list_on_lists_page(person_list, 2);
        type_into_input(QStringLiteral("Sidorova"));
        QTest::mouseDClick(page().EditLineName, Qt::LeftButton);
        QVERIFY(input.did_run());
        QCOMPARE(row_title(person_list, 2), QStringLiteral("Sidorova"));
        QCOMPARE(page().EditLineName->text(), QStringLiteral("Sidorova"));
        QCOMPARE(page().list_widget->line_text(2).trimmed(), QStringLiteral("Sidorova"));
        QVERIFY(current_archive().change_count > 0);
    }

    void aDoubleClickOnTheAlbumShowsItsPhoto()
    {
        ListsPageFixture::link(title_list, 0, 0);
        page().show_list_on_lists_page(title_list, 0);
        page().Panel_IEV_ListDblClick();
        // The recorded call carries the list and row, 19 and 0: the Album's title row, not the
        // linked photo's.
        QCOMPARE(f->windows.opened, QStringList{QStringLiteral("small_view 19 0")});
    }
};

// QTEST_MAIN creates the application object that the page's widgets need.
QTEST_MAIN(TestListsPage)
#include "tst_listspage.moc"
