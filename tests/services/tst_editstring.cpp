/*
 * Drives the real modal text-input window with synthetic keys and clicks, and checks what it
 * shows, what it returns and what it leaves in the document's lists. A test first registers an
 * action through expect, then makes the blocking input call; while that call runs, the window's
 * opening state is copied into view and the action types, clicks or closes. After the call
 * returns, the test compares its result, the caller's text and edit_string_chosen_list with the
 * copies. One window, one archive and several globals are shared by the whole run, so rows added
 * by one test are still there for the next. The last tests open no window and check the file-name
 * rule functions directly.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "modaldriver.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "services/editstringinputs.h"
#include "services/editstringwindow.h"
#include "services/filenamecheck.h"
#include "services/screenarea.h"
#include "services/sharedservicewindows.h"
#include "texts/catalogue_texts.h"

namespace {

// A copy by value of what the window shows at one moment. The tests compare after the modal call
// has returned, when the live widgets may have changed, so they need such copies; two of them also
// allow comparing the state before and after typing.
struct InputView
{
    QString caption;
    QString title;
    QColor title_color;
    QString text;
    bool ok_enabled = false;
    QString ok_caption;
    QString cancel_caption;
    bool list_shown = false;
    bool list_enabled = false;
    QStringList list_entries;
    QString list_selected;
    QSize size;
    QPoint pos;
    // The lower edge of the title in its parent's coordinates and the upper edge of the edit in
    // the window's. They are compared to show that a title of several lines does not run into the
    // edit.
    int title_bottom = 0;
    int edit_top = 0;
};

// Must be called while the window is open: isVisible is false for a child of a hidden window, so
// list_shown would come out false afterwards whatever the mode was.
InputView view_of(TFormEditString *w)
{
    InputView v;
    v.caption = w->windowTitle();
    v.title = w->LabelTitle->text();
    v.title_color = w->LabelTitle->palette().color(QPalette::WindowText);
    v.text = w->EditStringText->text();
    v.ok_enabled = w->SB_Ok->isEnabled();
    v.ok_caption = w->SB_Ok->text();
    v.cancel_caption = w->SB_Cancel->text();
    v.list_shown = w->ComboBox3->isVisible();
    v.list_enabled = w->ComboBox3->isEnabled();
    for (int i = 0; i < w->ComboBox3->count(); ++i)
        v.list_entries.append(w->ComboBox3->itemText(i));
    v.list_selected = w->ComboBox3->currentText();
    v.size = w->size();
    v.pos = w->pos();
    v.title_bottom = w->LabelTitle->geometry().bottom();
    v.edit_top = w->EditStringText->mapTo(w, QPoint(0, 0)).y();
    return v;
}

const QColor red(255, 0, 0);

// Types the text letter by letter as key events carrying the letter (any letter, not only ASCII).
void type_text(TFormEditString *w, const QString &text)
{
    // Going through UCS-4 keeps a character beyond the basic plane whole: «😀» is two QChars but
    // one key event, so the field never holds half a surrogate pair between events.
    for (const char32_t letter : text.toUcs4()) {
        const QString typed = QString::fromUcs4(&letter, 1);
        QTest::sendKeyEvent(QTest::Press, w->EditStringText, Qt::Key_unknown, typed, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w->EditStringText, Qt::Key_unknown, typed, Qt::NoModifier);
    }
}

// Relies on Backspace shortening the text each time: the text must be selected, in which case one
// key empties it, or the cursor must stand at its end. With the cursor at the start and nothing
// selected the loop would not end.
void erase_all(TFormEditString *w)
{
    while (!w->EditStringText->text().isEmpty())
        QTest::keyClick(w->EditStringText, Qt::Key_Backspace);
}

} // namespace

class TestEditString : public QObject
{
    Q_OBJECT
    // The shared windows these tests drive, theirs for the run.
    SharedServiceWindows shared_windows;
    ModalDriver<TFormEditString> driver;
    // The window as it opened, before the action touched it. Each showing overwrites it, so a test
    // with two showings must save what it needs from the first.
    InputView view;

    // Call it before the input function, since that one blocks until the window is closed. The
    // action is copied into the driver's callback; locals it captures by reference stay valid
    // because the modal call runs inside the test function that owns them. A state later than the
    // opening one has to be taken by the action itself with view_of.
    void expect(std::function<void(TFormEditString *)> action)
    {
        driver.when_shown([this, action](TFormEditString *w) {
            view = view_of(w);
            action(w);
        });
    }
    static void click_ok(TFormEditString *w) { QTest::mouseClick(w->SB_Ok, Qt::LeftButton); }

private slots:
    void initTestCase()
    {
        // The geometry is fixed before the small-screen check and before the window is made, so
        // that sizes and positions do not depend on the machine. The work area is 40 pixels
        // shorter than the screen, which lets a test tell centring in one from centring in the
        // other.
        override_screen_geometry(QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040));
        detect_small_screen();
        shared_windows.make_edit_string_window();
        shared_windows.install();
        QVERIFY(installed_edit_string_window());
        VIC2_BASE &archive = current_archive();
        // Gives list 8 three rows, which the default name «№ 4» later depends on. A test that adds
        // a row to list 8 and leaves it there would break theDefaultNameOfList8.
        for (int i = 0; i < 3; ++i)
            archive.add_row(8, QStringLiteral("Класс %1").arg(i + 1), 8, 1);
    }
    // Qt Test runs this before each test function and each data row, so the 1 set by
    // allowEmptyKeepsOkEnabled does not reach the tests after it.
    void init() { edit_string_allow_empty = 0; }

    // A single blank does not count as text: OK stays disabled and Enter does nothing. Once
    // letters follow, the text is accepted as typed, with its leading blank kept rather than
    // trimmed.
    void freeTextChecksWhileTyping()
    {
        QString text;
        expect([](TFormEditString *w) {
            QVERIFY(!w->SB_Ok->isEnabled());
            type_text(w, QStringLiteral(" "));
            QVERIFY(!w->SB_Ok->isEnabled());
            QTest::keyClick(w->EditStringText, Qt::Key_Return); // OK disabled: nothing
            QVERIFY(w->isVisible());
            type_text(w, QStringLiteral("Новое имя"));
            QVERIFY(w->SB_Ok->isEnabled());
            click_ok(w);
        });
        QVERIFY(input_text_line(text, QStringLiteral("Название"), QStringLiteral("Готово"),
                                QStringLiteral("Отмена")));
        QCOMPARE(text, QStringLiteral(" Новое имя"));
        QCOMPARE(view.caption, QStringLiteral("Ввод строки"));
        QCOMPARE(view.title, QStringLiteral("Название"));
        QCOMPARE(view.ok_caption, QStringLiteral("Готово"));
        QCOMPARE(view.cancel_caption, QStringLiteral("Отмена"));
        QVERIFY(!view.list_shown);
        QCOMPARE(view.size, QSize(672 + 14, 188));
        // Centred in the work area: x is (1920 - 686) / 2 = 617 and y is (1040 - 188) / 2 = 426.
        // Centring on the whole screen would give y = 446.
        QCOMPARE(view.pos, QPoint((1920 - 686) / 2, (1040 - 188) / 2));
        QCOMPARE(edit_string_chosen_list, 0);
    }

    // Text passed in is checked as the window opens, not only on typing, so Enter works at once.
    void initialTextEnablesOkAndEnterAccepts()
    {
        QString text = QStringLiteral("Было");
        expect([](TFormEditString *w) { QTest::keyClick(w->EditStringText, Qt::Key_Return); });
        QVERIFY(input_text_line(text, QStringLiteral("Т"), QStringLiteral("ОК"), QStringLiteral("Отмена")));
        QVERIFY(view.ok_enabled);
        QCOMPARE(view.text, QStringLiteral("Было"));
        QCOMPARE(text, QStringLiteral("Было"));
    }

    void cancelLeavesTheTextAlone_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("cancel button") << 0;
        QTest::newRow("escape") << 1;
        QTest::newRow("close box") << 2;
    }
    // The field is changed before each way out, so an unchanged text shows that the edit is not
    // written back to the caller's string on cancel, Escape or close.
    void cancelLeavesTheTextAlone()
    {
        QFETCH(int, way);
        QString text = QStringLiteral("Исходный");
        expect([way](TFormEditString *w) {
            type_text(w, QStringLiteral(" и ещё"));
            if (way == 0)
                QTest::mouseClick(w->SB_Cancel, Qt::LeftButton);
            else if (way == 1)
                QTest::keyClick(w->EditStringText, Qt::Key_Escape);
            else
                w->close();
        });
        QVERIFY(!input_text_line(text, QStringLiteral("Т"), QStringLiteral("ОК"), QStringLiteral("Отмена")));
        QCOMPARE(text, QStringLiteral("Исходный"));
        QCOMPARE(edit_string_chosen_list, 0);
    }

    void allowEmptyKeepsOkEnabled()
    {
        edit_string_allow_empty = 1;
        QString text = QStringLiteral("Страница");
        expect([](TFormEditString *w) {
            erase_all(w);
            QVERIFY(w->SB_Ok->isEnabled());
            click_ok(w);
        });
        QVERIFY(input_text_line(text, QStringLiteral("Заголовок страницы"), QStringLiteral("ОК"),
                                QStringLiteral("Отмена")));
        // QCOMPARE treats an empty and a null QString as equal, so this accepts either.
        QCOMPARE(text, QString());
    }

    void fileNames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("warning");
        QTest::newRow("plain name") << QStringLiteral("Фото класса") << true << false;
        QTest::newRow("asterisk accepted") << QStringLiteral("a*b") << true << false;
        QTest::newRow("colon") << QStringLiteral("a:b") << false << true;
        QTest::newRow("single full stop") << QStringLiteral(".") << false << true;
        QTest::newRow("slash") << QStringLiteral("a/b") << false << true;
        QTest::newRow("blanks only: no OK and no warning") << QStringLiteral("   ") << false << false;
        QTest::newRow("letters cp1251 cannot hold") << QStringLiteral("фото😀") << false << true;
    }
    // The action leaves the window open after typing, and the call is expected to report that no
    // name was accepted, even for the valid names. The verdict is therefore read from typed_view,
    // while view still holds the opening state with nothing typed.
    void fileNames()
    {
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        QFETCH(bool, warning);
        QString text;
        InputView typed_view;
        expect([&typed_view, typed](TFormEditString *w) {
            type_text(w, typed);
            typed_view = view_of(w);
        });
        QVERIFY(!input_file_or_folder_name(0, text));
        QCOMPARE(typed_view.ok_enabled, ok);
        QCOMPARE(typed_view.title_color == red, warning);
        // Two different warnings exist: one for letters the code page cannot hold, which names
        // Windows-1251, and one for characters refused in a name. The emoji in the data row tells
        // which to expect.
        if (warning && typed.contains(QStringLiteral("😀")))
            QVERIFY(typed_view.title.contains(QStringLiteral("Windows-1251")));
        else if (warning) // fitted into the title's width, on two lines if need be
            QVERIFY(typed_view.title.startsWith(QStringLiteral("Недопустимые символы")));
        QCOMPARE(view.size.width(), 480 + 14);
    }

    // The warning names each refused character, quoted, once, in the order typed.
    void warningNamesTheCharacter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("named");
        QTest::newRow("colon") << QStringLiteral("Урок:1") << QStringLiteral("«:»");
        QTest::newRow("full stop") << QStringLiteral("5.Б") << QStringLiteral("«.»");
        QTest::newRow("question mark twice")
            << QStringLiteral("Кто?Где?") << QStringLiteral("«?»");
        // The quote occurs twice in the typed name but is named once, after the slash, because the
        // slash was typed first.
        QTest::newRow("slash and quote") << QStringLiteral("7/Б \"А\"")
                                         << QStringLiteral("«/» «\"»");
        QTest::newRow("apostrophe") << QStringLiteral("O'Neil") << QStringLiteral("«'»");
        QTest::newRow("backslash") << QStringLiteral("a\\b") << QStringLiteral("«\\»");
    }
    void warningNamesTheCharacter()
    {
        QFETCH(QString, typed);
        QFETCH(QString, named);
        QString text = QStringLiteral("Папка");
        InputView typed_view;
        expect([&typed_view, typed](TFormEditString *w) {
            erase_all(w);
            type_text(w, typed);
            typed_view = view_of(w);
        });
        QVERIFY(!input_file_or_folder_name(1, text));
        QVERIFY(!typed_view.ok_enabled);
        QCOMPARE(typed_view.title_color, red);
        // The warning is fitted to the title's width; the characters follow on a line of their own.
        QStringList lines = typed_view.title.split(QLatin1Char('\n'));
        // takeLast removes the line of quoted characters, so lines then holds just the warning
        // sentence. That is compared without blanks and line breaks, because where it wraps
        // depends on the font and the title's width.
        QCOMPARE(lines.takeLast(), named);
        QCOMPARE(lines.join(QString()).remove(QLatin1Char(' ')),
                 QStringLiteral("Недопустимые символы в названии файла/папки").remove(QLatin1Char(' ')));
        // The window grows by the line: the title stays clear of the edit.
        QVERIFY(typed_view.size.height() > view.size.height());
        QVERIFY(typed_view.title_bottom <= typed_view.edit_top);
    }

    // Blanks alone give no refused characters although such a name is not valid: emptiness is a
    // separate check, which is why the window shows no warning for it. The plus is refused under
    // the strict rule alone, the grave accent under both.
    void refusedCharacters_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("strict");
        QTest::addColumn<QString>("chars");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("none") << QStringLiteral("Фото") << true << QString() << QString();
        QTest::newRow("blanks only") << QStringLiteral("   ") << true << QString() << QString();
        QTest::newRow("plus not strict") << QStringLiteral("a+b") << false << QString() << QString();
        QTest::newRow("plus strict") << QStringLiteral("a+b") << true << QStringLiteral("+") << QStringLiteral("«+»");
        QTest::newRow("grave accent not strict")
            << QStringLiteral("a`b") << false << QStringLiteral("`") << QStringLiteral("«`»");
        // The second semicolon in a;b^c;d! is skipped, so the result is three characters in order
        // of first appearance.
        QTest::newRow("each once, in order")
            << QStringLiteral("a;b^c;d!") << true << QStringLiteral(";^!") << QStringLiteral("«;» «^» «!»");
        QTest::newRow("comma") << QStringLiteral("Иванов, Пётр") << true << QStringLiteral(",")
                               << QStringLiteral("«,»");
    }
    void refusedCharacters()
    {
        QFETCH(QString, name);
        QFETCH(bool, strict);
        QFETCH(QString, chars);
        QFETCH(QString, quoted);
        QCOMPARE(refused_file_name_chars(name, strict), chars);
        QCOMPARE(quoted_refused_file_name_chars(name, strict), quoted);
    }

    // Typing «a:» brings the red warning and disables OK; one Backspace leaves «a», which is
    // accepted. The title is then empty and does not go back to «Новое название файла», unlike in
    // free-text input, where textsCp1251CannotHoldAreRefused expects the original title again.
    void removingTheRefusedCharacterEmptiesTheWarning()
    {
        QString text = QStringLiteral("Старое");
        InputView warned;
        InputView mended;
        expect([&](TFormEditString *w) {
            erase_all(w);
            type_text(w, QStringLiteral("a:"));
            warned = view_of(w);
            QTest::keyClick(w->EditStringText, Qt::Key_Backspace);
            mended = view_of(w);
            click_ok(w);
        });
        QVERIFY(input_file_or_folder_name(2, text));
        QCOMPARE(text, QStringLiteral("a"));
        QCOMPARE(view.title, QStringLiteral("Новое название файла"));
        QCOMPARE(view.ok_caption, QStringLiteral("Переименовать"));
        QCOMPARE(view.text, QStringLiteral("Старое"));
        QVERIFY(!warned.ok_enabled);
        QCOMPARE(warned.title_color, red);
        QVERIFY(mended.ok_enabled);
        QCOMPARE(mended.title, QString());
        QVERIFY(mended.title_color != red);
    }

    void fileOrFolderKinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("ok_caption");
        QTest::addColumn<QString>("initial");
        QTest::newRow("new folder") << 0 << QStringLiteral("Название нового каталога (папки)")
                                    << QStringLiteral("Создать папку") << QString();
        QTest::newRow("folder") << 1 << QStringLiteral("Новое название папки")
                                << QStringLiteral("Переименовать") << QStringLiteral("Имя");
        QTest::newRow("file") << 2 << QStringLiteral("Новое название файла")
                              << QStringLiteral("Переименовать") << QStringLiteral("Имя");
    }
    // The caller's string is «Имя» for all three kinds, but kind 0, a new folder, ignores it and
    // opens with an empty field, so OK starts disabled. Kinds 1 and 2 open with the present name
    // and differ from each other in the title.
    void fileOrFolderKinds()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(QString, ok_caption);
        QFETCH(QString, initial);
        QString text = QStringLiteral("Имя");
        expect([](TFormEditString *w) { QTest::mouseClick(w->SB_Cancel, Qt::LeftButton); });
        QVERIFY(!input_file_or_folder_name(kind, text));
        QCOMPARE(view.title, title);
        QCOMPARE(view.ok_caption, ok_caption);
        QCOMPARE(view.cancel_caption, QStringLiteral("Отмена"));
        QCOMPARE(view.text, initial);
        QCOMPARE(view.ok_enabled, !initial.isEmpty());
    }

    void textsCp1251CannotHoldAreRefused()
    {
        QString text = QStringLiteral("Имя 漢字");
        InputView mended;
        expect([&mended](TFormEditString *w) {
            QTest::keyClick(w->EditStringText, Qt::Key_Return); // refused before any typing: nothing
            QVERIFY(w->isVisible());
            // End drops the selection; with it still there, the first Backspace would erase the
            // whole text. The two Backspaces then remove the two characters the code page cannot
            // hold and leave «Имя » with its blank.
            QTest::keyClick(w->EditStringText, Qt::Key_End); // the field came in with its text selected
            QTest::keyClick(w->EditStringText, Qt::Key_Backspace);
            QTest::keyClick(w->EditStringText, Qt::Key_Backspace);
            mended = view_of(w);
            click_ok(w);
        });
        QVERIFY(input_text_line(text, QStringLiteral("Название"), QStringLiteral("ОК"),
                                QStringLiteral("Отмена")));
        QVERIFY(!view.ok_enabled);
        QCOMPARE(view.title_color, red);
        QVERIFY(view.title.contains(QStringLiteral("Windows-1251")));
        QVERIFY(mended.ok_enabled);
        QCOMPARE(mended.title, QStringLiteral("Название"));
        QCOMPARE(text, QStringLiteral("Имя "));
    }

    // The entries start at list 7, so ten of them reach list 16 and the eleventh is list 17,
    // offered when it is the mode asked for. A negative mode names the same list as its absolute
    // value but disables the box, so that the list cannot be changed.
    void listModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("entries");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("8") << 8 << 10 << true;
        QTest::newRow("-8: fixed") << -8 << 10 << false;
        QTest::newRow("16") << 16 << 10 << true;
        QTest::newRow("17") << 17 << 11 << true;
    }
    void listModes()
    {
        QFETCH(int, mode);
        QFETCH(int, entries);
        QFETCH(bool, enabled);
        const int list = mode < 0 ? -mode : mode;
        QString text = QStringLiteral("не используется");
        expect([](TFormEditString *w) { click_ok(w); });
        QVERIFY(edit_string_modal(-1, mode, text, QStringLiteral("Создать новую строку в списке"),
                                  QStringLiteral("Применить"), QStringLiteral("Отмена")));
        QCOMPARE(view.list_entries.size(), entries);
        QCOMPARE(view.list_entries.first(), list_name(7));
        QVERIFY(view.list_shown);
        QCOMPARE(view.list_enabled, enabled);
        QCOMPARE(view.list_selected, list_name(list));
        // The proposed name is the list's name and the number the new row would have, one more
        // than the rows present. It replaces the text passed in, and accepting it here returns it
        // without adding a row.
        QCOMPARE(view.text, list_name(list) + QStringLiteral("  № ") + QString::number(row_count(list) + 1));
        QCOMPARE(text, view.text);
        QCOMPARE(edit_string_chosen_list, list);
        QCOMPARE(view.size.width(), 494);
        // The box adds its own height to the plain 188, so the expected height is taken from the
        // widget and not written as a number, since it varies with style and font.
        QCOMPARE(view.size.height(), 188 + installed_edit_string_window()->ComboBox3->height());
    }

    // Pins the literal name: three rows from initTestCase give «№ 4». The other list tests build
    // their expectation with list_name and row_count and would not notice a changed list name.
    void theDefaultNameOfList8()
    {
        QCOMPARE(list_name(8), QStringLiteral("Классы/Группы..."));
        QCOMPARE(row_count(8), 3);
        QString text;
        expect([](TFormEditString *w) { QTest::mouseClick(w->SB_Cancel, Qt::LeftButton); });
        edit_string_modal(-1, 8, text, QStringLiteral("Т"), QStringLiteral("Применить"),
                          QStringLiteral("Отмена"));
        QCOMPARE(view.text, QStringLiteral("Классы/Группы...  № 4"));
    }

    void choosingAnotherListGivesItsDefaultName()
    {
        QString text;
        InputView chosen;
        expect([&chosen](TFormEditString *w) {
            w->ComboBox3->setCurrentIndex(3); // list 10
            // setCurrentIndex does not emit activated, which Qt sends on a user's choice, so the
            // signal is emitted by hand. Index 3 is list 7 + 3 = 10, and the field must then
            // propose list 10's default name in place of list 8's.
            emit w->ComboBox3->activated(3);
            chosen = view_of(w);
            click_ok(w);
        });
        QVERIFY(edit_string_modal(-1, 8, text, QStringLiteral("Т"), QStringLiteral("Применить"),
                                  QStringLiteral("Отмена")));
        QCOMPARE(chosen.text, list_name(10) + QStringLiteral("  № ") + QString::number(row_count(10) + 1));
        QCOMPARE(edit_string_chosen_list, 10);
    }

    void newListRowIsAdded()
    {
        const int before = row_count(9);
        // Cleared first, so that the entry found below can only come from this call.
        possible_references.clear();
        expect([](TFormEditString *w) {
            erase_all(w);
            type_text(w, QStringLiteral("Новая школа"));
            QTest::keyClick(w->EditStringText, Qt::Key_Enter);
        });
        QVERIFY(input_new_list_row(1, 9));
        QVERIFY(!view.list_enabled);
        QCOMPARE(view.title, QStringLiteral("Создать новую строку в списке"));
        QCOMPARE(view.ok_caption, QStringLiteral("Применить"));
        QCOMPARE(row_count(9), before + 1);
        // Rows count from 0, so the count before the call is the index of the added row; the same
        // index is looked up among the possible references.
        QCOMPARE(row_title(9, before), QStringLiteral("Новая школа"));
        QVERIFY(possible_references.find(9, before) >= 0);
        QCOMPARE(edit_string_chosen_list, 9);
    }

    // The row is added as in other lists, yet no possible reference is recorded for it. The list
    // is cleared beforehand because an entry left by newListRowIsAdded would spoil the count of 0.
    void newRowOfTheMapListIsNotAPossibleReference()
    {
        const int before = row_count(17);
        possible_references.clear();
        expect([](TFormEditString *w) { click_ok(w); });
        QVERIFY(input_new_list_row(0, 17));
        QCOMPARE(row_count(17), before + 1);
        QCOMPARE(possible_references.count(), 0);
    }

    // Index 2 is list 9. Cancelling discards that choice as well as the row:
    // edit_string_chosen_list is 0, not 9, so a caller can tell from it that nothing was chosen.
    void cancelAfterChoosingAListAddsNothing()
    {
        const int before = row_count(8);
        expect([](TFormEditString *w) {
            w->ComboBox3->setCurrentIndex(2);
            emit w->ComboBox3->activated(2);
            QTest::mouseClick(w->SB_Cancel, Qt::LeftButton);
        });
        QVERIFY(!input_new_list_row(0, 8));
        QCOMPARE(edit_string_chosen_list, 0);
        QCOMPARE(row_count(8), before);
    }

    void aTallTitleMakesTheWindowTaller()
    {
        QString text;
        const QString long_title = QStringLiteral(
            "Очень длинный заголовок окна ввода, который не помещается в одну строку и будет перенесён");
        expect([](TFormEditString *w) { QTest::mouseClick(w->SB_Cancel, Qt::LeftButton); });
        input_file_or_folder_name(1, text); // 480 wide
        // Copied before the second showing, which overwrites view.
        const int plain_height = view.size.height();
        expect([](TFormEditString *w) { QTest::mouseClick(w->SB_Cancel, Qt::LeftButton); });
        edit_string_modal(-1, 103, text, long_title, QStringLiteral("ОК"), QStringLiteral("Отмена"));
        QVERIFY(view.title.contains(QLatin1Char('\n')));
        const int title_height = installed_edit_string_window()->LabelTitle->height();
        QVERIFY(title_height > 24);
        // The plain height has room for a title 24 high, and the window grows by what exceeds it:
        // a title 48 high would give 188 + 48 - 24 = 212.
        QCOMPARE(view.size.height(), plain_height + title_height - 24);
        QCOMPARE(plain_height, 188);
    }

    // The title label serves as the handle. Pressing at (5, 5) and moving to (45, 25) must shift
    // the window by the difference, (40, 20).
    void draggingMovesTheWindow()
    {
        QString text = QStringLiteral("x");
        QPoint before;
        QPoint after;
        expect([&](TFormEditString *w) {
            before = w->pos();
            QTest::mousePress(w->LabelTitle, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
            // Built by hand so that it carries the left button as held. A move event has NoButton
            // as its own button and lists the held ones separately. The global point is worked out
            // before the window moves.
            QMouseEvent move(QEvent::MouseMove, QPointF(45, 25),
                             QPointF(w->LabelTitle->mapToGlobal(QPoint(45, 25))), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(w->LabelTitle, &move);
            QTest::mouseRelease(w->LabelTitle, Qt::LeftButton, Qt::NoModifier, QPoint(45, 25));
            after = w->pos();
            QTest::mouseClick(w->SB_Cancel, Qt::LeftButton);
        });
        input_text_line(text, QStringLiteral("Т"), QStringLiteral("ОК"), QStringLiteral("Отмена"));
        QCOMPARE(after - before, QPoint(40, 20));
    }

    // Unlike refusedCharacters, this asks for a plain verdict, in which an empty name and one of
    // blanks alone are invalid too.
    void fileNameRule_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("strict");
        QTest::addColumn<bool>("valid");
        QTest::newRow("full stop") << QStringLiteral("a.b") << true << false;
        QTest::newRow("empty") << QString() << true << false;
        QTest::newRow("three blanks") << QStringLiteral("   ") << true << false;
        QTest::newRow("two words") << QStringLiteral("два слова") << true << true;
        QTest::newRow("colon strict") << QStringLiteral("a:b") << true << false;
        QTest::newRow("plus not strict") << QStringLiteral("a+b") << false << true;
        QTest::newRow("plus strict") << QStringLiteral("a+b") << true << false;
        QTest::newRow("circumflex not strict") << QStringLiteral("a^b") << false << false;
        QTest::newRow("grave accent") << QStringLiteral("a`b") << false << false;
    }
    void fileNameRule()
    {
        QFETCH(QString, name);
        QFETCH(bool, strict);
        QFETCH(bool, valid);
        QCOMPARE(check_file_name_chars(name, strict), valid);
        // is_valid_file_name must agree with the strict form of the check, so it is compared in
        // the strict rows.
        if (strict)
            QCOMPARE(is_valid_file_name(name), valid);
    }

    // A made-up name part keeps what the strict rule allows and has "_" for the rest: it passes
    // the rule itself (blanks apart) and never names another folder.
    void safeNameText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("safe");
        QTest::newRow("plain") << QStringLiteral("Иванов Пётр") << QStringLiteral("Иванов Пётр");
        QTest::newRow("slash") << QStringLiteral("7/Б класс") << QStringLiteral("7_Б класс");
        // Each refused character becomes one underscore, so the length is kept: the six characters
        // of ../../ give six underscores and no separator or dot is left.
        QTest::newRow("up a folder") << QStringLiteral("../../etc") << QStringLiteral("______etc");
        QTest::newRow("every refused")
            << QStringLiteral(".^`!\"'+,/:;?\\") << QStringLiteral("_____________");
        QTest::newRow("empty") << QString() << QString();
    }
    void safeNameText()
    {
        QFETCH(QString, text);
        QFETCH(QString, safe);
        QCOMPARE(file_name_safe_text(text), safe);
        // Empty text stays empty, and an empty name fails the rule, so that row skips this check.
        if (!safe.isEmpty())
            QVERIFY(check_file_name_chars(file_name_safe_text(text), true));
    }

    // Cut to a number of UTF-8 bytes without splitting a character: a Cyrillic letter takes two,
    // a character beyond the basic plane four.
    void nameWithinBytes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QString>("kept");
        QTest::newRow("short enough") << QStringLiteral("abc") << 3 << QStringLiteral("abc");
        QTest::newRow("latin cut") << QStringLiteral("abcdef") << 4 << QStringLiteral("abcd");
        QTest::newRow("cyrillic whole") << QStringLiteral("жук") << 6 << QStringLiteral("жук");
        // Five bytes hold two letters of two bytes each; the fifth would be half of «к», so the
        // result is four bytes long. The limit is a maximum, not an exact length.
        QTest::newRow("cyrillic not split") << QStringLiteral("жук") << 5 << QStringLiteral("жу");
        // «a» takes one byte and the emoji four, five in all. With a limit of 4 the emoji is
        // dropped whole, since keeping one half of its surrogate pair would leave an invalid
        // string.
        QTest::newRow("surrogate pair not split")
            << (QStringLiteral("a") + QString::fromUcs4(U"\U0001F600")) << 4 << QStringLiteral("a");
        QTest::newRow("surrogate pair whole")
            << (QStringLiteral("a") + QString::fromUcs4(U"\U0001F600")) << 5
            << (QStringLiteral("a") + QString::fromUcs4(U"\U0001F600"));
        QTest::newRow("nothing") << QStringLiteral("abc") << 0 << QString();
    }
    void nameWithinBytes()
    {
        QFETCH(QString, name);
        QFETCH(int, bytes);
        QFETCH(QString, kept);
        QCOMPARE(name_within_bytes(name, bytes), kept);
    }
};

// The generated main creates the application object before the test object, whose windows need it.
// The moc output is included after the class because a Q_OBJECT class defined in a .cpp file needs
// its definition seen first.
QTEST_MAIN(TestEditString)
#include "tst_editstring.moc"
