/*
 * Checks how an image view is set up and how it zooms, scrolls and selects, mostly through
 * simulated mouse input. Tests that need real events build a shown window, wait until it is
 * exposed, and then send drags or wheel turns to the view in it. Results are read back as zoom,
 * view position, picture offset or a selection in picture pixels. Tables cover the numeric modes
 * and rounding, with sizes chosen so that the expected numbers can be worked out by hand.
 */
#include <QtTest>

#include <QScrollBar>

#include "imageviews/imageview.h"
#include "imageviews/viewfit.h"
#include "imageviews/viewsetup.h"
#include "services/controlkind.h"
#include "services/programstyle.h"
#include "testpictures.h"

namespace {

// A shown window with an image view of the given size in it.
struct ViewWindow
{
    // Owns the view: as the window's child it is deleted together with it.
    QWidget window;
    ImageView *view;

    // The window is 40 pixels larger each way and the view starts at 20, which leaves a margin of
    // 20 on every side.
    explicit ViewWindow(QSize size)
    {
        window.resize(size.width() + 40, size.height() + 40);
        view = new ImageView(&window);
        view->setGeometry(QRect(QPoint(20, 20), size));
        window.show();
    }
    // To be checked before any mouse input is sent, since the window system may take a while to
    // show the window.
    bool exposed() { return QTest::qWaitForWindowExposed(&window); }
};

// A delta of 120 is one notch of an ordinary wheel, and a positive one turns away from the user.
// sendEvent delivers directly, so the view has handled the turn when this returns.
void turn_wheel(QWidget *widget, QPoint at, int delta)
{
    QWheelEvent event(QPointF(at), QPointF(widget->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

// The stop halfway gives the view two moves, so a drag has to work as a running movement and not
// just from its end points.
void drag(QWidget *widget, QPoint from, QPoint to)
{
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(widget, (from + to) / 2);
    QTest::mouseMove(widget, to);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
}

} // namespace

class TestViewTools : public QObject
{
    Q_OBJECT

private slots:
    void setupImageView()
    {
        QWidget parent;
        parent.resize(300, 200);
        auto *view = new ImageView(&parent);
        // Deliberately unlike the parent's area, so that filling it must be the work of the setup
        // call.
        view->setGeometry(5, 5, 10, 10);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        setup_image_view(view);
        QCOMPARE(view->mouse_interact(), MouseInteract::scroll);
        QVERIFY(view->mouse_wheel_params().zoom);
        QVERIFY(view->mouse_wheel_params().zoom_at_mouse);
        QCOMPARE(view->scroll_bars(), ScrollBarSetting::none);
        QCOMPARE(view->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(view->background(), common_background_color);
        QCOMPARE(control_align(view), ControlAlign::client);
        // Filling the parent, and following it when it changes size.
        QCOMPARE(view->geometry(), QRect(0, 0, 300, 200));
        parent.resize(420, 310);
        QCOMPARE(view->geometry(), QRect(0, 0, 420, 310));
        setup_image_view(view); // again: still one follower, still filling
        parent.resize(100, 90);
        QCOMPARE(view->geometry(), QRect(0, 0, 100, 90));
        setup_image_view(nullptr);
    }

    void setupInteractionKeepsPlaceAndColour()
    {
        QWidget parent;
        parent.resize(300, 200);
        auto *view = new ImageView(&parent);
        view->setGeometry(5, 6, 70, 80);
        // Colour, scroll bars and geometry are given unusual values first. The interaction setup
        // must replace only the scroll bars, whereas setup_image_view also sets the background and
        // alignment.
        view->set_background(Qt::darkGreen);
        view->set_scroll_bars(ScrollBarSetting::both);
        setup_image_view_interaction(view);
        QCOMPARE(view->mouse_interact(), MouseInteract::scroll);
        QVERIFY(view->mouse_wheel_params().zoom);
        QCOMPARE(view->scroll_bars(), ScrollBarSetting::none);
        QCOMPARE(view->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(view->background(), QColor(Qt::darkGreen));
        QCOMPARE(view->geometry(), QRect(5, 6, 70, 80));
        QCOMPARE(control_align(view), ControlAlign::none);
        setup_image_view_interaction(nullptr);
    }

    void zoomFilter_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<int>("filter");
        // The limit is inclusive: 1000 x 1000 is exactly 1,000,000 pixels and still gets the
        // filter, while 1001 x 1000 makes 1,001,000 and gets none. A view without a picture counts
        // as small.
        QTest::newRow("a million pixels") << QSize(1000, 1000) << int(ZoomFilter::fast_linear);
        QTest::newRow("one column more") << QSize(1001, 1000) << int(ZoomFilter::none);
        QTest::newRow("small") << QSize(40, 30) << int(ZoomFilter::fast_linear);
        QTest::newRow("no picture") << QSize() << int(ZoomFilter::fast_linear);
    }
    void zoomFilter()
    {
        QFETCH(QSize, picture);
        QFETCH(int, filter);
        ImageView view;
        // Not an expected result in any row, so a call that changed nothing would fail.
        view.set_zoom_filter(ZoomFilter::smooth);
        if (picture.isValid())
            view.set_image(QImage(picture, QImage::Format_RGB888));
        apply_zoom_filter_setting(&view);
        QCOMPARE(int(view.zoom_filter()), filter);
        apply_zoom_filter_setting(nullptr);
    }

    // The zoom commands in a 1000 by 700 view.
    void zoomByMode_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("bars");
        QTest::addColumn<int>("result");
        // The enum values travel through the table as plain ints and are cast back before use.
        const int none = int(ScrollBarSetting::none);
        const int both = int(ScrollBarSetting::both);
        const int vertical = int(ScrollBarSetting::vertical);
        const int horizontal = int(ScrollBarSetting::horizontal);
        // Height limits both pictures in this mode: 700 / 3000 gives 23.33 and 700 / 30 gives
        // 2333.33, with no upper cap as in mode 2.
        QTest::newRow("fit large") << QSize(4000, 3000) << 1 << none << 23;
        QTest::newRow("fit small grows") << QSize(40, 30) << 1 << none << 2333;
        QTest::newRow("capped small") << QSize(40, 30) << 2 << none << 200;
        QTest::newRow("capped middling") << QSize(600, 400) << 2 << none << 100;
        QTest::newRow("capped large") << QSize(4000, 3000) << 2 << none << 23;
        // 300 x 600 fits at 116.67 %, 350 pixels wide with 325 on each side.
        QTest::newRow("fill width") << QSize(300, 600) << 4 << none << 333;
        // Without bars the result is 1000 / 300, or 333. A vertical bar takes some of the width,
        // so the expected zoom drops to 326; a horizontal bar alone takes none and leaves 333.
        QTest::newRow("fill width, both bars") << QSize(300, 600) << 4 << both << 326;
        QTest::newRow("fill width, vertical bar") << QSize(300, 600) << 4 << vertical << 326;
        QTest::newRow("fill width, horizontal bar only") << QSize(300, 600) << 4 << horizontal << 333;
        // 800 x 300 fits at 125 %, 375 high with 163 above.
        QTest::newRow("fill height") << QSize(800, 300) << 3 << none << 234;
        // The 234 above agrees with counting the rounded margin twice: 375 + 2 x 163 is 701, and
        // 701 / 300 gives 233.67. Here it is the horizontal bar that takes room from the filled
        // direction, lowering the result to 227, while a vertical bar has no effect.
        QTest::newRow("fill height, horizontal bar") << QSize(800, 300) << 3 << horizontal << 227;
        QTest::newRow("fill height, vertical bar only") << QSize(800, 300) << 3 << vertical << 234;
        QTest::newRow("fill width, already filling") << QSize(1000, 300) << 4 << none << 100;
        // At 100 % only 10 of the 1000 columns stay free, which is 1 %. The zoom is left at the
        // fit instead of going to 1000 / 990, or 101.
        QTest::newRow("fill width, margin below 2%") << QSize(990, 700) << 4 << none << 100;
        QTest::newRow("fill height, already filling") << QSize(300, 700) << 3 << none << 100;
        // The picture is far larger than the view, so 100 shows that an unknown mode does not even
        // fit it.
        QTest::newRow("other mode: unchanged") << QSize(4000, 3000) << 7 << none << 100;
    }
    void zoomByMode()
    {
        QFETCH(QSize, picture);
        QFETCH(int, mode);
        QFETCH(int, bars);
        QFETCH(int, result);
        QWidget window;
        // The view is on the stack and must be destroyed before its parent, hence the window's
        // earlier declaration.
        ImageView view(&window);
        view.resize(1000, 700);
        view.set_image(solid_picture(picture.width(), picture.height(), Qt::darkCyan));
        view.set_scroll_bars(ScrollBarSetting(bars));
        QCOMPARE(zoom_view_by_mode(&view, mode), result);
        // The returned number must match the zoom actually set, rounded to a whole percent.
        QCOMPARE(int(std::lround(view.zoom())), result);
    }

    void zoomByModeWithoutPicture()
    {
        QWidget window;
        ImageView view(&window);
        view.resize(1000, 700);
        // With no picture there is nothing to fit, so modes 1 to 4 all report the neutral 100; 0
        // is kept for a missing view.
        for (int mode = 1; mode <= 4; ++mode)
            QCOMPARE(zoom_view_by_mode(&view, mode), 100);
        QCOMPARE(zoom_view_by_mode(nullptr, 1), 0);
    }

    // Zoom steps keep the picture point at the view's centre; fit brings the whole picture back.
    void zoomStepsAndFit()
    {
        ViewWindow shown(QSize(400, 300));
        QVERIFY(shown.exposed());
        ImageView *view = shown.view;
        view->set_image(pattern_picture(800, 600));
        QCOMPARE(view->zoom(), 100.0);
        // At 100 % the view's centre (200, 150) then lies over picture point (100 + 200, 50 +
        // 150), which is (300, 200).
        view->set_view_position(100, 50);
        const QPointF centre = view->view_to_picture(QPointF(200, 150));
        QCOMPARE(centre, QPointF(300, 200));
        QSignalSpy zooms(view, &ImageView::zoom_changed);
        view->set_zoom(120);
        QCOMPARE(view->zoom(), 120.0);
        QCOMPARE(zooms.count(), 1);
        const QPointF after = view->view_to_picture(QPointF(200, 150));
        // Keeping (300, 200) in the centre at 120 % needs the position (160, 90). One picture
        // pixel of tolerance leaves room for rounding of positions.
        QVERIFY(qAbs(after.x() - centre.x()) < 1 && qAbs(after.y() - centre.y()) < 1);
        view->set_zoom(view->zoom() - 20);
        QCOMPARE(view->zoom(), 100.0);
        // Stepping back must restore the position exactly, so repeated steps in and out do not
        // drift here.
        QCOMPARE(QPoint(view->view_x(), view->view_y()), QPoint(100, 50));
        view->fit();
        QCOMPARE(view->zoom(), 50.0);
        QCOMPARE(view->picture_offset(), QPoint(0, 0));
        view->set_zoom(25); // smaller than the view: centred, no scrolling
        // The picture is now 200 x 150, which leaves (400 - 200) / 2 and (300 - 150) / 2 on each
        // side.
        QCOMPARE(view->picture_offset(), QPoint(100, 75));
        // The whole picture is visible, so the requested position is pulled back to 0.
        view->set_view_position(40, 40);
        QCOMPARE(QPoint(view->view_x(), view->view_y()), QPoint(0, 0));
    }

    void wheelZoomsAtTheMouse()
    {
        ViewWindow shown(QSize(400, 300));
        QVERIFY(shown.exposed());
        ImageView *view = shown.view;
        setup_image_view_interaction(view);
        view->set_image(pattern_picture(800, 600));
        view->set_view_position(200, 150); // room to zoom out around the mouse without reaching an edge
        const QPoint mouse(100, 80);
        const QPointF under = view->view_to_picture(mouse);
        turn_wheel(view, mouse, 120);
        // One notch multiplies the zoom by 1.08.
        QCOMPARE(view->zoom(), 108.0);
        QPointF now = view->view_to_picture(mouse);
        QVERIFY(qAbs(now.x() - under.x()) < 1 && qAbs(now.y() - under.y()) < 1);
        turn_wheel(view, mouse, -240);
        // Two notches back divide by 1.08 twice, giving about 92.59 %. The steps are factors and
        // not fixed amounts, so one notch each way cancels out.
        QVERIFY(qAbs(view->zoom() - 108.0 / 1.08 / 1.08) < 1e-9);
        now = view->view_to_picture(mouse);
        QVERIFY(qAbs(now.x() - under.x()) < 1 && qAbs(now.y() - under.y()) < 1);

        // Without wheel zoom the wheel leaves the zoom alone.
        view->mouse_wheel_params().zoom = false;
        // The parameters are changed through the returned reference and take effect at the next
        // wheel turn.
        const double before = view->zoom();
        turn_wheel(view, mouse, 120);
        QCOMPARE(view->zoom(), before);

        // Zooming at the centre instead of the mouse.
        view->mouse_wheel_params().zoom = true;
        view->mouse_wheel_params().zoom_at_mouse = false;
        view->set_zoom(100);
        const QPointF centre = view->view_to_picture(QPointF(200, 150));
        // The mouse stays away from the centre on purpose. Zooming around it would move the centre
        // point by about 7 picture pixels across and 5 down, well beyond the tolerance below.
        turn_wheel(view, mouse, 120);
        now = view->view_to_picture(QPointF(200, 150));
        QVERIFY(qAbs(now.x() - centre.x()) < 1 && qAbs(now.y() - centre.y()) < 1);
    }

    void dragScrolls()
    {
        ViewWindow shown(QSize(400, 300));
        QVERIFY(shown.exposed());
        ImageView *view = shown.view;
        setup_image_view_interaction(view);
        view->set_image(pattern_picture(800, 600));
        // The picture follows the mouse: moving 50 left and 40 up raises the view position by (50,
        // 40). The picture offset is the same amount with the opposite sign.
        drag(view, QPoint(200, 150), QPoint(150, 110));
        QCOMPARE(QPoint(view->view_x(), view->view_y()), QPoint(50, 40));
        QCOMPARE(view->picture_offset(), QPoint(-50, -40));
        drag(view, QPoint(10, 10), QPoint(390, 290)); // past the picture's corner: kept inside
        QCOMPARE(QPoint(view->view_x(), view->view_y()), QPoint(0, 0));
        drag(view, QPoint(391, 291), QPoint(1, 1)); // (a null point would mean the view's centre to QTest)
        QCOMPARE(QPoint(view->view_x(), view->view_y()), QPoint(390, 290));
        // This would lead to (480, 330), but the position ends at picture size minus view size:
        // 800 - 400 and 600 - 300.
        drag(view, QPoint(390, 290), QPoint(300, 250));
        QCOMPARE(QPoint(view->view_x(), view->view_y()), QPoint(400, 300)); // the far edge
        QVERIFY(!view->has_selection());
    }

    // A selection drawn with the mouse, read back in picture pixels.
    void mouseSelection_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<int>("shape");
        QTest::addColumn<QRect>("rect");
        const int rectangle = int(SelectionShape::rectangle);
        const int ellipse = int(SelectionShape::ellipse);
        const int none = int(SelectionShape::none);
        // 200 x 150 fits the 400 x 300 view at 200 %.
        QTest::newRow("rectangle at 200%") << 2 << QSize(200, 150) << QPoint(20, 40) << QPoint(120, 140)
                                           << rectangle << QRect(10, 20, 50, 50);
        // Start and end are put in order, so the direction of the drag does not matter. At 200 %
        // view point (20, 40) is picture point (10, 20), and 100 view pixels make 50 picture
        // pixels.
        QTest::newRow("dragged backwards") << 2 << QSize(200, 150) << QPoint(120, 140) << QPoint(20, 40)
                                           << rectangle << QRect(10, 20, 50, 50);
        // The start lies at half a picture pixel and comes out as 0, and 400 / 2 and 300 / 2 reach
        // the far edges, so the whole picture is selected.
        QTest::newRow("ellipse") << 3 << QSize(200, 150) << QPoint(1, 1) << QPoint(400, 300) << ellipse
                                 << QRect(0, 0, 200, 150);
        // 400 x 100 fits at 100 %, 100 pixels below the view's top.
        QTest::newRow("centred picture") << 2 << QSize(400, 100) << QPoint(50, 110) << QPoint(90, 150)
                                         << rectangle << QRect(50, 10, 40, 40);
        // The picture occupies view rows 100 to 199. Row 20 lies above it and is cut to picture
        // row 0, row 180 becomes 80, and the width stays 399 - 350, or 49.
        QTest::newRow("cut at the picture") << 2 << QSize(400, 100) << QPoint(350, 20) << QPoint(399, 180)
                                            << rectangle << QRect(350, 0, 49, 80);
        // Rows 5 to 60 are entirely above the picture, so nothing is left after cutting and no
        // selection is made.
        QTest::newRow("outside the picture")
            << 2 << QSize(400, 100) << QPoint(10, 5) << QPoint(80, 60) << none << QRect();
        QTest::newRow("a click selects nothing")
            << 2 << QSize(200, 150) << QPoint(30, 30) << QPoint(30, 30) << none << QRect();
        QTest::newRow("no tool") << 0 << QSize(200, 150) << QPoint(20, 40) << QPoint(120, 140) << none
                                 << QRect();
    }
    void mouseSelection()
    {
        QFETCH(int, mode);
        QFETCH(QSize, picture);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(int, shape);
        QFETCH(QRect, rect);
        ViewWindow shown(QSize(400, 300));
        QVERIFY(shown.exposed());
        ImageView *view = shown.view;
        view->set_image(pattern_picture(picture.width(), picture.height()));
        // Settles the zoom, 200 % or 100 % depending on the row, that the expected rectangles are
        // based on.
        view->fit();
        set_view_selection_mode(view, mode);
        const double zoom = view->zoom();
        drag(view, from, to);
        QCOMPARE(int(view->selection_shape()), shape);
        QCOMPARE(view->has_selection(), shape != int(SelectionShape::none));
        QCOMPARE(view->selection_rect(), rect);
        QCOMPARE(view->zoom(), zoom); // selecting never zooms
    }

    void selectionModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("interact");
        QTest::addColumn<int>("cursor");
        // Qt reports BitmapCursor for a cursor made from a picture, so this mode uses a custom
        // one.
        QTest::newRow("zoom rectangle") << 1 << int(MouseInteract::select_zoom) << int(Qt::BitmapCursor);
        QTest::newRow("rectangle") << 2 << int(MouseInteract::select_rectangle) << int(Qt::CrossCursor);
        QTest::newRow("ellipse") << 3 << int(MouseInteract::select_ellipse) << int(Qt::CrossCursor);
        QTest::newRow("none") << 0 << int(MouseInteract::none) << int(Qt::ArrowCursor);
        // A number without a tool of its own behaves like 0.
        QTest::newRow("other") << 9 << int(MouseInteract::none) << int(Qt::ArrowCursor);
    }
    void selectionModes()
    {
        QFETCH(int, mode);
        QFETCH(int, interact);
        QFETCH(int, cursor);
        ImageView view;
        view.set_image(pattern_picture(50, 40));
        view.set_selection(SelectionShape::rectangle, QRect(1, 1, 10, 10));
        QVERIFY(view.has_selection());
        // Created after the first selection, so the single change counted below is its removal by
        // the mode switch.
        QSignalSpy changes(&view, &ImageView::selection_changed);
        set_view_selection_mode(&view, mode);
        QVERIFY(!view.has_selection()); // every mode starts without a selection
        QCOMPARE(changes.count(), 1);
        QCOMPARE(int(view.mouse_interact()), interact);
        QCOMPARE(int(view.cursor().shape()), cursor);
        set_view_selection_mode(nullptr, mode);
    }

    void selectionSignalAndNewPicture()
    {
        ViewWindow shown(QSize(400, 300));
        QVERIFY(shown.exposed());
        ImageView *view = shown.view;
        view->set_image(pattern_picture(400, 300));
        set_view_selection_mode(view, 2);
        QSignalSpy changes(view, &ImageView::selection_changed);
        // Picture and view have the same size here, so view and picture coordinates coincide. The
        // whole drag, moves included, reports one change.
        drag(view, QPoint(10, 10), QPoint(60, 70));
        QCOMPARE(changes.count(), 1);
        QCOMPARE(view->selection_rect(), QRect(10, 10, 50, 60));
        // The rectangle runs from -5 to 15 in both directions; cutting off the negative part
        // leaves 15 by 15 at the corner.
        view->set_selection(SelectionShape::ellipse, QRect(-5, -5, 20, 20)); // kept inside the picture
        QCOMPARE(view->selection_rect(), QRect(0, 0, 15, 15));
        view->set_image(pattern_picture(30, 30)); // a new picture has no selection
        QVERIFY(!view->has_selection());
        // One each for the drag, the selection set by code, and its removal by the new picture.
        QCOMPARE(changes.count(), 3);
    }

    // Mode 1: the dragged rectangle fills the view afterwards.
    void zoomRectangle()
    {
        ViewWindow shown(QSize(400, 300));
        QVERIFY(shown.exposed());
        ImageView *view = shown.view;
        view->set_image(pattern_picture(400, 300));
        set_view_selection_mode(view, 1);
        drag(view, QPoint(100, 100), QPoint(200, 150)); // picture 100..200 x 100..150
        // The rectangle is 100 by 50, which would allow 400 / 100 or 300 / 50. The smaller factor,
        // 4, is used so that all of it stays visible, and its middle (150, 125) moves to the
        // view's centre.
        QCOMPARE(view->zoom(), 400.0);
        const QPointF middle = view->view_to_picture(QPointF(200, 150));
        QVERIFY(qAbs(middle.x() - 150) < 1 && qAbs(middle.y() - 125) < 1);
        QVERIFY(!view->has_selection());
        const double zoom = view->zoom();
        // A drag of one pixel counts as a click and must not cause a huge zoom.
        drag(view, QPoint(10, 10), QPoint(11, 11)); // too small to be a rectangle
        QCOMPARE(view->zoom(), zoom);
    }

    void scrollBars()
    {
        ViewWindow shown(QSize(400, 300));
        QVERIFY(shown.exposed());
        ImageView *view = shown.view;
        view->set_scroll_bars(ScrollBarSetting::both);
        view->set_image(pattern_picture(800, 600));
        const QList<QScrollBar *> bars = view->findChildren<QScrollBar *>();
        QCOMPARE(bars.size(), 2);
        for (QScrollBar *bar : bars)
            QVERIFY(bar->isVisible());
        // Visible bars take their room from the client area, which is what positions and fitting
        // have to go by.
        QVERIFY(view->client_size().width() < 400 && view->client_size().height() < 300);
        // Far beyond the picture on purpose: the position stops where the picture's right edge
        // meets the client area.
        view->set_view_position(10000, 10000);
        QCOMPARE(view->view_x(), 800 - view->client_size().width());
        // The order in which findChildren lists the bars is not relied on.
        QScrollBar *horizontal = bars[0]->orientation() == Qt::Horizontal ? bars[0] : bars[1];
        QCOMPARE(horizontal->value(), view->view_x());
        // The link works both ways: the view moves the bar above, and here the bar moves the view.
        horizontal->setValue(30);
        QCOMPARE(view->view_x(), 30);
        // At 50 % the picture fits exactly, so both bars disappear and the client area grows back
        // to the full view.
        view->fit();
        for (QScrollBar *bar : bars)
            QVERIFY(!bar->isVisible());
        QCOMPARE(view->client_size(), QSize(400, 300));
        // Makes the picture larger than the view again, so the bars are absent because of the
        // setting and not because there is nothing to scroll.
        view->set_zoom(200);
        view->set_scroll_bars(ScrollBarSetting::none); // no bars, but the picture still scrolls
        for (QScrollBar *bar : bars)
            QVERIFY(!bar->isVisible());
        view->set_view_position(50, 60);
        QCOMPARE(QPoint(view->view_x(), view->view_y()), QPoint(50, 60));
    }

    void boundsScaled_data()
    {
        QTest::addColumn<QRect>("designed");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<QRect>("placed");
        QTest::newRow("unit") << QRect(10, 20, 30, 40) << 1.0 << 1.0 << QRect(10, 20, 30, 40);
        // Position and size are scaled and rounded separately, halves upwards: 10 x 1.25 is 12.5
        // and becomes 13, 30 x 1.25 is 37.5 and becomes 38. The right edge therefore lands at 51,
        // although 40 x 1.25 is 50.
        QTest::newRow("rounded") << QRect(10, 20, 30, 40) << 1.25 << 1.5 << QRect(13, 30, 38, 60);
        QTest::newRow("shrunk") << QRect(7, 9, 101, 33) << 0.5 << 0.75 << QRect(4, 7, 51, 25);
    }
    void boundsScaled()
    {
        QFETCH(QRect, designed);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(QRect, placed);
        QWidget parent;
        auto *control = new QWidget(&parent);
        set_control_bounds_scaled(control, designed.x(), designed.y(), designed.width(), designed.height(), x,
                                  y);
        QCOMPARE(control->geometry(), placed);
        set_control_bounds_scaled(nullptr, 1, 1, 1, 1, 1, 1);
    }

    void cappedFitStillCaps()
    {
        QWidget window;
        ImageView view(&window);
        view.resize(1000, 700);
        view.set_image(solid_picture(300, 200, Qt::red));
        // The return value is 1 and not the zoom, unlike mode 2 of zoom_view_by_mode, which
        // returns the percentage. The fit would be 333 %.
        QCOMPARE(fit_view_capped(&view), 1);
        QCOMPARE(view.zoom(), 200.0);
        // At 200 % the picture measures 600 x 400, which leaves 400 / 2 at the sides and 300 / 2
        // above and below.
        QCOMPARE(view.picture_offset(), QPoint(200, 150));
    }
};

QTEST_MAIN(TestViewTools)
#include "tst_viewtools.moc"
