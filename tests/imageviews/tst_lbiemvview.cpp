/*
 * Drives an LBIEMV widget, a list beside or in place of a thumbnail view, inside a shown window
 * and checks its modes, layout, columns, captions, settings and information requests. Before each
 * test a fixture album is built first, then a window of 800 x 600, then the widget, filled with
 * six entries; afterwards the window goes before the album. Tests write the widget's fields
 * directly, run a numbered command or a layout call, and read back fields and child geometry. Some
 * of them replace the widget with one of another size or with other options. Requests for
 * information are gathered in a file-level list that is emptied before every test.
 */
#include <QtTest>

#include <QFontMetricsF>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QToolButton>

#include <cmath>

#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvcontrols.h"
#include "imageviews/lbiemv/lbiemvhooks.h"
#include "imageviews/thumbnailview.h"
#include "services/programstyle.h"
#include "thumbnailalbum.h"

using namespace thumbnail_album;

namespace {
// Kept at file level because the receiver is a plain function, which has no test object to store
// its calls in.
QList<QPair<int, int>> info_calls;
void record_info(int list, int row)
{
    info_calls.append({list, row});
}
} // namespace

class TestLbiemvView : public QObject
{
    Q_OBJECT

    std::unique_ptr<fixture::FixtureAlbum> album;
    // Replacing or resetting this pointer destroys the earlier window, so a test that calls
    // make_widget again must also take the new widget into w.
    std::unique_ptr<OwnerWindow> window;
    LBIEMV *w = nullptr;

    // Turns a command number into an index of the widget's button array by subtracting the first
    // button's number. There is no range check here, so number must belong to a toolbar button;
    // the tests pass 7 to 14.
    static QToolButton *button(LBIEMV *widget, int number)
    {
        return widget->buttons[number - lbiemv_first_button];
    }

    // Builds a window, waits until it is on screen and only then creates the widget on its panel,
    // because the tests ask for isVisible() and for real geometry. Gives a null pointer when the
    // window is not exposed in time. A second call within a test replaces the window made by
    // init().
    LBIEMV *make_widget(int width, int height, const LbiemvOptions &options = LbiemvOptions())
    {
        window = std::make_unique<OwnerWindow>(width, height);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return nullptr;
        auto *widget = new LBIEMV;
        widget->create(window->panel, QStringLiteral("V"), options);
        LIST_BOX box;
        // Entry i stands for row i of list 1, so the position of an entry and its row number are
        // the same in the tests, as in the expected call {1, 2} after entry 2 is selected.
        for (int i = 0; i < 6; ++i)
            box.add(1, i);
        widget->fill_from_list_box(box, 0);
        return widget;
    }

private slots:
    // Qt Test runs this before each test function and again before each of its data rows, so no
    // row sees the modes or sizes left by another.
    void init()
    {
        album = make_thumbnail_album(6, 4);
        QVERIFY(album->is_valid());
        w = make_widget(800, 600);
        QVERIFY(w);
        info_calls.clear();
    }

    // The window is destroyed before the album, so the widget's window is gone by the time the
    // album's data goes.
    void cleanup()
    {
        window.reset();
        album.reset();
    }

    // Commands 7, 8 and 9 lead to modes 0, 1 and 2. The size buttons belong with the thumbnails,
    // so they are expected only in the two modes that show pictures.
    void viewCommands_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("list");
        QTest::addColumn<bool>("splitter");
        QTest::addColumn<bool>("thumbnails");
        QTest::addColumn<bool>("size_buttons");
        QTest::newRow("list only") << 7 << 0 << true << false << false << false;
        QTest::newRow("list and pictures") << 8 << 1 << true << true << true << true;
        QTest::newRow("pictures only") << 9 << 2 << false << false << true << true;
    }

    void viewCommands()
    {
        QFETCH(int, command);
        QFETCH(int, mode);
        QFETCH(bool, list);
        QFETCH(bool, splitter);
        QFETCH(bool, thumbnails);
        QFETCH(bool, size_buttons);
        w->apply_view_command(command);
        QCOMPARE(w->view_mode, mode);
        QCOMPARE(w->list_box->isVisible(), list);
        QCOMPARE(w->splitter->isVisible(), splitter);
        QCOMPARE(w->thumbnail_view->isVisible(), thumbnails);
        QCOMPARE(button(w, 10)->isVisible(), size_buttons);
        QVERIFY(button(w, command)->isChecked());
        // Both are 0 in the list-only row because the widget is new for each row: thumbnails are
        // built only when a mode with pictures is entered.
        QCOMPARE(w->pictures_shown, mode == 0 ? 0 : 1);
        QCOMPARE(w->thumbnails_built, mode == 0 ? 0 : 1);
        // Asking with -200 gives the current mode, and must agree with the field.
        QCOMPARE(w->configure(-200, 0, 0), mode);
        if (thumbnails)
            QCOMPARE(w->thumbnail_view->image_count(), 6);
        // With the list alone, it takes the whole panel under the 31 pixel toolbar, without room
        // kept for a splitter: 600 - 31 = 569 high.
        if (mode == 0)
            QCOMPARE(w->list_box->geometry(), QRect(0, 31, 800, 600 - 31));
    }

    // Goes through real mouse clicks, so it also covers the connection from each button to its
    // command. Button 12 adds 10 to the size, and 11 returns to the standard 140 whatever the size
    // was.
    void toolbarButtonsSwitchModes()
    {
        QTest::mouseClick(button(w, 9), Qt::LeftButton);
        QCOMPARE(w->view_mode, 2);
        QTest::mouseClick(button(w, 8), Qt::LeftButton);
        QCOMPARE(w->view_mode, 1);
        const int size = w->thumbnail_size;
        QTest::mouseClick(button(w, 12), Qt::LeftButton);
        QCOMPARE(w->thumbnail_size, size + 10);
        QTest::mouseClick(button(w, 11), Qt::LeftButton);
        QCOMPARE(w->thumbnail_size, 140);
        QTest::mouseClick(button(w, 7), Qt::LeftButton);
        QCOMPARE(w->view_mode, 0);
        QCOMPARE(w->current, 0); // the current entry stays
    }

    void placements_data()
    {
        QTest::addColumn<int>("placement");
        QTest::addColumn<QRect>("list");
        QTest::addColumn<QRect>("splitter");
        QTest::addColumn<QRect>("thumbnails");
        // Panel 800 x 600 under a 31 px toolbar; the list is a quarter of the panel wide.
        QTest::newRow("left") << 0 << QRect(0, 31, 200, 569) << QRect(200, 31, 4, 569)
                              << QRect(204, 31, 596, 569);
        // The parts always add up to the panel. On the right, the list starts at 800 - 200 = 600
        // and the 4 pixel splitter at 596. At the bottom, the list starts at 600 - 200 = 400, its
        // splitter is 7 pixels high and starts at 393, and the thumbnails keep 393 - 31 = 362.
        QTest::newRow("right") << 1 << QRect(600, 31, 200, 569) << QRect(596, 31, 4, 569)
                               << QRect(0, 31, 596, 569);
        QTest::newRow("bottom") << 100 << QRect(0, 400, 800, 200) << QRect(0, 393, 800, 7)
                                << QRect(0, 31, 800, 362);
    }

    void placements()
    {
        QFETCH(int, placement);
        QFETCH(QRect, list);
        QFETCH(QRect, splitter);
        QFETCH(QRect, thumbnails);
        LbiemvOptions options;
        options.list_placement = placement;
        // The placement is handed over when the widget is created, so the widget made by init()
        // cannot be used and a new one takes its place.
        w = make_widget(800, 600, options);
        // Set before command 8, so that the layout made by that command already uses it.
        w->list_width = 200;
        w->apply_view_command(8);
        QCOMPARE(w->list_box->geometry(), list);
        QCOMPARE(w->splitter->geometry(), splitter);
        QCOMPARE(w->thumbnail_view->geometry(), thumbnails);
        if (placement >= 100)
            QCOMPARE(w->list_height, 200);
        else
            QCOMPARE(w->list_width, 200);
    }

    // Drags the splitter 50 pixels to the right: the list grows from 200 to 250, and the
    // thumbnails start after the 4 pixel splitter, at 254.
    void splitterDragWidensTheList()
    {
        w->list_width = 200;
        w->apply_view_command(8);
        const QPoint start = w->splitter->rect().center();
        QTest::mousePress(w->splitter, Qt::LeftButton, {}, start);
        // The move is built by hand to look like a drag: no button caused the event, but the left
        // one is reported as held. sendEvent delivers it at once, before the release below.
        QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(50, 0)),
                         QPointF(w->splitter->mapToGlobal(start + QPoint(50, 0))), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w->splitter, &move);
        QTest::mouseRelease(w->splitter, Qt::LeftButton, {}, start + QPoint(50, 0));
        QCOMPARE(w->list_box->width(), 250);
        QCOMPARE(w->list_width, 250);
        QCOMPARE(w->thumbnail_view->x(), 254);
    }

    // A count of 0 asks for the rule, which weighs the widest line against the list's width; a
    // result of 0 means no division into columns. Lines of 100 in a list of 300 give 2 columns,
    // not 3. A widest line of 0 gives no columns, and a given count such as 3 is taken even where
    // the list is narrow.
    void columnRule_data()
    {
        QTest::addColumn<int>("widest");
        QTest::addColumn<int>("list_width");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("columns");
        QTest::newRow("one column at 150") << 100 << 150 << 0 << 0;
        QTest::newRow("two columns at 300") << 100 << 300 << 0 << 2;
        QTest::newRow("nothing measured") << 0 << 300 << 0 << 0;
        QTest::newRow("given") << 100 << 150 << 3 << 3;
    }

    void columnRule()
    {
        QFETCH(int, widest);
        QFETCH(int, list_width);
        QFETCH(int, n);
        QFETCH(int, columns);
        window->panel->resize(list_width, 400);
        QCOMPARE(w->list_box->width(), list_width); // the list fills the panel
        // Overwrites the measured width, so the result does not depend on the font of the machine
        // running the test.
        w->widest_line = widest;
        w->set_list_columns(n);
        QCOMPARE(w->list_columns, columns);
    }

    void twoColumnsShowSideBySide()
    {
        LIST_BOX box;
        // Forty entries are far more than a 200 pixel high list shows in one column, so the last
        // one, 39, has to land in the second column. The rows repeat 0 to 5.
        for (int r = 0; r < 40; ++r)
            box.add(1, r % 6);
        w->fill_from_list_box(box, 0);
        window->panel->resize(300, 200);
        w->widest_line = 100;
        w->set_list_columns(0);
        QCOMPARE(w->list_columns, 2);
        // Half of 300 is 150; the limit of 140 leaves room for the list's frame. The check is
        // retried because the items may be laid out only when events are processed.
        QTRY_VERIFY(w->list_box->visualItemRect(w->list_box->item(39)).x() >= 140);
        QCOMPARE(w->list_box->visualItemRect(w->list_box->item(0)).x(), 0);
        // Two lines of 200 do not fit into 300, so the rule goes back to a single column and the
        // last entry returns to the left edge.
        w->widest_line = 200;
        w->set_list_columns(0);
        QCOMPARE(w->list_columns, 0);
        QTRY_COMPARE(w->list_box->visualItemRect(w->list_box->item(39)).x(), 0);
    }

    // A line wider than its column by a fraction of a pixel is drawn cut, so it shows its whole
    // text as its hint; a pixel more and it is whole, without a hint.
    void aLineCutByAFractionHasItsHint_data()
    {
        QTest::addColumn<int>("extra"); // pixels of the column beyond the line's whole pixels
        QTest::addColumn<bool>("hint");
        QTest::newRow("a fraction too narrow") << 0 << true;
        QTest::newRow("wide enough") << 1 << false;
    }
    void aLineCutByAFractionHasItsHint()
    {
        QFETCH(int, extra);
        QFETCH(bool, hint);
        LbiemvListBox *lines = w->list_box;
        const QString text = QStringLiteral(" [+]20210911_101510");
        lines->item(0).setText(text);
        const qreal width = QFontMetricsF(lines->font()).horizontalAdvance(text);
        // With a whole-pixel width nothing is lost by the truncation further down, so the narrow
        // case would not cut the line and could not be tested.
        if (width == std::floor(width))
            QSKIP("the list's font lays this line out in whole pixels");
        // Qt's item drawing leaves the style's focus margin plus one pixel free on either side of
        // the text. With a style margin of 2 this makes 2 * (2 + 1) = 6.
        const int margins
            = 2 * (lines->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lines) + 1);
        // Two columns, each the line's whole pixels and the margins wide, and extra.
        const int column = int(width) + margins + extra;
        // The columns divide the viewport, not the whole list, so the width taken by the frame is
        // added to make the viewport exactly two columns wide.
        window->panel->resize(2 * column + lines->width() - lines->viewport()->width(), 400);
        w->set_list_columns(2);
        QTRY_COMPARE(lines->visualItemRect(lines->item(0)).width(), column);
        QCOMPARE(lines->cut_line_hint(0), hint ? text : QString());
    }

    // A count of -1 works out the columns again from the panel's width and the count in force, so
    // each -1 call depends on the count set just before it.
    void columnsFromThePanel()
    {
        window->panel->resize(300, 200);
        w->set_list_columns(4);
        w->set_list_columns(-1); // 300 / 4 + 0.5 = 75 wide: 4 columns
        QCOMPARE(w->list_columns, 4);
        w->set_list_columns(6);
        w->set_list_columns(-1); // 50 wide is below 64: 300 / 64 = 4
        QCOMPARE(w->list_columns, 4);
    }

    // With the 4 pixel splitter, a panel of 804 leaves 600 for the thumbnails and one of 1204
    // leaves 1000. Where the rule acts, the list gets half the panel: 1204 / 2 = 602.
    void balanceRule_data()
    {
        QTest::addColumn<int>("panel_width");
        QTest::addColumn<int>("list_after");
        QTest::newRow("200 beside 600 stays") << 804 << 200;
        QTest::newRow("200 beside 1000 is halved") << 1204 << 602;
    }

    void balanceRule()
    {
        QFETCH(int, panel_width);
        QFETCH(int, list_after);
        w = make_widget(panel_width, 500);
        w->list_width = 200;
        w->apply_view_command(8);
        // Gives the list exactly 200 pixels, whatever width the layout of command 8 chose for this
        // panel.
        w->list_box->resize(200, w->list_box->height());
        w->apply_balance_rule(0.2);
        QCOMPARE(w->list_box->width(), list_after);
    }

    // A width out of range is not moved to the nearest limit: 10 and 790 both become a quarter of
    // the panel, 800 / 4 = 200. A list of 790 would leave the thumbnails 6 pixels after the
    // splitter, below the 35 checked in the test.
    void layoutKeepsTheListInRange_data()
    {
        QTest::addColumn<int>("list_width");
        QTest::addColumn<int>("after");
        QTest::newRow("too narrow") << 10 << 200;
        QTest::newRow("too wide") << 790 << 200;
        QTest::newRow("in range") << 300 << 300;
    }

    void layoutKeepsTheListInRange()
    {
        QFETCH(int, list_width);
        QFETCH(int, after);
        w->apply_view_command(8);
        // The stored width and the list's real width are set alike, so the layout starts from the
        // same value whichever of them it reads.
        w->list_width = list_width;
        w->list_box->resize(list_width, w->list_box->height());
        w->apply_layout();
        QCOMPARE(w->list_width, after);
        QCOMPARE(w->list_box->width(), after);
        QVERIFY(w->thumbnail_view->width() >= 35);
    }

    // Sizes change in steps of 10 and do not go below 30: 35 - 10 = 25 becomes 30. Command 0
    // changes no size by itself, yet a size of 20 is still raised to 30.
    void sizeCommands_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("size");
        QTest::newRow("smaller at 35") << 35 << 10 << 30;
        QTest::newRow("smaller at 100") << 100 << 10 << 90;
        QTest::newRow("larger") << 100 << 12 << 110;
        QTest::newRow("standard") << 70 << 11 << 140;
        QTest::newRow("too small already") << 20 << 0 << 30;
    }

    void sizeCommands()
    {
        QFETCH(int, start);
        QFETCH(int, command);
        QFETCH(int, size);
        w->apply_view_command(9);
        w->thumbnail_size = start;
        w->apply_view_command(command);
        QCOMPARE(w->thumbnail_size, size);
        QCOMPARE(w->thumbnail_view->look.thumb_height, size);
        QVERIFY(w->thumbnail_view->look.thumb_width >= size); // square, then fitted to the width
        QVERIFY(w->thumbnail_view->look.thumb_width < size + size);
    }

    // The borders are counted once at the start and once after each column. With a border of 5 and
    // four columns of 190, 5 + 4 * 195 = 785 pixels are used; the rest must be narrower than one
    // thumbnail.
    void thumbnailsFitTheWidth()
    {
        w->apply_view_command(9);
        ThumbnailView *view = w->thumbnail_view;
        const int columns = view->column_count();
        const int used = view->look.horizontal_border
            + columns * (view->look.thumb_width + view->look.horizontal_border);
        QVERIFY(used <= view->area_size().width());
        QVERIFY(view->area_size().width() - used < view->look.thumb_width);
    }

    // The calls form a chain, each depending on the mode left by the one before. -600 enters the
    // mode given as index and returns 0, while -500 returns the mode it found and then goes back
    // to the list: after mode 2 it gives 2 and leaves 0.
    void configureQueries()
    {
        QCOMPARE(w->configure(-500, 0, 0), 0);
        QCOMPARE(w->configure(-600, 2, 0), 0);
        QCOMPARE(w->view_mode, 2);
        QCOMPARE(w->configure(-500, 0, 0), 2);
        QCOMPARE(w->view_mode, 0);
        QCOMPARE(w->configure(-600, 1, 0), 0);
        QCOMPARE(w->configure(-300, 0, 0), 2);
        QCOMPARE(w->configure(-300, 5, 0), 2);
        QCOMPARE(w->configure(-400, 3, 0), 3);
        QCOMPARE(w->configure(-400, 3, 1), 3);
        QCOMPARE(w->configure(-100, 0, 0), 0);
        QCOMPARE(w->configure(-800, 0, 0), 0);
        // The colour is a global shared with the tests that follow, so its value is kept here and
        // put back at the end.
        const QColor saved = common_background_color;
        common_background_color = QColor(214, 214, 214);
        // Changing the global alone is not enough: this call carries it to the thumbnail view, its
        // borders and the panel.
        QCOMPARE(w->configure(-700, 0, 0), 0);
        QCOMPARE(w->thumbnail_view->look.background, common_background_color);
        QCOMPARE(w->thumbnail_view->look.thumbnail_border_colour, common_background_color);
        QCOMPARE(window->panel->palette().color(QPalette::Window), common_background_color);
        common_background_color = saved;
    }

    // Index 3 gives the list three tenths of the 800 pixel panel, 240, index 4 gives 320, and
    // index 0 gives half, 400. A list that already has half the panel is left alone, which is why
    // it is narrowed to 200 before the second call.
    void configureHalfWidthList()
    {
        w->apply_view_command(8);
        w->list_box->resize(400, w->list_box->height());
        const int before = w->list_width;
        QCOMPARE(w->configure(15, 3, 0), 0); // already half the panel: nothing
        QCOMPARE(w->list_width, before);
        w->list_box->resize(200, w->list_box->height());
        QCOMPARE(w->configure(15, 3, 0), 2);
        QCOMPARE(w->list_width, 240);
        QCOMPARE(w->configure(12, 4, 0), 0);
        QCOMPARE(w->list_width, 320);
        QCOMPARE(w->view_mode, 1); // index taken as 0: no view command
        QCOMPARE(w->configure(5, 0, 0), 0);
        QCOMPARE(w->list_width, 400);
    }

    void configureSettings()
    {
        QCOMPARE(w->configure(11, 0, 0), 0);
        QCOMPARE(w->size_buttons_shown, 0);
        // The size buttons are hidden in list-only mode anyway, so a mode with pictures is needed
        // to show that the setting hides them.
        w->apply_view_command(9);
        QVERIFY(button(w, 10)->isHidden());
        QCOMPARE(w->configure(0, 1, 1), 0); // index 1: multi-select from the value
        QCOMPARE(w->multi_select, 1);
        QCOMPARE(w->list_box->selectionMode(), QAbstractItemView::ExtendedSelection);
        QVERIFY(w->thumbnail_view->multi_selection);
        // An index that is a view command is carried out first, here 8 for list and pictures; the
        // value 90 then becomes both the current and the standard size.
        QCOMPARE(w->configure(0, 8, 90), 0); // a view command, then the size
        QCOMPARE(w->view_mode, 1);
        QCOMPARE(w->thumbnail_size, 90);
        QCOMPARE(w->default_thumbnail_size, 90);
        QCOMPARE(w->configure(6, 0, 0), 0);
        QVERIFY(!w->list_box->dragEnabled());
        QCOMPARE(w->configure(7, 0, 0), 0);
        QVERIFY(w->list_box->dragEnabled());
        QCOMPARE(w->configure(-1, 1, 0), 0);
        QCOMPARE(w->multi_select, 0);
    }

    // A down value of 0 means that the row does not check which button is pressed. Modes 1 and 4
    // both switch the information off, but only 4 also hides the two buttons.
    void informationSwitch_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("on");
        QTest::addColumn<bool>("buttons_shown");
        QTest::addColumn<int>("down");
        QTest::newRow("off") << 1 << 0 << true << 14;
        QTest::newRow("on") << 2 << 1 << true << 13;
        QTest::newRow("on, buttons as they were") << 3 << 1 << true << 0;
        QTest::newRow("off and hidden") << 4 << 0 << false << 0;
    }

    void informationSwitch()
    {
        QFETCH(int, mode);
        QFETCH(int, on);
        QFETCH(bool, buttons_shown);
        QFETCH(int, down);
        w->set_info_on_selection(mode);
        QCOMPARE(w->info_on_selection, on);
        QCOMPARE(button(w, 13)->isVisible(), buttons_shown);
        QCOMPARE(button(w, 14)->isVisible(), buttons_shown);
        if (down)
            QVERIFY(button(w, down)->isChecked());
        // A mode beyond 4 is ignored and leaves the switch as it was.
        w->set_info_on_selection(5); // nothing
        QCOMPARE(w->info_on_selection, on);
    }

    void informationCommands()
    {
        connect(w, &LBIEMV::small_info_requested, &record_info);
        w->select_entry(2);
        // Switching on reports the selected entry at once, without a click.
        w->apply_view_command(13);
        QCOMPARE(w->info_on_selection, 1);
        QCOMPARE(info_calls, (QList<QPair<int, int>>{{1, 2}}));
        // Selecting by call and then clicking adds one report in total, so the count goes from 1
        // to 2. Once command 14 has switched the information off, the same click adds none.
        w->select_entry(3);
        w->on_click(w->list_box); // selecting shows the information
        QCOMPARE(info_calls.size(), 2);
        QCOMPARE(info_calls.last(), (QPair<int, int>(1, 3)));
        w->apply_view_command(14);
        QCOMPARE(w->info_on_selection, 0);
        w->on_click(w->list_box);
        QCOMPARE(info_calls.size(), 2);
    }

    void freeFileInformationIsItsPath()
    {
        // Must exist before command 13 runs, as it collects the message that the command shows.
        MessageRecorder messages;
        const QString path = free_file(*album, "info.jpg");
        w->add_entry(QStringLiteral("info"), 0, 0, path, 1);
        // The six entries from make_widget take positions 0 to 5, so the added file is at 6.
        w->select_entry(6);
        w->apply_view_command(13);
        QCOMPARE(messages.message_texts(), QStringList({path}));
    }

    void captions()
    {
        w->set_caption(QStringLiteral("Строка [1] из [6]"));
        QCOMPARE(w->caption_label->text(), QStringLiteral("Строка [1] из [6]"));
        QCOMPARE(w->caption_text, QStringLiteral("Строка [1] из [6]"));
        // A caption far too wide for the panel makes the font smaller. Either the text fits in the
        // end or the font has come down to 11 pixels or less, so both outcomes are accepted.
        w->set_caption(QString(200, QLatin1Char('W')));
        QVERIFY(QFontMetrics(w->caption_label->font()).horizontalAdvance(w->caption_label->text())
                    <= w->caption_panel->width()
                || w->caption_label->font().pixelSize() <= 11);
        // Set to a value other than 0, so that the check below shows the message clearing it.
        w->hint_mode = 2;
        w->show_message_label(QStringLiteral("СООБЩЕНИЕ"), 14);
        QCOMPARE(w->hint_mode, 0);
        QCOMPARE(w->keep_caption, 1);
        QVERIFY(w->caption_label->font().bold());
        // Selecting an entry would normally write a new caption; the message set keep_caption, so
        // its text must survive.
        w->select_entry(1);
        QCOMPARE(w->caption_label->text(), QStringLiteral("СООБЩЕНИЕ")); // stays
        w->set_caption_font(9, Qt::red);
        QCOMPARE(w->caption_label->palette().color(QPalette::WindowText), QColor(Qt::red));
    }

    void textColours_data()
    {
        QTest::addColumn<int>("scheme");
        QTest::addColumn<QColor>("list");
        QTest::addColumn<QColor>("caption");
        QTest::newRow("dark") << 0 << QColor(Qt::black) << QColor(0, 35, 70);
        QTest::newRow("white") << 1 << QColor(Qt::white) << QColor(Qt::white);
        QTest::newRow("grey caption") << 2 << QColor(Qt::black) << QColor(Qt::gray);
    }

    // The list and the caption take their colours separately: schemes 0 and 2 both give black list
    // text and differ only in the caption.
    void textColours()
    {
        QFETCH(int, scheme);
        QFETCH(QColor, list);
        QFETCH(QColor, caption);
        w->set_text_colours(scheme);
        QCOMPARE(w->list_box->palette().color(QPalette::Text), list);
        QCOMPARE(w->caption_label->palette().color(QPalette::WindowText), caption);
    }

    void initThumbSize()
    {
        w->init_thumb_size(105);
        QCOMPARE(w->default_thumbnail_size, 105);
        // Moves away from 105 first, so that command 11 is seen to return to the new standard size
        // and not to the usual 140.
        w->thumbnail_size = 60;
        w->apply_view_command(11);
        QCOMPARE(w->thumbnail_size, 105);
        w->want_thumbnails();
        QCOMPARE(w->pictures_shown, 1);
        w->want_list_only();
        QCOMPARE(w->pictures_shown, 0);
    }

    // Adding an entry must not bring the widget back to another mode, checked once from pictures
    // only and once from list only.
    void appendingKeepsThePicturesView()
    {
        w->apply_view_command(9);
        w->add_item_ex(1, 1, 0);
        QCOMPARE(w->view_mode, 2);
        QCOMPARE(w->configure(-200, 0, 0), 2);
        w->apply_view_command(7);
        w->add_item_ex(1, 2, 0);
        QCOMPARE(w->view_mode, 0);
    }
};

// Supplies main() with a QApplication, which the widgets need. The generated moc code is included
// after it because the class with Q_OBJECT is defined in a source file, not in a header.
QTEST_MAIN(TestLbiemvView)
#include "tst_lbiemvview.moc"
