/*
 * Checks how an LBIEMV widget is built, laid out in its panel, bound to an archive and destroyed.
 * A typical test puts an OwnerWindow on the stack, creates the widget in the window's panel with
 * create() or create_simple(), and compares fields, control names and child geometry with fixed
 * numbers. The expected positions are worked out for a panel of 800 by 600. The widgets are made
 * with plain new and mostly left for the window to destroy, so a test must not use one after its
 * window has gone.
 */
#include <QtTest>

#include <QLabel>
#include <QToolButton>

#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvcontrols.h"
#include "imageviews/thumbnailview.h"
#include "model/currentarchive.h"
#include "model/programsettings.h"
#include "services/globalkeys.h"
#include "thumbnailalbum.h"

using namespace thumbnail_album;

// There is no init() or cleanup() slot: each test makes its own window, and what outlives a test
// is process-wide, such as program_settings() and the current archive. button() turns a control
// number into an index by subtracting lbiemv_first_button, so the number has to be that of a
// toolbar button; the tests pass 7 to 14.
class TestLbiemvCreate : public QObject
{
    Q_OBJECT

    static QToolButton *button(LBIEMV *w, int number) { return w->buttons[number - lbiemv_first_button]; }

private slots:
    // The second create() keeps the children and the prefix "A" of the first, but it is not a
    // complete no-op: it still puts timer_count back to 0.
    void createTwiceBuildsOnce()
    {
        OwnerWindow window;
        auto *w = new LBIEMV;
        w->create(window.panel, QStringLiteral("A"), LbiemvOptions());
        QVERIFY(w->is_created());
        ThumbnailView *view = w->thumbnail_view;
        const int children = int(w->children().size());
        // A value other than 0 is planted here, or the last comparison would hold even if the
        // second call left the counter alone.
        w->timer_count = 5;
        w->create(window.panel, QStringLiteral("B"), LbiemvOptions());
        QCOMPARE(w->thumbnail_view, view);
        QCOMPARE(int(w->children().size()), children);
        QCOMPARE(w->name_prefix, QStringLiteral("A"));
        QCOMPARE(w->timer_count, 0);
    }

    // Only the difference between the two group numbers is compared, so the result does not depend
    // on where the numbering stands when the test starts.
    void simpleWidgetsTakeConsecutiveGroups()
    {
        OwnerWindow window;
        auto *a = new LBIEMV;
        auto *b = new LBIEMV;
        a->create_simple(window.panel, QStringLiteral("A"), 0, 0, 0);
        b->create_simple(window.panel, QStringLiteral("B"), 0, 0, 0);
        QCOMPARE(b->button_group, a->button_group + 1);
        // isHidden() reads the widget's own flag. isVisible() would be no use here, as it is false
        // for every child of a window that has not been shown.
        QVERIFY(!button(a, 8)->isHidden());
        QVERIFY(button(a, 13)->isHidden());
        QCOMPARE(a->hint_mode, 0);
        QCOMPARE(a->thumbnail_size, 140);
        QCOMPARE(a->wait_texts, 1);
    }

    // The numbers run on from the widget itself (1) through its parts to the caption label (16),
    // with the eight toolbar buttons at 7 to 14. Adding or reordering a control shifts the names
    // after it.
    void controlNamesCarryTheirNumbers()
    {
        OwnerWindow window;
        auto *w = new LBIEMV;
        // Set before create(), so that the bevel exists when it is checked below.
        w->bevel_wanted = 1;
        w->create(window.panel, QStringLiteral("K"), LbiemvOptions());
        QCOMPARE(w->objectName(), QStringLiteral("K1"));
        QCOMPARE(w->list_box->objectName(), QStringLiteral("K2"));
        QCOMPARE(w->splitter->objectName(), QStringLiteral("K3"));
        QCOMPARE(w->thumbnail_view->objectName(), QStringLiteral("K4"));
        QCOMPARE(w->toolbar->objectName(), QStringLiteral("K5"));
        QCOMPARE(w->button_panel->objectName(), QStringLiteral("K6"));
        for (int number = 7; number <= 14; ++number)
            QCOMPARE(lbiemv_control_number(button(w, number)), number);
        QCOMPARE(w->caption_panel->objectName(), QStringLiteral("K15"));
        QCOMPARE(w->caption_label->objectName(), QStringLiteral("K16"));
        QVERIFY(w->bevel);
        QCOMPARE(w->bevel->objectName(), QStringLiteral("KBevelForMenuRegime"));
        // The bevel's name has the prefix but no digits after it, so the number read back is 0.
        QCOMPARE(lbiemv_control_number(w->bevel), 0);
        QCOMPARE(w->control_name(0), QStringLiteral("K2"));
        QCOMPARE(w->control_name(1), QStringLiteral("K4"));
        QCOMPARE(w->control_name(2), QString());
        QCOMPARE(button(w, 7)->toolTip(), QStringLiteral("Список - строки"));
        QCOMPARE(button(w, 10)->toolTip(), QStringLiteral("Уменьшить размер \"малого фото\""));
        QCOMPARE(button(w, 14)->toolTip(), QStringLiteral("ВЫКЛ просмотр в отдельном окне"));
    }

    // With the toolbar at the bottom a strip 5 pixels high takes the top edge, and the toolbar
    // starts at 600 - 31 = 569; otherwise the toolbar itself starts at 0 and no spacer is made.
    void topSpacerOnlyWithTheToolbarAtTheBottom()
    {
        OwnerWindow window;
        window.show();
        auto *top = new LBIEMV;
        top->create(window.panel, QStringLiteral("T"), LbiemvOptions());
        QVERIFY(!top->top_spacer);
        QCOMPARE(top->toolbar->geometry(), QRect(0, 0, 800, 31));
        delete top;
        LbiemvOptions options;
        options.toolbar_at_bottom = 1;
        auto *bottom = new LBIEMV;
        bottom->create(window.panel, QStringLiteral("B"), options);
        QVERIFY(bottom->top_spacer);
        QCOMPARE(bottom->top_spacer->geometry(), QRect(0, 0, 800, 5));
        QCOMPARE(bottom->toolbar->geometry(), QRect(0, 600 - 31, 800, 31));
        QCOMPARE(bottom->button_panel->frameShadow(), QFrame::Sunken);
    }

    // Button 7 starts at 3 and is 24 wide, so with one pixel between, the next place is 28.
    // Showing button 8 there moves button 9 by 25, to 53. Button 12 is 66 to the right of button 9
    // in each row, and the panel ends 22 after button 12 starts, plus 25 + 28 = 53 when the
    // information buttons are shown.
    void horizontalButtons_data()
    {
        QTest::addColumn<int>("with_8");
        QTest::addColumn<int>("with_info");
        QTest::addColumn<int>("left_9");
        QTest::addColumn<int>("left_12");
        QTest::addColumn<int>("panel_width");
        QTest::newRow("neither") << 0 << 0 << 28 << 94 << 116;
        QTest::newRow("list and pictures") << 1 << 0 << 53 << 119 << 141;
        QTest::newRow("both") << 1 << 1 << 53 << 119 << 166 + 28;
        QTest::newRow("information only") << 0 << 1 << 28 << 94 << 141 + 28;
    }

    void horizontalButtons()
    {
        QFETCH(int, with_8);
        QFETCH(int, with_info);
        QFETCH(int, left_9);
        QFETCH(int, left_12);
        QFETCH(int, panel_width);
        OwnerWindow window;
        LbiemvOptions options;
        options.show_list_and_pictures_button = with_8;
        options.show_information_buttons = with_info;
        auto *w = new LBIEMV;
        w->create(window.panel, QStringLiteral("H"), options);
        QCOMPARE(button(w, 7)->geometry(), QRect(3, 3, 24, 25));
        QCOMPARE(button(w, 9)->x(), left_9);
        // The size buttons are smaller and sit in the middle of the 31 pixel bar: (31 - 19) / 2 =
        // 6 from the top, against (31 - 25) / 2 = 3 for button 7. With button 9 at 53, buttons 10,
        // 11 and 12 start at 81, 100 and 119.
        QCOMPARE(button(w, 10)->geometry(), QRect(left_9 + 28, 6, 18, 19));
        QCOMPARE(button(w, 11)->x(), left_9 + 28 + 19);
        QCOMPARE(button(w, 12)->x(), left_12);
        QCOMPARE(w->button_panel->width(), panel_width);
        // The panel keeps to the right edge whatever its width: 800 - 116 = 684 with neither
        // option.
        QCOMPARE(w->button_panel->x(), 800 - panel_width);
        QCOMPARE(w->info_on_selection, with_info);
        QCOMPARE(button(w, 13)->isChecked(), with_info != 0);
    }

    void verticalToolbar_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("toolbar_left");
        QTest::newRow("left") << 1 << 0;
        QTest::newRow("right") << 2 << 800 - 31;
    }

    // One toolbar width, 31, serves both sides; on the right the bar starts at 800 - 31 = 769. The
    // caption panel is hidden in this layout.
    void verticalToolbar()
    {
        QFETCH(int, side);
        QFETCH(int, toolbar_left);
        OwnerWindow window;
        window.show();
        LbiemvOptions options;
        options.vertical_toolbar_side = side;
        options.show_information_buttons = 1;
        auto *w = new LBIEMV;
        w->create(window.panel, QStringLiteral("V"), options);
        QVERIFY(w->caption_panel->isHidden());
        QCOMPARE(w->toolbar->geometry(), QRect(toolbar_left, 0, 31, 600));
        // 7, 8, 9 one pixel apart, a gap of 6, the size buttons larger first, a gap, 13 and 14.
        QCOMPARE(button(w, 7)->geometry(), QRect(3, 3, 25, 25));
        // Each place is the last one plus its height and gap: 3 + 25 + 1 = 29, then 55, then 55 +
        // 25 + 6 = 86 for button 12, 106 and 126 for 11 and 10, 126 + 19 + 6 = 151 for 13, and 177
        // for 14.
        QCOMPARE(button(w, 8)->y(), 29);
        QCOMPARE(button(w, 9)->y(), 55);
        QCOMPARE(button(w, 12)->geometry(), QRect(6, 86, 19, 19));
        QCOMPARE(button(w, 11)->y(), 106);
        QCOMPARE(button(w, 10)->y(), 126);
        QCOMPARE(button(w, 13)->y(), 151);
        QCOMPARE(button(w, 14)->y(), 177);
        QCOMPARE(w->button_panel->height(), 177 + 25 + 3);
        // The list fills what the toolbar leaves.
        QCOMPARE(w->list_box->width(), 800 - 31);
    }

    // The widget takes the full rectangle of its panel and follows later resizes; after
    // move_to_panel() it follows the new panel.
    void fillsItsPanelAndFollowsIt()
    {
        OwnerWindow window;
        window.show();
        auto *w = new LBIEMV;
        w->create(window.panel, QStringLiteral("R"), LbiemvOptions());
        QCOMPARE(w->geometry(), window.panel->rect());
        window.panel->resize(500, 300);
        QCOMPARE(w->geometry(), QRect(0, 0, 500, 300));
        QCOMPARE(w->list_box->geometry(), QRect(0, 31, 500, 300 - 31));

        QWidget other(&window);
        other.setGeometry(0, 0, 200, 100);
        other.show();
        w->move_to_panel(&other);
        QCOMPARE(w->parentWidget(), &other);
        QCOMPARE(w->geometry(), QRect(0, 0, 200, 100));
        other.resize(260, 120);
        QCOMPARE(w->width(), 260);
        // `other` is declared after `window`, so it is destroyed first, and a QWidget deletes the
        // children it still has.
        w->move_to_panel(window.panel); // back, before the panel above goes
    }

    void clearBindsToTheCurrentArchive()
    {
        OwnerWindow window;
        auto *w = new LBIEMV;
        w->create(window.panel, QStringLiteral("C"), LbiemvOptions());
        QCOMPARE(w->archive, &current_archive());
        // `scratch` is destroyed before `window`, so the widget has to stop pointing at it first;
        // the clear() below binds it to the current archive again.
        VIC2_BASE scratch;
        w->reset(&scratch);
        QCOMPARE(w->archive, &scratch);
        w->reset(nullptr);
        QCOMPARE(w->archive, &scratch); // kept
        w->clear();
        QCOMPARE(w->archive, &current_archive());
        QCOMPARE(w->view_mode, 0);
        QCOMPARE(w->current, -1);
        QVERIFY(w->button_panel->isHidden());
        QVERIFY(button(w, 7)->isChecked());
    }

    // A given size of 0 stands for the default, 140; another number is taken as it is.
    void thumbnailSizeOption_data()
    {
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("size");
        QTest::newRow("default") << 0 << 140;
        QTest::newRow("own") << 105 << 105;
    }

    void thumbnailSizeOption()
    {
        QFETCH(int, given);
        QFETCH(int, size);
        OwnerWindow window;
        LbiemvOptions options;
        options.thumbnail_size = given;
        auto *w = new LBIEMV;
        w->create(window.panel, QStringLiteral("S"), options);
        QCOMPARE(w->thumbnail_size, size);
        QCOMPARE(w->default_thumbnail_size, size);
        QCOMPARE(w->thumbnail_view->look.thumb_height, size);
    }

    // The owner connects its widgets to the heartbeat's steps; a destroyed widget gets none.
    void destroyedWidgetGetsNoMoreSteps()
    {
        OwnerWindow window;
        QPointer<LBIEMV> w = new LBIEMV;
        w->create_simple(window.panel, QStringLiteral("D"), 0, 0, 0);
        QObject steps;
        // The connection names the widget as receiver, so Qt drops it when the widget is
        // destroyed. setObjectName() emits its signal only when the name changes, hence two
        // different names.
        connect(&steps, &QObject::objectNameChanged, w.data(), &LBIEMV::timer_step);
        steps.setObjectName(QStringLiteral("step"));
        delete w.data();
        QVERIFY(w.isNull());
        steps.setObjectName(QStringLiteral("next step")); // reaches only live widgets
    }

    // The QPointer is declared outside the inner block, so it can be read after the window's
    // destructor has run and tell whether the widget went too.
    void widgetDiesWithItsWindow()
    {
        QPointer<LBIEMV> w;
        {
            OwnerWindow window;
            w = new LBIEMV;
            w->create_simple(window.panel, QStringLiteral("W"), 0, 0, 0);
            QVERIFY(!w.isNull());
        }
        QVERIFY(w.isNull());
    }

    // A widget that never went through create() has no children to work on, so each call has to
    // return its empty answer: 0, -1, false or an empty string.
    void notCreatedDoesNothing()
    {
        LBIEMV w;
        LIST_BOX box;
        // The box holds a row, so the 0 returned by the fill comes from the widget's state and not
        // from an empty set.
        box.add(1, 0);
        QVERIFY(!w.is_created());
        QCOMPARE(w.fill_from_list_box(box, 1), 0);
        QCOMPARE(w.add_entry(QStringLiteral("x"), 1, 0, QString(), 1), 0);
        QCOMPARE(w.current_index(), -1);
        QCOMPARE(w.find_path(QStringLiteral("/a"), 1), -1);
        QVERIFY(!w.select_entry(0));
        QCOMPARE(w.line_text(0), QString());
        QCOMPARE(w.configure(-200, 0, 0), 0);
        // Filled with other values first, to show that current_entry() overwrites its outputs even
        // when it finds nothing.
        int list = 5, row = 5;
        QString text = QStringLiteral("x");
        QCOMPARE(w.current_entry(list, row, text), 0);
        QCOMPARE(list, 0);
        QCOMPARE(row, 0);
        QVERIFY(text.isEmpty());
        w.apply_layout();
        w.apply_view_command(9);
        w.set_caption(QStringLiteral("x"));
        w.clear();
        QCOMPARE(w.count(), 0);
    }

    void hintsFollowTheSetting()
    {
        OwnerWindow window;
        // Set before the widget is created. Turning hints off empties the panel's tooltip as well
        // as the buttons', and turning them on has to bring this very text back.
        window.panel->setToolTip(QStringLiteral("панель"));
        auto *w = new LBIEMV;
        w->create_simple(window.panel, QStringLiteral("G"), 0, 0, 0);
        // program_settings() is shared by the whole process, so the value found here is put back
        // at the end for the tests that follow.
        const int saved = program_settings().show_hints;
        program_settings().show_hints = 0;
        w->apply_hint_setting();
        QCOMPARE(button(w, 9)->toolTip(), QString());
        QCOMPARE(window.panel->toolTip(), QString());
        program_settings().show_hints = 1;
        w->apply_hint_setting();
        QCOMPARE(button(w, 9)->toolTip(), QStringLiteral("Список - изображения"));
        QCOMPARE(window.panel->toolTip(), QStringLiteral("панель"));
        program_settings().show_hints = saved;
    }

    void ownerKeysComeFirst()
    {
        // Declared before the window, so it is destroyed after the widget whose entries come from
        // its photos.
        const auto album = make_thumbnail_album();
        QVERIFY(album->is_valid());
        OwnerWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *w = new LBIEMV;
        w->create_simple(window.panel, QStringLiteral("F"), 0, 0, 0);
        LIST_BOX box;
        for (int i = 0; i < 4; ++i)
            box.add(1, i);
        w->fill_from_list_box(box, 0);
        w->share_form_key_handler(&window);
        w->list_box->setFocus();
        // The fill leaves entry 0 current, so one Down key gives 1. The window counts the key and
        // lets it through; with take_keys set the second key is counted too, but never reaches the
        // list.
        QTest::keyClick(w->list_box, Qt::Key_Down);
        QCOMPARE(window.keys_seen, 1);
        QCOMPARE(w->current, 1); // the list moved as well
        window.take_keys = true;
        QTest::keyClick(w->list_box, Qt::Key_Down);
        QCOMPARE(window.keys_seen, 2);
        QCOMPARE(w->current, 1); // the window took the key
    }
};

QTEST_MAIN(TestLbiemvCreate)
#include "tst_lbiemvcreate.moc"
