/*
 * Checks page arithmetic on plain rectangles, points and strings, so no window has to exist. Qt
 * Test runs a test once per row of the function with the same name plus _data, whose columns carry
 * input and expected result. The slots from album_page_slots feed the placing of pictures and,
 * through frame_1600, of texts. place_text goes from a stored position to the screen and
 * stored_text_position goes back, so the two are tested as a pair.
 */
#include <QtTest>

#include <cmath>

#include "albums/pagelayers/layerentries.h"
#include "albums/pagelayers/pagegeometry.h"
#include "albums/pagelayers/pagetextlines.h"
#include "albums/pagelayers/pagetitleplace.h"
#include "albums/pagelayers/textcolours.h"
#include "model/albumrecords.h"

// The arithmetic of album pages without a view: the fixed slots, where pictures and texts go,
// and how a label's place on the screen is stored again.
class TestPageGeometry : public QObject
{
    Q_OBJECT

    static TextPlacementFrame frame_1600()
    {
        // Background and view differ in size, so a result that took the wrong one shows in the
        // expected numbers. At a scale of 1.0 page and screen units are equal.
        TextPlacementFrame frame;
        frame.fixed_slots = album_page_slots(QSize(1600, 1200), 1);
        frame.view = QSize(1024, 768);
        frame.scale = 1.0;
        return frame;
    }

private slots:
    void fixedSlots_data()
    {
        QTest::addColumn<QSize>("background");
        QTest::addColumn<int>("layout");
        QTest::addColumn<QRect>("first");
        QTest::addColumn<QRect>("second");
        // The numbers fit half the background's width: 1600 / 2 = 800, so the first slot is 800 -
        // 31 = 769 wide and the second starts at 800 + 10 = 810. The height is 1200 - 36 = 1164.
        QTest::newRow("free layout") << QSize(1600, 1200) << 1 << QRect(21, 18, 769, 1164) << QRect(810, 18, 769, 1164);
        QTest::newRow("room for captions") << QSize(1600, 1200) << 0 << QRect(21, 39, 769, 1044)
                                           << QRect(810, 39, 769, 1044);
        // 1001 / 2 is cut to 500, which gives 500 - 31 = 469 and 500 + 10 = 510.
        QTest::newRow("odd width halves down") << QSize(1001, 700) << 1 << QRect(21, 18, 469, 664)
                                               << QRect(510, 18, 469, 664);
    }

    void fixedSlots()
    {
        QFETCH(QSize, background);
        QFETCH(int, layout);
        const AlbumPageSlots made = album_page_slots(background, layout);
        QTEST(made.first, "first");
        QTEST(made.second, "second");
    }

    void pictureLayers_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("n");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRect>("expected");
        // An x of -1000 or -2000 selects a slot and is no position. At the slot's width of 769 a
        // 1000 x 500 picture is 384 high (384.5 cut), and its top is 18 + (1164 - 384) / 2 = 408.
        QTest::newRow("wide picture in the first slot, centred down")
            << -1000 << 0 << 0 << 0 << 0 << QSize(1000, 500) << QRect(21, 408, 769, 384);
        // The full width would need a height of 1538, so the slot's 1164 sets the size and the
        // width becomes 582.
        QTest::newRow("tall picture in the second slot, shrunk to its height")
            << -2000 << 0 << 0 << 0 << 0 << QSize(500, 1000) << QRect(810 + (769 - 582) / 2, 18, 582, 1164);
        QTest::newRow("first default picture") << 0 << 0 << 0 << 0 << 0 << QSize() << QRect(10, 10, 409, 460);
        // The size follows the view (0.4 x 1024 = 409, 0.6 x 768 = 460, both cut), but the step
        // follows the background: 10 + 1600 / 10 = 170 and 10 + 1200 / 10 = 130.
        QTest::newRow("second default picture a tenth further")
            << 0 << 0 << 0 << 0 << 1 << QSize() << QRect(170, 130, 409, 460);
        QTest::newRow("height follows the picture") << 100 << 50 << 400 << 400 << 0 << QSize(800, 600)
                                                    << QRect(100, 50, 400, 300);
        QTest::newRow("off the page comes back to 20") << 1600 << 1250 << 200 << 100 << 0 << QSize()
                                                       << QRect(20, 20, 200, 100);
        QTest::newRow("unloaded picture keeps its stored size") << 300 << 40 << 200 << 150 << 3 << QSize()
                                                                << QRect(300, 40, 200, 150);
    }

    void pictureLayers()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, n);
        QFETCH(QSize, picture);
        LAYERS_SRC entry;
        entry.x = x;
        entry.y = y;
        entry.width = width;
        entry.height = height;
        const AlbumPageSlots fixed = album_page_slots(QSize(1600, 1200), 1);
        const PictureLayerPlace place = place_picture_layer(entry, n, fixed, QSize(1024, 768), QSize(1600, 1200),
                                                            picture);
        QTEST(place.rect, "expected");
        // The tolerance covers sizes cut to whole pixels: 384 / 769 is 0.4993 for a picture whose
        // own ratio is 0.5.
        QVERIFY(qAbs(place.aspect - double(place.rect.height()) / place.rect.width()) < 0.01);
    }

    // Layers stand in background pixels: a view narrower than the second slot's left edge does
    // not send its pictures back to the left.
    void secondSlotOnASmallView()
    {
        LAYERS_SRC entry;
        entry.x = album_second_slot;
        const AlbumPageSlots fixed = album_page_slots(QSize(1600, 1200), 1);
        const PictureLayerPlace place = place_picture_layer(entry, 0, fixed, QSize(640, 480), QSize(1600, 1200),
                                                            QSize(1000, 500));
        QCOMPARE(place.rect, QRect(810, 408, 769, 384));
    }

    void texts_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QPoint>("page");
        QTest::addColumn<QPoint>("screen");
        // A -1 in either coordinate makes the text staggered, whatever the other one holds: 50 x
        // (n + 1) gives 50 for n = 0 and 100 for n = 1.
        QTest::newRow("first staggered text") << -1 << 5 << 0 << 0 << QPoint(50, 50) << QPoint(50, 50);
        QTest::newRow("second staggered text") << 30 << -1 << 1 << 0 << QPoint(100, 100) << QPoint(100, 100);
        QTest::newRow("free text") << 200 << 300 << 4 << 0 << QPoint(200, 300) << QPoint(200, 300);
        // The page position stays at the slot's corner; only the shown top is centred, for a label
        // 20 high: 18 + 572 = 590.
        QTest::newRow("first slot, centred in its height")
            << -1000 << 0 << 0 << 1 << QPoint(21, 18) << QPoint(21, 18 + (1164 - 20) / 2);
        QTest::newRow("second slot") << -2000 << 0 << 2 << 2 << QPoint(810, 18) << QPoint(810, 18 + (1164 - 20) / 2);
        // The shown place is held 10 pixels inside the view, at 1024 - 10 and 768 - 10, while the
        // page position keeps its values.
        QTest::newRow("past the view's edges") << 2000 << 900 << 0 << 0 << QPoint(2000, 900) << QPoint(1014, 758);
    }

    void texts()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, n);
        QFETCH(QPoint, page);
        QFETCH(QPoint, screen);
        const TextPlacement placed = place_text(x, y, n, 20, frame_1600());
        QTEST(placed.slot, "slot");
        QCOMPARE(QPoint(placed.x, placed.y), page);
        QCOMPARE(QPoint(placed.left, placed.top), screen);
    }

    // The screen-only factors and the small-screen shift move a label; a label dragged to where
    // it was shown stores the position it came from (to a screen pixel), rounded, not truncated.
    void storedTextPositions_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("across");
        QTest::addColumn<double>("down");
        QTest::addColumn<bool>("small");
        QTest::newRow("plain") << 1.0 << 1.0 << 1.0 << false;
        QTest::newRow("scaled view") << 0.78125 << 1.0 << 1.0 << false;
        QTest::newRow("viewer's layout factors") << 0.9 << 1.3 << 0.7 << false;
        QTest::newRow("small screen") << 0.62 << 1.0 << 1.0 << true;
        QTest::newRow("small screen and factors") << 0.62 << 0.8 << 1.2 << true;
    }

    void storedTextPositions()
    {
        QFETCH(double, scale);
        QFETCH(double, across);
        QFETCH(double, down);
        QFETCH(bool, small);
        TextPlacementFrame frame = frame_1600();
        frame.scale = scale;
        frame.horizontal_factor = across;
        frame.vertical_factor = down;
        frame.small_screen = small;
        frame.screen_vertical_factor = 0.8;
        // Placing truncates twice (the factor, then the scale): back within what that loses.
        const int slack_x = int(std::ceil(1.0 / across + 1.0 / (scale * across)));
        // With a scale of 0.9 and a factor of 0.7 this is 1.43 + 1.59 = 3.02, so 4 units; with
        // both at 1.0 it is 2.
        const int slack_y = int(std::ceil(1.0 / down + 1.0 / (scale * down)));
        // These points must stay inside the view under each row's factors, as 701 x 1.3 x 0.9 =
        // 820 does. A label held at the view's edge would have lost the position it came from.
        for (const QPoint stored : {QPoint(120, 80), QPoint(333, 451), QPoint(701, 17)}) {
            const TextPlacement placed = place_text(stored.x(), stored.y(), 0, 20, frame);
            const QPoint back = stored_text_position(placed.left, placed.top, frame);
            QVERIFY2(qAbs(back.x() - stored.x()) <= slack_x && qAbs(back.y() - stored.y()) <= slack_y,
                     qPrintable(QStringLiteral("%1,%2").arg(back.x()).arg(back.y())));
        }
        // A drag to a place between page units rounds to the nearer one.
        frame = frame_1600();
        // The fresh frame drops the row's factors, so the fixed checks from here on do not depend
        // on the row.
        frame.scale = 0.5;
        QCOMPARE(stored_text_position(101, 51, frame), QPoint(202, 102));
        frame.scale = 0.8;
        QCOMPARE(stored_text_position(100, 99, frame), QPoint(125, 124)); // 123.75 rounds up
        // Past the left or top edge the text stays on the page, never at the staggered place
        // a negative position stands for.
        QCOMPARE(stored_text_position(-30, 40, frame), QPoint(0, 50));
        // -1 / 0.8 = -1.25 would round to -1, the very value place_text takes as staggered.
        QCOMPARE(stored_text_position(40, -1, frame), QPoint(50, 0));
        frame.small_screen = true;
        frame.screen_vertical_factor = 0.2; // labels shifted 17 pixels right
        // With the shift taken off, 5 - 17 = -12 lies left of the page, so x is held at 0 here
        // too.
        QCOMPARE(stored_text_position(5, 0, frame).x(), 0);
    }

    void textLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty line kept, trailing feed ends the last") << "a\n\nb\n" << QStringList{"a", "", "b"};
        QTest::newRow("rest without a feed") << "a\nb" << QStringList{"a", "b"};
        QTest::newRow("nothing") << "" << QStringList{};
        QTest::newRow("feeds only") << "\n\n" << QStringList{"", ""};
    }

    void textLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QList<QString> split;
        QCOMPARE(split_text_lines(text, split), int(lines.size()));
        QCOMPARE(QStringList(split), lines);
        // Joining puts a feed between lines and none after the last, so a text that ended with a
        // feed does not get it back after splitting and joining.
        QCOMPARE(join_text_lines({"a", "", "b"}), QStringLiteral("a\n\nb"));
    }

    void colourValuesAreBgr()
    {
        // The low byte is red and the high byte blue. The value is not symmetric, so reading it as
        // RGB would give 2f, 2f, 00 and fail.
        QCOMPARE(colour_of_colorref(0x2f2f00), QColor(0x00, 0x2f, 0x2f));
        QCOMPARE(colour_of_colorref(album_text_colours[2]), QColor(Qt::red));
        QCOMPARE(colour_of_colorref(album_text_colours[3]), QColor(Qt::blue));
    }

    void titlePlace_data()
    {
        QTest::addColumn<QList<QRect>>("pictures");
        QTest::addColumn<bool>("bottom");
        QTest::addColumn<QRect>("place");
        // The page 600 x 400 at (10, 8); the title 100 x 20.
        QTest::newRow("free corner") << QList<QRect>{QRect(300, 200, 200, 100)} << false << QRect(10, 8, 100, 20);
        QTest::newRow("free bottom corner") << QList<QRect>{QRect(300, 100, 200, 100)} << true
                                            << QRect(10, 388, 100, 20);
        // Along the top row first: just right of the picture and the clearance.
        QTest::newRow("picture on the corner") << QList<QRect>{QRect(10, 8, 200, 150)} << false
                                               << QRect(214, 8, 100, 20);
        // A band across the top: the first row below it.
        QTest::newRow("band across the top") << QList<QRect>{QRect(10, 8, 600, 100)} << false
                                             << QRect(10, 110, 100, 20);
        // From the bottom corner the search goes upwards: the band starts at 300, and a title 20
        // high with its top at 278 ends at 298, just clear of it.
        QTest::newRow("band across the bottom") << QList<QRect>{QRect(10, 300, 600, 108)} << true
                                                << QRect(10, 278, 100, 20);
        // Nowhere free: the title keeps its place.
        QTest::newRow("page covered") << QList<QRect>{QRect(0, 0, 700, 500)} << false << QRect(10, 8, 100, 20);
    }
    void titlePlace()
    {
        QFETCH(QList<QRect>, pictures);
        QFETCH(bool, bottom);
        QFETCH(QRect, place);
        QCOMPARE(page_title_place(QRect(10, 8, 600, 400), QSize(100, 20), pictures, bottom), place);
    }
};

// No GUI application is needed, since QRect, QPoint and QColor are plain values that work without
// one.
QTEST_GUILESS_MAIN(TestPageGeometry)
#include "tst_pagegeometry.moc"
