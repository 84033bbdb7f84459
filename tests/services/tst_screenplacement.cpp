/*
 * Places and resizes plain widgets on made-up screens and compares the exact rectangles.
 * use_screen() sets the screen and work area and measures them again, so that the shared work area
 * and small-screen globals match before a form is placed. The DPI flag and the signal counter are
 * shared too, and init() resets both before each test.
 */
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "services/formplacement.h"
#include "services/formscaling.h"
#include "services/screenarea.h"

namespace {
// Counts main_window_placed signals. It is global because the slot is a plain function.
int size_remembered = 0;
void count_size_remembered()
{
    ++size_remembered;
}

// The override must come first: detect_small_screen() reads it to fill the globals used by the
// placement functions.
void use_screen(const QRect &screen, const QRect &area)
{
    override_screen_geometry(screen, area);
    detect_small_screen();
}
} // namespace

class TestScreenPlacement : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // At 96 DPI, scaling leaves the controls' geometry alone; a test that wants them scaled
        // sets this to 0 itself.
        is_96_dpi = 1;
        size_remembered = 0;
        // screen_placement() outlives a single test, so without this each init() would add another
        // connection and one placement would count several times.
        QObject::disconnect(&screen_placement(), nullptr, this, nullptr);
        connect(&screen_placement(), &ScreenPlacement::main_window_placed, this, count_size_remembered);
    }
    void cleanupTestCase() { clear_screen_geometry_override(); }

    void smallScreen_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<int>("small");
        // 1024x768 is the smallest area that is not small; falling short in either direction is
        // enough. The factor depends on height alone, so 1000x900 gives 900 / 768, which is above
        // 1.
        QTest::newRow("1280x800") << QRect(0, 0, 1280, 800) << 0;
        QTest::newRow("1024x768") << QRect(0, 0, 1024, 768) << 0;
        QTest::newRow("1024x740") << QRect(0, 0, 1024, 740) << 1;
        QTest::newRow("1000x900") << QRect(0, 0, 1000, 900) << 1;
    }
    void smallScreen()
    {
        QFETCH(QRect, area);
        QFETCH(int, small);
        // Starts from 1.0 so that a factor left by an earlier row cannot decide the result.
        small_screen_vertical_factor = 1.0;
        override_screen_geometry(QRect(0, 0, 1920, 1080), area);
        QCOMPARE(detect_small_screen(), small);
        QCOMPARE(small_screen, small);
        QCOMPARE(work_width, area.width());
        QCOMPARE(work_height, area.height());
        QCOMPARE(small_screen_vertical_factor, small ? area.height() / 768.0 : 1.0);
    }

    void realScreenIsMeasured()
    {
        clear_screen_geometry_override();
        detect_small_screen();
        QCOMPARE(work_area, QGuiApplication::primaryScreen()->availableGeometry());
    }

    void placeForm_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("used");
        QTest::addColumn<QRect>("expected");
        const QRect wide(0, 40, 1920, 1040);
        const QRect square(0, 24, 1280, 1024);
        // Modes 0 and 2 centre by the size of the work area without adding its origin: (1024 -
        // 768) / 2 = 128, although the area starts at y = 24. Mode 5 does add it, so its y is 420
        // + 40 = 460.
        QTest::newRow("0 normal") << square << 0 << 0 << QRect(128, 128, 1024, 768);
        QTest::newRow("0 on a small screen is 4")
            << QRect(10, 20, 1024, 740) << 0 << 4 << QRect(0, 0, 1024, 740);
        // The full height sets the width: 1040 * 5 / 4 = 1300, leaving (1920 - 1300) / 2 = 310 on
        // each side.
        QTest::newRow("1 wide: largest 5:4 at the top") << wide << 1 << 1 << QRect(310, 40, 1300, 1040);
        QTest::newRow("1 square") << square << 1 << 1 << QRect(0, 24, 1280, 1024);
        QTest::newRow("2 own size") << wide << 2 << 2 << QRect(810, 420, 300, 200);
        QTest::newRow("3 work area") << wide << 3 << 3 << wide;
        QTest::newRow("4 from the corner") << wide << 4 << 4 << QRect(0, 0, 1920, 1040);
        QTest::newRow("5 centred in the work area") << wide << 5 << 5 << QRect(810, 460, 300, 200);
        // 1040 * 4 / 3 is cut to 1386, and (1920 - 1386) / 2 = 267. Mode 11 differs only in
        // starting at y = 0.
        QTest::newRow("10 4:3 at the top") << wide << 10 << 10 << QRect(267, 40, 1386, 1040);
        QTest::newRow("11 4:3 at 0") << wide << 11 << 11 << QRect(267, 0, 1386, 1040);
    }
    void placeForm()
    {
        QFETCH(QRect, area);
        QFETCH(int, mode);
        QFETCH(int, used);
        QFETCH(QRect, expected);
        use_screen(QRect(0, 0, 1920, 1080), area);
        QWidget form;
        form.resize(300, 200);
        // The return value is the mode really used, which is 4 when mode 0 is asked for on a small
        // screen.
        QCOMPARE(place_form(&form, mode), used);
        QCOMPARE(QRect(form.pos(), form.size()), expected);
        QCOMPARE(size_remembered, 1);
    }

    void otherModeMinimises()
    {
        use_screen(QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040));
        QWidget form;
        form.resize(300, 200);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(place_form(&form, 7), 7);
        QVERIFY(form.windowState() & Qt::WindowMinimized);
    }

    void placeBySetting()
    {
        use_screen(QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040));
        QWidget form;
        form.setGeometry(5, 6, 300, 200);
        // Setting 0 leaves the form where it is and sends no signal, unlike place_form() with mode
        // 0, which centres it at 1024x768.
        place_form_by_setting(&form, 0);
        QCOMPARE(form.pos(), QPoint(5, 6));
        QCOMPARE(size_remembered, 0);
        place_form_by_setting(&form, 3);
        QCOMPARE(form.size(), QSize(1920, 1040));
        place_form_default(&form);
        QCOMPARE(QRect(form.pos(), form.size()), QRect(448, 136, 1024, 768));
    }

    void defaultSize()
    {
        use_screen(QRect(0, 0, 1920, 1080), QRect(100, 0, 1280, 800));
        QWidget form;
        apply_default_form_size(&form);
        // Centred by size only: (1280 - 1024) / 2 = 128, without the area's left edge at 100.
        QCOMPARE(QRect(form.pos(), form.size()), QRect(128, 16, 1024, 768));
    }

    void keepOnScreen_data()
    {
        QTest::addColumn<QRect>("start");
        QTest::addColumn<int>("corrections");
        QTest::addColumn<QPoint>("position");
        QTest::newRow("inside") << QRect(100, 100, 200, 100) << 0 << QPoint(100, 100);
        QTest::newRow("below") << QRect(100, 1000, 200, 100) << 1 << QPoint(100, 940);
        QTest::newRow("right and below") << QRect(1800, 1000, 200, 100) << 2 << QPoint(1720, 940);
        QTest::newRow("left and above") << QRect(-50, 10, 200, 100) << 2 << QPoint(0, 40);
        // The area ends at x = 1920 and starts at y = 40. Pulling in the right edge gives x = -80,
        // the left edge then brings it back to 0, and the top moves from 0 to 40: three
        // corrections. A form too wide for the area thus keeps its left edge visible.
        QTest::newRow("larger than the area") << QRect(0, 0, 2000, 100) << 3 << QPoint(0, 40);
    }
    void keepOnScreen()
    {
        QFETCH(QRect, start);
        QFETCH(int, corrections);
        QFETCH(QPoint, position);
        use_screen(QRect(0, 0, 1920, 1080), QRect(0, 40, 1920, 1000));
        QWidget form;
        form.setGeometry(start);
        QCOMPARE(keep_form_on_screen(&form), corrections);
        QCOMPARE(form.pos(), position);
    }

    // Returns 1 when the form was changed and 0 when it was left alone. With 100 an oversized form
    // is corrected on either kind of screen, while 1 acts only on a small one. The normal screen
    // gives the 4:3 rectangle, the small one the whole work area.
    void keepInWorkArea()
    {
        use_screen(QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040));
        QWidget form;
        form.setGeometry(10, 10, 500, 400);
        QCOMPARE(keep_form_in_work_area(&form, 100), 0);
        form.setGeometry(10, 10, 2000, 400);
        QCOMPARE(keep_form_in_work_area(&form, 1), 0); // not a small screen
        QCOMPARE(keep_form_in_work_area(&form, 100), 1);
        QCOMPARE(QRect(form.pos(), form.size()), QRect(267, 0, 1386, 1040)); // mode 10

        use_screen(QRect(0, 0, 1024, 768), QRect(0, 28, 1024, 740));
        form.setGeometry(10, 10, 2000, 400);
        QCOMPARE(keep_form_in_work_area(&form, 100), 1);
        QCOMPARE(QRect(form.pos(), form.size()), QRect(0, 28, 1024, 740)); // mode 3
        form.setGeometry(10, 10, 2000, 400);
        QCOMPARE(keep_form_in_work_area(&form, 1), 1);
        QCOMPARE(QRect(form.pos(), form.size()), QRect(0, 28, 1024, 740));
        // Only the size counts here: the form sticks out 5 px on the left but fits the area, so
        // nothing is done.
        form.setGeometry(-5, 30, 500, 400);
        QCOMPARE(keep_form_in_work_area(&form, 2), 0); // neither taller nor wider
        QCOMPARE(keep_form_in_work_area(&form, 3), 0);
    }

    void shrinkTallFormScalesItsControlsOnce()
    {
        // Needed for the controls to move at all, as scaling at 96 DPI keeps their geometry.
        is_96_dpi = 0;
        use_screen(QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 740));
        QWidget form;
        form.setGeometry(0, 0, 600, 900);
        auto *button = new QPushButton(QStringLiteral("Да"), &form);
        button->setGeometry(100, 450, 200, 90);
        auto *label = new QLabel(QStringLiteral("текст"), &form);
        label->setGeometry(50, 800, 100, 20);
        QCOMPARE(keep_form_in_work_area(&form, 2), 1);
        QCOMPARE(form.height(), 740);
        QCOMPARE(form.y(), 0);
        // Only the vertical values are multiplied by 740 / 900, about 0.822, and then cut to whole
        // pixels; x and width stay. The label's y of 800 becomes 657.
        QCOMPARE(button->geometry(), QRect(100, int(450 * (740.0 / 900)), 200, int(90 * (740.0 / 900))));
        QCOMPARE(label->pos(), QPoint(50, int(800 * (740.0 / 900))));

        // A second shrink of the already scaled form moves and sizes the form only.
        const QRect scaled = button->geometry();
        form.resize(600, 900);
        QCOMPARE(keep_form_in_work_area(&form, 2), 1);
        QCOMPARE(button->geometry(), scaled);
        is_96_dpi = 1;
    }

    void scaleFormAt96DpiKeepsGeometry()
    {
        QWidget form;
        auto *button = new QPushButton(QStringLiteral("Да"), &form);
        button->setGeometry(10, 20, 30, 40);
        scale_form(&form, 2.0, 2.0, true);
        // The form is marked as scaled even though its controls did not move.
        QVERIFY(form_is_scaled(&form));
        QCOMPARE(button->geometry(), QRect(10, 20, 30, 40));
    }

    void viewSizeModes()
    {
        use_screen(QRect(0, 0, 1400, 1050), QRect(0, 10, 1280, 1024));
        QWidget form;
        form.setGeometry(1, 2, 300, 200);
        apply_view_size_mode(&form, 5);
        // Here the width is the limit: 1280 * 3 / 4 = 960, centred in the work area at 10 + (1024
        // - 960) / 2 = 42.
        QCOMPARE(QRect(form.pos(), form.size()), QRect(0, 42, 1280, 960));
        apply_view_size_mode(&form, 1);
        // Mode 1 centres on the whole screen instead: (1400 - 1024) / 2 = 188 and (1050 - 768) / 2
        // = 141.
        QCOMPARE(QRect(form.pos(), form.size()), QRect(188, 141, 1024, 768));
        apply_view_size_mode(&form, 3); // no such mode: nothing changes
        QCOMPARE(QRect(form.pos(), form.size()), QRect(188, 141, 1024, 768));
        apply_view_size_mode(&form, 2);
        QVERIFY(form.windowState() & Qt::WindowMaximized);

        // On this wide area the height is the limit, so the width follows from 1040.
        use_screen(QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040));
        QWidget wide;
        apply_view_size_mode(&wide, 5);
        QCOMPARE(QRect(wide.pos(), wide.size()), QRect(267, 0, 1386, 1040));
    }

    void fitToWorkArea()
    {
        use_screen(QRect(0, 0, 1920, 1080), QRect(0, 30, 1920, 1050));
        QWidget form;
        // Has to be the first call in the process, since the mode is fixed by it; an earlier call
        // on another screen could change the result.
        QCOMPARE(fit_form_to_work_area(&form), 0);
        QCOMPARE(fit_form_mode, 0);
        QCOMPARE(QRect(form.pos(), form.size()), QRect(448, 171, 1024, 768));
        // The mode is decided once for the run.
        use_screen(QRect(0, 0, 800, 600), QRect(0, 0, 800, 600));
        QWidget second;
        QCOMPARE(fit_form_to_work_area(&second), 0);
        QCOMPARE(second.size(), QSize(1024, 768));
        // Still 1024x768 on an 800x600 area, so centring gives negative positions: (800 - 1024) /
        // 2 = -112 and (600 - 768) / 2 = -84.
        QCOMPARE(second.pos(), QPoint(-112, -84));
    }

    void mouseToCentre()
    {
        use_screen(QRect(0, 0, 1920, 1080), QRect(0, 40, 1000, 700));
        mouse_to_work_area_centre(true);
        // Half of the area's width and height; its top edge at 40 is not added.
        QCOMPARE(QCursor::pos(), QPoint(500, 350));
    }
};

QTEST_MAIN(TestScreenPlacement)
#include "tst_screenplacement.moc"
