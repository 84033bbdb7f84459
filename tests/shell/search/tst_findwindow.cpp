/*
 * Drives the search window by simulated clicks and keys and checks its fields, its controls and
 * the answer it sends back. Each case gets a new Album, window and two opener widgets, the latter
 * registered under owner codes 4 and 3. An answer travels through ReturnRecorder into the global
 * returned, which init clears. The one-line text input is served by actions queued before the
 * click that opens it, while the date and reference editors are replaced by EditorStandIns.
 * Conditions are often set in the window's search record before find_open, to see what opening
 * makes of them.
 */
#include <QPushButton>
#include <QtTest>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>
#include <QToolButton>

#include "blankbuttons.h"
#include "cutcaptions.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvcontrols.h"
#include "mainwindowfixture.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/programsettings.h"
#include "model/rowrecords.h"
#include "searchalbum.h"
#include "services/bevel.h"
#include "services/editstringwindow.h"
#include "services/sharedservicewindows.h"
#include "services/windowenable.h"
#include "shell/search/findwindow.h"
#include "windowqueue.h"
#include "windowshots.h"
#include "windowstandins.h"

namespace {

// What the last answer was, and whether the opener was still disabled then.
struct Returned
{
    int calls = 0;
    // -9 is none of the values the cases expect, so a field that was not filled in cannot pass for
    // an answer of 0 or 1.
    int kind = -9;
    int list = -9;
    int row = -9;
    QStringList set;
    // 1 for enabled and 0 for disabled at the moment of the answer, -1 when no opener was watched.
    int owner_enabled = -1;
};
Returned returned;
// Points at the widget in slot 4 and turns null by itself when cleanup destroys it, so the
// recorder cannot read a dead widget.
QPointer<QWidget> watched_owner;

// Takes the search window's answer and records it.
class ReturnRecorder : public SearchResultReceiver
{
public:
    void take_search_result(int kind, int list, int row, const LIST_BOX &set) override
    {
        // Counted rather than flagged, so that a case can tell one answer from two.
        ++returned.calls;
        returned.kind = kind;
        returned.list = list;
        returned.row = row;
        // The set is turned into texts here, so the record does not depend on the window keeping
        // its result after the call.
        returned.set = entries_of(set);
        // Read inside the call on purpose: the window enables its opener only after the receiver
        // returns, and a check made after the click would come too late to see that.
        returned.owner_enabled = watched_owner ? int(watched_owner->isEnabled()) : -1;
    }
};
ReturnRecorder recorder;
// Passed to find_open as the receiver, and compared with the window's receiver field in
// aReceiverMayOpenANewRequest.
ReturnRecorder *const record_return = &recorder;

// Records the answer and opens a new request on the window at once (as an opener may on a
// choice).
QPointer<TFormFind_3> reopened_window;
class Reopener final : public ReturnRecorder
{
public:
    void take_search_result(int kind, int list, int row, const LIST_BOX &set) override
    {
        // The answer is recorded before the new request, while the first opener's state is still
        // the one the answer came with.
        ReturnRecorder::take_search_result(kind, list, row, set);
        // The new request names the plain recorder as its receiver, not this object, so the next
        // answer does not open the window a third time. Without a window set, this class only
        // records.
        if (reopened_window)
            reopened_window->find_open(3, scope_subject_lists, find_mode_one_row, 0, LIST_BOX(), record_return,
                                       QString());
    }
};
Reopener reopener;
Reopener *const reopen_on_return = &reopener;

// The editors of the list editing part as the tests answer them: the date editor gives its
// date, the reference editor its set; each counts its calls.
class EditorStandIns : public StandInWindows
{
public:
    VIC2_DATE date;
    LIST_BOX references;
    bool confirm = true;
    int date_calls = 0;
    int reference_calls = 0;
    QString reference_title;
    int small_views = 0;
    // Calls that ask for the quick viewer without its buttons; doubleClickShowsTheRow expects one
    // for each row shown.
    int bare = 0;
    int viewed_list = -1;
    int viewed_row = -1;

    // The caller's date is written only on confirmation, so with confirm off the condition date
    // keeps its earlier value.
    bool edit_date_only(VIC2_DATE &edited, const QString &) override
    {
        ++date_calls;
        if (confirm)
            edited = date;
        return confirm;
    }
    bool show_ref_and_date_editor(VIC2_ELEMENT &, LIST_BOX &set, const QString &title, int,
                                  const QString &) override
    {
        ++reference_calls;
        reference_title = title;
        // The prepared set replaces the caller's set as a whole; nothing is merged with references
        // chosen earlier.
        if (confirm)
            set = references;
        return confirm;
    }
    void hide_small_view_buttons() override { ++bare; }
    void show_small_view_row(int list, int row) override
    {
        ++small_views;
        viewed_list = list;
        viewed_row = row;
    }
};

// Arguments run day, month, year: day(12, 5, 1990) is 12 May 1990.
VIC2_DATE day(int d, int m, int y)
{
    VIC2_DATE date;
    reset_date(date);
    set_exact_date(date, d, m, y);
    return date;
}

QStringList memo_lines(const TFormFind_3 &window)
{
    return window.MemoFindConditions->toPlainText().split(QLatin1Char('\n'));
}

} // namespace

// The search window on its own, over the search tests' Album: requests, owners, the quick
// searches, the grades, the return of rows and the conditions face, driven through its controls.
class TestFindWindow : public QObject
{
    Q_OBJECT
    // The shared windows these tests drive, theirs for the run.
    SharedServiceWindows shared_windows;

    // Made once for the run; init only empties its actions and its count of shown dialogs.
    std::unique_ptr<WindowQueue> inputs;
    std::unique_ptr<SearchAlbum> album;
    // Destroyed before the openers and the Album it works over, see cleanup.
    std::unique_ptr<TFormFind_3> window;
    std::unique_ptr<QWidget> owner; // the list editor's slot, 4
    std::unique_ptr<QWidget> other_owner; // the connection editor's slot, 3

    // Persons "ИВАНОВ", "ИВАН", "ИВАНОВА", "Иван Петров", "ИВАНОВЫ", "ПЁТР": by "иван" two
    // absolute and three exact matches.
    void add_persons()
    {
        // The order fixes the row numbers the expectations use: row 1 is "ИВАН", row 3 "Иван
        // Петров", rows 0, 2 and 4 the longer surnames and row 5 "ПЁТР". The list has to be empty
        // when this is called.
        for (const char *title : {"ИВАНОВ", "ИВАН", "ИВАНОВА", "Иван Петров", "ИВАНОВЫ", "ПЁТР"})
            album->add(person_list, QString::fromUtf8(title));
    }

    // The next one-line input gets the text and is confirmed.
    void type_next_line(const QString &text)
    {
        // The text is captured by value because the action runs later, when the dialog appears and
        // this function has already returned.
        inputs->actions << [text](QDialog *dialog) {
            // The cast is unchecked, so the next dialog to open must be the one-line input.
            auto *input = static_cast<TFormEditString *>(dialog);
            input->EditStringText->setText(text);
            QTest::mouseClick(input->SB_Ok, Qt::LeftButton);
        };
    }

    void quick_text_search(const QString &text)
    {
        // The answer has to be in the queue before the click, because the click is what brings up
        // the input.
        type_next_line(text);
        QTest::mouseClick(window->SB_Finf_by_TEXT, Qt::LeftButton);
    }

    void open_on_persons(int owner_code, int mode)
    {
        // The empty set and the empty text leave the request with its scope and mode alone, so
        // nothing is searched until a case presses a button.
        window->find_open(owner_code, scope_subject_lists, mode, 0, LIST_BOX(), record_return, QString());
    }

    // A check box or radio button clicked on its indicator (a box is wider than its text).
    static void click(QAbstractButton *button)
    {
        // Six pixels in from the left edge at half height lies on the indicator; a click at the
        // centre could fall beside the caption and do nothing.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }

    // Typing into an edit, one character after another (QTest types ASCII keys only).
    static void type_into(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        // Each insert is a change of its own, so the window's handler runs for every prefix:
        // "ПЁТР" passes through "П", "ПЁ" and "ПЁТ".
        for (const QChar c : text)
            edit->insert(QString(c));
    }

    QStringList shown_rows() const
    {
        // Read from the list on screen and not from the run, so the entries come in the order the
        // user sees and only for the grade being shown.
        LIST_BOX shown;
        window->result_view->to_list_box(shown);
        return entries_of(shown);
    }

    void click_line(int index)
    {
        LbiemvListBox *list = window->result_view->list_box;
        // The click goes to the viewport because an item view takes its mouse events there, and
        // visualItemRect gives its position in viewport coordinates.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(index)).center());
    }

private slots:
    void initTestCase()
    {
        // This is the input that the quick text search opens and type_next_line fills in.
        shared_windows.make_edit_string_window();
        shared_windows.install();
        inputs = std::make_unique<WindowQueue>();
    }

    void init()
    {
        // The Album comes first so that the window is built with an archive in place; cleanup
        // takes things down the other way round.
        album = std::make_unique<SearchAlbum>();
        QVERIFY(album->is_valid());
        window = std::make_unique<TFormFind_3>();
        owner = std::make_unique<QWidget>();
        other_owner = std::make_unique<QWidget>();
        // The slot numbers are the owner codes that the cases pass to find_open: 4 for owner and 3
        // for other_owner.
        QVERIFY(register_window_enable_slot(4, owner.get()));
        QVERIFY(register_window_enable_slot(3, other_owner.get()));
        watched_owner = owner.get();
        // The record and the queue outlive a case. An action left over from a case that stopped
        // early would otherwise answer the first dialog of the next one.
        returned = Returned();
        inputs->actions.clear();
        inputs->shown = 0;
    }

    void cleanup()
    {
        // The window goes first, while the opener widgets and the archive it refers to still
        // exist.
        window.reset();
        owner.reset();
        other_owner.reset();
        album.reset();
    }

    // List 6 is never searched, not even named alone: no window opens.
    void nothingToSearchOpensNoWindow_data()
    {
        QTest::addColumn<int>("scope");
        QTest::addColumn<int>("list");
        // Scope 0 searches the single list named by the list argument; scope_row_set takes its
        // rows from the set instead.
        QTest::newRow("the album list") << 0 << int(album_list);
        QTest::newRow("a set of hidden rows") << int(scope_row_set) << 0;
    }
    void nothingToSearchOpensNoWindow()
    {
        QFETCH(int, scope);
        QFETCH(int, list);
        album->add(album_list, QStringLiteral("album"));
        const int secret = album->add(photo_list, QStringLiteral("secret"));
        album->row(photo_list, secret).secret = 1;
        // With the filter on, the secret photo is out of view. The setting is program-wide, and
        // the Album's destructor switches it off again.
        program_settings().secret_filter_files = 1;
        album->recount();
        // One hidden row and one row of the album list: neither may be searched, so the set counts
        // as empty although it holds two entries.
        LIST_BOX set;
        set.add(photo_list, secret);
        set.add(album_list, 0);
        window->find_open(4, scope, 0, list, set, record_return, QString());
        QCOMPARE(album->messages.texts(), QStringList{QStringLiteral("Отсутствует список для поиска")});
        QVERIFY(!window->isVisible());
        // The refusal must come before the opener is disabled, or the opener would stay locked
        // with no window to close.
        QVERIFY(owner->isEnabled());
    }

    // The opener is disabled while the window is open and enabled again after its receiver
    // has run, whichever button returned.
    void ownerWaitsForTheCallBack_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("Select") << 0;
        QTest::newRow("list button") << 1;
    }
    void ownerWaitsForTheCallBack()
    {
        QFETCH(int, kind);
        add_persons();
        open_on_persons(4, find_mode_row_or_all);
        QVERIFY(window->isVisible());
        QVERIFY(!owner->isEnabled());
        quick_text_search(QStringLiteral("иван"));
        // The absolute matches come first, rows 1 and 3, then the exact ones, rows 0, 2 and 4;
        // inside a grade the rows keep their list order.
        QCOMPARE(shown_rows(), (QStringList{"7:1", "7:3", "7:0", "7:2", "7:4"}));
        click_line(1);
        QTest::mouseClick(kind == 0 ? window->SB_Select : window->SB_SelectList, Qt::LeftButton);
        QCOMPARE(returned.calls, 1);
        QCOMPARE(returned.kind, kind);
        QCOMPARE(returned.list, int(person_list));
        QCOMPARE(returned.row, 3);
        // The whole shown set goes back with either button; the kind, 0 or 1, tells the receiver
        // which of the two was pressed.
        QCOMPARE(returned.set, (QStringList{"7:1", "7:3", "7:0", "7:2", "7:4"}));
        // Still disabled while the receiver ran, and enabled by the time the click has returned.
        QCOMPARE(returned.owner_enabled, 0);
        QVERIFY(owner->isEnabled());
        QVERIFY(!window->isVisible());
        // Returning also clears the run, so the next request does not begin with old matches.
        QCOMPARE(window->grade_state, 0);
        QCOMPARE(window->run.absolute.count(), 0);
    }

    // Esc, the cancel button and the window's own close return nothing and give the opener back.
    void leavingReturnsNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Esc") << "esc";
        QTest::newRow("Отмена") << "cancel";
        QTest::newRow("the window closed") << "close";
    }
    void leavingReturnsNothing()
    {
        QFETCH(QString, how);
        add_persons();
        open_on_persons(4, find_mode_row_or_all);
        quick_text_search(QStringLiteral("иван"));
        // Checked before leaving, so that the opener being enabled at the end is proved to be a
        // change.
        QVERIFY(!owner->isEnabled());
        if (how == QLatin1String("esc"))
            QTest::keyClick(window.get(), Qt::Key_Escape);
        else if (how == QLatin1String("cancel"))
            QTest::mouseClick(window->SB_Cancel, Qt::LeftButton);
        else
            window->close();
        // The receiver is not called at all on these ways out; an opener does not get an empty
        // answer to tell apart.
        QCOMPARE(returned.calls, 0);
        QVERIFY(owner->isEnabled());
        QVERIFY(!window->isVisible());
        QCOMPARE(window->open, 0);
    }

    // A new request while the window is open gives the previous opener back before it takes
    // the new one.
    void aNewRequestGivesThePreviousOwnerBack()
    {
        add_persons();
        open_on_persons(4, find_mode_one_row);
        QVERIFY(!owner->isEnabled());
        // The first request is not closed beforehand. If the window merely overwrote its owner
        // code, the widget in slot 4 would stay disabled for good.
        window->find_open(3, scope_subject_lists, find_mode_one_row, 0, LIST_BOX(), record_return, QString());
        QVERIFY(owner->isEnabled());
        QVERIFY(!other_owner->isEnabled());
        // One Esc is enough: the earlier request was given up and is not waiting underneath.
        QTest::keyClick(window.get(), Qt::Key_Escape);
        QVERIFY(other_owner->isEnabled());
    }

    // A receiver that opens a new request keeps the window open for it, and the new opener
    // disabled.
    void aReceiverMayOpenANewRequest()
    {
        add_persons();
        // Has to be set before the answer comes, since Reopener opens nothing while this pointer
        // is null.
        reopened_window = window.get();
        window->find_open(4, scope_subject_lists, find_mode_row_or_all, 0, LIST_BOX(), reopen_on_return,
                          QString());
        quick_text_search(QStringLiteral("иван"));
        // No line was clicked: the search itself leaves a current row that Select can return.
        QTest::mouseClick(window->SB_Select, Qt::LeftButton);
        QCOMPARE(returned.calls, 1);
        // find_open ran inside the receiver, so the code that finishes the first request must not
        // hide the window or clear the owner and receiver of the second.
        QVERIFY(window->isVisible());
        QCOMPARE(window->owner, 3);
        QVERIFY(window->receiver == record_return);
        QVERIFY(owner->isEnabled());
        QVERIFY(!other_owner->isEnabled());
        QTest::keyClick(window.get(), Qt::Key_Escape);
        QVERIFY(other_owner->isEnabled());
    }

    // Owner code 11 keeps the window on top; code 0 disables nothing.
    void ownerCodes()
    {
        add_persons();
        // Code 11 has no slot registered here, so both test widgets stay enabled whatever the
        // window does with it.
        window->find_open(11, scope_subject_lists, 0, 0, LIST_BOX(), record_return, QString());
        QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(owner->isEnabled());
        // Opened over the previous request without closing. Qt hides a window when its flags
        // change, so the visibility check below matters as much as the flag.
        window->find_open(0, scope_subject_lists, 0, 0, LIST_BOX(), record_return, QString());
        QVERIFY(!window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(window->isVisible());
        QVERIFY(owner->isEnabled() && other_owner->isEnabled());
    }

    // An empty text is nothing to search for: the one-line input does not take it, and a search
    // by an empty text says so in its summary and runs nothing.
    void quickTextSearchWithoutText()
    {
        add_persons();
        open_on_persons(4, find_mode_row_or_all);
        quick_text_search(QString());
        // One dialog was shown, so the click did reach the input, and the empty text was stopped
        // there and not earlier.
        QCOMPARE(inputs->shown, 1);
        QVERIFY(window->MemoFindConditions->toPlainText().isEmpty());
        QVERIFY(window->run.positions.empty());
        // The input never lets an empty text through, so the window's own check is reached by
        // clearing the text and starting the search directly.
        window->search.text.clear();
        window->start_search(search_by_text);
        QCOMPARE(memo_lines(*window),
                 (QStringList{"", "", "Поиск по тексту", "", "Текст для поиска не определен"}));
        QVERIFY(window->PanelViewConditions->isVisible());
        QVERIFY(!window->PanelListOfResult->isVisible());
        QVERIFY(window->run.positions.empty());
        QVERIFY(album->messages.texts().isEmpty());
    }

    // The grade buttons count the grades; the best grade is shown first.
    void gradesOfARun_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("visible");
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<QStringList>("shown");
        // "иван" is a whole word in rows 1 and 3 and the start of a longer one in rows 0, 2 and 4,
        // which gives 2 + 3 = 5. Letter case does not count.
        QTest::newRow("absolute and exact")
            << "иван" << QStringList{"Абсолютное и точное [5]", "Абсолютное [2]", "Точное [3]"}
            << "Абсолютное и точное [5]" << QStringList{"7:1", "7:3", "7:0", "7:2", "7:4"};
        // Only one grade has matches here, so the combined button is not offered either.
        QTest::newRow("only exact") << "ванов" << QStringList{"Точное [3]"} << "Точное [3]"
                                    << QStringList{"7:0", "7:2", "7:4"};
        // "ПЁТЯ" is in no title; it differs from "ПЁТР" in one letter, which is close enough for
        // the approximate grade.
        QTest::newRow("only approximate")
            << "ПЁТЯ" << QStringList{"Приблизительное [1]"} << "Приблизительное [1]" << QStringList{"7:5"};
    }
    void gradesOfARun()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, visible);
        QFETCH(QString, pressed);
        QFETCH(QStringList, shown);
        add_persons();
        open_on_persons(4, find_mode_row_or_all);
        quick_text_search(text);
        QVERIFY(window->PanelListOfResult->isVisible());
        QVERIFY(window->PanelListResult->isVisible());
        // Gathered in the order of the loop below, so the expected list also fixes which captions
        // belong together and that empty grades are hidden.
        QStringList seen;
        QString down;
        for (QToolButton *button :
             {window->SB_absolute_and_correct, window->SB_absolute, window->SB_correct, window->SB_about}) {
            if (button->isVisible())
                seen << button->text();
            // Should more than one button be down, the last one in the loop's order is kept.
            if (button->isChecked())
                down = button->text();
        }
        QCOMPARE(seen, visible);
        QCOMPARE(down, pressed);
        QCOMPARE(shown_rows(), shown);
        // value() yields an empty string when the memo is shorter, so a missing line fails the
        // comparison and does not stop the program.
        QCOMPARE(window->MemoFindConditions->toPlainText().split(QLatin1Char('\n')).value(4),
                 QStringLiteral(" [") + text + QStringLiteral("] "));
    }

    // The grade buttons show their grades.
    void gradeButtonsShowTheirGrades()
    {
        add_persons();
        open_on_persons(4, find_mode_row_or_all);
        quick_text_search(QStringLiteral("иван"));
        QTest::mouseClick(window->SB_absolute, Qt::LeftButton);
        // State 2 is the absolute grade alone; after a return the state is 0, as
        // ownerWaitsForTheCallBack checks.
        QCOMPARE(window->grade_state, 2);
        QCOMPARE(shown_rows(), (QStringList{"7:1", "7:3"}));
        QTest::mouseClick(window->SB_correct, Qt::LeftButton);
        // Together with the two absolute rows these three make up the five of the combined grade,
        // with no row in both.
        QCOMPARE(shown_rows(), (QStringList{"7:0", "7:2", "7:4"}));
        QVERIFY(window->SB_correct->isChecked());
    }

    // A search without matches gives a message, keeps both result panels hidden and leaves Select
    // disabled, so no row can be returned from it.
    void nothingFound()
    {
        add_persons();
        open_on_persons(4, find_mode_row_or_all);
        quick_text_search(QStringLiteral("ЯЯЯЯЯЯ"));
        QCOMPARE(album->messages.texts(), QStringList{QStringLiteral("Поиск закончился безрезультатно")});
        QVERIFY(!window->PanelListOfResult->isVisible());
        QVERIFY(!window->PanelListResult->isVisible());
        QVERIFY(!window->SB_Select->isEnabled());
    }

    // What may be returned follows the mode; the Select button names what the choice does.
    void returnButtonsFollowTheMode_data()
    {
        QTest::addColumn<int>("scope");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("select");
        QTest::addColumn<QString>("select_text");
        QTest::addColumn<bool>("list");
        QTest::addColumn<QString>("list_text");
        // Mode 0 allows one row, 1 a row or all of them, and 500 only the whole set. A button the
        // mode rules out is disabled and has no caption.
        QTest::newRow("subject lists, one row") << 300 << 0 << true << "Выбрать" << false << "";
        QTest::newRow("subject lists, row or all")
            << 300 << 1 << true << "Выбрать" << true << "Строки - В СПИСОК";
        QTest::newRow("all rows only") << 300 << 500 << false << "" << true << "Строки - В СПИСОК";
        // With file lists the same button is captioned as a viewing choice, so the text depends on
        // the scope as well as on the mode.
        QTest::newRow("file lists") << 200 << 1 << true << "Выбор (просмотр)" << true << "Строки - В СПИСОК";
    }
    void returnButtonsFollowTheMode()
    {
        QFETCH(int, scope);
        QFETCH(int, mode);
        QFETCH(bool, select);
        QFETCH(QString, select_text);
        QFETCH(bool, list);
        QFETCH(QString, list_text);
        add_persons();
        // Gives the file lists scope a match of its own; with persons alone it would have nothing
        // to return and the buttons could not be compared.
        album->add(photo_list, QStringLiteral("ИВАН у доски"));
        window->find_open(4, scope, mode, 0, LIST_BOX(), record_return, QString());
        // The caption is set only when there is something to return, so before a search it is
        // still empty.
        QCOMPARE(window->SB_Select->text(), QString());
        quick_text_search(QStringLiteral("ИВАН"));
        QCOMPARE(window->SB_Select->isEnabled(), select);
        QCOMPARE(window->SB_Select->text(), select_text);
        QCOMPARE(window->SB_SelectList->isEnabled(), list);
        QCOMPARE(window->SB_SelectList->text(), list_text);
    }

    // No button of the window is an empty box, whatever the mode leaves to offer: a return
    // button that has nothing to return is not shown, nor are the bevels beside it, and the
    // conditions face shows no frame around controls it hides. No caption is cut either.
    void noBlankButtons_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("search"); // empty: none run
        QTest::addColumn<bool>("conditions");
        QTest::newRow("opened") << int(find_mode_row_or_all) << QString() << false;
        QTest::newRow("one row, found") << int(find_mode_one_row) << QStringLiteral("иван") << false;
        QTest::newRow("all rows only, found") << int(find_mode_all_rows) << QStringLiteral("иван") << false;
        QTest::newRow("row or all, found") << int(find_mode_row_or_all) << QStringLiteral("иван") << false;
        QTest::newRow("nothing found") << int(find_mode_row_or_all) << QStringLiteral("ЯЯЯЯЯЯ") << false;
        QTest::newRow("conditions face") << int(find_mode_row_or_all) << QString() << true;
    }
    void noBlankButtons()
    {
        QFETCH(int, mode);
        QFETCH(QString, search);
        QFETCH(bool, conditions);
        add_persons();
        open_on_persons(4, mode);
        QVERIFY(window->isVisible());
        // An empty text stands for a row of the table that runs no search, not for a search by
        // nothing.
        if (!search.isEmpty())
            quick_text_search(search);
        if (conditions)
            QTest::mouseClick(window->SB_Finf_conditions, Qt::LeftButton);
        // Taken before the checks, because a failing comparison leaves the function and the
        // picture is wanted most then.
        save_shot(window.get(),
                  QStringLiteral("search-window-%1").arg(QString::fromLatin1(QTest::currentDataTag())));
        // Joined into one string, so that a failure prints which buttons are blank and not just
        // how many.
        QCOMPARE(blank_buttons(window.get()).join(QStringLiteral(", ")), QString());
        QCOMPARE(cut_captions(window.get()).join(QLatin1Char('\n')), QString());
    }

    // A double click makes the line current and shows its row in the quick viewer, bare.
    void doubleClickShowsTheRow()
    {
        EditorStandIns editors;
        add_persons();
        open_on_persons(4, find_mode_row_or_all);
        quick_text_search(QStringLiteral("иван"));
        LbiemvListBox *list = window->result_view->list_box;
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                           list->visualItemRect(list->item(2)).center());
        QCOMPARE(editors.small_views, 1);
        QCOMPARE(editors.bare, 1);
        QCOMPARE(editors.viewed_list, int(person_list));
        QCOMPARE(editors.viewed_row, 0);
        QCOMPARE(window->current_row, 0);
    }

    // The quick date search edits the condition date and searches by it alone.
    void quickDateSearch()
    {
        EditorStandIns editors;
        editors.date = day(12, 5, 1990);
        // Three persons: row 0 gets no date, row 1 the date searched for and row 2 one in the next
        // year, so only 7:1 may be found.
        album->add_rows(person_list, QStringLiteral("person"), 3);
        album->set_first_date(person_list, 1, 12, 5, 1990);
        album->set_first_date(person_list, 2, 1, 1, 1991);
        // No title contains a searched text here. If the quick search obeyed this flag or cleared
        // it, the result or the later check of text_on would show it.
        window->search.record.text_on = 1; // the quick search leaves the other conditions be
        open_on_persons(4, find_mode_row_or_all);
        QTest::mouseClick(window->SB_Finf_by_DATE, Qt::LeftButton);
        QCOMPARE(editors.date_calls, 1);
        QCOMPARE(memo_lines(*window).value(2), QStringLiteral("Поиск по дате"));
        QCOMPARE(shown_rows(), QStringList{QStringLiteral("7:1")});
        QCOMPARE(window->search.record.text_on, 1);
        // The same button again, now with the editor left unconfirmed: no search runs and the
        // earlier result is not left on display.
        editors.confirm = false;
        QTest::mouseClick(window->SB_Finf_by_DATE, Qt::LeftButton);
        QVERIFY(!window->PanelListResult->isVisible());
    }

    // ---- The conditions face

    // Status 0 alone: one line and no [И]/[ИЛИ] line, under the heading of a short summary.
    void statusAloneSummary()
    {
        add_persons();
        // Rows 0 and 1 get a status other than 0, and the remaining four keep 0; those four, rows
        // 2 to 5, are what the search has to find.
        album->row(person_list, 0).status = 5; // optional rows make the status choice available
        album->row(person_list, 1).status = 2;
        album->recount();
        open_on_persons(4, find_mode_row_or_all);
        QTest::mouseClick(window->SB_Finf_conditions, Qt::LeftButton);
        QCOMPARE(window->faces->currentWidget(), window->PanelNewFindConditions);
        // The box depends on the marks counted by recount, which therefore has to run before the
        // window is opened.
        QVERIFY(window->ChBox_DOP_status->isEnabled());
        click(window->ChBox_DOP_status);
        click(window->RB_STD);
        QCOMPARE(window->search.record.status_on, 1);
        QCOMPARE(window->search.record.status_value, 0);
        QVERIFY(window->SB_DOP_Ok->isVisible());
        // Panel21 holds the [И]/[ИЛИ] choice, which has no meaning with a single condition.
        QVERIFY(!window->Panel21->isVisible());
        QTest::mouseClick(window->SB_DOP_Ok, Qt::LeftButton);
        // Starting the search leads back from the conditions face to the one with the summary and
        // the results.
        QCOMPARE(window->faces->currentWidget(), window->PanelBKGFind3);
        QCOMPARE(memo_lines(*window),
                 (QStringList{"Расширенные условия поиска", "", "Искать только [Обычные] строки"}));
        QCOMPARE(shown_rows(), (QStringList{"7:2", "7:3", "7:4", "7:5"}));
    }

    // A combined search over text and references, with the [ИЛИ] choice once two conditions are
    // set; the summary lists each condition.
    void combinedSearchFromTheConditionsFace()
    {
        EditorStandIns editors;
        add_persons();
        const int photo = album->add(photo_list, QStringLiteral("ПОРТРЕТ"));
        // The link gives person 3 a reference to the photo; person 5 matches by its text. Each of
        // them meets one of the two conditions.
        album->link(photo_list, photo, person_list, 3);
        editors.references.add(photo_list, photo);
        open_on_persons(4, find_mode_row_or_all);
        QTest::mouseClick(window->SB_Finf_conditions, Qt::LeftButton);
        click(window->ChBox_DOP_TEXT);
        type_into(window->Edit_DOP_text, QStringLiteral("ПЁТР"));
        QCOMPARE(window->search.text, QStringLiteral("ПЁТР"));
        QVERIFY(!window->Panel21->isVisible());
        click(window->ChBox_DOP_REF);
        QTest::mouseClick(window->SB_DOP_set_ref, Qt::LeftButton);
        QCOMPARE(editors.reference_title, QStringLiteral("Набор ссылок\nдля поиска"));
        QCOMPARE(window->ListBoxRefCond->count(), 1);
        // The second condition brings up the choice, with "and" set at first. Under "and" a row
        // would have to meet both conditions.
        QVERIFY(window->Panel21->isVisible());
        QVERIFY(window->RB_DOP_and->isChecked());
        click(window->RB_DOP_or);
        QCOMPARE(window->search.record.or_mode, 1);
        QTest::mouseClick(window->SB_DOP_Ok, Qt::LeftButton);
        // The references are listed by title, "ПОРТРЕТ", and the line on how the conditions
        // combine comes last.
        QCOMPARE(memo_lines(*window),
                 (QStringList{"Расширенные условия поиска", "", "Текст для поиска  [ПЁТР] ",
                              "Поиск текста: в названиях / комментариях ", "Поиск по ссылкам на:",
                              "   ПОРТРЕТ", "Условия комбинированного поиска = [ИЛИ]"}));
        QCOMPARE(shown_rows(), (QStringList{"7:3", "7:5"}));
    }

    // "Не менее" with a count of 0 raises the count to 1.
    void notLessRaisesTheCount()
    {
        add_persons();
        // Set before opening, so that the face has to show a 0 that the user may keep until "not
        // less" is chosen.
        window->search.record.ref_count = 0;
        open_on_persons(4, find_mode_row_or_all);
        QTest::mouseClick(window->SB_Finf_conditions, Qt::LeftButton);
        click(window->ChBox_DOP_REF);
        click(window->ChBox_DOP_ref_number);
        QVERIFY(window->EditNumberRef->isVisible());
        QCOMPARE(window->EditNumberRef->text(), QStringLiteral("0"));
        click(window->RB_DOP_no_smaller);
        QCOMPARE(window->search.record.ref_count_mode, 1);
        QCOMPARE(window->search.record.ref_count, 1);
        QCOMPARE(window->EditNumberRef->text(), QStringLiteral("1"));
        // A minimum count of 0 would let every row through, so the stepping limit rises along with
        // the value.
        QCOMPARE(window->count_steps.minimum, 1);
        // SB1_spin_1 steps up, 1 to 2, and SB2_spin_1 back down to 1, where it hides itself
        // because the new minimum is reached.
        QTest::mouseClick(window->SB1_spin_1, Qt::LeftButton);
        QCOMPARE(window->EditNumberRef->text(), QStringLiteral("2"));
        QTest::mouseClick(window->SB2_spin_1, Qt::LeftButton);
        QVERIFY(!window->SB2_spin_1->isVisible()); // at the lower limit
        QCOMPARE(window->search.record.ref_count, 1);
    }

    // The first hour 23 forces the end hour 24; the slider at the end hour pushes it up.
    void hours()
    {
        add_persons();
        open_on_persons(4, find_mode_row_or_all);
        QTest::mouseClick(window->SB_Finf_conditions, Qt::LeftButton);
        click(window->ChBox_DOP_DATE);
        click(window->ChBox_DOP_set_time);
        QVERIFY(window->PanelSetTime->isVisible());
        QCOMPARE(window->Label_DOP_date_result->text(), QStringLiteral("    Время от [9] до [12] часов"));
        // The interval starts as 9 to 12. Moving the first hour to 12 would leave it empty, so the
        // end hour becomes 12 + 1 = 13.
        window->TB_Time->setValue(12);
        QCOMPARE(window->search.record.hour_to, 13);
        // 23 + 1 = 24 is the highest end hour, so the interval of the last hour of the day is
        // still one hour long.
        window->TB_Time->setValue(23);
        QCOMPARE(window->search.record.hour_from, 23);
        QCOMPARE(window->search.record.hour_to, 24);
        QCOMPARE(window->time_interval_text(), QStringLiteral("  Время от [23] до [24] часов"));
        QCOMPARE(window->L_H->text(), QStringLiteral(" 23 "));
        QCOMPARE(window->L_S->text(), QStringLiteral(" 24 "));
        // SpeedButton2 lowers the first hour, 23 to 22, and SpeedButton4 the end hour, 24 to 23.
        // At 22 to 23 another step down would empty the interval, so that button disappears.
        QTest::mouseClick(window->SpeedButton2, Qt::LeftButton);
        QCOMPARE(window->search.record.hour_from, 22);
        QTest::mouseClick(window->SpeedButton4, Qt::LeftButton);
        QCOMPARE(window->search.record.hour_to, 23);
        QVERIFY(!window->SpeedButton4->isVisible()); // the end hour stays above the first
    }

    // Unchecking the last text area is refused and switches titles back on.
    void atLeastOneArea()
    {
        add_persons();
        open_on_persons(4, find_mode_row_or_all);
        QTest::mouseClick(window->SB_Finf_conditions, Qt::LeftButton);
        click(window->ChBox_DOP_TEXT);
        // Titles can go without a word because comments are still searched; only the next click
        // would leave no area.
        click(window->ChBox_DOP_name);
        QCOMPARE(window->search.record.in_names, 0);
        QVERIFY(album->messages.texts().isEmpty());
        click(window->ChBox_DOP_comment);
        QCOMPARE(album->messages.texts(),
                 QStringList{QStringLiteral("Должна быть установлена хотя бы\nодна область поиска")});
        // The comment box stays unchecked as the user wanted; the rule of one area is kept by
        // turning titles on in its place.
        QVERIFY(window->ChBox_DOP_name->isChecked());
        QVERIFY(!window->ChBox_DOP_comment->isChecked());
        QCOMPARE(window->search.record.in_names, 1);
        QCOMPARE(window->search.record.in_comments, 0);
    }

    // "Искать везде" searches every area and leaves the area boxes unchangeable.
    void everywhereDisablesTheAreas()
    {
        add_persons();
        open_on_persons(4, find_mode_row_or_all);
        QTest::mouseClick(window->SB_Finf_conditions, Qt::LeftButton);
        click(window->ChBox_DOP_TEXT);
        click(window->RB_DOP_all);
        QCOMPARE(window->search.record.everywhere, 1);
        QVERIFY(!window->ChBox_DOP_name->isEnabled());
        // Going back to chosen areas makes the boxes usable again; ChBox_DOP_fn is checked here so
        // that more than the titles box is covered.
        click(window->RB_DOP_select_txt);
        QCOMPARE(window->search.record.everywhere, 0);
        QVERIFY(window->ChBox_DOP_fn->isEnabled());
    }

    // An undefined condition date cannot go with a time or weekday: the user drops one.
    void undefinedDateWithTime_data()
    {
        QTest::addColumn<bool>("drop_date");
        QTest::newRow("Удалить дату") << true;
        QTest::newRow("Удалить время") << false;
    }
    void undefinedDateWithTime()
    {
        QFETCH(bool, drop_date);
        add_persons();
        open_on_persons(4, find_mode_row_or_all);
        QTest::mouseClick(window->SB_Finf_conditions, Qt::LeftButton);
        click(window->ChBox_DOP_DATE);
        click(window->ChBox_DOP_set_time);
        // The answer is queued before the click because the recorder says no once its queue is
        // empty. Yes is the first caption, dropping the date, and no the second, dropping the
        // time.
        album->messages.answer(drop_date);
        click(window->ChBox_set_concret_date);
        QCOMPARE(
            album->messages.texts(),
            QStringList{QStringLiteral("Для неопределенной даты\n нельзя установить\nвремя и день недели")});
        QCOMPARE(album->messages.captions(), QStringList{QStringLiteral("Удалить дату|Удалить время")});
        // Exactly one of the two conditions survives, and the check boxes have to follow the
        // record, including the box just clicked.
        QCOMPARE(window->search.record.concrete_date_on, drop_date ? 0 : 1);
        QCOMPARE(window->search.record.time_on, drop_date ? 1 : 0);
        QCOMPARE(window->ChBox_set_concret_date->isChecked(), !drop_date);
        QCOMPARE(window->ChBox_DOP_set_time->isChecked(), drop_date);
    }

    // More chosen references than an exact count allows: a warning, the choice kept.
    void tooManyReferencesForTheCount()
    {
        EditorStandIns editors;
        add_persons();
        editors.references.add(person_list, 0);
        editors.references.add(person_list, 1);
        window->search.record.refs_on = 1;
        window->search.record.ref_count_on = 1;
        window->search.record.ref_count = 1;
        open_on_persons(4, find_mode_row_or_all);
        QTest::mouseClick(window->SB_Finf_conditions, Qt::LeftButton);
        QTest::mouseClick(window->SB_DOP_set_ref, Qt::LeftButton);
        QCOMPARE(album->messages.texts(),
                 QStringList{QStringLiteral(
                     "Некорректные условия:\nнабор ссылок больше числа\nустановленных ссылок")});
        QCOMPARE(window->search.references.count(), 2);
        // The list shows titles in the order of the set, so item 1 is person 1.
        QCOMPARE(window->ListBoxRefCond->item(1)->text(), QStringLiteral("ИВАН"));
    }

    // The conditions, the text, the date and the reference set survive closing the window,
    // the time interval too.
    void conditionsSurviveClosing()
    {
        EditorStandIns editors;
        add_persons();
        editors.date = day(1, 9, 2003);
        editors.references.add(person_list, 4);
        open_on_persons(4, find_mode_row_or_all);
        QTest::mouseClick(window->SB_Finf_conditions, Qt::LeftButton);
        click(window->ChBox_DOP_DATE);
        click(window->ChBox_set_concret_date);
        QTest::mouseClick(window->SB_DOP_set_date, Qt::LeftButton);
        click(window->ChBox_DOP_set_time);
        // The end hour starts at 12, below the new first hour, and is pushed to 14 + 1 = 15;
        // SpeedButton3 then raises it to 16.
        window->TB_Time->setValue(14);
        QCOMPARE(window->search.record.hour_to, 15);
        QTest::mouseClick(window->SpeedButton3, Qt::LeftButton);
        QCOMPARE(window->search.record.hour_to, 16);
        click(window->ChBox_DOP_TEXT);
        type_into(window->Edit_DOP_text, QStringLiteral("ИВАН"));
        click(window->ChBox_DOP_REF);
        QTest::mouseClick(window->SB_DOP_set_ref, Qt::LeftButton);
        // A copy, taken before leaving, so that it cannot change along with the window's own
        // record.
        const FIND_CONDITIONS kept = window->search.record;
        const QString label = window->Label_DOP_date_result->text();
        // The cancel button of this face only leaves it; the conditions entered so far are not
        // taken back, as the comparisons below show.
        QTest::mouseClick(window->SB_DOP_cuncel, Qt::LeftButton);
        QTest::keyClick(window.get(), Qt::Key_Escape);
        QVERIFY(!window->isVisible());

        open_on_persons(4, find_mode_row_or_all);
        // From here on the second opening is checked in two layers: first the stored conditions,
        // then the controls, which have to be filled from them again.
        QCOMPARE(window->search.record, kept);
        QCOMPARE(window->search.text, QStringLiteral("ИВАН"));
        QCOMPARE(window->search.date, editors.date);
        QCOMPARE(entries_of(window->search.references), QStringList{QStringLiteral("7:4")});
        QTest::mouseClick(window->SB_Finf_conditions, Qt::LeftButton);
        QCOMPARE(window->Edit_DOP_text->text(), QStringLiteral("ИВАН"));
        QCOMPARE(window->Label_DOP_date_result->text(), label);
        // Both ends differ from the starting 9 to 12, so a label built from default values could
        // not pass.
        QVERIFY(label.contains(QStringLiteral("Время от [14] до [16] часов")));
        QCOMPARE(window->ListBoxRefCond->count(), 1);
        QVERIFY(window->ChBox_set_concret_date->isChecked());
    }

    // Scope 2000 searches file names only for the given text, unless "Искать везде" was left on;
    // the text condition ends with the window.
    void fileNameSearch_data()
    {
        QTest::addColumn<int>("everywhere");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("file names only") << 0 << QStringList{"1:0"};
        QTest::newRow("everywhere") << 1 << QStringList{"1:0", "1:1"};
    }
    void fileNameSearch()
    {
        QFETCH(int, everywhere);
        QFETCH(QStringList, found);
        // Photo 0 has the name in its file path and photo 1 in its title only. The person has it
        // as a title too, but lies outside the file lists and must not turn up in either case.
        const int by_file = album->add(photo_list, QStringLiteral("урок"));
        album->row(photo_list, by_file).file_path = QStringLiteral("photos/IMG_7.JPG");
        const int by_title = album->add(photo_list, QStringLiteral("IMG_7.JPG"));
        album->row(photo_list, by_title).file_path = QStringLiteral("photos/other.jpg");
        album->add(person_list, QStringLiteral("IMG_7.JPG"));
        window->search.record.everywhere = everywhere;
        // Two conditions left on from an earlier use, to see that this kind of request clears
        // them.
        window->search.record.refs_on = 1;
        window->search.record.in_names = 1;
        // The text passed here starts the search at once, so results are checked without a click.
        window->find_open(3, scope_file_name, find_mode_row_or_all, 0, LIST_BOX(), record_return,
                          QStringLiteral("IMG_7.JPG"));
        // The special scope serves only to set up the request; the window then goes on as for an
        // ordinary search in file lists.
        QCOMPARE(window->scope, int(scope_file_lists));
        QCOMPARE(window->last_kind, int(search_combined));
        QCOMPARE(shown_rows(), found);
        const FIND_CONDITIONS &c = window->search.record;
        QCOMPARE(c.everywhere, everywhere);
        QCOMPARE(c.in_file_names, 1);
        // The flags are 0 or 1, so a sum of 0 means that each of them is off.
        QCOMPARE(c.in_names + c.in_comments + c.in_addresses + c.in_date_names + c.refs_on, 0);
        QCOMPARE(window->Edit_DOP_text->text(), QStringLiteral("IMG_7.JPG"));
        QTest::keyClick(window.get(), Qt::Key_Escape);
        // The text came from the opener and not from the user, so it is not carried over to the
        // next request.
        QCOMPARE(window->search.record.text_on, 0);
        QVERIFY(other_owner->isEnabled());
    }

    // A scope of file lists without secret file rows offers no secret status; without document
    // copies no type; a status the scope cannot offer is not searched.
    void statusAndTypeChoices()
    {
        album->add_rows(photo_list, QStringLiteral("photo"), 2);
        const int person = album->add(person_list, QStringLiteral("person"));
        // The only secret row is a person and the only row with status 5 a photo, so the file and
        // subject scopes must offer different choices.
        album->row(person_list, person).secret = 1;
        album->row(photo_list, 1).status = 5;
        album->recount();
        window->search.record.status_on = 1;
        // A status kept from before that the file lists cannot offer now: it falls back to 0,
        // while the status condition itself stays on.
        window->search.record.status_value = 100;
        window->find_open(4, scope_file_lists, 0, 0, LIST_BOX(), record_return, QString());
        QVERIFY(!window->RB_secret->isEnabled());
        QVERIFY(window->RB_bad->isEnabled());
        QVERIFY(!window->RB_SPEC->isEnabled());
        QVERIFY(window->RB_STD->isChecked());
        QCOMPARE(window->search.record.status_value, 0);
        QCOMPARE(window->search.record.status_on, 1);
        QVERIFY(!window->ChBox_DOP_TYPE->isEnabled());

        // Opened again without closing, so the choices have to be worked out anew for each
        // request.
        window->find_open(4, scope_subject_lists, 0, 0, LIST_BOX(), record_return, QString());
        QVERIFY(window->RB_secret->isEnabled());
        QVERIFY(!window->RB_bad->isEnabled());

        // No recount follows, so the window has to see the mark on the row when it opens.
        album->row(photo_list, 0).document_copy = 1;
        window->search.record.type_on = 1;
        window->find_open(4, scope_file_lists, 0, 0, LIST_BOX(), record_return, QString());
        QVERIFY(window->ChBox_DOP_TYPE->isEnabled());
        QVERIFY(window->ChBox_DOP_TYPE->isChecked());
        // With the last copy gone the box is unchecked and type_on cleared; a condition left on
        // behind a disabled box could not be switched off by the user.
        album->row(photo_list, 0).document_copy = 0;
        window->find_open(4, scope_file_lists, 0, 0, LIST_BOX(), record_return, QString());
        QVERIFY(!window->ChBox_DOP_TYPE->isChecked());
        QCOMPARE(window->search.record.type_on, 0);
    }

    // The secret status while secret rows are filtered out of view: the user is told where the
    // secret view is switched on.
    void secretStatusWhileSecretRowsAreHidden()
    {
        album->add_rows(photo_list, QStringLiteral("photo"), 2);
        album->row(photo_list, 0).secret = 1;
        album->recount();
        window->find_open(4, scope_file_lists, 0, 0, LIST_BOX(), record_return, QString());
        QTest::mouseClick(window->SB_Finf_conditions, Qt::LeftButton);
        click(window->ChBox_DOP_status);
        QVERIFY(album->messages.texts().isEmpty());
        // Switched on after opening: while the window was being set up the secret status was on
        // offer, and the message has to come from the click itself.
        program_settings().secret_filter_files = 1;
        click(window->RB_secret);
        QCOMPARE(album->messages.texts().size(), 1);
        // Only the opening words are compared; the rest of the message is left free.
        QVERIFY(album->messages.texts().first().startsWith(QStringLiteral("Просмотр секретных отключен.")));
    }

    // The window's fixed geometry and the result area's shares.
    void layout()
    {
        add_persons();
        open_on_persons(4, find_mode_row_or_all);
        QCOMPARE(window->size(), QSize(1024, 768));
        QCOMPARE(window->SB_Finf_by_DATE->geometry(), QRect(43, 30, 169, 33));
        QCOMPARE(window->SB_Finf_conditions->geometry(), QRect(17, 139, 219, 33));
        QCOMPARE(window->PanelFindContitions->height(), 199);
        // The shares are rounded to the nearest pixel and not cut off: 554.3 gives 554, while
        // 580.5 in the next line gives 581.
        QCOMPARE(window->Panel6->width(), 554); // 1024 * 550 / 1016
        QCOMPARE(window->Panel4->width(), 581); // 1024 * 576 / 1016
        QCOMPARE(window->ChBox_DOP_ref_number->geometry(), QRect(640, 7, 193, 17));
        QCOMPARE(window->RB_DOP_no_smaller->geometry(), QRect(639, 47, 100, 17));
        QCOMPARE(window->EditNumberRef->geometry(), QRect(796, 44, 34, 34));
        QCOMPARE(window->SB_DOP_set_ref->geometry(), QRect(15, 29, 250, 33));
        QCOMPARE(window->RB_DOP_all->geometry(), QRect(336, 28, 163, 25));
        QCOMPARE(window->ChBox_DOP_date_name->geometry(), QRect(662, 128, 193, 17));
        // The return and grade buttons are measured only after a search, when they are on display.
        quick_text_search(QStringLiteral("иван"));
        // Four bevels are taken off the panel and the rest is split into five units, two for each
        // return button and one for cancel. A panel of 1000 with bevels of 5 gives 980 / 5 = 196,
        // so 392, 392 and 196.
        const int unit = (window->Panel8->width() - 4 * window->Bevel1[0]->width()) / 5;
        QCOMPARE(window->SB_Select->width(), 2 * unit);
        QCOMPARE(window->SB_SelectList->width(), 2 * unit);
        QCOMPARE(window->SB_Cancel->width(), unit);
        const int start = window->Label4->width() + 7;
        QCOMPARE(window->SB_absolute_and_correct->x(), start);
        const int w = window->SB_absolute->width();
        // One and a half widths need not be a whole number, 101 gives 151.5, so a pixel of
        // rounding either way is allowed.
        QVERIFY(qAbs(window->SB_absolute_and_correct->width() - 1.5 * w) <= 1.0);
        // A gap of one pixel separates the two grade buttons.
        QCOMPARE(window->SB_absolute->x(), start + window->SB_absolute_and_correct->width() + 1);
    }
};

// A screen of 1280 by 1024 pixels: the window keeps its default size.
int main(int argc, char *argv[])
{
    TestFindWindow test;
    return run_tests_on_screen(test, 1280, 1024, argc, argv);
}

#include "tst_findwindow.moc"
