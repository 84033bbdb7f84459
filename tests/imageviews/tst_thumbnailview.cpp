/*
 * Drives a real, exposed ThumbnailView through its public calls and through simulated mouse and
 * key events, then compares layout, selection, scrolling and picture storage with values worked
 * out by hand or recounted by the test. A test first calls make_view, which builds a window with
 * the view as its child; Qt Test runs cleanup after each test function and data row, so no view
 * carries over to the next. Functions ending in _data fill the table whose rows the function of
 * the same name then fetches. The free functions of the tools header are tested on the same view.
 */
#include <QtTest>

#include <QBuffer>
#include <QScrollBar>
#include <QSignalSpy>

#include "imageviews/thumbnailview.h"
#include "imageviews/thumbnailviewtools.h"
#include "services/programstyle.h"
#include "testpictures.h"

namespace {

// QBuffer writes straight into png through the pointer, so the array holds the coded file once
// save has returned. PNG is lossless, so a picture decoded from these bytes has the colours of the
// one passed in.
QByteArray encode_png(const QImage &picture)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}

} // namespace

class TestThumbnailView : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> window;
    // Owned by window as its child widget, so it is not deleted here. After cleanup it dangles
    // until the next make_view, which is why a test has to call make_view before it touches the
    // view.
    ThumbnailView *view = nullptr;

    // Not a slot, so Qt Test does not run it as a test. It must return void, because QVERIFY
    // leaves the function with a plain return. The look is set and the slots are appended before
    // update_view, so that the layout is computed from the final values.
    void make_view(int width, int height, int count, int side = 100)
    {
        window = std::make_unique<QWidget>();
        window->resize(width, height);
        view = new ThumbnailView(window.get());
        view->setGeometry(0, 0, width, height);
        view->look.thumb_width = side;
        view->look.thumb_height = side;
        for (int i = 0; i < count; ++i)
            view->append_image();
        view->update_view();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

private slots:
    // Deleting the window deletes the view with it. Qt Test calls this after each row of a
    // data-driven test too, so make_view starts afresh for every row.
    void cleanup() { window.reset(); }

    void cellsAndVisibility()
    {
        make_view(330, 230, 6); // columns of 105 px: three of them; rows of 105: two
        // Three cells and the left border take 3 * 105 + 5 = 320 of the 330 pixels, and two rows
        // take 215 of the 230, so six pictures fit without a bar.
        QVERIFY(!view->vertical_bar_shown());
        QCOMPARE(view->column_count(), 3);
        QCOMPARE(view->image_rect(0), QRect(5, 5, 100, 100));
        // Slot 4 is the second cell of the second row: 5 + 105 = 110 in both directions.
        QCOMPARE(view->image_rect(4), QRect(110, 110, 100, 100));
        QCOMPARE(view->image_at(QPoint(50, 50)), 0);
        // Slot 0 covers x from 5 to 104 and slot 1 starts at 110, so 107 falls in the border.
        // Likewise 320 below lies past the third column, which ends at 314.
        QCOMPARE(view->image_at(QPoint(107, 50)), -1); // between cells
        QCOMPARE(view->image_at(QPoint(250, 150)), 5);
        QCOMPARE(view->image_at(QPoint(320, 150)), -1);
        // Visibility is 2 for a wholly visible slot, 1 for a partly visible one and 0 for one out
        // of sight or, like slot 6 here, past the end.
        QCOMPARE(view->image_visibility(5), 2);
        QCOMPARE(view->image_visibility(6), 0);
        view->append_image(); // a third row: the bar appears and the columns shrink to two
        QVERIFY(view->vertical_bar_shown());
        QCOMPARE(view->column_count(), 2);
        // With two columns, slot 2 opens the second row (y 110 to 209, whole), slot 4 the third (y
        // 215 to 314, cut off at 230) and slot 6 the fourth (from y 320, out of sight).
        QCOMPARE(view->image_visibility(0), 2);
        QCOMPARE(view->image_visibility(2), 2);
        QCOMPARE(view->image_visibility(4), 1);
        QCOMPARE(view->image_visibility(6), 0);
        view->center_image(6);
        QVERIFY(view->verticalScrollBar()->value() > 0);
        QVERIFY(view->image_visibility(6) > 0);
        QCOMPARE(view->image_visibility(0), 0);
    }

    void fitThumbWidth_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("wanted");
        QTest::addColumn<int>("width");
        // With borders of 5, 20 wanted pixels give cells of 25. Eleven columns fit into 300 (11 *
        // 25 + 5 = 280), and the rest widens each by one: 11 * 26 + 5 = 291, while 22 pixels would
        // need 302.
        QTest::newRow("below 20 counts as 20") << 2 << 10 << 21;
        QTest::newRow("spare pixels spread") << 2 << 140 << 191;
        // Two columns of 182 take 2 * 187 + 5 = 379 of the 400 pixels. The rest is left to the
        // vertical bar that 40 pictures need; with two pictures the columns could grow to 191.
        QTest::newRow("room for the bar") << 40 << 140 << 182;
    }

    void fitThumbWidth()
    {
        QFETCH(int, count);
        QFETCH(int, wanted);
        QFETCH(int, width);
        make_view(wanted == 10 ? 300 : 400, 300, count, 140);
        fit_thumb_width(view, wanted, view->width());
        QCOMPARE(view->look.thumb_width, width);
    }

    void fitWithoutThumbnails()
    {
        make_view(300, 300, 0, 140);
        fit_thumb_width(view, 50, 300);
        // Without pictures the call must leave the width alone, even though 50 was asked for.
        QCOMPARE(view->look.thumb_width, 140);
    }

    void scrollBarSwitch()
    {
        make_view(400, 300, 3, 100);
        update_thumbnail_scroll_bar(view); // all visible: it stays as it was
        QCOMPARE(view->scroll_bar_mode(), ThumbnailView::ScrollBarMode::as_needed);
        set_thumbnail_scroll_bar(view, true);
        QCOMPARE(view->scroll_bar_mode(), ThumbnailView::ScrollBarMode::always);
        QVERIFY(view->vertical_bar_shown());
        // Three cells of 105 fit in one row, so a bar that was forced on is now switched off. The
        // same call above left as_needed untouched, as no bar was showing then.
        update_thumbnail_scroll_bar(view);
        QCOMPARE(view->scroll_bar_mode(), ThumbnailView::ScrollBarMode::never);
        QVERIFY(!view->vertical_bar_shown());
        for (int i = 0; i < 20; ++i)
            view->append_image();
        // The mode is never at this point, so it takes this update to bring the bar back for 23
        // pictures.
        update_thumbnail_scroll_bar(view);
        QVERIFY(view->vertical_bar_shown());
    }

    void pictures()
    {
        make_view(400, 300, 3, 50);
        QVERIFY(view->shows_placeholder(1));
        view->store_type = ThumbnailView::StoreType::thumb;
        QCOMPARE(view->slot_picture_side(), 50);
        view->set_slot_image(0, pattern_picture(400, 200));
        // Stored as a thumb, the picture is scaled to fit a square of 50 with its proportions
        // kept: 400 x 200 becomes 50 x 25. With the normal type the side is 0, which means no
        // scaling.
        QCOMPARE(view->image(0).size(), QSize(50, 25));
        view->store_type = ThumbnailView::StoreType::normal;
        QCOMPARE(view->slot_picture_side(), 0);
        view->set_slot_image(1, pattern_picture(400, 200));
        QCOMPARE(view->image(1).size(), QSize(400, 200));
        // A null image makes the slot empty, which is a different state from showing the
        // placeholder.
        view->set_slot_image(2, QImage());
        QVERIFY(view->is_empty_slot(2));
        QVERIFY(!view->shows_placeholder(2));
        view->set_slot_image(3, pattern_picture(4, 4)); // no such slot
        QCOMPARE(view->slot_count(), 3);
        view->show_placeholder(0);
        QVERIFY(view->shows_placeholder(0));
        QVERIFY(view->image(0).isNull());
        // Nothing is compared here: the paint code has to get through a placeholder, a full-size
        // picture and an empty slot side by side.
        view->viewport()->repaint();
    }

    void selectionFollowsPictures()
    {
        make_view(400, 300, 4, 50);
        view->multi_selection = true;
        view->set_image_file_name(0, QStringLiteral("a"));
        view->select_item(0);
        view->add_to_selection(2);
        QCOMPARE(view->selected_item(), 2);
        // Selection and file name move with the picture: selected 0 becomes 3 and 2 stays.
        // Removing slot 2 then shifts 3 down to 2, and since the current item itself was removed,
        // selected_item is -1 although one picture is still selected.
        view->swap_images(0, 3);
        QCOMPARE(view->selected_items(), std::vector<int>({2, 3}));
        QCOMPARE(view->image_file_name(3), QStringLiteral("a"));
        view->remove_image(2);
        QCOMPARE(view->selected_items(), std::vector<int>({2}));
        QCOMPARE(view->selected_item(), -1);
        QCOMPARE(view->selection_count(), 1);
        view->remove_from_selection(2);
        QCOMPARE(view->selection_count(), 0);
        view->deselect_all();
        QCOMPARE(view->selected_item(), -1);
    }

    void mouse()
    {
        make_view(400, 300, 6, 50);
        QSignalSpy clicks(view, &ThumbnailView::clicked);
        QSignalSpy doubles(view, &ThumbnailView::double_clicked);
        QSignalSpy presses(view, &ThumbnailView::mouse_pressed);
        // Events go to the viewport because image_rect is in viewport coordinates.
        const QPoint second = view->image_rect(1).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, second);
        QCOMPARE(view->selected_item(), 1);
        QCOMPARE(clicks.size(), 1);
        QTest::mouseClick(view->viewport(), Qt::RightButton, {}, view->image_rect(3).center());
        QCOMPARE(view->selected_item(), 1); // a right press does not select
        QCOMPARE(presses.size(), 2);
        QCOMPARE(presses.at(1).at(0).value<Qt::MouseButton>(), Qt::RightButton);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->image_rect(4).center());
        QCOMPARE(view->selected_item(), 4);
        QCOMPARE(doubles.size(), 1);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          view->image_rect(0).center());
        QCOMPARE(view->selected_items(), std::vector<int>({0})); // single selection: Ctrl changes nothing
        view->multi_selection = true;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          view->image_rect(2).center());
        QCOMPARE(view->selected_items(), std::vector<int>({0, 2}));
        // Shift adds the range from the last clicked slot, 2, up to 4 and keeps slot 0, which was
        // selected before. The Ctrl click that follows takes the already selected slot 2 out
        // again.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, view->image_rect(4).center());
        QCOMPARE(view->selected_items(), std::vector<int>({0, 2, 3, 4}));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          view->image_rect(2).center());
        QCOMPARE(view->selected_items(), std::vector<int>({0, 3, 4}));
    }

    void keys()
    {
        make_view(330, 230, 9, 100); // three columns
        QSignalSpy moves(view, &ThumbnailView::selection_moved_by_key);
        view->setFocus();
        // With nothing selected yet, Right goes to slot 1, as if slot 0 had been current.
        QTest::keyClick(view, Qt::Key_Right);
        QCOMPARE(view->selected_item(), 1);
        QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(view->selected_item(), 3); // the bar took room: two columns now
        QTest::keyClick(view, Qt::Key_End);
        QCOMPARE(view->selected_item(), 8);
        QVERIFY(view->image_visibility(8) == 2);
        QTest::keyClick(view, Qt::Key_Home);
        QCOMPARE(view->selected_item(), 0);
        QTest::keyClick(view, Qt::Key_Left);
        QCOMPARE(view->selected_item(), 0);
        // Five keys but four signals: Left on slot 0 moves nothing and so reports nothing.
        QCOMPARE(moves.size(), 4);
    }

    void setupAndTexts()
    {
        make_view(400, 300, 2, 50);
        setup_thumbnail_view(view);
        QCOMPARE(view->look.background, common_background_color);
        QCOMPARE(view->look.selected_background, QColor(Qt::white));
        QCOMPARE(view->look.thumb_width, 140);
        QCOMPARE(view->look.info_text_colour, QColor(Qt::gray));
        set_thumbnail_text(view, 1, QStringLiteral("верх"), true);
        set_thumbnail_text(view, 1, QStringLiteral("низ"), false);
        // Slot 2 does not exist in a view of two pictures; the call must simply have no effect.
        set_thumbnail_text(view, 2, QStringLiteral("нет"), true);
        QCOMPARE(view->top_text(1), QStringLiteral("верх"));
        QCOMPARE(view->info_text(1), QStringLiteral("низ"));
        view->look.upper_gap = 17;
        refresh_thumbnail_view(view);
        // Neither call has a slot to centre: 5 is past the end and nothing was selected. Reaching
        // the end of the test is the check.
        center_selected_thumbnail(view, 5);
        center_current_thumbnail(view);
    }

    void centringOnlyWhenHidden()
    {
        make_view(330, 230, 30, 100);
        center_selected_thumbnail(view, 1);
        QCOMPARE(view->verticalScrollBar()->value(), 0); // wholly visible already
        view->select_item(20);
        center_current_thumbnail(view);
        QVERIFY(view->verticalScrollBar()->value() > 0);
        QVERIFY(view->image_visibility(20) == 2);
    }

    // The slots in sight are exactly those image_visibility finds visible, at any size, border,
    // grid and scroll position.
    void indexesInSight_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("border");
        QTest::addColumn<int>("grid");
        QTest::addColumn<int>("count");
        QTest::newRow("three columns") << QSize(330, 230) << 100 << 5 << -1 << 40;
        QTest::newRow("no borders") << QSize(330, 230) << 100 << 0 << -1 << 40;
        QTest::newRow("wide borders") << QSize(500, 300) << 60 << 17 << -1 << 200;
        // Six columns of 85 need 515 pixels in a view 300 wide, so a row does not fit across and
        // the slots in sight need not be one unbroken run.
        QTest::newRow("fixed grid wider than the view") << QSize(300, 300) << 80 << 5 << 6 << 100;
        QTest::newRow("one column") << QSize(120, 400) << 100 << 5 << -1 << 30;
        QTest::newRow("fewer than a screen") << QSize(500, 500) << 100 << 5 << -1 << 3;
        QTest::newRow("none") << QSize(300, 300) << 100 << 5 << -1 << 0;
    }

    void indexesInSight()
    {
        QFETCH(QSize, size);
        QFETCH(int, side);
        QFETCH(int, border);
        QFETCH(int, grid);
        QFETCH(int, count);
        make_view(size.width(), size.height(), count, side);
        view->look.horizontal_border = border;
        view->look.vertical_border = border;
        view->look.grid_width = grid;
        // The fields of look were changed after make_view had laid the slots out, so the layout
        // has to be computed again.
        view->update_view();
        QScrollBar *bar = view->verticalScrollBar();
        // About 23 steps cover the scroll range. The step is at least 1 because a view without
        // scrolling has a maximum of 0, and a step of 0 would loop forever.
        for (int value = 0; value <= bar->maximum(); value += std::max(1, bar->maximum() / 23)) {
            bar->setValue(value);
            std::vector<int> expected;
            for (int i = 0; i < view->image_count(); ++i)
                if (view->image_visibility(i) > 0)
                    expected.push_back(i);
            QCOMPARE(view->indexes_in_sight(), expected);
        }
    }

    void appendMany()
    {
        make_view(330, 230, 2, 100);
        // append_images returns the index of the first new slot, which is the count before the
        // call; with nothing to add it is the present count.
        QCOMPARE(view->append_images(500), 2);
        QCOMPARE(view->image_count(), 502);
        QVERIFY(view->shows_placeholder(501));
        QVERIFY(view->vertical_bar_shown());
        QCOMPARE(view->append_images(0), 502);
    }

    // A view that keeps every picture (the default) lets none go; a bounded one holds the
    // pictures nearest to the slots in sight, keeps bytes within its budget and never keeps a
    // coded picture in any form once it is let go.
    void boundedHold_data()
    {
        QTest::addColumn<bool>("bounded");
        QTest::addColumn<bool>("coded");
        QTest::addColumn<qint64>("budget");
        QTest::addColumn<bool>("with_file_bytes");
        QTest::newRow("keeps every picture") << false << false << qint64(0) << false;
        QTest::newRow("bounded, file bytes kept")
            << true << false << ThumbnailView::default_packed_budget << true;
        QTest::newRow("bounded, pictures packed")
            << true << false << ThumbnailView::default_packed_budget << false;
        QTest::newRow("bounded, no budget") << true << false << qint64(0) << true;
        QTest::newRow("bounded, small budget") << true << false << qint64(40000) << true;
        QTest::newRow("bounded, coded") << true << true << ThumbnailView::default_packed_budget << false;
    }

    void boundedHold()
    {
        QFETCH(bool, bounded);
        QFETCH(bool, coded);
        QFETCH(qint64, budget);
        QFETCH(bool, with_file_bytes);
        const int count = 1000;
        make_view(330, 230, count, 50);
        view->set_bounded_hold(bounded, budget);
        QCOMPARE(view->keeps_packed_pictures(), bounded);
        QCOMPARE(view->picture_limit(), bounded ? ThumbnailView::least_picture_limit : 0);
        view->store_type = ThumbnailView::StoreType::normal;
        // Red alone tells the pictures apart. Neighbouring slots differ in it by 37, or by 219
        // where it wraps at 256, well beyond the tolerance of 8 used below.
        const auto colour_of = [](int i) { return QColor((i * 37) % 256, 100, 200); };
        for (int i = 0; i < count; ++i) {
            const QImage picture = solid_picture(40, 30, colour_of(i));
            const QByteArray bytes = with_file_bytes ? encode_png(picture) : QByteArray();
            view->set_slot_read_image(i, picture,
                                      ThumbnailSource{QStringLiteral("/p%1.jpg").arg(i), coded, 0}, bytes);
        }
        if (!bounded) {
            QCOMPARE(view->held_picture_count(), count);
            QCOMPARE(view->packed_byte_count(), qint64(0));
            for (int i = 0; i < count; ++i)
                QVERIFY(!view->is_let_go(i));
            return;
        }
        const int limit = view->picture_limit();
        QVERIFY(view->held_picture_count() <= limit + limit / 4);
        QVERIFY(view->packed_byte_count() <= budget);
        // The first slots are in sight and nearest: held; those further down were let go (but
        // for the last few since the last trim, which comes once per a quarter of the limit).
        const int far = count / 2;
        QVERIFY(!view->is_let_go(0));
        QVERIFY(view->is_let_go(far));
        // At slot 500 a budget of 0 or 40000 leaves no bytes to rebuild the picture from, and a
        // coded picture keeps none whatever the budget.
        QCOMPARE(view->needs_reading(far), coded || budget < 50000);
        QCOMPARE(view->image_source(far).path, QStringLiteral("/p%1.jpg").arg(far));
        // A let-go picture with bytes is drawn again at once; one without them waits for its
        // owner.
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
        const std::vector<int> sight = view->indexes_in_sight();
        // repaint paints at once, whereas update would only queue the event. Painting is what
        // brings the let-go pictures in sight back, so it must come before the checks.
        view->viewport()->repaint();
        for (const int i : sight) {
            QCOMPARE(view->is_let_go(i), view->needs_reading(i));
            if (!view->needs_reading(i)) {
                const QColor c = view->image(i).pixelColor(20, 15);
                QVERIFY2(qAbs(c.red() - colour_of(i).red()) <= 8, qPrintable(QString::number(i)));
            }
        }
        // Every change of the slots keeps the counts right.
        view->remove_image(sight.back());
        view->show_placeholder(0);
        view->set_image(1, QImage());
        // Recounts the held pictures slot by slot: one that is neither let go, nor a placeholder,
        // nor empty. The view's own count must agree after the removal and the two replacements.
        int held = 0;
        for (int i = 0; i < view->image_count(); ++i)
            held += !view->is_let_go(i) && !view->shows_placeholder(i) && !view->is_empty_slot(i) ? 1 : 0;
        QCOMPARE(view->held_picture_count(), held);
        view->clear();
        QCOMPARE(view->held_picture_count(), 0);
        QCOMPARE(view->packed_byte_count(), qint64(0));
    }
};

// Widgets need a QApplication, which this macro creates. The moc file is included below because
// the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestThumbnailView)
#include "tst_thumbnailview.moc"
