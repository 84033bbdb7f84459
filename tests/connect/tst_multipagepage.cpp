/*
 * Drives the multipage page of the connection editor through its buttons and handlers, and
 * compares what it shows with what the current archive then holds. init gives each test seven
 * photo rows, 0 to 6; a test links rows with make_multipage where it needs pages, then calls
 * open_on, which opens the editor if needed, selects the row and shows the page. The helpers write
 * straight into current_archive(), which the editor also works on, so links and flags are set
 * before open_on. The last test leaves the editor aside: it composes pages in a child process,
 * kills it and reads the information file back.
 */
#include <QtTest>

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <QElapsedTimer>
#include <QRandomGenerator>

#include <csignal>
#include <memory>
#include <vector>

#include "app/program.h"
#include "connect/addeimage/addeimageform.h"
#include "connect/connecttab/connecttab.h"
#include "connect/filemanager/filelisttab.h"
#include "connect/filemanager/filemanagerpage.h"
#include "connect/multipage/multipageedits.h"
#include "connect/multipage/multipagepage.h"
#include "childprocess.h"
#include "connectioneditorprogram.h"
#include "drivefakes.h"
#include "fixturealbum.h"
#include "fixturemessages.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "model/archiveoperations.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/rowrecords.h"
#include "model/archiveoperations_rowaccess.h"
#include "storage/archivefiles.h"
#include "storage/archivepaths.h"
#include "storage/infofile.h"
#include "shell/mainwindow.h"
#include "shell/windows/connectwindows.h"

// Lets a std::vector<int> travel as a test data column: movingPages_data stores the expected page
// order in one and movingPages fetches it.
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

// Refers to the row inside the current archive, so assigning through it changes the archive
// directly, with no button or handler involved. The row must exist in the photo list.
VIC2_ELEMENT &photo(int row)
{
    return current_archive().lists[photo_list].rows[row];
}

std::vector<int> photo_refs(int row)
{
    // Gives the stored references in their order, which for a main photo is the order of its
    // pages; movingPages compares the whole sequence, so a stray or missing reference fails too.
    return photo(row).references[photo_list].ids;
}

bool references(int from, int to)
{
    // Looks one way only. That 0 names 4 says nothing of 4 naming 0, so tests of a full link ask
    // twice with the rows swapped.
    return photo(from).find_reference(photo_list, to) >= 0;
}

// A multipage photo as the archive keeps one: the pages referenced both ways in their order,
// each with illustration flag 2, the page settings (count, placement).
void make_multipage(int main, const std::vector<int> &pages, int placement = 0)
{
    for (int page : pages) {
        current_archive().set_mutual_reference(photo_list, main, photo_list, page, true);
        photo(page).illustration_only = 2;
    }
    // Comes after the links and before the placement: index 1 can be written only once the page
    // settings have their entries. With no pages the placement is skipped, since a photo without
    // pages may have empty settings, as removingAPage shows.
    check_multipage_row(photo_list, main);
    if (!pages.empty())
        photo(main).pages.edit()[1] = placement;
}

} // namespace

// The connect tab's page of multipage photos in the program as build_program makes it, over a
// fixture Album of seven photos: showing a multipage photo, adding, removing and ordering its
// pages, the placement of the page strip, making a page the main photo, and going from a page
// to its main photo, answering the questions on the way.
class TestMultipagePage : public QObject
{
    Q_OBJECT

    ConnectionEditorProgram program;
    // Handed to the program in initTestCase, before the first test, and kept as a member so that
    // it outlasts that call.
    FakeMountTable mounts;
    // Made anew in init for each test and each data row, so links, flags and page settings of one
    // case cannot reach the next.
    std::unique_ptr<fixture::FixtureAlbum> album;
    std::unique_ptr<fixture::MessageRecorder> messages;

    TFormADD_EImage *editor() const { return program.editor(); }
    MultipagePage *page() const { return editor()->multipage_page(); }
    // Finds a control of the editor by its object name and gives it as the class asked for, a
    // plain QWidget when none is named; the class must fit the control.
    template<class W = QWidget> W *control(const char *name) const { return control_of<W>(editor(), name); }
    LBIEMV *files() const { return control<LBIEMV>("M1"); }
    QString photos() const { return album->album() + QStringLiteral("photos/"); }

    // The editor on the photos folder, its connect tab showing the multipage page of the row.
    void open_on(int row)
    {
        // Done at the first call in a test only. cleanup closes the editor, so the next test comes
        // through here again and the file list is built from its own Album.
        if (!editor()->isVisible()) {
            connect_windows().open_connection_editor_at(0, 0, QString());
            editor()->file_manager()->set_left_tree(photos());
            editor()->file_list_tab()->BuildFileList();
            editor()->UpdateConnectTabVisibility(false);
            editor()->ShowPage(1);
        }
        // A failed QVERIFY in a helper returns from that helper alone. If the row is not in the
        // file list, the failure is recorded but open_on still goes on to show the page.
        select_in_files(row);
        auto *tabs = control<QTabWidget>("PageControl3");
        tabs->setCurrentWidget(control("TS_multipage"));
        page()->ShowMultipagePage();
    }

    void select_in_files(int row)
    {
        const int index = files()->find_item(photo_list, row, 0);
        QVERIFY(index >= 0);
        // Marks are cleared first so that the row is the single marked entry as well as the
        // selected one when the click handler reads the list.
        files()->unmark_all();
        files()->mark_entry(index, true);
        files()->select_entry(index);
        editor()->PanelMainList_1Click();
    }

    std::vector<int> listed(LBIEMV *list) const
    {
        // Keeps the row numbers and drops the list numbers, which is enough here because the
        // entries compared are all photos.
        std::vector<int> rows;
        for (int i = 0; i < list->count(); ++i) {
            int l = 0;
            int r = -1;
            list->entry_item_at(i, l, r);
            rows.push_back(r);
        }
        return rows;
    }

    void click(const char *name) { QTest::mouseClick(control<QToolButton>(name), Qt::LeftButton); }

    void select_page(int index)
    {
        // The index is a position in the page strip, not a photo row: with pages 1, 2, 3 the index
        // 1 selects photo 2. select_candidate takes a row instead.
        page()->pages_list()->select_entry(index);
        page()->PanelDOC_pagesClick();
    }

    void select_candidate(int row)
    {
        LBIEMV *candidates = page()->candidates_list();
        // The row must be among the candidates. A main photo, its pages and multipage photos are
        // not, and find_item then gives -1.
        candidates->select_entry(candidates->find_item(photo_list, row, 0));
        page()->PanelFilesNotUsedClick();
    }

private slots:
    void initTestCase() { program.start_on_root(mounts); }
    void cleanupTestCase() { program.end(); }

    void init()
    {
        fixture::AlbumOptions options;
        options.archive = true;
        album = std::make_unique<fixture::FixtureAlbum>(options);
        QVERIFY(album->is_valid());
        // The tests count on these seven rows: 6 is the last of the list, and a main photo without
        // pages has 6 candidates.
        QCOMPARE(album->add_photos(fixture::Photo::with_small_photo, 7), 0);
        messages = std::make_unique<fixture::MessageRecorder>(fixture::Unanswered::no);
        program->main->show();
        // Set back last, so that building the fixture does not count as a change to the archive.
        current_archive().change_count = 0;
    }

    void cleanup()
    {
        // The editor goes first, while the Album it shows and the recorder that answers its
        // questions still exist.
        program.close_editor();
        messages.reset();
        album.reset();
    }

    // ---- Showing

    void pageCount_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no pages") << 0 << QStringLiteral("Количество страниц 1");
        QTest::newRow("one page") << 1 << QStringLiteral("Количество страниц 2");
        // The label counts the main photo along with its pages, so three pages are shown as 4. The
        // count kept in the page settings leaves the main photo out.
        QTest::newRow("three pages") << 3 << QStringLiteral("Количество страниц 4");
    }
    void pageCount()
    {
        QFETCH(int, pages);
        QFETCH(QString, shown);
        std::vector<int> rows;
        for (int i = 1; i <= pages; ++i)
            rows.push_back(i);
        make_multipage(0, rows);
        open_on(0);
        QCOMPARE(page()->main_row(), 0);
        QCOMPARE(control<QLabel>("Label3")->text(), shown);
        QCOMPARE(listed(page()->pages_list()), rows);
        // Candidates: the other photos of the list, not the main row and not its pages.
        QCOMPARE(page()->candidates_list()->count(), 6 - pages);
        QCOMPARE(control<QLabel>("Label8")->text(), QStringLiteral("Файл [p0.jpg]"));
    }

    // Showing the page (with its checked copy of the row) leaves the archive as it was.
    void showingChangesNothing()
    {
        make_multipage(0, {1, 2, 3}, 2);
        // A reference to itself and a repeated page, which the page's check would drop.
        photo(0).references[photo_list].ids.push_back(0);
        // The stored references are now 1, 2, 3, 0, 2, while the page lists 1, 2, 3. The
        // comparison below therefore fails if the tidied copy is ever written back to the row.
        photo(0).references[photo_list].ids.push_back(2);
        // A copy by value, not a reference, since photo(0) is compared with it after the page has
        // been shown.
        const VIC2_ELEMENT before = photo(0);
        current_archive().change_count = 0;
        open_on(0);
        QVERIFY(photo(0) == before);
        QCOMPARE(current_archive().change_count, 0);
        QVERIFY(control<QRadioButton>("RB_multi_2")->isChecked());
        QCOMPARE(listed(page()->pages_list()), (std::vector<int>{1, 2, 3}));
    }

    // A photo that is an illustration only, or a page, is not edited: the page says why.
    void notEditable_data()
    {
        QTest::addColumn<int>("flag");
        QTest::addColumn<QString>("reason");
        QTest::newRow("illustration only")
            << 1 << QStringLiteral("Файл \"Только для иллюстрации\" не может быть многостраничным");
        // Both flags give the same text, so the reason does not tell a page from a photo kept as
        // an illustration only.
        QTest::newRow("a page") << 2
                                << QStringLiteral("Файл \"Только для иллюстрации\" не может быть многостраничным");
    }
    void notEditable()
    {
        QFETCH(int, flag);
        QFETCH(QString, reason);
        // Only the flag is set, with no main photo linked, which shows that the flag alone bars
        // the row from being edited.
        photo(4).illustration_only = flag;
        open_on(4);
        // -1 means that the page holds no main photo. Clearing the flag with the check box below
        // puts row 4 there without a new open_on.
        QCOMPARE(page()->main_row(), -1);
        QVERIFY(!control("PanelMultipage")->isVisible());
        QCOMPARE(control<QLabel>("Label37")->text(), reason);
        QVERIFY(control("SpeedButtonGoToMainMulti")->isVisible());
        auto *usual = control<QCheckBox>("CheckBoxSetUsial");
        QVERIFY(usual->isVisible());
        QVERIFY(!usual->isChecked());
        // Back to an ordinary photo: the row is edited as a main photo.
        QTest::mouseClick(usual, Qt::LeftButton);
        QCOMPARE(int(photo(4).illustration_only), 0);
        QCOMPARE(page()->main_row(), 4);
        QVERIFY(control("PanelMultipage")->isVisible());
    }

    // ---- Adding and removing

    void addingAPage_data()
    {
        QTest::addColumn<bool>("candidate_is_multipage");
        QTest::addColumn<int>("flag");
        QTest::newRow("an ordinary photo") << false << 2;
        // A multipage photo added as a page keeps flag 0, whereas an ordinary one becomes a page
        // with flag 2. Its own page 6 stays out of the picture here.
        QTest::newRow("a multipage photo") << true << 0;
    }
    void addingAPage()
    {
        QFETCH(bool, candidate_is_multipage);
        QFETCH(int, flag);
        make_multipage(0, {1, 2, 3});
        if (candidate_is_multipage) {
            make_multipage(4, {6});
        }
        open_on(0);
        // A multipage photo is no candidate; it is added from the code's side.
        if (candidate_is_multipage) {
            QCOMPARE(page()->candidates_list()->find_item(photo_list, 4, 0), -1);
            // Changes the archive without going through the page, so this branch checks no list or
            // label; the checks after it hold for both ways of adding.
            QVERIFY(add_multipage_page(0, 4));
        } else {
            select_candidate(4);
            QVERIFY(control("SB_ADD_to_multi")->isEnabled());
            QVERIFY(!control("SB_DEL_from_multi")->isEnabled());
            click("SB_ADD_to_multi");
            // A new page goes to the end of the strip, whatever candidate was chosen.
            QCOMPARE(listed(page()->pages_list()), (std::vector<int>{1, 2, 3, 4}));
            QCOMPARE(page()->candidates_list()->find_item(photo_list, 4, 0), -1);
            QCOMPARE(control<QLabel>("Label3")->text(), QStringLiteral("Количество страниц 5"));
        }
        QCOMPARE(int(photo(4).illustration_only), flag);
        QVERIFY(references(0, 4));
        QVERIFY(references(4, 0));
        // Entry 0 of the settings is the number of pages, 4 after adding one to three, while the
        // label above says 5 because it includes the main photo.
        QCOMPARE(photo(0).pages.get()[0], 4);
        QVERIFY(current_archive().change_count > 0);
    }

    void removingAPage_data()
    {
        QTest::addColumn<bool>("page_of_another");
        QTest::addColumn<int>("flag");
        QTest::newRow("a page of this photo alone") << false << 0;
        // Photo 1 is still a page of photo 5 after leaving photo 0, so its flag must stay 2. Where
        // no other main photo holds it, the flag falls back to 0 and it is an ordinary photo
        // again.
        QTest::newRow("a page of another multipage photo too") << true << 2;
    }
    void removingAPage()
    {
        QFETCH(bool, page_of_another);
        QFETCH(int, flag);
        make_multipage(0, {1});
        if (page_of_another)
            make_multipage(5, {1});
        open_on(0);
        select_page(0);
        QVERIFY(control("SB_DEL_from_multi")->isEnabled());
        click("SB_DEL_from_multi");
        // The last page gone: the page settings are emptied, the photo stays an ordinary one.
        QVERIFY(photo(0).pages.get().empty());
        QVERIFY(!photo(0).is_multipage());
        QCOMPARE(int(photo(0).illustration_only), 0);
        QVERIFY(!references(0, 1));
        QVERIFY(!references(1, 0));
        QCOMPARE(int(photo(1).illustration_only), flag);
        // Removing the page cuts its link with photo 0 alone; the link to photo 5 remains exactly
        // where there was one.
        QCOMPARE(references(1, 5), page_of_another);
        QCOMPARE(page()->pages_list()->count(), 0);
        QVERIFY(page()->candidates_list()->find_item(photo_list, 1, 0) >= 0);
        QCOMPARE(control<QLabel>("Label3")->text(), QStringLiteral("Количество страниц 1"));
    }

    // ---- Ordering

    void movingPages_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("button");
        QTest::addColumn<std::vector<int>>("order");
        QTest::addColumn<bool>("changed");
        // The selected page changes places with the one at its target, and the pages between do
        // not shift. Position 3 holds photo 4, which swaps with photo 1 and gives 4, 2, 3, 1, 5,
        // not 4, 1, 2, 3, 5.
        QTest::newRow("fourth first") << 3 << QStringLiteral("SB_multi_first")
                                      << std::vector<int>{4, 2, 3, 1, 5} << true;
        QTest::newRow("second next") << 1 << QStringLiteral("SB_multi_next")
                                     << std::vector<int>{1, 3, 2, 4, 5} << true;
        QTest::newRow("second last") << 1 << QStringLiteral("SB_multi_last")
                                     << std::vector<int>{1, 5, 3, 4, 2} << true;
        QTest::newRow("third previous") << 2 << QStringLiteral("SB_multi_prev")
                                        << std::vector<int>{1, 3, 2, 4, 5} << true;
        // A page already at the bound stays there, and the archive must not count this as a
        // change.
        QTest::newRow("first first") << 0 << QStringLiteral("SB_multi_first")
                                     << std::vector<int>{1, 2, 3, 4, 5} << false;
        QTest::newRow("last last") << 4 << QStringLiteral("SB_multi_last")
                                   << std::vector<int>{1, 2, 3, 4, 5} << false;
    }
    void movingPages()
    {
        QFETCH(int, selected);
        QFETCH(QString, button);
        QFETCH(std::vector<int>, order);
        QFETCH(bool, changed);
        make_multipage(0, {1, 2, 3, 4, 5});
        open_on(0);
        // Cleared after the page is open, so that whatever is counted from here on comes from the
        // move.
        current_archive().change_count = 0;
        select_page(selected);
        // A bound's buttons are disabled; the page moves only through the code then.
        auto *move = control<QToolButton>(button.toLatin1().constData());
        // A mouse click on a disabled button does nothing, so the bound cases call MovePage
        // directly, with 0 for first and 3 for last, to test that the move itself refuses too.
        if (move->isEnabled())
            QTest::mouseClick(move, Qt::LeftButton);
        else
            page()->MovePage(button == QLatin1String("SB_multi_first") ? 0 : 3);
        QCOMPARE(listed(page()->pages_list()), order);
        // The strip and the stored references are compared separately: a move that only redrew the
        // list, or only changed the archive, would fail one of the two.
        QCOMPARE(photo_refs(0), order);
        QCOMPARE(current_archive().change_count > 0, changed);
        // Each page still points back at the main photo.
        for (int row : order)
            QVERIFY(references(row, 0));
    }

    // ---- Placement and the main photo

    void placement_data()
    {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<int>("placement");
        QTest::newRow("below") << QStringLiteral("RB_multi_0") << 0;
        QTest::newRow("left") << QStringLiteral("RB_multi_1") << 1;
        QTest::newRow("right") << QStringLiteral("RB_multi_2") << 2;
    }
    void placement()
    {
        QFETCH(QString, radio);
        QFETCH(int, placement);
        // Starts from a placement other than the one to be chosen: 1 when the target is 0,
        // otherwise 0. Without this the check would pass even if the click stored nothing.
        make_multipage(0, {1, 2}, placement == 0 ? 1 : 0);
        open_on(0);
        QTest::mouseClick(control<QRadioButton>(radio.toLatin1().constData()), Qt::LeftButton);
        QCOMPARE(photo(0).pages.get()[1], placement);
    }

    void makingAPageMain_data()
    {
        QTest::addColumn<int>("placement");
        QTest::newRow("strip below") << 0;
        QTest::newRow("strip right") << 2;
    }
    void makingAPageMain()
    {
        QFETCH(int, placement);
        make_multipage(0, {1, 2, 3}, placement);
        // Page 3 is also a page of another multipage photo, whose links stay both ways.
        make_multipage(5, {3});
        open_on(0);
        // Position 1 in the strip is photo 2, the page that becomes the main photo.
        select_page(1);
        QVERIFY(control("SB_set_main_multipage")->isEnabled());
        click("SB_set_main_multipage");

        QCOMPARE(int(photo(2).illustration_only), 0);
        QCOMPARE(int(photo(0).illustration_only), 2);
        QVERIFY(photo(2).is_multipage());
        QVERIFY(!photo(0).is_multipage());
        // The placement belongs to the composition, so it moves to the new main photo with the
        // pages.
        QCOMPARE(photo(2).pages.get()[1], placement);
        // The old main photo and the other pages are the new one's pages, both ways.
        for (int row : {0, 1, 3}) {
            QVERIFY(references(2, row));
            QVERIFY(references(row, 2));
            // Photos 1 and 3 must have dropped their link to the old main photo. Row 0 is let
            // through, as the question is only about the other pages.
            QVERIFY(!references(row, 0) || row == 0);
        }
        // The old main photo keeps a single reference, to its new main photo; those to 1 and 3 are
        // gone.
        QCOMPARE(photo_refs(0), std::vector<int>{2});
        QVERIFY(references(3, 5));
        QVERIFY(references(5, 3));
        // The editor now shows the new main photo.
        QCOMPARE(page()->main_row(), 2);
        QCOMPARE(control<QLabel>("Label3")->text(), QStringLiteral("Количество страниц 4"));
    }

    // ---- Going to the main photo

    void goingToTheMainPhoto_data()
    {
        QTest::addColumn<int>("mains");
        QTest::addColumn<bool>("first");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QStringList>("told");
        // With no main photo to go to, the editor tells so and stays on photo 6.
        QTest::newRow("none") << 0 << true << 6 << QStringList{QStringLiteral("Такое фото не найдено")};
        QTest::newRow("one") << 1 << true << 0 << QStringList{};
        QTest::newRow("two, the first")
            << 2 << true << 0 << QStringList{QStringLiteral("Это фото - страница нескольких\n[2]\nмногостраничных фото")};
        QTest::newRow("two, the second")
            << 2 << false << 5 << QStringList{QStringLiteral("Это фото - страница нескольких\n[2]\nмногостраничных фото")};
    }
    void goingToTheMainPhoto()
    {
        QFETCH(int, mains);
        QFETCH(bool, first);
        QFETCH(int, shown);
        QFETCH(QStringList, told);
        if (mains >= 1)
            make_multipage(0, {6});
        if (mains >= 2)
            make_multipage(5, {6});
        // Set by hand for the case without main photos, where make_multipage has not run and photo
        // 6 would still be ordinary.
        photo(6).illustration_only = 2;
        open_on(6);
        messages->clear();
        // Given before the click, because the question comes up while the click is being handled.
        // True picks the first button, which leads to photo 0, and false the second, which leads
        // to photo 5.
        messages->answer(first);
        click("SpeedButtonGoToMainMulti");
        QCOMPARE(messages->texts(), told);
        // With one main photo the editor goes there without asking, so there are button captions
        // to compare only when there are two.
        if (mains == 2)
            QCOMPARE(messages->captions(), QStringList{QStringLiteral("К первому фото|Ко второму фото")});
        QCOMPARE(editor()->state.current_entry.row, shown);
        // A photo that is only a page has no main row on this page, so the check applies only
        // where the editor has moved.
        if (shown != 6)
            QCOMPARE(page()->main_row(), shown);
    }

    // ---- The candidate offered

    void candidateOffered_data()
    {
        QTest::addColumn<int>("main");
        QTest::addColumn<int>("neighbour_page");
        QTest::addColumn<int>("offered");
        QTest::newRow("the next photo") << 2 << -1 << 3;
        QTest::newRow("the one before, at the list's end") << 6 << -1 << 5;
        // Photo 3 is already a page of photo 2, and the search stops there: neither 4 nor 1 is
        // offered instead, and the add button stays disabled.
        QTest::newRow("the next photo is a page already") << 2 << 3 << -1;
    }
    void candidateOffered()
    {
        QFETCH(int, main);
        QFETCH(int, neighbour_page);
        QFETCH(int, offered);
        if (neighbour_page >= 0)
            make_multipage(main, {neighbour_page});
        open_on(main);
        LBIEMV *candidates = page()->candidates_list();
        // Opening the page selects no candidate. The offer is made by the click handler below when
        // it runs with nothing selected.
        QCOMPARE(candidates->current, -1);
        page()->PanelFilesNotUsedClick();
        int list = 0;
        int row = -1;
        if (candidates->current >= 0)
            candidates->entry_item_at(candidates->current, list, row);
        QCOMPARE(row, offered);
        QCOMPARE(control("SB_ADD_to_multi")->isEnabled(), offered >= 0);
    }
    // Composing a multipage photo and writing the archive, the program ended (SIGKILL) at a seeded
    // set of moments: the information file read again is whole, every row names a file that is
    // there, and every page reference of a photo is answered by its page.
    void aKilledCompositionLeavesAWholeInformationFile()
    {
        // Writes a complete file before anything is killed, so that a child ended before its own
        // save still leaves a file to read.
        QCOMPARE(save_current_archive(), 1);
        const QString info_file = current_archive().info_file_path;
        // Runs in the child, and its result tells where it failed: 1 for a page not added, 2 for a
        // failed save, 0 when all is done. It goes through adding, removing, ordering and changing
        // the main photo, so the links are rewritten several times before the save.
        const auto compose = [] {
            for (int page = 1; page <= 5; ++page)
                if (!add_multipage_page(0, page))
                    return 1;
            remove_multipage_page(0, 3);
            set_multipage_order(0, {5, 4, 2, 1});
            make_page_main(0, 2);
            return save_current_archive() == 1 ? 0 : 2;
        };
        QElapsedTimer clock;
        clock.start();
        // The uncut run must succeed before its time means anything; it also shows that a later
        // failure comes from the kill and not from the steps themselves.
        QCOMPARE(run_in_child(compose, 60), 0);
        const qint64 uncut = clock.nsecsElapsed() / 1000;
        // The seed is fixed but the range is the time just measured, so the moments differ between
        // runs of the test. The failure text therefore carries the actual microseconds.
        QRandomGenerator random(20261215);
        for (int point = 0; point < 8; ++point) {
            // The first round waits twice the uncut time, so the child can reach its end; the
            // others fall anywhere within it. With an uncut time of 40000 us that is 80000 first,
            // then values from 0 to 39999.
            const qint64 after = point == 0 ? uncut * 2 : qint64(random.bounded(quint32(uncut)));
            const QString where = QStringLiteral("killed after %1 us of %2").arg(after).arg(uncut);
            const int ended = run_in_child_killed_after(compose, after);
            // The child may have finished before the kill, so 0 is accepted beside -SIGKILL; a 1
            // or 2 from the composition is a failure.
            QVERIFY2(ended == -SIGKILL || ended == 0, qPrintable(where));
            // Read into an archive of its own, as current_archive() in this process still holds
            // the state from before the composition.
            VIC2_BASE read;
            QVERIFY2(read_archive_file(read, info_file) == 1, qPrintable(where));
            const int rows = archive_access::list_at(read, photo_list)->row_count();
            QCOMPARE(rows, 7);
            for (int row = 0; row < rows; ++row) {
                QVERIFY2(QFileInfo(full_file_path(read, photo_list, row)).isFile(), qPrintable(where));
                for (int k = 0; k < read.reference_count(photo_list, row, photo_list); ++k) {
                    const int page = read.reference_at(photo_list, row, photo_list, k);
                    // Checked before the page number is used as a row in the search below.
                    QVERIFY2(page >= 0 && page < rows, qPrintable(where));
                    // Looks through the references of the page for one back to the row. A file
                    // with no links at all passes here with nothing to search, which is right for
                    // a child killed before its save.
                    bool answered = false;
                    for (int j = 0; j < read.reference_count(photo_list, page, photo_list); ++j)
                        answered = answered || read.reference_at(photo_list, page, photo_list, j) == row;
                    QVERIFY2(answered, qPrintable(where + QStringLiteral(": %1 -> %2").arg(row).arg(page)));
                }
            }
            // The next run starts from the archive written before it.
            QCOMPARE(save_current_archive(), 1);
        }
    }
};


// The class with Q_OBJECT is defined in a source file, so the moc output is included after it;
// without that its meta-object would be missing at link time.
QTEST_MAIN(TestMultipagePage)
#include "tst_multipagepage.moc"
