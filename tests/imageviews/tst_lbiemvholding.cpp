#include <QtTest>

#include <QScrollBar>

#include "imagealbum.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvcontrols.h"
#include "imageviews/lbiemv/lbiemvpassbatch.h"
#include "imageviews/smallphotos/smallphotomaker.h"
#include "imageviews/thumbnailslots.h"
#include "imageviews/thumbnailview.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "services/textwidth.h"
#include "storage/archivepaths.h"
#include "testpictures.h"
#include "thumbnailalbum.h"

using thumbnail_album::near_colour;
using thumbnail_album::OwnerWindow;
using thumbnail_album::slot_colour;

// A long list widget holds decoded only the pictures in sight and near them; the others are let
// go and come back (from their kept bytes at once, else read again on the next heartbeat tick)
// when they are scrolled into sight again, without the loaded flags, the all-loaded latch or the
// lazy pass changing their meaning.
class TestLbiemvHolding : public QObject
{
    Q_OBJECT

    // What the entries of a test show (an int, for the test tables).
    enum Kind {
        small_photo, // a plain small photo: its bytes are kept
        coded_small_photo, // a coded small photo: read again with the key
        full_picture, // no small photo: the photo itself, reduced (kept as a JPEG of itself)
    };

    std::unique_ptr<fixture::FixtureAlbum> album;
    std::unique_ptr<OwnerWindow> window;
    LBIEMV *w = nullptr;
    std::array<int, 2> rows{}; // the two photo rows the entries take turns to show
    std::array<QColor, 2> colours{QColor(200, 40, 40), QColor(40, 40, 200)};

    static constexpr int entries = 600;

    int row_of_entry(int i) const { return rows[std::size_t(i % 2)]; }
    QColor colour_of_entry(int i) const { return colours[std::size_t(i % 2)]; }

    // A widget named name in a shown window of 800 x 600.
    bool show_widget(const QString &name, const LbiemvOptions &options = LbiemvOptions())
    {
        window = std::make_unique<OwnerWindow>(800, 600);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return false;
        w = new LBIEMV;
        w->create(window->panel, name, options);
        return true;
    }

    // Two photo rows of the kind, then a widget of 500 x 400 with thumbnails 60 wide over
    // `entries` entries that take turns to show them, every thumbnail loaded at the top.
    bool make_widget(int kind, qint64 packed_budget)
    {
        album = std::make_unique<fixture::FixtureAlbum>(fixture::image_album());
        if (!album->is_valid())
            return false;
        const bool coded = kind == coded_small_photo;
        for (int i = 0; i < 2; ++i) {
            const QImage picture = solid_picture(120, 90, colours[std::size_t(i)]);
            rows[std::size_t(i)] = album->add_photo(
                QStringLiteral("p%1.%2").arg(i).arg(coded ? "EIM" : "jpg"), picture, coded, false);
            if (kind != full_picture
                && !make_small_photo_from_picture(1, rows[std::size_t(i)], &picture, false, false))
                return false;
        }
        thumbnail_load_failed = false;
        window = std::make_unique<OwnerWindow>(500, 400);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return false;
        w = new LBIEMV;
        w->create(window->panel, QStringLiteral("H"), LbiemvOptions());
        w->init_thumb_size(60);
        LIST_BOX box;
        for (int i = 0; i < entries; ++i)
            box.add(1, row_of_entry(i));
        w->fill_from_list_box(box, 0);
        w->apply_view_command(view_pictures_only);
        w->thumbnail_view->set_bounded_hold(true, packed_budget);
        for (int pass = 0; pass < 10 * entries && !w->load_visible_thumbnails(); ++pass) { }
        return w->all_loaded == 1 && std::count(w->loaded.begin(), w->loaded.end(), 1) == entries;
    }

    QScrollBar *bar() const { return w->thumbnail_view->verticalScrollBar(); }

    void show_page(int value)
    {
        bar()->setValue(value);
        QCoreApplication::processEvents();
    }

    // Down to the end a page at a time with a heartbeat tick on each, as a user scrolls.
    void scroll_through_to_end()
    {
        for (int value = 0; value < bar()->maximum(); value += bar()->pageStep()) {
            show_page(value);
            w->timer_step();
        }
        show_page(bar()->maximum());
    }

    std::vector<int> in_sight() const { return w->thumbnail_view->indexes_in_sight(); }

    bool shows_real_pictures(const std::vector<int> &indexes, QString *failure) const
    {
        for (const int i : indexes) {
            if (w->thumbnail_view->is_let_go(i) && w->thumbnail_view->needs_reading(i)) {
                *failure = QStringLiteral("entry %1 still to be read").arg(i);
                return false;
            }
            if (!near_colour(slot_colour(w->thumbnail_view, i), colour_of_entry(i), 24)) {
                *failure = QStringLiteral("entry %1 shows %2")
                               .arg(i)
                               .arg(slot_colour(w->thumbnail_view, i).name());
                return false;
            }
        }
        return true;
    }

private slots:
    void cleanup()
    {
        window.reset(); // the widget with it
        w = nullptr;
        album.reset();
        thumbnail_load_failed = false;
    }

    void evictedEntryComesBack_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<qint64>("budget");
        QTest::addColumn<bool>("at_once"); // shown again by the paint, before any tick
        const qint64 standard = ThumbnailView::default_packed_budget;
        QTest::newRow("small photo, bytes kept") << int(small_photo) << standard << true;
        QTest::newRow("small photo, no room for bytes") << int(small_photo) << qint64(0) << false;
        QTest::newRow("coded small photo") << int(coded_small_photo) << standard << false;
        QTest::newRow("full picture, kept as JPEG") << int(full_picture) << standard << true;
        QTest::newRow("full picture, no room for bytes") << int(full_picture) << qint64(0) << false;
    }

    void evictedEntryComesBack()
    {
        QFETCH(int, kind);
        QFETCH(qint64, budget);
        QFETCH(bool, at_once);
        QVERIFY(make_widget(kind, budget));
        const int limit = w->thumbnail_view->picture_limit();
        QVERIFY(limit >= ThumbnailView::least_picture_limit);
        QVERIFY(limit < entries);
        // Loaded at the top: the pictures far below were let go as they came.
        QVERIFY(w->thumbnail_view->held_picture_count() <= limit + limit / 4);
        QVERIFY(w->thumbnail_view->packed_byte_count() <= std::max<qint64>(budget, 0));

        // The middle was loaded early, and let go as the loading went on further down.
        bar()->setValue(bar()->maximum() / 2);
        const std::vector<int> sight = in_sight();
        QVERIFY(sight.size() > 20);
        for (const int i : sight)
            QVERIFY2(w->thumbnail_view->is_let_go(i), qPrintable(QString::number(i)));
        QCOMPARE(w->thumbnail_view->needs_reading(sight.front()), !at_once);

        QCoreApplication::processEvents(); // the paint
        QString failure;
        if (at_once)
            QVERIFY2(shows_real_pictures(sight, &failure), qPrintable(failure));
        const std::vector<int> loaded_before = w->loaded;
        w->timer_step(); // one heartbeat tick
        QVERIFY2(shows_real_pictures(sight, &failure), qPrintable(failure));
        // Nothing of that was a load: the flags and the latch are as they were.
        QCOMPARE(w->loaded, loaded_before);
        QCOMPARE(w->all_loaded, 1);
        QVERIFY(w->thumbnail_view->held_picture_count() <= limit + limit / 4 + int(sight.size()));
    }

    void holdStaysBoundedWhileScrolling_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("small photos") << int(small_photo);
        QTest::newRow("coded small photos") << int(coded_small_photo);
        QTest::newRow("full pictures") << int(full_picture);
    }

    void holdStaysBoundedWhileScrolling()
    {
        QFETCH(int, kind);
        QVERIFY(make_widget(kind, ThumbnailView::default_packed_budget));
        const int limit = w->thumbnail_view->picture_limit();
        scroll_through_to_end();
        w->timer_step();
        QString failure;
        QVERIFY2(shows_real_pictures(in_sight(), &failure), qPrintable(failure));
        QVERIFY(w->thumbnail_view->held_picture_count() <= limit + limit / 4);
        // The first entries are far behind: let go.
        QVERIFY(w->thumbnail_view->is_let_go(0));
        // A coded picture is never kept in any form once let go.
        if (kind == coded_small_photo)
            QVERIFY(w->thumbnail_view->needs_reading(0));
        else
            QVERIFY(!w->thumbnail_view->needs_reading(0));
    }

    void refreshedEntryOffScreen_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<qint64>("budget");
        QTest::newRow("small photo") << int(small_photo) << ThumbnailView::default_packed_budget;
        QTest::newRow("small photo, no room for bytes") << int(small_photo) << qint64(0);
        QTest::newRow("coded small photo") << int(coded_small_photo) << ThumbnailView::default_packed_budget;
    }

    void refreshedEntryOffScreen()
    {
        QFETCH(int, kind);
        QFETCH(qint64, budget);
        QVERIFY(make_widget(kind, budget));
        scroll_through_to_end();
        QVERIFY(w->thumbnail_view->is_let_go(0));
        QCOMPARE(w->thumbnail_view->image_visibility(0), 0);

        // The photo is edited (its file and its small photo written anew), and the owner refreshes
        // the entry while it is out of sight.
        const QColor fresh(40, 200, 40);
        const QImage picture = solid_picture(120, 90, fresh);
        QVERIFY(fixture::image_album().pictures->write_picture(row_file_path(1, rows[0]), picture,
                                                               kind == coded_small_photo));
        QVERIFY(make_small_photo_from_picture(1, rows[0], &picture, false, false));
        w->reload_thumbnail(0);

        show_page(0);
        w->timer_step();
        QVERIFY(!w->thumbnail_view->needs_reading(0));
        QVERIFY2(near_colour(slot_colour(w->thumbnail_view, 0), fresh, 24),
                 qPrintable(slot_colour(w->thumbnail_view, 0).name()));
    }

    // Deleting, appending with load-now 0 and a reset work on a widget whose pictures were let go.
    void entryOperationsWithLetGoPictures()
    {
        QVERIFY(make_widget(small_photo, 0));
        scroll_through_to_end();

        // A deletion near the top moves every later entry down by one, with its picture.
        w->delete_entry(1);
        QCOMPARE(w->count(), entries - 1);
        QCOMPARE(w->thumbnail_view->image_count(), entries - 1);
        w->timer_step();
        for (const int i : in_sight()) {
            const QColor expected = colours[std::size_t(i == 0 ? 0 : (i + 1) % 2)];
            QVERIFY2(near_colour(slot_colour(w->thumbnail_view, i), expected, 24),
                     qPrintable(QString::number(i)));
        }

        // An appended entry waits with its placeholder; the latch is cleared and a pass loads it.
        QCOMPARE(w->all_loaded, 1);
        w->add_item_ex(1, rows[1], 0);
        QCOMPARE(w->all_loaded, 0);
        const int last = w->count() - 1;
        QVERIFY(w->thumbnail_view->shows_placeholder(last));
        show_page(bar()->maximum());
        w->timer_step();
        QCOMPARE(w->loaded[std::size_t(last)], 1);
        QVERIFY(near_colour(slot_colour(w->thumbnail_view, last), colours[1], 24));

        // A reset lets everything go.
        w->clear();
        QCOMPARE(w->thumbnail_view->held_picture_count(), 0);
        QCOMPARE(w->thumbnail_view->packed_byte_count(), qint64(0));
        QCOMPARE(w->thumbnail_view->image_count(), 0);
    }

    // Showing a long list reads what is in sight and no more unseen thumbnails than one lazy pass
    // reads (its "others": at most 3), however many steps the fill and the view command take.
    void fillReadsOnePassOfOthers_data()
    {
        QTest::addColumn<int>("make_thumbnails");
        QTest::addColumn<int>("command");
        QTest::newRow("list, pictures made") << 1 << 0;
        QTest::newRow("list and pictures") << 0 << int(view_list_and_pictures);
        QTest::newRow("pictures") << 0 << int(view_pictures_only);
    }

    void fillReadsOnePassOfOthers()
    {
        QFETCH(int, make_thumbnails);
        QFETCH(int, command);
        album = thumbnail_album::make_thumbnail_album(6, 4);
        QVERIFY(album->is_valid());
        QVERIFY(show_widget(QStringLiteral("F")));
        LIST_BOX box;
        for (int i = 0; i < 1000; ++i)
            box.add(1, i % 6);
        w->fill_from_list_box(box, make_thumbnails);
        if (command)
            w->apply_view_command(command);
        int seen = 0;
        int others = 0;
        const bool shown = w->thumbnail_view->isVisible();
        for (int i = 0; i < 1000; ++i) {
            if (!w->loaded[std::size_t(i)])
                continue;
            if (shown && w->thumbnail_view->image_visibility(i) > 0)
                ++seen;
            else
                ++others;
        }
        // One pass: up to 15 in sight, then 3 others after none, 2 after one, 1 after up to 13.
        const int in_sight_count = shown ? int(w->thumbnail_view->indexes_in_sight().size()) : 0;
        QCOMPARE(seen, std::min(15, in_sight_count));
        QCOMPARE(others, seen == 0 ? 3 : seen == 1 ? 2 : seen < 14 ? 1 : 0);
    }

    // An owner that sets a long list up in several steps under an in-sight batch reads every
    // thumbnail in sight, however many, and none of the others.
    void inSightBatchReadsOnlyWhatShows_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("side");
        QTest::newRow("list and pictures") << int(view_list_and_pictures) << 140;
        QTest::newRow("pictures, more than one pass holds") << int(view_pictures_only) << 60;
    }
    void inSightBatchReadsOnlyWhatShows()
    {
        QFETCH(int, command);
        QFETCH(int, side);
        album = thumbnail_album::make_thumbnail_album(6, 4);
        QVERIFY(album->is_valid());
        LbiemvOptions options;
        options.thumbnail_size = side;
        QVERIFY(show_widget(QStringLiteral("F"), options));
        LIST_BOX box;
        for (int i = 0; i < 1000; ++i)
            box.add(1, i % 6);
        {
            const LBIEMV::PassBatch batch(*w, LBIEMV::PassBatch::Reading::in_sight_only);
            w->fill_from_list_box(box, 0);
            w->apply_view_command(command);
            w->select_entry(0);
            w->set_list_width(0, 0);
            QCOMPARE(int(std::count(w->loaded.begin(), w->loaded.end(), 1)), 0);
        }
        const std::vector<int> sight = w->thumbnail_view->indexes_in_sight();
        QVERIFY(!sight.empty());
        for (int i = 0; i < 1000; ++i)
            QCOMPARE(w->loaded[std::size_t(i)] != 0, std::find(sight.begin(), sight.end(), i) != sight.end());
        if (side == 60)
            QVERIFY(sight.size() > 15);
    }

    // The list's lines are one model of texts shown with uniform heights; the widest line, which
    // the column rule needs, is what measuring every line would give (capped at 250).
    void listLinesAndWidestLine_data()
    {
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("short") << QStringList({"a", "Иванов", "WWW", "ii"});
        QTest::newRow("same length, different widths") << QStringList({"iiiiiiii", "WWWWWWWW", "llllllll"});
        QTest::newRow("one too long") << QStringList({"short", QString(80, QLatin1Char('W')), "x"});
        QTest::newRow("many") << [] {
            QStringList many;
            for (int i = 0; i < 3000; ++i)
                many << QStringLiteral("Фото класса № %1").arg(i * 7);
            return many;
        }();
    }

    void listLinesAndWidestLine()
    {
        QFETCH(QStringList, titles);
        album = thumbnail_album::make_thumbnail_album(6, 4);
        QVERIFY(album->is_valid());
        VIC2_BASE &archive = current_archive();
        LIST_BOX box;
        for (const QString &title : titles) {
            VIC2_ELEMENT person;
            person.reset_as(title, 1);
            box.add(7, archive.lists[7].row_count());
            archive.append_row(7, person);
        }
        QVERIFY(show_widget(QStringLiteral("T")));
        QCOMPARE(w->fill_from_list_box(box, 0), int(titles.size()));
        QCOMPARE(w->list_box->count(), int(titles.size()));
        QVERIFY(w->list_box->uniformItemSizes());
        int widest = 0;
        for (int i = 0; i < w->list_box->count(); ++i) {
            QCOMPARE(w->line_text(i), QStringLiteral(" ") + titles[i]);
            widest = std::max(widest, text_width_of(w->line_text(i), w->list_box->font()));
        }
        QCOMPARE(w->widest_line, std::min(widest, 250));
    }

    // Lines added one by one while the passes are held are measured together when they end, to
    // the same widest line; a line deleted meanwhile counts for nothing.
    void linesAddedInABatchAreMeasuredAtItsEnd_data() { listLinesAndWidestLine_data(); }
    void linesAddedInABatchAreMeasuredAtItsEnd()
    {
        QFETCH(QStringList, titles);
        QVERIFY(show_widget(QStringLiteral("T")));
        {
            const LBIEMV::PassBatch batch(*w);
            w->add_entry(QString(80, QLatin1Char('W')), 0, 0, QStringLiteral("/nowhere/wide.jpg"), 0);
            for (const QString &title : titles)
                w->add_entry(title, 0, 0, QStringLiteral("/nowhere/") + title, 0);
            w->delete_entry(0);
            QCOMPARE(w->widest_line, 0);
        }
        QCOMPARE(w->list_box->count(), int(titles.size()));
        int widest = 0;
        for (int i = 0; i < w->list_box->count(); ++i)
            widest = std::max(widest, text_width_of(w->line_text(i), w->list_box->font()));
        QCOMPARE(w->widest_line, std::min(widest, 250));
    }

    // A fill's entries are counted at once; their lines reach the list together at its end, in
    // order after the lines already there, measured to the same widest line, and the panel then
    // shows.
    void linesOfAFillReachTheListTogether_data() { listLinesAndWidestLine_data(); }
    void linesOfAFillReachTheListTogether()
    {
        QFETCH(QStringList, titles);
        QVERIFY(show_widget(QStringLiteral("T")));
        w->add_entry(QStringLiteral("first"), 0, 0, QStringLiteral("/nowhere/first.jpg"), 0);
        w->hide();
        {
            const LBIEMV::FillBatch fill(*w);
            w->reserve_entries(int(titles.size()) + 1);
            for (const QString &title : titles)
                w->add_entry(title, 0, 0, QStringLiteral("/nowhere/") + title, 0);
            QCOMPARE(w->count(), int(titles.size()) + 1);
            QCOMPARE(w->list_box->count(), 1);
            QVERIFY(w->isHidden());
        }
        QCOMPARE(w->list_box->count(), int(titles.size()) + 1);
        QCOMPARE(w->line_text(0), QStringLiteral(" first"));
        int widest = 0;
        for (int i = 0; i < w->list_box->count(); ++i) {
            if (i > 0)
                QCOMPARE(w->line_text(i), QStringLiteral(" ") + titles[i - 1]);
            widest = std::max(widest, text_width_of(w->line_text(i), w->list_box->font()));
        }
        QCOMPARE(w->widest_line, std::min(widest, 250));
        QVERIFY(w->isVisible());
    }
};

QTEST_MAIN(TestLbiemvHolding)
#include "tst_lbiemvholding.moc"
