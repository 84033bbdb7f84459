/*
 * Opens the drop-down menu window for real, drives it with keys and the mouse, and checks its
 * layout, its place on the screen and the id it returns. Showing the menu blocks until it closes,
 * so a test first hands the driver a function that runs while the window is up, records a MenuView
 * and then closes the menu. The lines live in the global menu1_lines, which is emptied before each
 * test. Screen size, menu window and user interface are installed once at the start, and the
 * expected positions rest on that screen size.
 */
#include <QCursor>
#include <QLabel>
#include <QToolButton>
#include <QtTest>

#include "fakeuserinterface.h"
#include "fixturealbum.h"
#include "modaldriver.h"
#include "model/messagebox.h"
#include "model/programsettings.h"
#include "model/userinterface.h"
#include "services/bevel.h"
#include "services/dropdownmenu.h"
#include "services/globalkeys.h"
#include "services/menulinebutton.h"
#include "services/screenarea.h"
#include "services/screenuserinterface.h"
#include "services/sharedservicewindows.h"
#include "services/shellopen.h"
#include "services/textwidth.h"
#include "storage/albumfolders.h"

namespace {

// What the menu showed, taken while it was up.
struct MenuView
{
    QList<QRect> buttons; // the shown line buttons, in order
    QList<QString> captions;
    QList<bool> enabled;
    QList<bool> flat;
    QList<int> ids;
    // Left margin of the text in pixels, or -1 for a centred caption.
    QList<int> margins;
    int top_spacer = 0;
    int bottom_spacer = 0;
    int lines_top = 0;
    QSize size;
    QPoint pos;
    QString title;
    QPoint cursor;
    // Where the pointer should land when the menu opens, in screen coordinates.
    QPoint first_line_point;
};

// Skips buttons that are not visible, so index i in the lists is the i-th line on show. It copies
// plain values, which stay valid after the menu has closed.
MenuView view_of(TFormMenu1 *w)
{
    MenuView v;
    for (MenuLineButton *button : w->line_buttons) {
        if (!button->isVisible())
            continue;
        v.buttons.append(button->geometry());
        v.captions.append(button->text());
        v.enabled.append(button->isEnabled());
        v.flat.append(button->is_flat());
        v.ids.append(button->id);
        v.margins.append(button->text_margin);
    }
    v.top_spacer = w->Bevel2->height();
    v.bottom_spacer = w->BB_bkg->height();
    v.lines_top = w->PP_menu->y();
    v.size = w->size();
    v.pos = w->pos();
    v.title = w->LabelTitle->text();
    v.cursor = QCursor::pos();
    // Halfway across the window and 11 px below the top of the lines area. The first button starts
    // 2 px down, so the point lies 9 px inside it.
    v.first_line_point = w->mapToGlobal(QPoint(w->width() / 2, w->PP_menu->y() + 11));
    return v;
}

// Ids start at 1 because 0 is what the menu returns when nothing was chosen.
void fill_lines(int n)
{
    clear_menu1();
    for (int i = 0; i < n; ++i)
        add_menu1_item(QStringLiteral("Строка %1").arg(i + 1), i + 1);
}

int hook_calls = 0;
void count_hook()
{
    ++hook_calls;
}

QStringList opened_files;
// Notes the local path instead of starting a program, and returns true to report the file as
// opened.
bool record_open(const QUrl &url)
{
    opened_files.append(url.toLocalFile());
    return true;
}

} // namespace

// Each test fills the menu lines, shows the menu through a driver and then judges the returned id
// and the recorded view.
class TestDropDownMenu : public QObject
{
    Q_OBJECT
    // The shared windows these tests drive, theirs for the run.
    SharedServiceWindows shared_windows;
    ModalDriver<TFormMenu1> driver;
    MenuView view;

    // Shows the menu, records its view and runs the action while it is open. The action has to
    // close the menu, since show_menu1 does not return before that. The result is the chosen id,
    // or 0.
    int show_and(std::function<void(TFormMenu1 *)> action, const QString &title = QStringLiteral("Меню"))
    {
        driver.when_shown([this, action](TFormMenu1 *w) {
            QTest::qWait(5); // the pointer goes to the first line once the window stands
            view = view_of(w);
            action(w);
        });
        const int result = show_menu1(title);
        // QVERIFY leaves its function with a bare return, which does not compile in a function
        // returning int; the small lambda gives it a void function to leave.
        [&] { QVERIFY(driver.did_run()); }();
        return result;
    }

private slots:
    void initTestCase()
    {
        // A 1920 by 1080 screen of which 1040 px of height are free to use. Set before
        // detect_small_screen, so that it judges this size and not the real screen.
        override_screen_geometry(QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040));
        detect_small_screen();
        shared_windows.make_dropdown_menu();
        // Comes after the menu window is made, so the installed set already contains it.
        shared_windows.install();
        QVERIFY(installed_dropdown_menu());
        // The model's choices reach the menu window through the screen interface.
        install_user_interface(&screen_user_interface());
    }
    void init() { clear_menu1(); }

    // The change falls between 13 and 14 lines: from 14 on, buttons shrink from 48 to 36 px and
    // the spacers from 16 to 5.
    void lineHeights_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("line_height");
        QTest::addColumn<int>("spacer");
        QTest::newRow("one line") << 1 << 48 << 16;
        QTest::newRow("thirteen lines") << 13 << 48 << 16;
        QTest::newRow("fourteen lines") << 14 << 36 << 5;
        QTest::newRow("twenty-one lines") << 21 << 36 << 5;
    }
    // Worked through for the part below the top of the lines area: 13 lines take 13 * 50 + 2 + 16
    // = 668 px, and 14 lines take 14 * 38 + 2 + 5 = 539 px.
    void lineHeights()
    {
        QFETCH(int, count);
        QFETCH(int, line_height);
        QFETCH(int, spacer);
        fill_lines(count);
        QCOMPARE(show_and([](TFormMenu1 *w) { QTest::keyClick(w, Qt::Key_Escape); }), 0);
        QCOMPARE(view.buttons.size(), count);
        for (const QRect &r : view.buttons)
            QCOMPARE(r.height(), line_height);
        QCOMPARE(view.top_spacer, spacer);
        QCOMPARE(view.bottom_spacer, spacer);
        // The client height: lines area top, gap and button per line, the last gap, the spacer.
        QCOMPARE(view.size.height(), view.lines_top + count * (2 + line_height) + 2 + spacer);
        // Lines follow each other, each after a 2-px gap.
        for (int i = 0; i < count; ++i)
            QCOMPARE(view.buttons[i].y(), 2 + i * (2 + line_height));
    }

    // The window shows at most 21 lines. The other four are not shown but stay in menu1_lines. The
    // last button shown, index 20, still returns its own id, 21.
    void onlyTwentyOneLinesShown()
    {
        fill_lines(25);
        QCOMPARE(show_and([](TFormMenu1 *w) { QTest::mouseClick(w->line_buttons[20], Qt::LeftButton); }), 21);
        QCOMPARE(view.buttons.size(), 21);
        QCOMPARE(int(menu1_lines.size()), 25);
    }

    // The ids are neither in sequence nor equal to positions, so 42 can only be the id of the
    // second line.
    void clickReturnsTheLinesId()
    {
        add_menu1_item(QStringLiteral("Первая"), 7);
        add_menu1_item(QStringLiteral("Вторая"), 42);
        QCOMPARE(show_and([](TFormMenu1 *w) { QTest::mouseClick(w->line_buttons[1], Qt::LeftButton); },
                          QStringLiteral("Заголовок")),
                 42);
        QCOMPARE(view.title, QStringLiteral("Заголовок"));
        QCOMPARE(view.captions, (QList<QString>{QStringLiteral("Первая"), QStringLiteral("Вторая")}));
    }

    void separatorsAndDisabledLinesCannotBeChosen_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("enabled");
        QTest::addColumn<bool>("separator");
        QTest::newRow("lone dash") << QStringLiteral("-") << 1 << true;
        // A leading dash alone makes a separator: the text after it is dropped, and the line
        // cannot be chosen although it was added as enabled.
        QTest::newRow("dash and text") << QStringLiteral("-Раздел") << 1 << true;
        QTest::newRow("disabled line") << QStringLiteral("Недоступно") << 0 << false;
    }
    void separatorsAndDisabledLinesCannotBeChosen()
    {
        QFETCH(QString, caption);
        QFETCH(int, enabled);
        QFETCH(bool, separator);
        add_menu1_item(QStringLiteral("Выше"), 1);
        add_menu1_item_enabled(caption, enabled, 5);
        const int result = show_and([](TFormMenu1 *w) {
            // The click must do nothing, so the menu is normally still open and Escape ends it
            // with 0. Had the click chosen the line, the window would be closed and the result
            // would be 5 or another wrong value.
            QTest::mouseClick(w->line_buttons[1], Qt::LeftButton);
            if (w->isVisible())
                QTest::keyClick(w, Qt::Key_Escape);
        });
        QCOMPARE(result, 0);
        QVERIFY(!view.enabled[1]);
        if (separator) {
            // A separator is a thin 5 px button with no text and with id 0, whatever id it was
            // added with.
            QCOMPARE(view.buttons[1].height(), 5);
            QCOMPARE(view.captions[1], QString());
            QCOMPARE(view.ids[1], 0);
            QVERIFY(!view.flat[1]);
        } else {
            // A disabled line looks like any other line, with full height and its caption, but it
            // cannot be clicked.
            QCOMPARE(view.captions[1], caption);
            QCOMPARE(view.buttons[1].height(), 48);
            QVERIFY(view.flat[1]);
        }
    }

    // A separator is stored as an ordinary line with a dash for caption, disabled and with id 0.
    void separatorLine()
    {
        add_menu1_item(QStringLiteral("А"), 1);
        add_menu1_separator();
        QCOMPARE(menu1_lines[1].caption, QStringLiteral("-"));
        QCOMPARE(menu1_lines[1].enabled, 0);
        QCOMPARE(menu1_lines[1].id, 0);
    }

    // The extra lines choose the base height: with 13 more there are 14 lines, which switches to
    // the 36 px layout, and the two-line button is 61 px high instead of 81.
    void multiLineCaptions_data()
    {
        QTest::addColumn<int>("extra_lines");
        QTest::addColumn<int>("height");
        QTest::newRow("two lines at 48") << 0 << 81;
        QTest::newRow("two lines at 36") << 13 << 61;
    }
    void multiLineCaptions()
    {
        QFETCH(int, extra_lines);
        QFETCH(int, height);
        add_menu1_item(QStringLiteral("Первая строка\nвторая строка"), 1);
        for (int i = 0; i < extra_lines; ++i)
            add_menu1_item(QStringLiteral("Ещё"), 2 + i);
        show_and([](TFormMenu1 *w) { QTest::keyClick(w, Qt::Key_Escape); });
        QCOMPARE(view.buttons[0].height(), height);
        QCOMPARE(text_line_count(QStringLiteral("а\nб\nв")), 3);
        // Empty text still counts as one line.
        QCOMPARE(text_line_count(QString()), 1);
    }

    void textAlignmentByStyle_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("stored");
        QTest::newRow("left") << 1 << 1;
        QTest::newRow("right") << 2 << 2;
        QTest::newRow("centred") << 0 << 0;
        // A style outside the known ones is turned into 0 when the line is added, not when it is
        // drawn.
        QTest::newRow("other value stored as centred") << 9 << 0;
    }
    void textAlignmentByStyle()
    {
        QFETCH(int, style);
        QFETCH(int, stored);
        const QString caption = QStringLiteral("Выравнивание");
        add_menu1_item_styled(caption, 1, 3, style);
        QCOMPARE(menu1_lines[0].style, stored);
        QCOMPARE(menu1_lines[0].font_size, 0);
        show_and([](TFormMenu1 *w) { QTest::keyClick(w, Qt::Key_Escape); });
        const int width = view.buttons[0].width();
        // Left-aligned text starts 7 px in, and right-aligned text ends 7 px before the edge. In a
        // button 400 px wide, a text of 100 px would start at 400 - 7 - 100 = 293.
        const int expected = stored == 1 ? 7
            : stored == 2
            ? width - 7 - text_width_of(caption, installed_dropdown_menu()->line_buttons[0]->font())
            : -1;
        QCOMPARE(view.margins[0], expected);
    }

    // Four ways out that must all give 0, including Return pressed while the pointer is over a
    // line.
    void leavingWithoutChoosing_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("exit button") << 0;
        QTest::newRow("escape") << 1;
        QTest::newRow("enter over a line") << 2;
        QTest::newRow("mouse out of the window") << 3;
    }
    void leavingWithoutChoosing()
    {
        QFETCH(int, way);
        fill_lines(3);
        const int result = show_and([way](TFormMenu1 *w) {
            switch (way) {
            case 0:
                QTest::mouseClick(w->SB_exit, Qt::LeftButton);
                break;
            case 1:
                QTest::keyClick(w, Qt::Key_Escape);
                break;
            case 2:
                // Puts the pointer on a line first, to show that Return does not choose the line
                // under it.
                QCursor::setPos(w->line_buttons[0]->mapToGlobal(QPoint(5, 5)));
                QTest::keyClick(w, Qt::Key_Return);
                break;
            default: {
                // Into a line from outside, then out again.
                const QPoint outside = w->frameGeometry().bottomRight() + QPoint(30, 30);
                // Starts outside the window, so that the later move onto a line really enters it.
                QCursor::setPos(outside + QPoint(5, 5));
                QTest::qWait(5);
                QCursor::setPos(w->line_buttons[1]->mapToGlobal(QPoint(10, 10)));
                QTest::qWait(5);
                QCursor::setPos(w->line_buttons[2]->mapToGlobal(QPoint(10, 10))); // line to line: stays
                QCursor::setPos(w->SB_exit->mapToGlobal(QPoint(3, 3)));
                // Mouse events arrive with a delay, so this waits until the exit button has
                // noticed the pointer. Moving between lines or onto that button must not close the
                // menu; only leaving the window does.
                QTRY_VERIFY(w->SB_exit->underMouse());
                QVERIFY(w->isVisible());
                QCursor::setPos(outside);
                QTRY_VERIFY(!w->isVisible());
            } break;
            }
        });
        QCOMPARE(result, 0);
    }

    // Letters and arrow keys neither close the menu nor choose a line, and a click afterwards
    // still works.
    void otherKeysAreIgnored()
    {
        fill_lines(2);
        const int result = show_and([](TFormMenu1 *w) {
            QTest::keyClick(w, Qt::Key_A);
            QTest::keyClick(w, Qt::Key_Down);
            QVERIFY(w->isVisible());
            QTest::mouseClick(w->line_buttons[0], Qt::LeftButton);
        });
        QCOMPARE(result, 1);
    }

    // F11 is passed on to the common handler while the menu stays open, and F5 is not.
    void functionKeysGoToTheCommonHandler()
    {
        fill_lines(2);
        const int hints = program_settings().show_hints;
        hook_calls = 0;
        const QMetaObject::Connection hook
            = QObject::connect(&global_keys(), &GlobalKeys::apply_hint_setting_to_all_lbiemv, count_hook);
        show_and([](TFormMenu1 *w) {
            QTest::keyClick(w, Qt::Key_F11);
            QVERIFY(w->isVisible());
            QTest::keyClick(w, Qt::Key_F5); // not passed on
            QTest::keyClick(w, Qt::Key_Escape);
        });
        // Disconnected so that later key presses in other tests are no longer counted.
        QObject::disconnect(hook);
        // The setting is a 0 or 1 switch, so one F11 turns 0 into 1 and 1 into 0.
        // sound_and_video_on must still be 1 after F5.
        QCOMPARE(program_settings().show_hints, 1 - hints);
        QCOMPARE(hook_calls, 1);
        QCOMPARE(program_settings().sound_and_video_on, 1);
        // The settings are shared by the whole program, so the old value is put back.
        program_settings().show_hints = hints;
    }

    // F1 pressed in the open menu looks for the help file below the Album's library folder.
    void f1InTheMenuOpensTheHelpFile_data()
    {
        QTest::addColumn<QStringList>("files"); // below the library folder
        QTest::addColumn<QString>("opened"); // empty: none, and the user is told
        QTest::newRow("doc in СПРАВКА before htm in HELP")
            << QStringList{QStringLiteral("СПРАВКА/Справка Альбома.doc"),
                           QStringLiteral("HELP/Справка Альбома.htm")}
            << QStringLiteral("СПРАВКА/Справка Альбома.doc");
        QTest::newRow("no help file") << QStringList{} << QString();
    }
    // The first row has a help file in both folders, which shows that the one in "СПРАВКА" is
    // preferred. In the second row there is none, and a single message takes the place of opening
    // a file.
    void f1InTheMenuOpensTheHelpFile()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, opened);
        fixture::FixtureAlbum album;
        const QString library = album.library();
        for (const QString &file : files) {
            QVERIFY(QDir().mkpath(QFileInfo(library + file).absolutePath()));
            QFile f(library + file);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // In the row without help files the loop creates nothing, so the library folder is made
        // here.
        QDir().mkpath(library);
        const QString saved_folder = remembered_work_folder;
        remembered_work_folder = library;
        opened_files.clear();
        // While it exists, messages are collected in it and can be counted, and no message window
        // interrupts the open menu.
        FakeUserInterface messages;
        install_url_opener(record_open);
        fill_lines(2);
        show_and([](TFormMenu1 *w) {
            QTest::keyClick(w, Qt::Key_F1);
            QVERIFY(w->isVisible()); // help leaves the menu open
            QTest::keyClick(w, Qt::Key_Escape);
        });
        // The opener and the work folder are put back before the checks, because a failed check
        // returns at once and would leave them changed for later tests.
        install_url_opener(nullptr);
        remembered_work_folder = saved_folder;
        if (opened.isEmpty()) {
            QVERIFY(opened_files.isEmpty());
            QCOMPARE(messages.messages.size(), 1);
            QVERIFY(messages.messages[0].text.contains(QStringLiteral("Не найден файл справки")));
        } else {
            QCOMPARE(opened_files, QStringList{library + opened});
            QVERIFY(messages.messages.isEmpty());
        }
    }

    // Closing the menu does not use up its lines; it can be shown again without refilling, and the
    // ids still hold.
    void showingTwiceKeepsTheLines()
    {
        fill_lines(4);
        show_and([](TFormMenu1 *w) { QTest::keyClick(w, Qt::Key_Escape); });
        const QList<QString> first = view.captions;
        QCOMPARE(show_and([](TFormMenu1 *w) { QTest::mouseClick(w->line_buttons[3], Qt::LeftButton); }), 4);
        QCOMPARE(view.captions, first);
    }

    void defaultPlaceIsTheCentreAndThePointerGoesToTheFirstLine()
    {
        fill_lines(5);
        show_and([](TFormMenu1 *w) { QTest::keyClick(w, Qt::Key_Escape); });
        QCOMPARE(view.pos.x(), (1920 - view.size.width()) / 2);
        // Centred in the usable height of 1040 px, not in the full 1080.
        QCOMPARE(view.pos.y(), (1040 - view.size.height()) / 2);
        QCOMPARE(view.cursor, view.first_line_point);
    }

    // The coordinates are relative to the window if one is given and are screen positions
    // otherwise.
    void placing_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("with_window");
        QTest::addColumn<QString>("expect"); // "right", "bottom", "zero", "as given", "window"
        QTest::newRow("near the right edge") << 1900 << 100 << false << QStringLiteral("right");
        QTest::newRow("near the bottom edge") << 100 << 1030 << false << QStringLiteral("bottom");
        QTest::newRow("negative") << -50 << -20 << false << QStringLiteral("zero");
        QTest::newRow("inside") << 300 << 200 << false << QStringLiteral("as given");
        QTest::newRow("window: -1111 is no special place")
            << -1111 << -1111 << true << QStringLiteral("window");
    }
    // The menu is kept 7 px clear of the right and bottom edges, and negative coordinates become
    // 0. With the window at (1200, 400) and an offset of -1111, x is 89, while y would be -711 and
    // so becomes 0.
    void placing()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(bool, with_window);
        QFETCH(QString, expect);
        fill_lines(3);
        QWidget window;
        window.move(1200, 400);
        // Sets up the driver directly, because show_and always opens the menu through show_menu1.
        // No wait is needed, as the pointer is not checked here.
        driver.when_shown([this](TFormMenu1 *w) {
            view = view_of(w);
            QTest::keyClick(w, Qt::Key_Escape);
        });
        show_menu1_relative(QStringLiteral("Меню"), x, y, with_window ? &window : nullptr);
        QVERIFY(driver.did_run());
        const int w = view.size.width();
        const int h = view.size.height();
        if (expect == QLatin1String("right"))
            QCOMPARE(view.pos, QPoint(1920 - w - 7, 100));
        else if (expect == QLatin1String("bottom"))
            QCOMPARE(view.pos, QPoint(100, 1040 - h - 7));
        else if (expect == QLatin1String("zero"))
            QCOMPARE(view.pos, QPoint(0, 0));
        else if (expect == QLatin1String("as given"))
            QCOMPARE(view.pos, QPoint(300, 200));
        else
            QCOMPARE(view.pos, QPoint(1200 - 1111, 400 - 1111 < 0 ? 0 : 400 - 1111));
    }

    void atTheMouse()
    {
        fill_lines(2);
        QCursor::setPos(800, 300);
        driver.when_shown([this](TFormMenu1 *w) {
            view = view_of(w);
            QTest::keyClick(w, Qt::Key_Escape);
        });
        show_menu1_at(QStringLiteral("Меню"), menu1_show_at_mouse);
        // The menu opens level with the pointer and a tenth of its width to the left of it: a menu
        // 400 px wide would start at x = 760.
        QCOMPARE(view.pos, QPoint(800 - view.size.width() / 10, 300));
    }

    // Goes the whole way from the model's call through the screen interface to the menu window, so
    // it needs the interface installed in initTestCase. The id of the clicked line comes back, and
    // the style of the first choice reaches its menu line.
    void theModelChoosesThroughTheMenu()
    {
        QList<MENU_CHOICE> lines;
        lines.append(MENU_CHOICE{QStringLiteral("Школа"), 1, 11, 1});
        lines.append(MENU_CHOICE{QStringLiteral("Институт"), 1, 12, 0});
        driver.when_shown([](TFormMenu1 *w) { QTest::mouseClick(w->line_buttons[1], Qt::LeftButton); });
        QCOMPARE(choose_from_menu(QStringLiteral("Выбор"), lines), 12);
        QCOMPARE(menu1_lines[0].style, 1);
    }
};

QTEST_MAIN(TestDropDownMenu)
#include "tst_dropdownmenu.moc"
