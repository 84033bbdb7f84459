/*
 * Runs the shared popup menu window through its modal shows and checks its layout, placement,
 * closing and the id it returns. A test queues lines in the window or in a MENU_POP_UP_2, arms an
 * action with expect(), then calls a show function, which returns once the menu has closed. The
 * action runs while the menu is up and first copies the window into view, because closing resets
 * the height and other state. The direct menu keeps its lines in the shared window from one show
 * to the next, so init() clears them before each test.
 */
#include <QCursor>
#include <QLabel>
#include <QtTest>

#include "modaldriver.h"
#include "services/menulinebutton.h"
#include "services/popupmenu.h"
#include "services/popupmenulines.h"
#include "services/screenarea.h"
#include "services/sharedservicewindows.h"
#include "services/textwidth.h"

namespace {

struct PopUpView
{
    // Button rectangles are relative to the button's parent, while window and cursor are in screen
    // coordinates.
    QList<QRect> buttons;
    QList<QString> captions;
    QList<int> ids;
    QList<bool> enabled;
    QList<bool> flat;
    QSize size;
    QRect window;
    QRect panel;
    QPoint cursor;
    int background = 0; // 1..3 the shown background picture, 0 none
};

// Hidden buttons are skipped, so an index into the view equals the line number only as long as the
// visible lines come first without gaps.
PopUpView view_of(TFormMenu2 *w)
{
    PopUpView v;
    for (MenuLineButton *button : w->line_buttons) {
        if (!button->isVisible())
            continue;
        v.buttons.append(button->geometry());
        v.captions.append(button->text());
        v.ids.append(button->id);
        v.enabled.append(button->isEnabled());
        v.flat.append(button->is_flat());
    }
    v.size = w->size();
    v.window = w->geometry();
    v.panel = w->PP_menu_bkg->geometry();
    v.cursor = QCursor::pos();
    for (int i = 0; i < 3; ++i)
        if (w->backgrounds[size_t(i)]->isVisible())
            v.background = i + 1;
    return v;
}

} // namespace

class TestPopUpMenu : public QObject
{
    Q_OBJECT
    // The shared windows these tests drive, theirs for the run.
    SharedServiceWindows shared_windows;
    ModalDriver<TFormMenu2> driver;
    PopUpView view;

    // Must be called before the show it is meant for, because the show does not return until the
    // menu has closed.
    void expect(std::function<void(TFormMenu2 *)> action)
    {
        // The action is captured by value, since the lambda runs after expect() has returned. The
        // snapshot comes before the action because the action may close the menu.
        driver.when_shown([this, action](TFormMenu2 *w) {
            view = view_of(w);
            action(w);
        });
    }
    // The number indexes line_buttons, so separators and disabled lines count too: after a line, a
    // separator and a disabled line, the next line is 3.
    static std::function<void(TFormMenu2 *)> click(int line)
    {
        return [line](TFormMenu2 *w) { QTest::mouseClick(w->line_buttons[size_t(line)], Qt::LeftButton); };
    }
    static std::function<void(TFormMenu2 *)> escape()
    {
        return [](TFormMenu2 *w) { QTest::keyClick(w, Qt::Key_Escape); };
    }

private slots:
    void initTestCase()
    {
        // The override has to be in place before detect_small_screen() measures. The work area is
        // 40 px shorter than the screen, which lets a test tell the two bottoms apart.
        override_screen_geometry(QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040));
        detect_small_screen();
        shared_windows.make_popup_menu();
        shared_windows.install();
        QVERIFY(installed_popup_menu());
    }
    void init()
    {
        clear_menu2();
        // Far enough from every edge that a menu opened at the mouse need not be shifted.
        QCursor::setPos(600, 400);
    }

    // Three 28 px lines and a 5 px separator stack at y = 0, 28, 33 and 61, giving a panel 89 px
    // high and a window 93 px high. The show returns the id of the clicked line, not its index.
    void directLinesAndChoice()
    {
        add_menu2_item(QStringLiteral("Открыть"), 5);
        add_menu2_separator();
        add_menu2_item_enabled(QStringLiteral("Удалить"), 0, 6);
        add_menu2_item(QStringLiteral("Свойства"), 7);
        expect(click(3));
        QCOMPARE(show_menu2(0), 7);
        QCOMPARE(view.buttons.size(), 4);
        QCOMPARE(view.captions[0], QStringLiteral("  Открыть"));
        QCOMPARE(view.buttons[0].height(), 28);
        QCOMPARE(view.buttons[1].height(), 5);
        // In the window a separator carries id 1000. An id of 0 would end the menu there, as
        // aLineWithIdZeroEndsTheMenu checks.
        QCOMPARE(view.ids[1], 1000);
        QVERIFY(!view.enabled[1]);
        QVERIFY(!view.flat[1]);
        QVERIFY(!view.enabled[2]);
        // Lines stacked from the top of the lines panel.
        QCOMPARE(view.buttons[1].y(), 28);
        QCOMPARE(view.buttons[2].y(), 33);
        // The window: the lines panel 20 px wider than the widest line, 4 px more each way.
        int widest = 0;
        // The captions in the view already hold the two leading blanks, so the measured width
        // includes them; each line adds 4 px to its text.
        for (int i = 0; i < 4; ++i)
            widest = qMax(
                widest, text_width_of(view.captions[i], installed_popup_menu()->line_buttons[0]->font()) + 4);
        QCOMPARE(view.panel, QRect(2, 0, widest + 20, 28 * 3 + 5));
        QCOMPARE(view.size, QSize(widest + 24, 28 * 3 + 5 + 4));
    }

    void disabledLinesAndSeparatorsCannotBeChosen_data()
    {
        QTest::addColumn<int>("line");
        QTest::newRow("separator") << 1;
        QTest::newRow("disabled") << 2;
    }
    void disabledLinesAndSeparatorsCannotBeChosen()
    {
        QFETCH(int, line);
        add_menu2_item(QStringLiteral("А"), 5);
        add_menu2_separator();
        add_menu2_item_enabled(QStringLiteral("Б"), 0, 6);
        // The click must leave the menu open, so Escape is what ends the show, and the result is 0
        // rather than the disabled line's id 6.
        expect([line](TFormMenu2 *w) {
            QTest::mouseClick(w->line_buttons[size_t(line)], Qt::LeftButton);
            QVERIFY(w->isVisible());
            QTest::keyClick(w, Qt::Key_Escape);
        });
        QCOMPARE(show_menu2(0), 0);
    }

    void placedAtTheMouseAndThePointerKeptInside()
    {
        add_menu2_item(QStringLiteral("Один"), 1);
        add_menu2_item(QStringLiteral("Два"), 2);
        QCursor::setPos(700, 300);
        expect(escape());
        QCOMPARE(show_menu2(0), 0);
        // The window is centred on the pointer horizontally and starts 5 px above it: 300 - 5 =
        // 295.
        QCOMPARE(view.window.topLeft(), QPoint(700 - view.size.width() / 2, 295));
        // The pointer was at the top edge row (y = top + 5 is inside already).
        QVERIFY(view.window.contains(view.cursor));
    }

    void nearTheEdgeItStaysInTheWorkArea()
    {
        add_menu2_item(QStringLiteral("Край экрана"), 1);
        QCursor::setPos(1915, 1035);
        expect(escape());
        show_menu2(0);
        // QRect::right() is x + width - 1, hence the + 1. The limits are those of the work area,
        // so the bottom is 1040 and not the screen's 1080.
        QCOMPARE(view.window.right() + 1, 1920);
        QCOMPARE(view.window.bottom() + 1, 1040);
        // The pointer, outside the window after the move, is pulled 5 px inside its edges.
        QCOMPARE(view.cursor.y(), view.window.y() + view.window.height() - 5);
    }

    void keysOtherThanEscDoNothing()
    {
        add_menu2_item(QStringLiteral("Один"), 1);
        expect([](TFormMenu2 *w) {
            QTest::keyClick(w, Qt::Key_Return);
            QTest::keyClick(w, Qt::Key_F1);
            QVERIFY(w->isVisible());
            // The click proves that the menu still works after the ignored keys, and it also ends
            // the show, with id 1.
            QTest::mouseClick(w->line_buttons[0], Qt::LeftButton);
        });
        QCOMPARE(show_menu2(0), 1);
    }

    void movingFromLineToLineKeepsItOpenLeavingClosesIt()
    {
        add_menu2_item(QStringLiteral("Один"), 1);
        add_menu2_item(QStringLiteral("Два"), 2);
        add_menu2_item(QStringLiteral("Три"), 3);
        expect([](TFormMenu2 *w) {
            const QPoint outside = w->geometry().bottomRight() + QPoint(40, 40);
            QCursor::setPos(outside + QPoint(3, 3));
            QTest::qWait(5);
            QCursor::setPos(w->line_buttons[0]->mapToGlobal(QPoint(8, 8)));
            QTest::qWait(5);
            QCursor::setPos(w->line_buttons[2]->mapToGlobal(QPoint(8, 8)));
            // Polls, because underMouse() changes only once the move has been processed; checking
            // visibility earlier would say nothing about the move between lines.
            QTRY_VERIFY(w->line_buttons[2]->underMouse());
            QVERIFY(w->isVisible());
            QCursor::setPos(outside);
            QTRY_VERIFY(!w->isVisible());
        });
        // Closing by leaving counts as no choice and returns 0, as Escape does.
        QCOMPARE(show_menu2(0), 0);
        QCOMPARE(installed_popup_menu()->height(), 14);
    }

    void noLinesGivesATinyWindowThatClosesAtOnce()
    {
        // Nothing drives this menu: with the pointer outside it, it closes by itself.
        QCOMPARE(show_menu2(0), 0);
        // With no lines the widest text is 0, so the panel is 20 px wide and the window 24.
        QCOMPARE(installed_popup_menu()->width(), 24);
        QCOMPARE(installed_popup_menu()->PP_menu_bkg->size(), QSize(20, 0));
        QCOMPARE(installed_popup_menu()->height(), 14); // as every menu after closing
    }

    // The blanks are written into the window's own captions, which survive the show, so a second
    // show of the same lines puts two more in front: two, then four.
    void blanksGoInFrontAtEveryShow()
    {
        add_menu2_item(QStringLiteral("Текст"), 1);
        expect(escape());
        show_menu2(0);
        QCOMPARE(view.captions[0], QStringLiteral("  Текст"));
        expect(escape());
        show_menu2(0);
        QCOMPARE(view.captions[0], QStringLiteral("    Текст"));
        expect(escape());
        // Shown with these arguments the lines get no further blanks, so the caption keeps the
        // four it had.
        show_menu2_for(nullptr, 0, menu2_at_mouse, 0, 1, 0);
        QCOMPARE(view.captions[0], QStringLiteral("    Текст"));
    }

    // Given coordinates are added to the window's position: 300 + 40 and 200 + 50 give (340, 250).
    // Without a window they count from the screen origin.
    void explicitPlaceCountsFromTheWindow()
    {
        add_menu2_item(QStringLiteral("Один"), 1);
        QWidget window;
        window.move(300, 200);
        expect(escape());
        show_menu2_for(&window, 123, 40, 50, 1, 0);
        QCOMPARE(view.window.topLeft(), QPoint(340, 250));
        expect(escape());
        show_menu2_for(nullptr, 0, 40, 50, 1, 0);
        QCOMPARE(view.window.topLeft(), QPoint(40, 50));
    }

    void backgrounds_data()
    {
        QTest::addColumn<int>("background");
        QTest::addColumn<int>("shown");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("first") << 1 << 1;
        QTest::newRow("third") << 3 << 3;
        // A number past the third picture shows none instead of failing.
        QTest::newRow("out of range") << 4 << 0;
    }
    void backgrounds()
    {
        QFETCH(int, background);
        QFETCH(int, shown);
        add_menu2_item(QStringLiteral("Один"), 1);
        expect(escape());
        show_menu2(background);
        QCOMPARE(view.background, shown);
    }

    // The line with id 0 is hidden, and so is everything after it, even the third line with its
    // valid id 3.
    void aLineWithIdZeroEndsTheMenu()
    {
        add_menu2_item(QStringLiteral("Один"), 1);
        add_menu2_item(QStringLiteral("Ноль"), 0);
        add_menu2_item(QStringLiteral("Три"), 3);
        expect(escape());
        show_menu2(0);
        QCOMPARE(view.buttons.size(), 1);
    }

    // The window holds 21 lines, indexes 0 to 20. The 22nd add leaves next_free_line at 21, and
    // since ids start at 1 here, the last line, index 20, returns 21.
    void aTwentySecondLineIsIgnored()
    {
        for (int i = 1; i <= 22; ++i)
            add_menu2_item(QStringLiteral("Строка %1").arg(i), i);
        QCOMPARE(installed_popup_menu()->next_free_line, 21);
        expect(click(20));
        QCOMPARE(show_menu2(0), 21);
        QCOMPARE(view.buttons.size(), 21);
        QCOMPARE(view.captions.last(), QStringLiteral("  Строка 21"));
    }

    void glyphWidensTheLine()
    {
        QPixmap picture(16, 16);
        picture.fill(Qt::red);
        add_menu2_item_with_glyph(QStringLiteral("С картинкой"), picture, 1, 9);
        expect(escape());
        show_menu2(0);
        const int text = text_width_of(view.captions[0], installed_popup_menu()->line_buttons[0]->font());
        // The picture's 16 px are added to the line's text + 4, and the panel adds its usual 20.
        QCOMPARE(view.panel.width(), 16 + text + 4 + 20);
        QVERIFY(!installed_popup_menu()->line_buttons[0]->glyph().isNull());
        // Clearing has to drop the picture and the id as well as the count, otherwise the next
        // menu to use this button would inherit them.
        clear_menu2();
        QVERIFY(installed_popup_menu()->line_buttons[0]->glyph().isNull());
        QCOMPARE(installed_popup_menu()->line_buttons[0]->id, 0);
        QCOMPARE(installed_popup_menu()->next_free_line, 0);
    }

    // ---- MENU_POP_UP_2

    void ownedMenuPutsItsLinesOnTheWindow()
    {
        // Unlike the direct menu, the object owns its lines and fills the shared window from them
        // at each show.
        MENU_POP_UP_2 menu;
        menu.add_item(11, QStringLiteral("Первый"));
        menu.add_separator();
        menu.add_item_sized(12, QStringLiteral("Высокий"), 1, 1);
        menu.add_item_sized(13, QStringLiteral("Очень высокий"), 1, 3);
        menu.add_item_sized(14, QStringLiteral("Обычный"), 1, 7);
        menu.add_item_enabled(15, QStringLiteral("Серый"), 0);
        expect(click(2));
        QCOMPARE(menu.show(0), 12);
        // The separator, stored with id 0, reaches the window as 1000, so the lines after it are
        // still shown.
        QCOMPARE(view.ids, (QList<int>{11, 1000, 12, 13, 14, 15}));
        QCOMPARE(view.buttons[1].height(), 5);
        QCOMPARE(view.buttons[2].height(), 39);
        QCOMPARE(view.buttons[3].height(), 84);
        QCOMPARE(view.buttons[4].height(), 28);
        QVERIFY(!view.enabled[5]);
        // The window is emptied after the show; the object keeps its lines.
        QCOMPARE(installed_popup_menu()->next_free_line, 0);
        QCOMPARE(installed_popup_menu()->counted_lines(), 0);
        QCOMPARE(int(menu.lines.size()), 6);
        // The second show starts again from the object's captions, so there are two blanks in
        // front and not four.
        expect(click(0));
        QCOMPARE(menu.show(0), 11);
        QCOMPARE(view.captions[0], QStringLiteral("  Первый"));
    }

    void sizeCodes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("height");
        QTest::newRow("0") << 0 << 28;
        QTest::newRow("1") << 1 << 39;
        QTest::newRow("2") << 2 << 56;
        QTest::newRow("3") << 3 << 84;
        // Codes outside 0..3 fall back to the normal 28 px.
        QTest::newRow("other") << -2 << 28;
    }
    void sizeCodes()
    {
        QFETCH(int, code);
        QFETCH(int, height);
        QCOMPARE(menu_line_height_of_size_code(code), height);
    }

    // Ids need not be unique: only the first match is changed, and an id that is not there, such
    // as 99, changes nothing.
    void setItemEnabledChangesTheFirstOnly()
    {
        MENU_POP_UP_2 menu;
        menu.add_item(4, QStringLiteral("А"));
        menu.add_item(4, QStringLiteral("Б"));
        menu.set_item_enabled(4, 0);
        menu.set_item_enabled(99, 0);
        QCOMPARE(menu.lines[0].enabled, 0);
        QCOMPARE(menu.lines[1].enabled, 1);
        menu.clear();
        QVERIFY(menu.lines.empty());
    }

    void separatorRecord()
    {
        MENU_POP_UP_2 menu;
        menu.add_separator();
        QCOMPARE(menu.lines[0].id, 0);
        QCOMPARE(menu.lines[0].separator, 1);
        QCOMPARE(menu.lines[0].enabled, 0);
        QCOMPARE(menu.lines[0].caption, QString());
        QCOMPARE(menu.lines[0].size_code, 0);
    }

    // The object takes more lines than the window can show; the first 21 appear, and the last of
    // those returns its own id, 21.
    void ownedMenuWithMoreThanTwentyOneLines()
    {
        MENU_POP_UP_2 menu;
        for (int i = 1; i <= 30; ++i)
            menu.add_item(i, QString::number(i));
        expect(click(20));
        QCOMPARE(menu.show(0), 21);
        QCOMPARE(view.buttons.size(), 21);
    }

    // ---- view-size menu

    void viewSizeMenu_data()
    {
        QTest::addColumn<int>("flag");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("effect");
        QTest::newRow("fit, flag off: maximised") << 0 << 0 << 1 << QStringLiteral("maximised");
        QTest::newRow("fit, flag on: 4:3 in the work area") << 1 << 0 << 4 << QStringLiteral("4:3");
        QTest::newRow("standard size") << 0 << 1 << 2 << QStringLiteral("standard");
        QTest::newRow("no choice") << 0 << -1 << 0 << QStringLiteral("unchanged");
    }
    void viewSizeMenu()
    {
        QFETCH(int, flag);
        QFETCH(int, line);
        QFETCH(int, id);
        QFETCH(QString, effect);
        QWidget window;
        window.setGeometry(10, 20, 300, 200);
        expect([line](TFormMenu2 *w) {
            if (line >= 0)
                QTest::mouseClick(w->line_buttons[size_t(line)], Qt::LeftButton);
            else
                QTest::keyClick(w, Qt::Key_Escape);
        });
        QCOMPARE(view_size_menu_ex(&window, flag), id);
        QCOMPARE(view.captions.size(), 4);
        QCOMPARE(view.captions[0], QStringLiteral("  Вписать в экран"));
        QCOMPARE(view.captions[1], QStringLiteral("  Стандартный размер"));
        QCOMPARE(view.ids[2], 1000);
        QCOMPARE(view.captions[3], QStringLiteral("  Свернуть"));
        if (effect == QLatin1String("maximised")) {
            QVERIFY(window.windowState() & Qt::WindowMaximized);
        } else if (effect == QLatin1String("4:3")) {
            // The full work area height is kept and the width cut to a whole pixel: 1040 * 4 / 3 =
            // 1386.67 gives 1386.
            QCOMPARE(window.size(), QSize(int(1040 * 4.0 / 3.0), 1040));
        } else if (effect == QLatin1String("standard")) {
            QCOMPARE(window.size(), QSize(1024, 768));
        } else {
            QCOMPARE(window.geometry(), QRect(10, 20, 300, 200));
        }
    }
};

QTEST_MAIN(TestPopUpMenu)
#include "tst_popupmenu.moc"
