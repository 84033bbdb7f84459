/*
 * Clicks through the list editor's page that sorts the rows of a list into pages, and checks each
 * action twice: in the folder records of current_archive() and in what the widgets show. The
 * program starts once for the whole run, while the album and the message recorder are made anew
 * for each case. A case first writes its pages into the archive, then opens the editor on them,
 * and only then marks lines and presses buttons. The archive's change count is the third thing
 * watched, so it is set to zero before the action under test wherever earlier steps could have
 * raised it.
 */
#include <QtTest>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QToolButton>

#include <memory>
#include <vector>

#include "app/program.h"
#include "builtprogram.h"
#include "fixturealbum.h"
#include "fixturemessages.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvcontrols.h"
#include "listedit/listeditmodule.h"
#include "listedit/listeditor/listeditorform.h"
#include "listedit/listeditor/pagesofrowspage.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/folders.h"
#include "model/listnumbers.h"
#include "shell/windows/listeditwindows.h"

namespace {

using Editor = TFormListEditor_v3;
using Page = ListEditorPagesOfRowsPage;

// Reads the names from the archive, not from the list widget, so that a comparison shows when the
// two disagree. The list number is used directly as an index and is not checked.
QStringList page_names(int list)
{
    QStringList names;
    for (const FOLDER_V3 &page : current_archive().folders[std::size_t(list)].folders)
        names << page.name;
    return names;
}

// Gives the row numbers in stored order, which the tests of moving rely on. The page has to exist:
// the index is not checked.
QList<int> page_rows(int list, int page)
{
    const FOLDER_V3 &folder = current_archive().folders[std::size_t(list)].folders[page];
    return QList<int>(folder.items.begin(), folder.items.end());
}

// Gives the rows in the order shown. The list number of each entry is dropped, so an entry of
// another list with the same row number would look the same here.
QList<int> view_rows(LBIEMV *view)
{
    QList<int> rows;
    for (int i = 0; i < view->count(); ++i) {
        int list = -1;
        int row = -1;
        view->entry_item_at(i, list, row);
        rows << row;
    }
    return rows;
}

// Writes the page straight into the archive, past the editor and without touching the change
// count. The cases call it before open_pages_page(), so the editor finds the page there when it
// opens.
void add_page(int list, const QString &name, const std::vector<int> &rows)
{
    FOLDER_V3 page;
    page.name = name;
    page.items = rows;
    VECTOR_FOLDER_V3 &pages = current_archive().folders[std::size_t(list)];
    pages.folders.append(page);
    // The count is a field of its own beside the container, so it has to follow each append or the
    // two would disagree.
    pages.count = int(pages.folders.size());
}

} // namespace

// The list editor's page "Распределение строк" in the program as build_program makes it, over a
// fixture Album of six persons: pages made, renamed, ordered and deleted, rows put on a page and
// taken off it, by the buttons and by dropping.
class TestPagesOfRowsPage : public QObject
{
    Q_OBJECT

    BuiltProgram program;
    std::unique_ptr<fixture::FixtureAlbum> album;
    std::unique_ptr<fixture::MessageRecorder> messages;

    // A borrowed pointer: the program keeps the editor, so it is fetched anew at each call and not
    // stored in the test.
    Editor *editor() const { return program->list_edit->list_editor.get(); }
    Page *page() const { return editor()->pages_of_rows_page; }

    // A failed check in this helper leaves only the helper, and the calling case runs on; the
    // first failure reported is the one to read.
    void open_pages_page()
    {
        list_edit_windows().open_list_editor(person_list, 0, QString());
        QVERIFY(editor()->isVisible());
        editor()->PageControlEditList->setCurrentWidget(editor()->TS_CreateFolders);
        QCOMPARE(editor()->PageControlEditList->currentWidget(), editor()->TS_CreateFolders);
        // The cases read back the person list, so the page must be working on that list before
        // anything is clicked.
        QCOMPARE(page()->ComboBoxFolder->currentIndex(), 0);
        QCOMPARE(page()->pages_list, int(person_list));
    }

    void click_page(int line)
    {
        QListWidget *pages = page()->ListBoxFolderList;
        // Item views take mouse events on their viewport, and visualItemRect() is in viewport
        // coordinates, so the click goes there and not to the list widget itself.
        QTest::mouseClick(pages->viewport(), Qt::LeftButton, {}, pages->visualItemRect(pages->item(line)).center());
        QCOMPARE(page()->chosen_page, line);
    }

    // Takes line positions in the view, not row numbers. The first click is plain and replaces
    // earlier marks; the others hold Ctrl and add to it.
    static void mark(LBIEMV *view, const QList<int> &lines)
    {
        LbiemvListBox *list = view->list_box;
        bool first = true;
        for (const int line : lines) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, first ? Qt::KeyboardModifiers() : Qt::ControlModifier,
                              list->visualItemRect(list->item(line)).center());
            first = false;
        }
    }

private slots:
    void initTestCase() { program.start(); }

    void cleanupTestCase()
    {
        // Both are let go while the program still runs. After cleanup() they are already empty,
        // and resetting an empty pointer does nothing.
        messages.reset();
        album.reset();
        program.end();
    }

    void init()
    {
        fixture::AlbumOptions options;
        options.archive = true;
        options.persons = 6;
        album = std::make_unique<fixture::FixtureAlbum>(options);
        QVERIFY(album->is_valid());
        // Set to zero after the album is built, so that building it cannot pass for a change made
        // by a case.
        current_archive().change_count = 0;
        messages = std::make_unique<fixture::MessageRecorder>(fixture::Unanswered::yes);
    }

    void cleanup()
    {
        // The editor closes first, while the album it shows still exists.
        editor()->close_list_editor();
        messages.reset();
        album.reset();
    }

    // A list without pages shows all its rows on the list side and no page side.
    void aListWithoutPages()
    {
        open_pages_page();
        QCOMPARE(view_rows(page()->list_rows_view), (QList<int>{0, 1, 2, 3, 4, 5}));
        QVERIFY(!page()->PanelListInFolder->isVisible());
        QCOMPARE(page()->ListBoxFolderList->count(), 0);
    }

    // "Добавить страницу": a page named after the list, chosen; making it counts a change.
    void aNewPage()
    {
        open_pages_page();
        QTest::mouseClick(page()->SpeedButton8, Qt::LeftButton);
        const QString name = QStringLiteral("Страница [") + list_name(person_list) + QLatin1Char(']');
        QCOMPARE(page_names(person_list), QStringList{name});
        QCOMPARE(page()->ListBoxFolderList->item(0)->text(), name);
        QCOMPARE(page()->chosen_page, 0);
        QCOMPARE(page()->EditFolderName->text(), name);
        QVERIFY(page()->PanelListInFolder->isVisible());
        QVERIFY(archive_change_count() > 0);
    }

    // The name field renames the chosen page and its line.
    void renaming()
    {
        add_page(person_list, QStringLiteral("A"), {});
        open_pages_page();
        current_archive().change_count = 0;
        // setText() emits textChanged but not textEdited, so a handler on textEdited alone would
        // not see this renaming.
        page()->EditFolderName->setText(QStringLiteral("Класс"));
        QCOMPARE(page_names(person_list), QStringList{QStringLiteral("Класс")});
        QCOMPARE(page()->ListBoxFolderList->item(0)->text(), QStringLiteral("Класс"));
        QVERIFY(archive_change_count() > 0);
    }

    // Pages move with their rows; the moved page stays chosen; the ends are not passed.
    void movingPages_data()
    {
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("place");
        QTest::newRow("C first") << 2 << "SBF_First" << QStringList{"C", "A", "B", "D"} << 0;
        QTest::newRow("B last") << 1 << "SBF_Last" << QStringList{"A", "C", "D", "B"} << 3;
        QTest::newRow("B up") << 1 << "SBF_Prev" << QStringList{"B", "A", "C", "D"} << 0;
        // From A, B, C, D the chosen B at 1 changes places with C, giving A, C, B, D with B at 2.
        QTest::newRow("B down") << 1 << "SBF_Next" << QStringList{"A", "C", "B", "D"} << 2;
    }
    void movingPages()
    {
        QFETCH(int, chosen);
        QFETCH(QString, button);
        QFETCH(QStringList, names);
        QFETCH(int, place);
        add_page(person_list, QStringLiteral("A"), {0});
        add_page(person_list, QStringLiteral("B"), {1});
        add_page(person_list, QStringLiteral("C"), {2, 3});
        add_page(person_list, QStringLiteral("D"), {});
        open_pages_page();
        click_page(chosen);
        current_archive().change_count = 0;
        QTest::mouseClick(page()->findChild<QToolButton *>(button), Qt::LeftButton);
        QCOMPARE(page_names(person_list), names);
        QCOMPARE(page()->chosen_page, place);
        QCOMPARE(page()->ListBoxFolderList->currentRow(), place);
        // C is looked up at its new position, so this fails if only the names were reordered and
        // the rows stayed behind.
        QCOMPARE(page_rows(person_list, names.indexOf(QStringLiteral("C"))), (QList<int>{2, 3}));
        QVERIFY(archive_change_count() > 0);
    }

    void endsAreNotPassed()
    {
        add_page(person_list, QStringLiteral("A"), {});
        add_page(person_list, QStringLiteral("B"), {});
        open_pages_page();
        // Nothing is clicked yet: the first page is the chosen one on opening. isHidden() asks
        // about the button itself, whatever the state of its parents.
        QVERIFY(page()->SBF_First->isHidden() && page()->SBF_Prev->isHidden());
        QVERIFY(!page()->SBF_Next->isHidden() && !page()->SBF_Last->isHidden());
        click_page(1);
        QVERIFY(!page()->SBF_First->isHidden());
        QVERIFY(page()->SBF_Next->isHidden() && page()->SBF_Last->isHidden());
    }

    // A page with rows goes only after the question.
    void deletingAPage_data()
    {
        QTest::addColumn<bool>("rows");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<int>("left");
        QTest::newRow("empty") << false << false << false << 0;
        QTest::newRow("rows, no") << true << false << true << 1;
        QTest::newRow("rows, yes") << true << true << true << 0;
    }
    void deletingAPage()
    {
        QFETCH(bool, rows);
        QFETCH(bool, answer);
        QFETCH(bool, asked);
        QFETCH(int, left);
        add_page(person_list, QStringLiteral("A"), rows ? std::vector<int>{1, 2} : std::vector<int>{});
        open_pages_page();
        // The answer has to be ready before the click, because the question is asked while the
        // click is being handled.
        messages->answer(answer);
        QTest::mouseClick(page()->SB_Del_Folder, Qt::LeftButton);
        QCOMPARE(messages->texts(), asked ? QStringList{QStringLiteral("Страница содержит строки.\nВсе равно удалить?")}
                                          : QStringList());
        QCOMPARE(folder_count(person_list), left);
        // A declined deletion must not count as a change; a page that is gone must.
        QCOMPARE(archive_change_count() > 0, left == 0);
        if (left == 0)
            QCOMPARE(view_rows(page()->list_rows_view), (QList<int>{0, 1, 2, 3, 4, 5}));
    }

    // Rows put on the page leave the list side; a row taken off the page goes to the end of it.
    void rowsOnAndOff()
    {
        add_page(person_list, QStringLiteral("A"), {1});
        open_pages_page();
        QCOMPARE(view_rows(page()->list_rows_view), (QList<int>{0, 2, 3, 4, 5}));
        QCOMPARE(view_rows(page()->page_rows_view), (QList<int>{1}));
        QCOMPARE(archive_change_count(), 0);
        mark(page()->list_rows_view, {1, 3});
        QVERIFY(page()->SpeedButton15->isEnabled());
        QTest::mouseClick(page()->SpeedButton15, Qt::LeftButton);
        QCOMPARE(page_rows(person_list, 0), (QList<int>{1, 2, 4}));
        QCOMPARE(view_rows(page()->page_rows_view), (QList<int>{1, 2, 4}));
        QCOMPARE(view_rows(page()->list_rows_view), (QList<int>{0, 3, 5}));
        QVERIFY(archive_change_count() > 0);
        mark(page()->page_rows_view, {0});
        QCOMPARE(page()->SB_Delite_Line_In_Folder->text(), QStringLiteral("Удалить строку со страницы"));
        QTest::mouseClick(page()->SB_Delite_Line_In_Folder, Qt::LeftButton);
        QCOMPARE(page_rows(person_list, 0), (QList<int>{2, 4}));
        // Row 1 comes back behind 5, not at its place by number.
        QCOMPARE(view_rows(page()->list_rows_view), (QList<int>{0, 3, 5, 1}));
        mark(page()->page_rows_view, {0, 1});
        QCOMPARE(page()->SB_Delite_Line_In_Folder->text(), QStringLiteral("Удалить ВСЕ отмеченные строки"));
    }

    // A row already on the page is not added again.
    void neverTwiceOnAPage()
    {
        add_page(person_list, QStringLiteral("A"), {1});
        open_pages_page();
        // The list side leaves out rows that are on the page, so row 1 is put there by hand to set
        // up the duplicate.
        page()->list_rows_view->add_item_ex(person_list, 1, 0);
        const int line = page()->list_rows_view->count() - 1;
        // The view now holds 0, 2, 3, 4, 5, 1, so the marks are on rows 0 and 1. Only row 0 is new
        // to the page, which becomes 1, 0.
        mark(page()->list_rows_view, {0, line});
        QTest::mouseClick(page()->SpeedButton15, Qt::LeftButton);
        QCOMPARE(page_rows(person_list, 0), (QList<int>{1, 0}));
    }

    // Moving a row within the page.
    void movingARow_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<int>("place");
        QTest::newRow("first") << "SBL_First" << QList<int>{3, 1, 2, 4} << 0;
        QTest::newRow("up") << "SBL_Prev" << QList<int>{1, 3, 2, 4} << 1;
        QTest::newRow("down") << "SBL_Next" << QList<int>{1, 2, 4, 3} << 3;
        QTest::newRow("last") << "SBL_Last" << QList<int>{1, 2, 4, 3} << 3;
    }
    void movingARow()
    {
        QFETCH(QString, button);
        QFETCH(QList<int>, rows);
        QFETCH(int, place);
        add_page(person_list, QStringLiteral("A"), {1, 2, 3, 4});
        open_pages_page();
        mark(page()->page_rows_view, {2});
        QTest::mouseClick(page()->findChild<QToolButton *>(button), Qt::LeftButton);
        QCOMPARE(page_rows(person_list, 0), rows);
        QCOMPARE(view_rows(page()->page_rows_view), rows);
        QCOMPARE(page()->page_rows_view->current_index(), place);
    }

    // Dropping: from the list side onto the page side adds the marked rows; from the page's rows
    // onto the list side takes them off.
    void dropping()
    {
        add_page(person_list, QStringLiteral("A"), {});
        open_pages_page();
        mark(page()->list_rows_view, {2});
        // The drop handler is called directly with the source list box; no drag is played out with
        // the mouse.
        page()->drop_on_page_side(page()->list_rows_view->list_box);
        QCOMPARE(page_rows(person_list, 0), (QList<int>{2}));
        mark(page()->page_rows_view, {0});
        page()->drop_on_list_side(page()->page_rows_view->list_box);
        QCOMPARE(page_rows(person_list, 0), QList<int>());
        QCOMPARE(view_rows(page()->list_rows_view).last(), 2);
    }
};

// The Q_OBJECT class is declared in a .cpp, so its .moc file has to be included after it for the
// test to link.
QTEST_MAIN(TestPagesOfRowsPage)
#include "tst_pagesofrowspage.moc"
