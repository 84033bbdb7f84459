/*
 * Checks how a thumbnail set fills a ThumbnailView with placeholders and captions, then replaces
 * the placeholders with pictures. Before each test a new album and an exposed window are set up,
 * because what gets loaded depends on what the view shows. Some tests drive a local IEMV_STD
 * directly. Others fill the global standard_thumbnail_set, which continue_thumbnail_loading()
 * works on, and also watch heartbeat_interval. The globals outlive a test, so setup and cleanup
 * put them back.
 */
#include <QtTest>

#include <QFile>

#include "imageviews/thumbnailset.h"
#include "imageviews/thumbnailview.h"
#include "model/currentarchive.h"
#include "services/fonts.h"
#include "services/heartbeatstate.h"
#include "thumbnailalbum.h"

using namespace thumbnail_album;

class TestThumbnailSet : public QObject
{
    Q_OBJECT

    std::unique_ptr<fixture::FixtureAlbum> album;
    std::unique_ptr<QWidget> window;
    // Owned by window through Qt parenting, so it dangles as soon as window is reset, until init()
    // makes the next one.
    ThumbnailView *view = nullptr;

    // The second value cycles through 0 to 5, so a long list repeats the same six entries. A test
    // can work out the expected picture from the row number: row 48 uses 48 % 6 = 0.
    static LIST_BOX rows(int n, int list = 1)
    {
        LIST_BOX box;
        for (int i = 0; i < n; ++i)
            box.add(list, i % 6);
        return box;
    }

private slots:
    // QtTest runs this before each test function and each data row. If a check fails here, the
    // test itself is skipped.
    void init()
    {
        album = make_thumbnail_album(6, 4);
        QVERIFY(album->is_valid());
        window = std::make_unique<QWidget>();
        window->resize(400, 300);
        view = new ThumbnailView(window.get());
        view->setGeometry(0, 0, 400, 300);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // fillAtTheViewerSize() leaves the size at 60, so without this reset later tests would not
        // start from 140.
        idle_polling_suppressed = 0;
        viewer_thumbnail_size = 140;
    }

    void cleanup()
    {
        // The global set is emptied while its view normally still exists, and its rows do not
        // carry over into the next test.
        standard_thumbnail_set.reset();
        window.reset();
        album.reset();
    }

    void fillMakesPlaceholdersAndTexts()
    {
        IEMV_STD set;
        LIST_BOX box = rows(2, 7);
        QCOMPARE(set.fill(view, box, 1), 2);
        QCOMPARE(set.count, 2);
        QCOMPARE(set.rows, box);
        QCOMPARE(view->image_count(), 2);
        QVERIFY(view->shows_placeholder(0));
        QCOMPARE(set.titles, std::vector<QString>({"person 0", "person 1"}));
        QCOMPARE(set.date_texts[0], current_archive().date_text(7, 0, 0, false));
        // Without this check, two empty strings would satisfy the comparison above.
        QVERIFY(!set.date_texts[0].isEmpty());
        QCOMPARE(set.date_texts[1], QString());
        QCOMPARE(view->look.thumb_width, 140);
        // 140 wide: the titles above, the dates below.
        QCOMPARE(view->look.upper_gap, 17);
        QCOMPARE(view->top_text(1), QStringLiteral("person 1"));
        QCOMPARE(view->info_text(0), set.date_texts[0]);
        // Filling only prepares the slots; the flags stay 0 until a load step reaches them.
        QCOMPARE(set.loaded, std::vector<int>({0, 0}));
    }

    void fillAtTheViewerSize()
    {
        IEMV_STD set;
        // Must come before fill(), which takes the thumbnail size from this global.
        viewer_thumbnail_size = 60;
        set.fill(view, rows(3), 0);
        QCOMPARE(view->look.thumb_width, 60);
        QCOMPARE(view->look.upper_gap, 0); // below 70: no captions
        QCOMPARE(view->top_text(0), QString());
    }

    // Sizes are held between 20 and 400, and a negative one gives 140. Rows 69 and 80 lie on
    // either side of the caption limit, rows 80 and 90 on either side of the change from font size
    // 7 to 9.
    void sizeRule_data()
    {
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("captions");
        QTest::addColumn<int>("font_size");
        QTest::newRow("negative") << -1 << 140 << true << 9;
        QTest::newRow("too small") << 10 << 20 << false << 7;
        QTest::newRow("too large") << 500 << 400 << true << 9;
        QTest::newRow("80") << 80 << 80 << true << 7;
        QTest::newRow("69") << 69 << 69 << false << 7;
        QTest::newRow("90") << 90 << 90 << true << 9;
    }

    void sizeRule()
    {
        QFETCH(int, given);
        QFETCH(int, size);
        QFETCH(bool, captions);
        QFETCH(int, font_size);
        IEMV_STD set;
        set.fill(view, rows(3), 1);
        set.set_thumb_size(given);
        QCOMPARE(view->look.thumb_width, size);
        QCOMPARE(view->look.thumb_height, size);
        QCOMPARE(view->look.upper_gap, captions ? 17 : 0);
        QCOMPARE(view->top_text(2), captions ? QStringLiteral("photo 2") : QString());
        // QFont reports pixel sizes as positive numbers, so the helper's negative height is
        // negated.
        QCOMPARE(view->look.top_text_font.pixelSize(), -font_height_for_size(font_size));
        QCOMPARE(view->look.info_text_font.pixelSize(), -font_height_for_size(font_size));
        // The result is the number of rows, even at sizes where no captions are drawn.
        QCOMPARE(set.show_captions(false), 3);
    }

    // 49 rows is the largest set loaded whole in one step; the next test shows that 50 rows load
    // only what is visible.
    void smallSetLoadsInOneStep()
    {
        standard_thumbnail_set.fill(view, rows(49), 1);
        QVERIFY(!continue_thumbnail_loading()); // all done at once
        QCOMPARE(standard_thumbnail_set.done, 1);
        QCOMPARE(
            int(std::count(standard_thumbnail_set.loaded.begin(), standard_thumbnail_set.loaded.end(), 1)),
            49);
        QVERIFY(near_colour(slot_colour(view, 48), small_photo_colour(48 % 6)));
        QCOMPARE(heartbeat_interval, 120);
    }

    void largeSetLoadsWhatIsSeen()
    {
        standard_thumbnail_set.fill(view, rows(50), 1);
        set_timer_mode(2);
        QVERIFY(continue_thumbnail_loading());
        QCOMPARE(heartbeat_interval, 120);
        const IEMV_STD &set = standard_thumbnail_set;
        int visible = 0;
        for (int i = 0; i < 50; ++i) {
            if (view->image_visibility(i) > 0) {
                ++visible;
                QCOMPARE(set.loaded[i], 1);
            } else {
                QCOMPARE(set.loaded[i], 0);
            }
        }
        // The upper bound matters: one pass loads at most 15, so with more in sight some visible
        // slots would still have flag 0.
        QVERIFY(visible > 0 && visible <= 15);
        QCOMPARE(set.done, 0);
        // Nothing more is seen: the set waits, still not done, the heartbeat slow.
        QVERIFY(continue_thumbnail_loading());
        QCOMPARE(set.done, 0);
    }

    void visiblePassLoadsFifteenAtMost()
    {
        IEMV_STD set;
        set.fill(view, rows(200), 0);
        set.set_thumb_size(20); // many thumbnails in sight
        int visible = 0;
        for (int i = 0; i < 200; ++i)
            visible += view->image_visibility(i) > 0 ? 1 : 0;
        // Confirms the precondition; with 15 or fewer in sight the limit would not be reached.
        QVERIFY(visible > 15);
        QCOMPARE(set.load_visible_thumbnails(), 0);
        QCOMPARE(int(std::count(set.loaded.begin(), set.loaded.end(), 1)), 15);
    }

    // A false result does not always mean finished: a hidden view also gives it with nothing
    // loaded, and loading resumes once the window is shown. The set also outlives its view, and
    // then reports 1, nothing left to load.
    void hiddenViewFreesTheHeartbeat()
    {
        standard_thumbnail_set.fill(view, rows(60), 1);
        window->hide();
        set_timer_mode(2);
        QVERIFY(!continue_thumbnail_loading());
        QCOMPARE(heartbeat_interval, configured_interval);
        QCOMPARE(
            int(std::count(standard_thumbnail_set.loaded.begin(), standard_thumbnail_set.loaded.end(), 1)),
            0);
        window->show();
        QVERIFY(continue_thumbnail_loading());
        window.reset(); // the view goes with its window
        QVERIFY(!continue_thumbnail_loading());
        QCOMPARE(standard_thumbnail_set.load_visible_thumbnails(), 1);
    }

    // Valid indexes for four rows are 0 to 3, so 4 is already out of range and falls back to 0.
    void selectItem_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("selected");
        QTest::newRow("inside") << 2 << 2;
        QTest::newRow("the count") << 4 << 0;
        QTest::newRow("beyond") << 9 << 0;
    }

    void selectItem()
    {
        QFETCH(int, index);
        QFETCH(int, selected);
        IEMV_STD set;
        set.fill(view, rows(4), 1);
        set.select_item(index);
        QCOMPARE(set.selected, selected);
        QCOMPARE(view->selected_item(), selected);
    }

    void escKeepsTheEntriesMade()
    {
        IEMV_STD set;
        // Has to exist before fill() so that it can interrupt it. The fill stops at its first
        // progress update, at index 99, which leaves 100 entries: 25 percent of 400.
        WaitRecorder wait(1);
        QCOMPARE(set.fill(view, rows(400), 1), 100);
        QCOMPARE(wait.shown(), QStringList({"Создание набора картинок (400) ... "}));
        QCOMPARE(wait.updates(), QStringList({"99"}));
        QCOMPARE(wait.percents(), QList<int>({25}));
        // Idle polling is suppressed during the fill and released again even when the fill ends
        // early.
        QCOMPARE(wait.suppressed_at_updates(), QList<int>({1}));
        QCOMPARE(idle_polling_suppressed, 0);
        QCOMPARE(
            wait.message_texts(),
            QStringList({"Загрузка изображений прервана ( ESC )\n\nБудет доступно\n\n100 строк из 400"}));
        QCOMPARE(set.count, 100);
        QCOMPARE(view->image_count(), 100);
        QCOMPARE(int(set.titles.size()), 100);
        QCOMPARE(set.rows.count(), 100);
        // Twenty passes of up to 15 could ask for 300 thumbnails, more than the 100 kept.
        for (int pass = 0; pass < 20; ++pass)
            set.load_visible_thumbnails(); // never past the entries kept
    }

    void rowWithoutPictures()
    {
        // Both files must go, since the main photo stands in for a missing small one.
        QFile::remove(album->small_photo_path(3));
        QFile::remove(album->photo_path(3));
        IEMV_STD set;
        LIST_BOX box;
        box.add(1, 3);
        box.add(0, 0);
        box.add(1, 1);
        set.fill(view, box, 1);
        QCOMPARE(set.load_thumbnail(0), 0);
        // The flag is set even though loading failed, so the slot is not tried again and the next
        // call returns 1.
        QCOMPARE(set.loaded[0], 1);
        QVERIFY(view->shows_placeholder(0));
        QCOMPARE(set.load_thumbnail(0), 1); // loaded before
        QCOMPARE(set.load_thumbnail(1), 1); // no row
        QCOMPARE(set.load_thumbnail(2), 1);
        QVERIFY(near_colour(slot_colour(view, 2), small_photo_colour(1)));
        QCOMPARE(set.work_path, album->small_photo_path(1));
        // Index 7 is beyond the three rows and counts as nothing to do.
        QCOMPARE(set.load_thumbnail(7), 1);
        QCOMPARE(set.load_pending_thumbnails(), 1);
        QCOMPARE(set.done, 1);
        QCOMPARE(set.load_pending_thumbnails(), 1);
    }

    void mainPhotoWhenTheSmallPhotoIsMissing()
    {
        QFile::remove(album->small_photo_path(2));
        IEMV_STD set;
        LIST_BOX box;
        box.add(7, 2);
        set.fill(view, box, 1);
        QCOMPARE(set.load_thumbnail(0), 1);
        // Small and main photos have their own expected colours, which shows which file was drawn.
        QVERIFY(near_colour(slot_colour(view, 0), photo_colour(2)));
    }

    void resetEmptiesTheSet()
    {
        IEMV_STD set;
        set.fill(view, rows(3), 1);
        set.reset();
        QVERIFY(!set.view);
        QCOMPARE(set.count, 0);
        QCOMPARE(set.rows.count(), 0);
        QVERIFY(set.titles.empty());
        // An emptied set counts as finished, so a load step after reset() is harmless.
        QCOMPARE(set.load_pending_thumbnails(), 1);
        QCOMPARE(set.fill(nullptr, rows(3), 1), 0);
    }
};

// Supplies main() with the application object the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestThumbnailSet)
#include "tst_thumbnailset.moc"
