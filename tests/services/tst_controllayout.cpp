/*
 * Checks the helpers that place, size and frame controls, along with the stepper, the rectangle
 * functions and the helpers for component names, tags and hints. The tests build small widget
 * trees on the stack, call one helper or a short series of them, and compare the resulting
 * geometry with numbers worked out by hand. The windows are never shown, so geometry is read back
 * as it was set. Expectations that depend on a caption are computed from the measured text width,
 * since fonts differ between machines. No state is shared between the tests, but calls within one
 * test often build on the geometry left by the call before.
 */
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

#include "services/bevel.h"
#include "services/bevelframes.h"
#include "services/buttonrows.h"
#include "services/controlfitting.h"
#include "services/controlkind.h"
#include "services/controlnames.h"
#include "services/controlrects.h"
#include "services/fonts.h"
#include "services/stepbuttons.h"
#include "services/textwidth.h"

// Lets a ControlRect travel through the columns of rectInside_data, which Qt Test stores by meta
// type. The macro has to stand outside any namespace and before the first use of the type in a
// column.
Q_DECLARE_METATYPE(ControlRect)

namespace {

// Makes one push button per caption, owned by the parent. They start 50 wide and 20 high at the
// origin; the row modes that keep or copy a width are expected to give exactly this 50.
QList<QWidget *> make_buttons(QWidget *parent, const QStringList &captions)
{
    QList<QWidget *> buttons;
    for (const QString &caption : captions) {
        auto *button = new QPushButton(caption, parent);
        button->setGeometry(0, 0, 50, 20);
        buttons.append(button);
    }
    return buttons;
}

QList<int> lefts(const QList<QWidget *> &buttons)
{
    QList<int> result;
    for (QWidget *b : buttons)
        result.append(b->x());
    return result;
}

QList<int> widths(const QList<QWidget *> &buttons)
{
    QList<int> result;
    for (QWidget *b : buttons)
        result.append(b->width());
    return result;
}

// Measures with the widget's own font, so the expected widths follow whatever font the machine
// supplies. Calling it again after a layout is fine as long as caption and font stay the same.
int text_width(const QWidget *w)
{
    return text_width_of(control_text(w), w->font());
}

} // namespace

class TestControlLayout : public QObject
{
    Q_OBJECT

private slots:
    // ---- fitting

    void fitting()
    {
        // The calls run on one control in a container of 200 x 60. Fitting the width with margin 4
        // gives 200 - 2 * 4 + 1 = 193, one pixel more than the plain difference, while fitting the
        // height with margin 5 gives exactly 60 - 2 * 5 = 50.
        QWidget container;
        container.resize(200, 60);
        QWidget control(&container);
        control.setGeometry(7, 9, 30, 11);
        fit_width_in(&container, &control, 4);
        QCOMPARE(control.geometry(), QRect(4, 9, 193, 11));
        fit_height_in(&container, &control, 5);
        QCOMPARE(control.geometry(), QRect(4, 5, 193, 50));
        // Starts over from the first geometry, so that the next check can tell an untouched top
        // and height (9 and 11) from the ones set above.
        control.setGeometry(7, 9, 30, 11);
        // A vertical margin of -1 leaves top and height alone; only the width changes, to 200 - 2
        // * 3 = 194. With a margin of 2 the height follows as well: 60 - 2 * 2 = 56.
        fit_button_in_panel(&container, &control, 3, -1);
        QCOMPARE(control.geometry(), QRect(3, 9, 194, 11));
        fit_button_in_panel(&container, &control, 3, 2);
        QCOMPARE(control.geometry(), QRect(3, 2, 194, 56));
        QCOMPARE(bottom_below(&control, 4), 2 + 56 + 4);
    }

    // The container is 200 x 50 and the control 30 x 20, with 5 pixels to the right and 2 above
    // and below. Normally the control grows to 50 - 2 * 2 = 46 high; as a square it becomes 46
    // wide too, which moves its left edge from 165 to 149. With fit_container the control keeps
    // its size and the container shrinks to 20 + 2 * 2 = 24.
    void dockingRight_data()
    {
        QTest::addColumn<bool>("fit_container");
        QTest::addColumn<bool>("square");
        QTest::addColumn<QRect>("control");
        QTest::addColumn<int>("container_height");
        QTest::newRow("control takes the height") << false << false << QRect(200 - 30 - 5, 2, 30, 46) << 50;
        QTest::newRow("square") << false << true << QRect(200 - 46 - 5, 2, 46, 46) << 50;
        QTest::newRow("container takes the control's height") << true << false << QRect(165, 2, 30, 20) << 24;
    }
    void dockingRight()
    {
        QFETCH(bool, fit_container);
        QFETCH(bool, square);
        QFETCH(QRect, control);
        QFETCH(int, container_height);
        QWidget container;
        container.resize(200, 50);
        QWidget child(&container);
        child.setGeometry(0, 0, 30, 20);
        // The return value is the control's new left edge. This call also does the docking, so it
        // has to come before the two comparisons below it.
        QCOMPARE(dock_control_right(&child, &container, 5, 2, fit_container, square), control.x());
        QCOMPARE(child.geometry(), control);
        QCOMPARE(container.height(), container_height);
    }

    // The panel ends 3 pixels below the lower edge of the last option: the radio button ends at 40
    // + 18 = 58, giving 61, and the check box alone ends at 30, giving 33. Either option may be
    // null, and with neither the height is 21.
    void panelToOptions()
    {
        QWidget panel;
        QCheckBox check(&panel);
        check.setGeometry(0, 10, 50, 20);
        QRadioButton radio(&panel);
        radio.setGeometry(0, 40, 50, 18);
        fit_panel_to_options(&panel, &check, &radio);
        QCOMPARE(panel.height(), 61);
        fit_panel_to_options(&panel, &check, nullptr);
        QCOMPARE(panel.height(), 33);
        fit_panel_to_options(&panel, nullptr, nullptr);
        QCOMPARE(panel.height(), 21);
    }

    // ---- bevel frames

    void bevelAroundAButton_data()
    {
        QTest::addColumn<bool>("aligned");
        QTest::addColumn<bool>("widen");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("plain") << false << false << false;
        QTest::newRow("aligned button") << true << false << false;
        QTest::newRow("widened") << false << true << false;
        QTest::newRow("hidden button") << false << false << true;
    }
    // The button lies at (20, 30) and measures 60 x 25. In the plain case the bevel goes 4 pixels
    // out at the sides and 3 above and below, giving (16, 27, 68, 31).
    void bevelAroundAButton()
    {
        QFETCH(bool, aligned);
        QFETCH(bool, widen);
        QFETCH(bool, hidden);
        QWidget form;
        QFrame panel(&form);
        QToolButton button(&panel);
        button.setText(QStringLiteral("Кнопка"));
        button.setGeometry(20, 30, 60, 25);
        if (aligned)
            set_control_align(&button, ControlAlign::top);
        if (hidden)
            button.hide();
        // The bevel starts on the form and the helper moves it to the button's panel. It is
        // declared after the panel so that it is destroyed first; the other way round, the panel
        // would delete a child that lives on the stack.
        Bevel bevel(&form);
        frame_button_with_bevel_ex(&button, &bevel, 4, 3, widen, 6);
        // Widening resizes the button itself to its caption plus 6, and the bevel follows that new
        // width. A button with an alignment gets 3 pixels at the sides instead of 4.
        const int width = widen ? text_width(&button) + 6 : 60;
        const int mx = aligned ? 3 : 4;
        QCOMPARE(bevel.parentWidget(), &panel);
        QCOMPARE(button.width(), width);
        QCOMPARE(bevel.geometry(), QRect(20 - mx, 27, width + 2 * mx, 31));
        // The form is never shown, so isVisible() would be false in either case. isHidden() tells
        // whether the widget itself was hidden, which is what the bevel has to take over from its
        // button.
        QCOMPARE(bevel.isHidden(), hidden);
        QVERIFY(button.autoRaise());
        QCOMPARE(bevel.frameShadow(), QFrame::Raised);
        // The bevel lies behind the button.
        const QObjectList children = panel.children();
        // Qt keeps sibling widgets in children() in stacking order, lowest first, so a smaller
        // index means further back.
        QVERIFY(children.indexOf(&bevel) < children.indexOf(&button));
    }

    // The label goes to (30, 40) with the given width of 100 and keeps its height of 16. The bevel
    // surrounds it by 5 at the sides and 2 above and below: 30 - 5 = 25, 40 - 2 = 38, 100 + 10 =
    // 110, 16 + 4 = 20.
    void bevelFrames()
    {
        QWidget form;
        QFrame panel(&form);
        QLabel label(&panel);
        label.setGeometry(10, 10, 40, 16);
        Bevel bevel(&form);
        place_in_bevel_frame(30, 40, &bevel, &label, 5, 2, 100);
        QCOMPARE(label.geometry(), QRect(30, 40, 100, 16));
        QCOMPARE(bevel.geometry(), QRect(25, 38, 110, 20));
        QCOMPARE(bevel.parentWidget(), &panel);
        // A single margin counts on four sides, measured from where the label lies now, not from
        // the bevel's former place. Left without a margin, frame_button_with_bevel below uses one
        // pixel.
        frame_with_bevel(&bevel, &label, 3);
        QCOMPARE(bevel.geometry(), QRect(27, 37, 106, 22));

        QPushButton button(&panel);
        button.setGeometry(5, 6, 30, 20);
        Bevel bevel2(&panel);
        frame_button_with_bevel(&button, &bevel2);
        QCOMPARE(bevel2.geometry(), QRect(4, 5, 32, 22));
        QVERIFY(button.isFlat());
    }

    // The frame starts hidden, aligned to its parent's client area and on the wrong parent.
    // frame_control has to undo these three things, or the geometry it sets would not put a
    // visible frame around the target.
    void highlightFrame()
    {
        QWidget form;
        QFrame panel(&form);
        panel.setFrameShape(QFrame::Panel);
        panel.setLineWidth(3);
        QLabel target(&panel);
        target.setGeometry(20, 20, 50, 10);
        QFrame frame(&form);
        frame.hide();
        set_control_align(&frame, ControlAlign::client);
        frame_control(&frame, &target, 2);
        QCOMPARE(frame.parentWidget(), &panel);
        QVERIFY(!frame.isHidden());
        QCOMPARE(control_align(&frame), ControlAlign::none);
        QCOMPARE(frame.geometry(), QRect(18, 18, 54, 14));
        frame_control_full_width(&frame, &target);
        // The full-width variant goes out by the panel's own frame width instead of a given
        // margin. With the line width of 3 set above that makes (17, 17, 56, 16).
        const int bevel = panel.frameWidth();
        QCOMPARE(frame.geometry(), QRect(20 - bevel, 20 - bevel, 50 + 2 * bevel, 10 + 2 * bevel));
        frame_control(nullptr, &target, 2); // nothing without a frame
    }

    // ---- rows and pairs

    void rowOfThreeEqualShares()
    {
        // Each share is (100 - 2) / 3 - 2 = 30 pixels. Three shares and four gaps of 2 take 98, so
        // two pixels are left over and the first two buttons become 31 wide.
        QWidget container;
        container.resize(100, 30);
        const QList<QWidget *> buttons
            = make_buttons(&container, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        layout_button_row(&container, buttons, 3, 0, 3, 2, 1);
        QCOMPARE(widths(buttons), (QList<int>{31, 31, 30}));
        // The spare pixels go to the leftmost buttons; the buttons after them keep their gap.
        QCOMPARE(lefts(buttons), (QList<int>{2, 35, 68}));
        QCOMPARE(buttons[2]->x() + buttons[2]->width(), 100 - 2);
        for (QWidget *b : buttons) {
            QCOMPARE(b->y(), 1);
            QCOMPARE(b->height(), 28);
        }
    }

    // The container is 300 x 30, with gaps of 3 and a vertical margin of 2. What total means
    // depends on the mode: in mode 11 it is the width of a button, with 0 standing for the first
    // button's width, while in mode 0 a total of 1 makes the container fit the row: 3 + 3 * (50 +
    // 3) = 162.
    void rowModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("total");
        QTest::addColumn<QList<int>>("expected_widths");
        QTest::addColumn<QList<int>>("expected_lefts");
        QTest::addColumn<int>("container_width");
        QTest::newRow("11 fixed width") << 11 << 40 << QList<int>{40, 40, 40} << QList<int>{3, 46, 89} << 300;
        QTest::newRow("11 first button's width")
            << 11 << 0 << QList<int>{50, 50, 50} << QList<int>{3, 56, 109} << 300;
        QTest::newRow("0 keeps widths, no spreading")
            << 0 << 0 << QList<int>{50, 50, 50} << QList<int>{3, 56, 109} << 300;
        // Squares take their side from the height left in the container, 30 - 2 * 2 = 26.
        QTest::newRow("1 squares") << 1 << 0 << QList<int>{26, 26, 26} << QList<int>{3, 32, 61} << 300;
        QTest::newRow("0 with a total width")
            << 0 << 1 << QList<int>{50, 50, 50} << QList<int>{3, 56, 109} << 162;
        // The shares come out even here, (300 - 3) / 3 - 3 = 96, so no spare pixels blur the
        // expected positions.
        QTest::newRow("7 equal shares") << 7 << 0 << QList<int>{96, 96, 96} << QList<int>{3, 102, 201} << 300;
    }
    void rowModes()
    {
        QFETCH(int, mode);
        QFETCH(int, total);
        QFETCH(QList<int>, expected_widths);
        QFETCH(QList<int>, expected_lefts);
        QFETCH(int, container_width);
        QWidget container;
        container.resize(300, 30);
        const QList<QWidget *> buttons
            = make_buttons(&container, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        layout_button_row(&container, buttons, 3, total, mode, 3, 2);
        QCOMPARE(widths(buttons), expected_widths);
        QCOMPARE(lefts(buttons), expected_lefts);
        QCOMPARE(container.width(), container_width);
    }

    // Mode 2 gives a button its caption width plus 22. Modes 4 and 5 share out the container's
    // width in proportion to the captions and are held to the same expectation.
    void rowByCaptions()
    {
        QWidget container;
        container.resize(400, 30);
        const QList<QWidget *> buttons = make_buttons(
            &container, {QStringLiteral("Да"), QStringLiteral("Записать всё"), QStringLiteral("Нет")});
        layout_button_row(&container, buttons, 3, 0, 2, 4, 0);
        // Caption widths, then one spare pixel each (the row is far narrower than 400).
        for (QWidget *b : buttons)
            QCOMPARE(b->width(), text_width(b) + 22 + 1);
        QCOMPARE(buttons[0]->x(), 4);
        QCOMPARE(buttons[1]->x(), buttons[0]->x() + buttons[0]->width() + 4);
        QCOMPARE(buttons[2]->x(), buttons[1]->x() + buttons[1]->width() + 4);

        // The second pass starts from the widths the first one left behind, so it also shows that
        // the result depends on the captions and not on the former widths.
        for (int mode : {4, 5}) {
            layout_button_row(&container, buttons, 3, 0, mode, 4, 0);
            // The equal share is (400 - 4) / 3 - 4 = 128, scaled by caption width over mean width.
            // Captions of 10, 70 and 20 pixels, for example, have a mean of 33.3 and get 38, 268
            // and 76 after cutting off the fractions; with four gaps that fills 398, and the 2
            // pixels left over are why one more is accepted below.
            const int share = (400 - 4) / 3 - 4;
            double mean = 0;
            for (QWidget *b : buttons)
                mean += text_width(b);
            mean /= 3;
            // Weighted by the captions, before the spare pixels (at most one each) are spread.
            for (QWidget *b : buttons) {
                const int weighted = int(share * text_width(b) / mean);
                QVERIFY2(b->width() == weighted || b->width() == weighted + 1,
                         qPrintable(QString::number(mode)));
            }
            QVERIFY(buttons[1]->width() > buttons[0]->width());
        }
    }

    // Counts that don't match the list, and captions without any width. Three empty captions have
    // a mean width of 0, so there is nothing to weigh by and the row has to fall back to equal
    // shares.
    void rowWithoutButtonsOrCaptions_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("empty_captions");
        QTest::newRow("no buttons, mode 3") << 3 << 0 << false;
        QTest::newRow("no buttons, mode 5") << 5 << 0 << false;
        QTest::newRow("no buttons, mode 11") << 11 << 0 << false;
        QTest::newRow("negative count") << 3 << -2 << false;
        QTest::newRow("count beyond the list") << 3 << 9 << false;
        QTest::newRow("empty captions, mode 5") << 5 << 3 << true;
        QTest::newRow("empty captions, mode 4") << 4 << 3 << true;
    }
    void rowWithoutButtonsOrCaptions()
    {
        QFETCH(int, mode);
        QFETCH(int, count);
        QFETCH(bool, empty_captions);
        QWidget container;
        container.resize(100, 30);
        // Only a count of 0 goes with an empty list. The rows with -2 and 9 pass three real
        // buttons, so there the count itself is what is out of range.
        const QList<QWidget *> buttons = count == 0
            ? QList<QWidget *>{}
            : make_buttons(&container,
                           empty_captions
                               ? QStringList{QString(), QString(), QString()}
                               : QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        layout_button_row(&container, buttons, count, 0, mode, 2, 1);
        // A count of 9 is cut to the three buttons present. For no buttons or a negative count,
        // the test asks only that the call returns and leaves the container's width alone.
        if (empty_captions || count > 3) {
            // Equal shares, as without weighing.
            QCOMPARE(widths(buttons), (QList<int>{31, 31, 30}));
            QCOMPARE(lefts(buttons), (QList<int>{2, 35, 68}));
        }
        QCOMPARE(container.width(), 100);
    }

    // The usable width is 206 less three gaps of 2, and the height is 40 - 2 * 3 = 34. Mode 1
    // divides the width in the ratio of the buttons' present widths: 30 to 10 gives 200 * 30 / 40
    // = 150 and 50. Two widths of 0 have no ratio and get halves.
    void buttonPairs_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("w1");
        QTest::addColumn<int>("w2");
        QTest::addColumn<QRect>("first");
        QTest::addColumn<QRect>("second");
        // container 206 x 40, gap 2, margin 3: b = 200
        QTest::newRow("0 halves") << 0 << 10 << 70 << QRect(2, 3, 100, 34) << QRect(104, 3, 100, 34);
        QTest::newRow("1 own widths") << 1 << 30 << 10 << QRect(2, 3, 150, 34) << QRect(154, 3, 50, 34);
        QTest::newRow("1 own widths both 0") << 1 << 0 << 0 << QRect(2, 3, 100, 34) << QRect(104, 3, 100, 34);
        QTest::newRow("other mode: only vertical")
            << 9 << 30 << 10 << QRect(2, 3, 30, 34) << QRect(77, 3, 10, 34);
    }
    void buttonPairs()
    {
        QFETCH(int, mode);
        QFETCH(int, w1);
        QFETCH(int, w2);
        QFETCH(QRect, first);
        QFETCH(QRect, second);
        QWidget container;
        container.resize(206, 40);
        QWidget a(&container);
        QWidget b(&container);
        // The left edges 50 and 77 match no computed position, so a button that was not moved can
        // be told apart. In mode 9 the second one stays at 77, while the first still goes to the
        // gap at 2.
        a.setGeometry(50, 0, w1, 10);
        b.setGeometry(77, 0, w2, 10);
        layout_button_pair(&container, &a, &b, 2, 3, mode);
        QCOMPARE(a.geometry(), first);
        QCOMPARE(b.geometry(), second);
    }

    // Mode 3 gives both buttons their caption width plus 10 and sets the second against the right
    // edge, less the gap.
    void buttonPairsByText()
    {
        QWidget container;
        container.resize(306, 40);
        QPushButton a(QStringLiteral("Короткая"), &container);
        QPushButton b(QStringLiteral("Гораздо более длинная"), &container);
        layout_button_pair(&container, &a, &b, 2, 3, 3);
        QCOMPARE(a.width(), text_width(&a) + 10);
        QCOMPARE(b.width(), text_width(&b) + 10);
        QCOMPARE(b.x(), 306 - b.width() - 2);
        layout_button_pair(&container, &a, &b, 2, 3, 2);
        // Mode 2 divides 306 less three gaps of 2 by caption width, and the second button takes
        // what the rounding leaves. With captions of 40 and 110 pixels the first gets 40 * 300 /
        // 150 = 80, and the second runs from 84 to 304.
        const int bw = 306 - 6;
        QCOMPARE(a.width(), text_width(&a) * bw / (text_width(&a) + text_width(&b)));
        QCOMPARE(b.x(), 4 + a.width());
        QCOMPARE(b.x() + b.width(), 306 - 2);
    }

    // The row starts at 7 with gaps of 3: 7 + 20 + 3 = 30, then 30 + 30 + 3 = 63. The last
    // argument decides whether the tops are brought to that of the first widget, which moves c
    // from 13 to 5.
    void rowArrangement()
    {
        QWidget container;
        QWidget a(&container);
        QWidget b(&container);
        QWidget c(&container);
        a.setGeometry(0, 5, 20, 10);
        b.setGeometry(0, 9, 30, 10);
        c.setGeometry(0, 13, 40, 10);
        arrange_in_row({&a, &b, &c}, 3, 7, 3, false);
        QCOMPARE(lefts({&a, &b, &c}), (QList<int>{7, 30, 63}));
        QCOMPARE(c.y(), 13);
        arrange_in_row({&a, &b, &c}, 3, 7, 3, true);
        QCOMPARE(c.y(), 5);
        arrange_in_row({&a, &b}, 5, 0, 0, false); // a count beyond the list stops at its end
        QCOMPARE(b.x(), 20);
    }

    // Check boxes and radio buttons get their caption width plus 20. The push button under the
    // same owner keeps its 33, and caption_width only reports a width without setting it.
    void captionFitting()
    {
        QWidget owner;
        QCheckBox check(QStringLiteral("Показывать подсказки"), &owner);
        QRadioButton radio(QStringLiteral("Один"), &owner);
        QPushButton push(QStringLiteral("Кнопка"), &owner);
        push.resize(33, 20);
        fit_check_boxes_to_captions(&owner);
        QCOMPARE(check.width(), text_width(&check) + 20);
        QCOMPARE(radio.width(), text_width(&radio) + 20);
        QCOMPARE(push.width(), 33);
        QCOMPARE(caption_width(&push), text_width(&push) + 22);

        QToolButton tool(&owner);
        tool.setText(QStringLiteral("Открыть"));
        // The icon size is added only once an icon is set: the same call gives caption plus 14
        // before and 16 more after. fit_button_to_text_and_glyph takes the extra space from its
        // argument instead of the 14.
        QCOMPARE(fit_button_to_glyph(&tool), text_width(&tool) + 14);
        QPixmap glyph(16, 16);
        glyph.fill(Qt::blue);
        tool.setIcon(QIcon(glyph));
        tool.setIconSize(QSize(16, 16));
        QCOMPARE(fit_button_to_glyph(&tool), text_width(&tool) + 14 + 16);
        QCOMPARE(fit_button_to_text_and_glyph(&tool, 5), text_width(&tool) + 5 + 16);
        QCOMPARE(tool.width(), text_width(&tool) + 5 + 16);
    }

    // The checked button gets size 14 and bold, the unchecked one size 10. A null entry ends the
    // list, so c keeps the default font although it comes after.
    void checkedRadioStandsOut()
    {
        QWidget owner;
        QRadioButton a(QStringLiteral("А"), &owner);
        QRadioButton b(QStringLiteral("Б"), &owner);
        QRadioButton c(QStringLiteral("В"), &owner);
        b.setChecked(true);
        emphasize_checked_radio({&a, &b, nullptr, &c}, 10, 14);
        QVERIFY(b.font().bold());
        // font_height_for_size returns a negative height, while pixelSize() is positive, hence the
        // minus sign.
        QCOMPARE(b.font().pixelSize(), -font_height_for_size(14));
        QVERIFY(!a.font().bold());
        QCOMPARE(a.font().pixelSize(), -font_height_for_size(10));
        QCOMPARE(c.font().pixelSize(), QFont().pixelSize()); // after the null entry nothing changes
    }

    // ---- stepper

    void stepper()
    {
        // Follows one stepper through its life: the range before use, attaching the widgets,
        // layout, then the limits. The order matters, because a position set before attach is
        // ignored.
        QWidget form;
        QPalette palette = form.palette();
        palette.setColor(QPalette::Window, QColor(10, 120, 90));
        form.setPalette(palette);
        QFrame panel(&form);
        Bevel upper_bevel(&panel);
        Bevel lower_bevel(&panel);
        QToolButton upper(&panel);
        QToolButton lower(&panel);
        STEP_BUTTONS steps;
        QCOMPARE(steps.minimum, -100);
        QCOMPARE(steps.maximum, 100);
        QCOMPARE(steps.position, 0);
        steps.set_position(50); // nothing before attach
        QCOMPARE(steps.position, 0);
        steps.attach(&panel, &upper_bevel, &lower_bevel, &upper, &lower);
        QCOMPARE(panel.palette().color(QPalette::Window), QColor(10, 120, 90));

        // A width of 0 yields 20 here, for a height of 40. The buttons keep one pixel free along
        // the panel's edge and meet at 20: the upper covers 1 to 20, the lower 20 to 39. The upper
        // bevel goes one pixel beyond its button, so it is 21 high and reaches into the lower
        // half.
        steps.layout(5, 6, 0, 40);
        QCOMPARE(panel.geometry(), QRect(5, 6, 20, 40));
        QCOMPARE(upper.geometry(), QRect(1, 1, 18, 19));
        QCOMPARE(lower.geometry(), QRect(1, 20, 18, 19));
        QCOMPARE(upper_bevel.geometry(), QRect(0, 0, 20, 21));
        steps.set_width(30);
        QCOMPARE(panel.geometry(), QRect(5, 6, 30, 40));
        QCOMPARE(upper.width(), 28);

        // The starting position 12 is cut to the maximum of 10. At a limit, the button that would
        // go past it disappears together with its bevel: the upper one at the maximum, the lower
        // one at the minimum. Any position in between, such as 4, brings back both.
        steps.set_range(0, 10, 12);
        QCOMPARE(steps.position, 10);
        QVERIFY(upper.isHidden());
        QVERIFY(upper_bevel.isHidden());
        QVERIFY(!lower.isHidden());
        steps.set_position(-3);
        QCOMPARE(steps.position, 0);
        QVERIFY(lower.isHidden());
        QVERIFY(lower_bevel.isHidden());
        QVERIFY(!upper.isHidden());
        steps.set_position(4);
        QVERIFY(!lower.isHidden());
        QVERIFY(!upper.isHidden());
    }

    // ---- rectangles

    void rectangles()
    {
        // A ControlRect holds left, top, right and bottom, not sizes. inset_rect first moves the
        // rectangle to the origin: 10..110 by 20..220 is 100 x 200, and margins of 3 and 4 leave
        // {3, 4, 97, 196}.
        QCOMPARE(inset_rect(10, 20, 110, 220, 3, 4), (ControlRect{3, 4, 97, 196}));
        QWidget form;
        form.resize(300, 200);
        QCOMPARE(inset_client_rect(&form, 5, 6), (ControlRect{5, 6, 295, 194}));
        QCOMPARE(zero_origin_rect(10, 20, 110, 220), (ControlRect{0, 0, 100, 200}));
        QCOMPARE(rect_extend_right_bottom(1, 2, 3, 4, 10, 20), (ControlRect{1, 2, 13, 24}));
        QCOMPARE(rect_offset(1, 2, 3, 4, 10, 20), (ControlRect{11, 22, 13, 24}));
        Bevel bevel(&form);
        bevel.setGeometry(7, 8, 30, 40);
        // The right and bottom edges are left plus width and top plus height, 7 + 30 = 37 and 8 +
        // 40 = 48. QRect::right() would give 36 for the same bevel.
        QCOMPARE(rect_of_bevel(&bevel), (ControlRect{7, 8, 37, 48}));
    }

    // Touching edges count as inside, so a rectangle lies inside itself. With sizes_only the
    // position is ignored: 10 x 10 fits into 30 x 30 wherever it lies, but 40 x 10 does not, since
    // one side that is too long is enough.
    void rectInside_data()
    {
        QTest::addColumn<ControlRect>("a");
        QTest::addColumn<ControlRect>("b");
        QTest::addColumn<bool>("sizes_only");
        QTest::addColumn<bool>("inside");
        QTest::newRow("inside") << ControlRect{10, 10, 20, 20} << ControlRect{0, 0, 30, 30} << false << true;
        QTest::newRow("same") << ControlRect{0, 0, 30, 30} << ControlRect{0, 0, 30, 30} << false << true;
        QTest::newRow("sticks out") << ControlRect{10, 10, 40, 20} << ControlRect{0, 0, 30, 30} << false
                                    << false;
        QTest::newRow("elsewhere, smaller")
            << ControlRect{100, 100, 110, 110} << ControlRect{0, 0, 30, 30} << false << false;
        QTest::newRow("elsewhere, sizes only")
            << ControlRect{100, 100, 110, 110} << ControlRect{0, 0, 30, 30} << true << true;
        QTest::newRow("larger, sizes only")
            << ControlRect{0, 0, 40, 10} << ControlRect{50, 50, 80, 80} << true << false;
    }
    void rectInside()
    {
        QFETCH(ControlRect, a);
        QFETCH(ControlRect, b);
        QFETCH(bool, sizes_only);
        QFETCH(bool, inside);
        QCOMPARE(rect_inside(a, b, sizes_only), inside);
    }

    // ---- names, tags and hints

    void numberInName_data()
    {
        // The number is read from position p, counted from 0, up to the first character that is
        // not a digit, so "BB_7x9" gives 7. A wrong first character, a missing digit and a
        // position past the end give 0 as well, which means a caller cannot tell these cases from
        // a name that really holds 0.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QChar>("c");
        QTest::addColumn<int>("p");
        QTest::addColumn<int>("number");
        QTest::newRow("first character matches") << QStringLiteral("SB_12") << QChar('S') << 3 << 12;
        QTest::newRow("blank matches any") << QStringLiteral("SB_12") << QChar(' ') << 3 << 12;
        QTest::newRow("other first character") << QStringLiteral("SB_12") << QChar('P') << 3 << 0;
        QTest::newRow("digits stop the run") << QStringLiteral("BB_7x9") << QChar('B') << 3 << 7;
        QTest::newRow("no digits there") << QStringLiteral("BB_x") << QChar('B') << 3 << 0;
        QTest::newRow("past the end") << QStringLiteral("BB") << QChar('B') << 9 << 0;
        QTest::newRow("empty name") << QString() << QChar(' ') << 0 << 0;
    }
    void numberInName()
    {
        QFETCH(QString, name);
        QFETCH(QChar, c);
        QFETCH(int, p);
        QFETCH(int, number);
        QObject component;
        component.setObjectName(name);
        QCOMPARE(number_in_component_name(&component, c, p), number);
        QCOMPARE(component_name_text(&component), name);
    }

    // A component that was never tagged and a null pointer both read as 0, so 0 cannot serve as a
    // tag of its own.
    void tags()
    {
        QObject component;
        QCOMPARE(component_tag(&component), 0);
        set_component_tag(&component, 17);
        QCOMPARE(component_tag(&component), 17);
        QCOMPARE(component_tag(nullptr), 0);
    }

    // The label and the tool button sit in a panel inside the owner, so the switch has to reach
    // below the direct children. The push button is not among the kinds it handles and keeps its
    // hint throughout.
    void hintsShownAndHidden()
    {
        QWidget owner;
        QFrame panel(&owner);
        QLabel label(QStringLiteral("Подпись"), &panel);
        QToolButton speed(&panel);
        QCheckBox check(&owner);
        QPushButton push(&owner);
        QLabel without_hint(&owner);
        set_control_hint(&label, QStringLiteral("Подсказка подписи"));
        set_control_hint(&speed, QStringLiteral("Подсказка кнопки"));
        set_control_hint(&check, QStringLiteral("Подсказка флажка"));
        set_control_hint(&push, QStringLiteral("Обычная кнопка"));
        QCOMPARE(label.toolTip(), QStringLiteral("Подсказка подписи"));

        // Switching off empties the tool tips but must not lose the texts, because switching on
        // below has to bring back the same wording without set_control_hint being called again.
        set_hints_shown(&owner, false);
        for (QWidget *w : {static_cast<QWidget *>(&label), static_cast<QWidget *>(&speed),
                           static_cast<QWidget *>(&check)}) {
            QVERIFY(!control_shows_hint(w));
            QVERIFY(w->toolTip().isEmpty());
        }
        QVERIFY(!control_shows_hint(&without_hint));
        QVERIFY(control_shows_hint(&push)); // not one of the kinds
        QCOMPARE(push.toolTip(), QStringLiteral("Обычная кнопка"));

        set_hints_shown(&owner, true);
        QVERIFY(control_shows_hint(&label));
        QCOMPARE(speed.toolTip(), QStringLiteral("Подсказка кнопки"));
        QVERIFY(control_shows_hint(&check));
        QVERIFY(!control_shows_hint(&without_hint)); // no hint: left as it was
    }
};

// Widgets and font measuring need an application object, which this main creates before the tests
// run.
QTEST_MAIN(TestControlLayout)
#include "tst_controllayout.moc"
