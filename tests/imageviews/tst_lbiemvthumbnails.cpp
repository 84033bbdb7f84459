/*
 * Checks how LBIEMV builds its set of thumbnails and loads the pictures behind them. Each test
 * opens a window of a chosen size, because that decides how many thumbnails are visible, and then
 * makes the set with view command 9. The set starts as placeholders; timer_step or
 * load_visible_thumbnails then fills it pass by pass, recording progress in loaded per entry and
 * in all_loaded for the whole. Tests reset those two together to replay a pass from a known state.
 * The busy flags and the secret-files setting are global, so init and cleanup restore them around
 * every test.
 */
#include <QtTest>

#include <QFile>
#include <QListWidget>
#include <QScrollBar>

#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvcontrols.h"
#include "imageviews/thumbnailview.h"
#include "model/currentarchive.h"
#include "model/programsettings.h"
#include "model/secretview.h"
#include "services/heartbeatstate.h"
#include "thumbnailalbum.h"

using namespace thumbnail_album;

class TestLbiemvThumbnails : public QObject
{
    Q_OBJECT

    std::unique_ptr<fixture::FixtureAlbum> album;
    // Made by make_widget and not by init, since the size differs from test to test.
    std::unique_ptr<OwnerWindow> window;

    // Returns null when the window does not get on screen, so callers verify the pointer before
    // using it. Entries cycle through the six photos of list 1: entry 130 shows row 4, as 130 % 6
    // is 4.
    LBIEMV *make_widget(int width, int height, int entries, int size = 140, int wait_texts = 1)
    {
        window = std::make_unique<OwnerWindow>(width, height);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return nullptr;
        auto *widget = new LBIEMV;
        LbiemvOptions options;
        options.wait_texts = wait_texts;
        widget->create(window->panel, QStringLiteral("L"), options);
        // Set before the set is built, as the size also decides how many thumbnails fit into the
        // window.
        widget->init_thumb_size(size);
        LIST_BOX box;
        for (int i = 0; i < entries; ++i)
            box.add(1, i % 6);
        // The 0 leaves the pictures unbuilt, so a test can watch the set being made by its own
        // view command.
        widget->fill_from_list_box(box, 0);
        return widget;
    }

    // Takes in every image with a visibility above zero, in ascending order, so front() is the
    // lowest visible index.
    static std::vector<int> visible_entries(const LBIEMV *w)
    {
        std::vector<int> result;
        for (int i = 0; i < w->thumbnail_view->image_count(); ++i)
            if (w->thumbnail_view->image_visibility(i) > 0)
                result.push_back(i);
        return result;
    }

private slots:
    void init()
    {
        album = make_thumbnail_album(6, 4);
        QVERIFY(album->is_valid());
        // A check that fails returns from its test at once and could leave these globals set,
        // which would disturb the tests after it.
        timer_busy = 0;
        idle_polling_suppressed = 0;
    }

    void cleanup()
    {
        window.reset();
        album.reset();
        // pictureRule switches this program-wide setting off; restoring it here also covers a run
        // in which that test fails halfway.
        program_settings().show_secret_files = 1;
    }

    void placeholderWaitTexts_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("wait_texts");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("updates");
        QTest::addColumn<QList<int>>("percents");
        QTest::newRow("40 entries") << 40 << 1 << QStringList() << QStringList() << QList<int>();
        QTest::newRow("60 entries") << 60 << 1 << QStringList({"Формирование списка изображений ... [60]"})
                                    << QStringList() << QList<int>();
        QTest::newRow("60 entries, no wait texts")
            << 60 << 0 << QStringList() << QStringList() << QList<int>();
        // Progress is reported at every full hundred short of the end, with the percentage cut to
        // a whole number: 100 of 300 gives 33 and 200 of 300 gives 66. There is no report at 300
        // itself.
        QTest::newRow("300 entries") << 300 << 1
                                     << QStringList({"Формирование списка изображений ... [300]",
                                                     "Создание набора картинок (300) ... "})
                                     << QStringList({"100", "200"}) << QList<int>({33, 66});
    }

    void placeholderWaitTexts()
    {
        QFETCH(int, entries);
        QFETCH(int, wait_texts);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, updates);
        QFETCH(QList<int>, percents);
        LBIEMV *w = make_widget(600, 400, entries, 140, wait_texts);
        QVERIFY(w);
        // Has to exist before the view command, as the texts and busy states it records arise
        // while the set is being made.
        WaitRecorder wait;
        w->apply_view_command(9);
        QCOMPARE(wait.shown(), shown);
        QCOMPARE(wait.updates(), updates);
        QCOMPARE(wait.percents(), percents);
        QCOMPARE(w->thumbnail_view->image_count(), entries);
        QCOMPARE(w->thumbnail_count, entries);
        QCOMPARE(w->thumbnails_built, 1);
        // The heartbeat was held and its polls suppressed while the set was made, and is free again.
        for (int busy : wait.busy_at_updates())
            QCOMPARE(busy, 1);
        for (int suppressed : wait.suppressed_at_updates())
            QCOMPARE(suppressed, 1);
        QCOMPARE(timer_busy, 0);
        QCOMPARE(idle_polling_suppressed, 0);
        QCOMPARE(timer_state_slots[timer_slot_lbiemv_placeholders].busy, 0);
    }

    void escBreaksThePlaceholderSet()
    {
        LBIEMV *w = make_widget(600, 400, 1000);
        QVERIFY(w);
        // An entry that will be cut off is made current on purpose, to see where current goes when
        // its entry disappears.
        w->select_entry(600);
        // The 2 makes the break come at the second progress report, that is after 200
        // placeholders.
        WaitRecorder wait(2);
        w->apply_view_command(9);
        QCOMPARE(wait.updates(), QStringList({"100", "200"}));
        QCOMPARE(
            wait.message_texts(),
            QStringList({"Загрузка изображений прервана ( ESC )\n\nБудет доступно\n\n200 строк из 1000"}));
        // A break shortens the widget itself and not just the pictures: the list, the thumbnails,
        // the paths and the marks must all end at 200, or an index valid in one would overrun
        // another.
        QCOMPARE(w->count(), 200);
        QCOMPARE(w->list_box->count(), 200);
        QCOMPARE(w->thumbnail_view->image_count(), 200);
        QCOMPARE(int(w->paths.size()), 200);
        QCOMPARE(int(w->marks.size()), 200);
        QCOMPARE(w->thumbnail_count, 200);
        QCOMPARE(w->free_count, 0);
        // Entry 600 no longer exists, so current must have moved into the remaining range, and the
        // list's focused row must agree with it.
        QVERIFY(w->current < 200);
        QCOMPARE(w->list_box->currentRow(), w->current);
        // The break leaves the build early, and the heartbeat has to be released on that way out
        // too.
        QCOMPARE(timer_busy, 0);
        QCOMPARE(idle_polling_suppressed, 0);
    }

    void fillWithPictures()
    {
        LBIEMV *w = make_widget(600, 400, 0);
        QVERIFY(w);
        LIST_BOX box;
        for (int i = 0; i < 5; ++i)
            box.add(1, i);
        // The 1 asks for the thumbnails to be built while filling; the result is the number of
        // entries.
        QCOMPARE(w->fill_from_list_box(box, 1), 5);
        QCOMPARE(w->thumbnails_built, 1);
        QCOMPARE(w->thumbnail_view->image_count(), 5);
        QCOMPARE(w->view_mode, 0); // filling ends with the list alone
        QCOMPARE(timer_busy, 0);
        QCOMPARE(timer_state_slots[timer_slot_lbiemv_fill].busy, 0);
        w->apply_view_command(9);
        QCOMPARE(w->thumbnail_view->image_count(), 5); // built once
        QCOMPARE(w->thumbnail_view->selected_item(), 0);
    }

    void pictureRule()
    {
        LBIEMV *w = make_widget(900, 700, 0, 60);
        QVERIFY(w);
        // Photo 1 keeps its full picture and has to fall back to it, while photo 3 loses both and
        // has to end at the blank one.
        QFile::remove(album->small_photo_path(1));
        QFile::remove(album->small_photo_path(3));
        QFile::remove(album->photo_path(3));
        // Row 4 still has its files; the secret mark together with the setting switched off is
        // what must turn it into the blank picture.
        current_archive().lists[1].rows[4].secret = 1;
        program_settings().show_secret_files = 0;
        const QString std = album->standard();
        struct Case
        {
            int list;
            int row;
            QString path;
            QString picture;
            QColor colour;
        };
        const QString free_photo = free_file(*album, "free.jpg", Qt::green);
        // An entry with a row tries the small photo, then the full photo, then the blank picture.
        // An entry with its own path shows itself if it is a photo, or a placeholder chosen by
        // file type; an unknown type gets the film one, and a missing file gets the blank one even
        // if its name ends in jpg.
        const QList<Case> cases = {
            {1, 0, QString(), album->small_photo_path(0), small_photo_colour(0)},
            {1, 1, QString(), album->photo_path(1), photo_colour(1)},
            {7, 2, QString(), album->small_photo_path(2), small_photo_colour(2)},
            {2, 0, QString(), album->small_photo_path(0), small_photo_colour(0)},
            {0, 0, free_photo, free_photo, Qt::green},
            {0, 0, free_file(*album, "clip.avi"), std + "000_video.sph", video_placeholder_colour},
            {0, 0, free_file(*album, "song.mp3"), std + "000_sound.sph", sound_placeholder_colour},
            {0, 0, free_file(*album, "notes.txt"), std + "000_film.sph", film_placeholder_colour},
            {0, 0, free_file(*album, "data.xyz"), std + "000_film.sph", film_placeholder_colour},
            {0, 0, missing_file(*album, "gone.jpg"), std + "000_blank.jpg", blank_colour},
            {1, 3, QString(), std + "000_blank.jpg", blank_colour},
            {1, 4, QString(), std + "000_blank.jpg", blank_colour}, // a secret photo stays hidden
        };
        for (const Case &c : cases)
            w->add_entry(QStringLiteral("x"), c.list, c.row, c.path, 0);
        w->apply_view_command(9);
        // One pass loads a limited number of pictures, so it is repeated until it reports that all
        // are done. Ten passes are the ceiling, so a widget that does not finish fails the check
        // below and does not hang the test.
        for (int pass = 0; pass < 10 && !w->load_visible_thumbnails(); ++pass) { }
        QCOMPARE(w->all_loaded, 1);
        for (int i = 0; i < cases.size(); ++i) {
            // Name and colour are both compared, since a correct name could still stand over a
            // wrong picture.
            QCOMPARE(w->thumbnail_view->image_file_name(i), cases[i].picture);
            QVERIFY2(near_colour(slot_colour(w->thumbnail_view, i), cases[i].colour),
                     qPrintable(QString::number(i)));
        }
    }

    // One step loads at most 15 visible pictures. What is left goes to hidden ones: with 0, 1 or 2
    // visible the step makes three in all, 13 visible still allow one hidden, and from 14 on there
    // are none.
    void lazyPass_data()
    {
        QTest::addColumn<int>("unloaded_visible");
        QTest::addColumn<int>("visible_loads");
        QTest::addColumn<int>("other_loads");
        QTest::newRow("none visible") << 0 << 0 << 3;
        QTest::newRow("one visible") << 1 << 1 << 2;
        QTest::newRow("two visible") << 2 << 2 << 1;
        QTest::newRow("thirteen visible") << 13 << 13 << 1;
        QTest::newRow("fourteen visible") << 14 << 14 << 0;
        QTest::newRow("twenty visible") << 20 << 15 << 0;
    }

    void lazyPass()
    {
        QFETCH(int, unloaded_visible);
        QFETCH(int, visible_loads);
        QFETCH(int, other_loads);
        LBIEMV *w = make_widget(500, 400, 200, 60);
        QVERIFY(w);
        w->apply_view_command(9);
        const std::vector<int> visible = visible_entries(w);
        // The largest row needs twenty visible entries to switch off, and the next check makes
        // sure that some are hidden, or there would be no others to load.
        QVERIFY(visible.size() >= 20);
        QVERIFY(int(visible.size()) < 200);
        // Hidden entries are all set to unloaded and, among the visible ones, just the first
        // unloaded_visible, so the step finds exactly the case of the data row.
        std::fill(w->loaded.begin(), w->loaded.end(), 0);
        for (int i = 0; i < int(visible.size()); ++i)
            w->loaded[visible[i]] = i < unloaded_visible ? 0 : 1;
        // all_loaded has to go down with the flags; while it is up, a pass counts as finished.
        w->all_loaded = 0;
        const std::vector<int> before = w->loaded;
        w->timer_step(); // the heartbeat's step
        int visible_made = 0;
        int others_made = 0;
        for (int i = 0; i < 200; ++i) {
            // Counts entries that went from unloaded to loaded in this step; those set to loaded
            // beforehand are skipped.
            if (before[i] || !w->loaded[i])
                continue;
            if (std::find(visible.begin(), visible.end(), i) != visible.end())
                ++visible_made;
            else
                ++others_made;
        }
        QCOMPARE(visible_made, visible_loads);
        QCOMPARE(others_made, other_loads);
        QCOMPARE(w->all_loaded, 0);
    }

    void visibleThumbnailsComeFirst()
    {
        LBIEMV *w = make_widget(500, 400, 200, 60);
        QVERIFY(w);
        w->apply_view_command(9);
        QScrollBar *bar = w->thumbnail_view->verticalScrollBar();
        // Scrolled to the end so that the visible entries have the highest indexes; a pass that
        // simply started at 0 would load the wrong ones.
        bar->setValue(bar->maximum());
        const std::vector<int> visible = visible_entries(w);
        QVERIFY(visible.front() > 100);
        std::fill(w->loaded.begin(), w->loaded.end(), 0);
        // Resetting the flags alone would leave earlier pictures in place, and the colour check
        // could then pass without any loading.
        for (int i = 0; i < 200; ++i)
            w->thumbnail_view->show_placeholder(i);
        w->all_loaded = 0;
        w->timer_step();
        for (int i = 0; i < 200; ++i) {
            const bool is_visible = std::find(visible.begin(), visible.end(), i) != visible.end();
            if (w->loaded[i])
                QVERIFY2(is_visible, qPrintable(QString::number(i)));
        }
        // The 15 of one step all went to visible entries, so entry 0, far above the view, still
        // shows its placeholder.
        QCOMPARE(int(std::count(w->loaded.begin(), w->loaded.end(), 1)), 15);
        QVERIFY(near_colour(slot_colour(w->thumbnail_view, visible.front()),
                            small_photo_colour(visible.front() % 6)));
        QVERIFY(w->thumbnail_view->shows_placeholder(0));
    }

    void allLoadedLatch()
    {
        LBIEMV *w = make_widget(500, 400, 30, 60);
        QVERIFY(w);
        w->apply_view_command(9);
        int passes = 0;
        // The limit of 50 ends the loop if the widget never reports completion; the check on
        // all_loaded then fails.
        while (!w->load_visible_thumbnails() && passes < 50)
            ++passes;
        QCOMPARE(w->all_loaded, 1);
        QCOMPARE(int(std::count(w->loaded.begin(), w->loaded.end(), 1)), 30);
        QCOMPARE(w->load_visible_thumbnails(), 1);
        // A picture appended afterwards is still loaded.
        w->add_item_ex(1, 5, 0);
        // Adding an entry has to lower the latch, or passes would go on returning at once and
        // index 30 would keep its placeholder for good.
        QCOMPARE(w->all_loaded, 0);
        QVERIFY(w->thumbnail_view->shows_placeholder(30));
        w->timer_step();
        QCOMPARE(w->loaded[30], 1);
        QVERIFY(near_colour(slot_colour(w->thumbnail_view, 30), small_photo_colour(5)));
    }

    // The owner steps all its widgets alike, so a step has to be harmless for one that was never
    // filled and for one that has been cleared, and must not stop the others from loading.
    void heartbeatSkipsEmptyWidgets()
    {
        LBIEMV *w = make_widget(500, 400, 20, 60);
        QVERIFY(w);
        w->apply_view_command(9);
        auto *empty = new LBIEMV;
        empty->create_simple(window->panel, QStringLiteral("M"), 0, 0, 0);
        QCOMPARE(empty->timer_count, 0);
        std::fill(w->loaded.begin(), w->loaded.end(), 0);
        w->all_loaded = 0;
        w->timer_step();
        empty->timer_step(); // the owner steps each of its widgets
        QVERIFY(std::count(w->loaded.begin(), w->loaded.end(), 1) > 0);
        // The same result as for a finished set, so a caller that repeats passes until 1 does not
        // loop on an empty widget.
        QCOMPARE(empty->load_visible_thumbnails(), 1); // nothing built: nothing to do
        w->clear();
        QCOMPARE(w->timer_count, 0);
        w->timer_step();
        empty->timer_step();
    }

    void refreshRule()
    {
        LBIEMV *w = make_widget(700, 500, 0, 60);
        QVERIFY(w);
        const QString free_photo = free_file(*album, "free.jpg", Qt::green);
        w->add_item_ex(1, 2, 0);
        w->add_item_ex(2, 0, 0);
        w->add_entry(QStringLiteral("free"), 0, 0, free_photo, 0);
        w->apply_view_command(9);
        // Puts placeholders back so that any picture seen afterwards must come from the reload and
        // not from the view command.
        for (int i = 0; i < 3; ++i)
            w->thumbnail_view->show_placeholder(i);
        for (int i = 0; i < 3; ++i)
            w->reload_thumbnail(i);
        QVERIFY(near_colour(slot_colour(w->thumbnail_view, 0), small_photo_colour(2)));
        // After a reload the slot names the full photo although the picture drawn is the small
        // one, unlike the lazy pass, where name and picture are the same file.
        QCOMPARE(w->thumbnail_view->image_file_name(0), album->photo_path(2));
        // A video row shows its main photo, not its own file.
        QVERIFY(near_colour(slot_colour(w->thumbnail_view, 1), photo_colour(0)));
        QVERIFY(near_colour(slot_colour(w->thumbnail_view, 2), Qt::green));
        w->thumbnail_view->show_placeholder(0);
        w->select_entry(0);
        w->refresh_current_thumbnail();
        QVERIFY(near_colour(slot_colour(w->thumbnail_view, 0), small_photo_colour(2)));
        w->thumbnail_view->show_placeholder(2);
        // Called with index 2, configure reloads that entry's picture and returns the index.
        QCOMPARE(w->configure(-400, 2, 1), 2);
        QVERIFY(near_colour(slot_colour(w->thumbnail_view, 2), Qt::green));
        w->thumbnail_view->show_placeholder(1);
        w->select_entry(1);
        // For the same video row this draws the small photo, whereas reload_thumbnail above drew
        // the full one, so the two calls are not interchangeable.
        w->load_current_thumbnail();
        QVERIFY(near_colour(slot_colour(w->thumbnail_view, 1), small_photo_colour(0)));
    }
};

QTEST_MAIN(TestLbiemvThumbnails)
#include "tst_lbiemvthumbnails.moc"
