#include <QtTest>

#include <QFile>
#include <QSignalSpy>
#include <QWidget>

#include "imageviews/imageview.h"
#include "imageviews/viewtransition.h"
#include "model/currentarchive.h"
#include "model/programsettings.h"
#include "model/waitwindow.h"
#include "mosaicalbum.h"
#include "services/heartbeatstate.h"
#include "shell/heartbeat.h"
#include "shell/homemosaic.h"
#include "storage/infofile.h"
#include "texts/catalogue_texts.h"

using namespace mosaic_album;

Q_DECLARE_METATYPE(QList<int>)

namespace {

constexpr int spacer_width = 4;

QColor view_colour(const ImageView *view)
{
    if (!view || view->is_empty())
        return QColor();
    const QImage &picture = view->image();
    return picture.pixelColor(picture.width() / 2, picture.height() / 2);
}

// A strip as wide as the main window's, shown on the offscreen screen.
class Strip : public QWidget
{
public:
    Strip()
    {
        resize(800, 60);
        show();
    }
};

QList<int> source_rows(const HomeMosaic &mosaic)
{
    QList<int> rows;
    for (const MosaicSource &source : mosaic.sources())
        rows << source.row;
    return rows;
}

QList<int> source_kinds(const HomeMosaic &mosaic)
{
    QList<int> kinds;
    for (const MosaicSource &source : mosaic.sources())
        kinds << source.kind;
    return kinds;
}

void rotate_times(HomeMosaic &mosaic, int steps)
{
    for (int i = 0; i < steps; ++i)
        mosaic.rotate();
}

} // namespace

class TestHomeMosaic : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        reset_heartbeat_for_tests();
        heartbeat().mosaic_enabled = 1;
        configured_interval = 24;
        set_timer_mode(2);
    }

    void cleanup() { reset_heartbeat_for_tests(); }

    void buildsItsPanelsAndViews()
    {
        Strip strip;
        HomeMosaic mosaic(&strip, spacer_width);
        for (int i = 0; i < mosaic_slot_count; ++i) {
            QCOMPARE(mosaic.panel(i)->objectName(),
                     QStringLiteral("PP_%1").arg(i + 1, 2, 10, QLatin1Char('0')));
            QCOMPARE(mosaic.view(i)->objectName(), QStringLiteral("II_%1").arg(i + 1));
            QCOMPARE(mosaic.view(i)->parentWidget(), mosaic.panel(i));
            QVERIFY(!mosaic.view(i)->is_shown()); // hidden until a picture comes
            QCOMPARE(mosaic.shown_row(i), -1);
        }
        QCOMPARE(mosaic.panel(14), nullptr);
        QCOMPARE(mosaic.view(-1), nullptr);
    }

    // Panel width (strip - 15 spacers) / 14; a remainder r above 3 widens the first r - 2
    // panels by one; the last panel fills what is left before the closing spacer.
    void layout_data()
    {
        QTest::addColumn<int>("strip_width");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("widened");
        QTest::newRow("800: remainder 12") << 800 << 52 << 10;
        QTest::newRow("774: no remainder") << 774 << 51 << 0;
        QTest::newRow("777: remainder 3 widens none") << 777 << 51 << 0;
        QTest::newRow("1024") << 1024 << 68 << 10;
    }
    void layout()
    {
        QFETCH(int, strip_width);
        QFETCH(int, width);
        QFETCH(int, widened);
        Strip strip;
        HomeMosaic mosaic(&strip, spacer_width);
        strip.resize(strip_width, 70);
        int x = 0;
        for (int i = 0; i < mosaic_slot_count - 1; ++i) {
            x += spacer_width;
            const QRect panel = mosaic.panel(i)->geometry();
            QCOMPARE(panel.x(), x);
            QCOMPARE(panel.height(), 70);
            QCOMPARE(panel.width(), i < widened ? width + 1 : width);
            QCOMPARE(mosaic.view(i)->geometry(), QRect(QPoint(0, 0), panel.size()));
            x += panel.width();
        }
        const QRect last = mosaic.panel(mosaic_slot_count - 1)->geometry();
        QCOMPARE(last.x(), x + spacer_width);
        QCOMPARE(last.right(), strip_width - spacer_width - 1);
    }

    void sources_data()
    {
        QTest::addColumn<QList<int>>("photos"); // Photo values, one row each
        QTest::addColumn<bool>("background");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QList<int>>("kinds");
        const int with = int(Photo::with_small_photo);
        const int without = int(Photo::without_small_photo);
        QTest::newRow("small photos")
            << QList<int>{with, with} << true << QList<int>{0, 1} << QList<int>{1, 1};
        QTest::newRow("photo stands in with background creation")
            << QList<int>{with, without, with} << true << QList<int>{0, 1, 2} << QList<int>{1, 0, 1};
        QTest::newRow("left out without background creation")
            << QList<int>{with, without, with} << false << QList<int>{0, 2} << QList<int>{1, 1};
        QTest::newRow("secret and illustration left out")
            << QList<int>{int(Photo::secret), with, int(Photo::illustration)} << true << QList<int>{1}
            << QList<int>{1};
        QTest::newRow("gone file left out")
            << QList<int>{int(Photo::file_gone), with} << true << QList<int>{1} << QList<int>{1};
        QTest::newRow("no photos") << QList<int>{} << true << QList<int>{} << QList<int>{};
    }
    void sources()
    {
        QFETCH(QList<int>, photos);
        QFETCH(bool, background);
        QFETCH(QList<int>, rows);
        QFETCH(QList<int>, kinds);
        fixture::FixtureAlbum album(home_mosaic_album());
        for (int kind : photos)
            album.add_photos(Photo(kind));
        QVERIFY(album.is_valid());
        program_settings().background_small_photos = background ? 1 : 0;
        Strip strip;
        HomeMosaic mosaic(&strip, spacer_width);
        mosaic.rebuild_sources();
        QVERIFY(mosaic.sources().isEmpty()); // no file is looked at up front
        QCOMPARE(mosaic.look_for_sources(), false); // one step looks at every row of these
        QVERIFY(mosaic.all_sources_found());
        QCOMPARE(source_rows(mosaic), rows);
        QCOMPARE(source_kinds(mosaic), kinds);
        QVERIFY(mosaic.restart_requested());
        for (const MosaicSource &source : mosaic.sources())
            QCOMPARE(source.path,
                     source.kind == 1 ? album.small_photo_path(source.row) : album.photo_path(source.row));
    }

    // A long photo list is looked through a step of mosaic_rows_per_step rows at a time, never
    // at once: nothing holds the program, so no wait window shows.
    void longListsAreLookedThroughAStepAtATime_data()
    {
        QTest::addColumn<int>("photos");
        QTest::addColumn<int>("steps");
        QTest::newRow("101 rows") << 101 << 1;
        QTest::newRow("one step's rows") << mosaic_rows_per_step << 1;
        QTest::newRow("600 rows") << 600 << 3;
    }
    void longListsAreLookedThroughAStepAtATime()
    {
        QFETCH(int, photos);
        QFETCH(int, steps);
        fixture::FixtureAlbum album(home_mosaic_album());
        album.add_photos(Photo::file_gone, photos);
        const int suppressed = wait_window_suppressed;
        wait_window_suppressed = 0;
        FakeUserInterface wait;
        Strip strip;
        HomeMosaic mosaic(&strip, spacer_width);
        mosaic.rebuild_sources();
        int taken = 1;
        while (mosaic.look_for_sources())
            ++taken;
        wait_window_suppressed = suppressed;
        QCOMPARE(taken, steps);
        QVERIFY(mosaic.all_sources_found());
        QCOMPARE(wait.shown_waits(), 0);
        QVERIFY(mosaic.sources().isEmpty());
    }

    // Over a list longer than one step, the restart decides on what its step found, and the
    // search goes on a step at every change: background creation goes off once the search has
    // ended and found every photo with its small photo, and stays on when it found one without.
    void aLongListDecidesAsItsSearchGoes_data()
    {
        QTest::addColumn<int>("missing"); // -1 none
        QTest::addColumn<int>("background_at_end");
        QTest::newRow("all written") << -1 << 0;
        QTest::newRow("one missing in the second step") << 280 << 1;
    }
    void aLongListDecidesAsItsSearchGoes()
    {
        QFETCH(int, missing);
        QFETCH(int, background_at_end);
        fixture::FixtureAlbum album(home_mosaic_album());
        for (int row = 0; row < 300; ++row)
            album.add_photos(row == missing ? Photo::without_small_photo : Photo::with_small_photo);
        program_settings().background_small_photos = 1;
        Strip strip;
        HomeMosaic mosaic(&strip, spacer_width);
        QSignalSpy switched(&mosaic, &HomeMosaic::background_creation_changed);
        mosaic.rebuild_sources();

        mosaic.rotate(); // the restart: nothing missing among the first rows, nothing decided
        QCOMPARE(mosaic.sources().size(), mosaic_rows_per_step);
        QVERIFY(!mosaic.all_sources_found());
        QCOMPARE(mosaic.shown_row(0), 1);
        QCOMPARE(program_settings().background_small_photos, 1);
        QCOMPARE(switched.count(), 1);

        mosaic.rotate(); // the search ends
        QVERIFY(mosaic.all_sources_found());
        QCOMPARE(mosaic.sources().size(), 300);
        QCOMPARE(mosaic.shown_row(1), 2);
        QCOMPARE(program_settings().background_small_photos, background_at_end);
        QCOMPARE(switched.count(), background_at_end ? 1 : 2);
        program_settings().background_small_photos = 1;
    }

    // The first pass fills the 14 pictures plainly, one a step; the first source shown after a
    // restart is the one after the start position.
    void firstPassFillsTheFourteenPictures()
    {
        fixture::FixtureAlbum album(home_mosaic_album());
        album.add_photos(Photo::with_small_photo, 20);
        QVERIFY(album.is_valid());
        Strip strip;
        HomeMosaic mosaic(&strip, spacer_width);
        mosaic.rebuild_sources();
        for (int step = 0; step < mosaic_slot_count; ++step) {
            mosaic.rotate();
            QCOMPARE(mosaic.current_slot(), step);
            QCOMPARE(mosaic.current_source(), step + 1);
            QCOMPARE(mosaic.shown_row(step), step + 1);
            QVERIFY(mosaic.view(step)->is_shown());
            QVERIFY2(near_colour(view_colour(mosaic.view(step)), small_photo_colour(step + 1)),
                     qPrintable(view_colour(mosaic.view(step)).name()));
            QVERIFY(!mosaic.transition(step)->is_running());
            if (step + 1 < mosaic_slot_count)
                QVERIFY(!mosaic.view(step + 1)->is_shown());
        }
        QVERIFY(mosaic.wrapped());
        QCOMPARE(written_small_photos, QStringList());
    }

    // From then on each new picture comes with the next transition effect, the table running
    // through every effect, then one change without, then from the first again.
    void changesAfterTheFirstPassUseTransitions()
    {
        fixture::FixtureAlbum album(home_mosaic_album());
        album.add_photos(Photo::with_small_photo, 20);
        Strip strip;
        HomeMosaic mosaic(&strip, spacer_width);
        mosaic.rebuild_sources();
        rotate_times(mosaic, mosaic_slot_count);
        const QColor before = view_colour(mosaic.view(0));

        mosaic.rotate(); // source 15 into slot 0
        QCOMPARE(mosaic.current_slot(), 0);
        QCOMPARE(mosaic.shown_row(0), 15);
        ViewTransition *player = mosaic.transition(0);
        QVERIFY(player->is_running());
        QCOMPARE(player->effect(), HomeMosaic::transition_table().at(0));
        QVERIFY(near_colour(view_colour(mosaic.view(0)), small_photo_colour(15)));
        QVERIFY(near_colour(player->shown_frame().pixelColor(player->shown_frame().rect().center()), before));
        QTRY_VERIFY_WITH_TIMEOUT(!player->is_running(), 30000); // half a second, unless the machine is busy
        QVERIFY(player->frames_shown() >= 1);

        const int table_size = int(HomeMosaic::transition_table().size());
        QCOMPARE(HomeMosaic::transition_table().last(), TransitionEffect::none);
        QCOMPARE(mosaic.transition_index(), 1);
        for (int change = 1; change < table_size; ++change) {
            mosaic.rotate();
            QCOMPARE(mosaic.transition(mosaic.current_slot())->effect(),
                     HomeMosaic::transition_table().at(change));
        }
        QCOMPARE(mosaic.transition_index(), 0); // the change without effect starts the table again
        QVERIFY(!mosaic.transition(mosaic.current_slot())->is_running());
        mosaic.rotate();
        QCOMPARE(mosaic.transition(mosaic.current_slot())->effect(), HomeMosaic::transition_table().at(0));
    }

    // A missing small photo is written before its photo is shown, while background creation is
    // on; the picture shown is the small photo just written.
    void writesAMissingSmallPhotoBeforeShowingIt()
    {
        fixture::FixtureAlbum album(home_mosaic_album());
        album.add_photos(Photo::with_small_photo, 2);
        const int missing = album.add_photos(Photo::without_small_photo);
        album.add_photos(Photo::with_small_photo, 2);
        Strip strip;
        HomeMosaic mosaic(&strip, spacer_width);
        QSignalSpy switched(&mosaic, &HomeMosaic::background_creation_changed);
        mosaic.rebuild_sources();
        mosaic.look_for_sources();
        QCOMPARE(mosaic.sources().at(missing).kind, mosaic_source_photo_file);

        mosaic.rotate(); // restart: start position 0, background creation stays on; source 1
        QCOMPARE(program_settings().background_small_photos, 1);
        QCOMPARE(switched.count(), 1);
        QCOMPARE(switched.at(0).at(0).toBool(), true);
        QCOMPARE(mosaic.shown_row(0), 1);
        QCOMPARE(written_small_photos, QStringList());

        mosaic.rotate(); // source 2: its small photo is written, then shown
        QCOMPARE(mosaic.shown_row(1), missing);
        const QString written = mosaic.sources().at(missing).path;
        QCOMPARE(mosaic.sources().at(missing).kind, mosaic_source_small_photo);
        QVERIFY(QFile::exists(written));
        QCOMPARE(written_small_photos, QStringList{written});
        QCOMPARE(current_archive().small_photo_change_count, 2); // a write counts on both counters
        QImage small(written);
        QCOMPARE(std::max(small.width(), small.height()), 140);
        QVERIFY(mosaic.view(1)->is_shown());
        QVERIFY(near_colour(view_colour(mosaic.view(1)), photo_colour(missing)));
        QCOMPARE(mosaic.view(1)->image().size(), small.size());
    }

    // With background creation off the photo itself shows and nothing is written.
    void withoutBackgroundCreationThePhotoShows()
    {
        fixture::FixtureAlbum album(home_mosaic_album());
        album.add_photos(Photo::without_small_photo, 3);
        Strip strip;
        HomeMosaic mosaic(&strip, spacer_width);
        mosaic.rebuild_sources();
        mosaic.look_for_sources();
        program_settings().background_small_photos = 0; // switched off after the sources were collected
        mosaic.rotate();
        // The restart found a source without a small photo and switched creation back on.
        QCOMPARE(program_settings().background_small_photos, 1);
        QCOMPARE(written_small_photos.size(), 1);

        program_settings().background_small_photos = 0;
        mosaic.rotate();
        QCOMPARE(mosaic.shown_row(1), 2);
        QCOMPARE(mosaic.sources().at(2).kind, mosaic_source_photo_file);
        QCOMPARE(written_small_photos.size(), 1);
        QVERIFY(!QFile::exists(album.small_photo_path(2)));
        QVERIFY(mosaic.view(1)->is_shown());
        QVERIFY(near_colour(view_colour(mosaic.view(1)), photo_colour(2)));
        QVERIFY(std::max(mosaic.view(1)->image().width(), mosaic.view(1)->image().height()) < 320);
    }

    // A photo that cannot be made into a small photo switches background creation off.
    void aFailedWriteStopsBackgroundCreation()
    {
        fixture::FixtureAlbum album(home_mosaic_album());
        album.add_photos(Photo::with_small_photo);
        const int unreadable = album.add_photos(Photo::unreadable);
        album.add_photos(Photo::without_small_photo);
        Strip strip;
        HomeMosaic mosaic(&strip, spacer_width);
        QSignalSpy switched(&mosaic, &HomeMosaic::background_creation_changed);
        mosaic.rebuild_sources();
        mosaic.rotate();
        QCOMPARE(mosaic.shown_row(0), unreadable);
        QCOMPARE(program_settings().background_small_photos, 0);
        QCOMPARE(switched.count(), 2); // on at the restart, off at the failed write
        QCOMPARE(switched.at(1).at(0).toBool(), false);
        QVERIFY(!mosaic.view(0)->is_shown());
        QCOMPARE(written_small_photos, QStringList());
        mosaic.rotate(); // the next photo is not written any more
        QCOMPARE(written_small_photos, QStringList());
        QVERIFY(near_colour(view_colour(mosaic.view(1)), photo_colour(2)));
    }

    // The restart: background creation stays on only when a source without a small photo is
    // found before the last one; the start position is two before it.
    void restart_data()
    {
        QTest::addColumn<QList<int>>("photos");
        QTest::addColumn<int>("background");
        QTest::addColumn<int>("first_row_shown");
        const int with = int(Photo::with_small_photo);
        const int without = int(Photo::without_small_photo);
        QTest::newRow("all small photos: off") << QList<int>{with, with, with} << 0 << 1;
        QTest::newRow("only the last without: off") << QList<int>{with, with, without} << 0 << 1;
        QTest::newRow("one in the middle: on") << QList<int>{with, with, without, with} << 1 << 1;
        QTest::newRow("start two before it") << QList<int>{with, with, with, with, without, with} << 1 << 3;
    }
    void restart()
    {
        QFETCH(QList<int>, photos);
        QFETCH(int, background);
        QFETCH(int, first_row_shown);
        fixture::FixtureAlbum album(home_mosaic_album());
        for (int kind : photos)
            album.add_photos(Photo(kind));
        Strip strip;
        HomeMosaic mosaic(&strip, spacer_width);
        QSignalSpy switched(&mosaic, &HomeMosaic::background_creation_changed);
        mosaic.rebuild_sources();
        mosaic.rotate();
        QVERIFY(!mosaic.restart_requested());
        QCOMPARE(program_settings().background_small_photos, background);
        QCOMPARE(switched.count(), 1);
        QCOMPARE(switched.at(0).at(0).toInt(), background);
        QCOMPARE(mosaic.shown_row(0), first_row_shown);
    }

    // The heartbeat's mode-2 interval becomes 120 ms once the sources are exhausted or the 14th
    // is passed; with fewer than 14 photos that is the first wrap to the start.
    void intervalSlowsWhenTheMosaicIsFull_data()
    {
        QTest::addColumn<int>("photos");
        QTest::addColumn<int>("step_at_120"); // 0: never
        QTest::newRow("no photos") << 0 << 0;
        QTest::newRow("one photo") << 1 << 1;
        QTest::newRow("five photos: first wrap") << 5 << 5;
        QTest::newRow("thirteen photos: first wrap") << 13 << 13;
        QTest::newRow("twenty photos: after the fourteenth") << 20 << 14;
    }
    void intervalSlowsWhenTheMosaicIsFull()
    {
        QFETCH(int, photos);
        QFETCH(int, step_at_120);
        fixture::FixtureAlbum album(home_mosaic_album());
        if (photos > 0)
            album.add_photos(Photo::with_small_photo, photos);
        Strip strip;
        HomeMosaic mosaic(&strip, spacer_width);
        mosaic.rebuild_sources();
        for (int step = 1; step <= 20; ++step) {
            mosaic.rotate();
            const bool slow = step_at_120 > 0 && step >= step_at_120;
            QCOMPARE(configured_interval, slow ? 120 : 24);
            QCOMPARE(heartbeat_interval, slow ? 120 : 24);
        }
        if (photos == 0) {
            QCOMPARE(mosaic.current_slot(), -1);
            for (int i = 0; i < mosaic_slot_count; ++i)
                QVERIFY(!mosaic.view(i)->is_shown());
        }
    }

    // Fewer sources than slots: the pictures go on into the empty slots with transitions from
    // the wrap on, but a view still hidden is filled plainly.
    void fewSourcesRepeatInTheEmptySlots()
    {
        fixture::FixtureAlbum album(home_mosaic_album());
        album.add_photos(Photo::with_small_photo, 3);
        Strip strip;
        HomeMosaic mosaic(&strip, spacer_width);
        mosaic.rebuild_sources();
        rotate_times(mosaic, 3); // rows 1, 2, then 0 at the wrap
        QVERIFY(mosaic.wrapped());
        QCOMPARE(mosaic.shown_row(2), 0);
        QVERIFY(!mosaic.transition(2)->is_running());
        QVERIFY(!mosaic.view(3)->is_shown());
        rotate_times(mosaic, 3);
        QCOMPARE(mosaic.shown_row(5), 0);
        QVERIFY(mosaic.view(5)->is_shown());
        QVERIFY(!mosaic.view(6)->is_shown());
    }

    // A source whose file has gone is blanked at its turn; its slot keeps the picture it had.
    void aGoneFileKeepsTheSlotsPicture()
    {
        fixture::FixtureAlbum album(home_mosaic_album());
        album.add_photos(Photo::with_small_photo, 20);
        Strip strip;
        HomeMosaic mosaic(&strip, spacer_width);
        mosaic.rebuild_sources();
        rotate_times(mosaic, mosaic_slot_count);
        const QColor before = view_colour(mosaic.view(0));
        QVERIFY(QFile::remove(album.small_photo_path(15)));
        mosaic.rotate();
        QCOMPARE(mosaic.current_source(), 15);
        QVERIFY(mosaic.sources().at(15).path.isEmpty());
        QVERIFY(!mosaic.transition(0)->is_running());
        QVERIFY(mosaic.view(0)->is_shown());
        QCOMPARE(view_colour(mosaic.view(0)), before);
    }

    void standsStillWhileDisabled()
    {
        fixture::FixtureAlbum album(home_mosaic_album());
        album.add_photos(Photo::with_small_photo, 3);
        Strip strip;
        HomeMosaic mosaic(&strip, spacer_width);
        mosaic.rebuild_sources();
        heartbeat().mosaic_enabled = 0;
        rotate_times(mosaic, 3);
        QCOMPARE(mosaic.current_slot(), -1);
        QVERIFY(mosaic.restart_requested());
        heartbeat().mosaic_enabled = 1;
        mosaic.rotate();
        QCOMPARE(mosaic.current_slot(), 0);
    }

    // The heartbeat moves the mosaic every twelfth idle tick, never while the timer is busy.
    void heartbeatDrivesTheMosaic()
    {
        fixture::FixtureAlbum album(home_mosaic_album());
        album.add_photos(Photo::with_small_photo, 5);
        Strip strip;
        HomeMosaic mosaic(&strip, spacer_width);
        mosaic.rebuild_sources();
        connect(&heartbeat(), &Heartbeat::rotate_mosaic, &mosaic, &HomeMosaic::rotate);
        heartbeat().counter = 0;
        heartbeat().mosaic_enabled = 1;
        for (int tick = 0; tick < 11; ++tick)
            heartbeat_tick();
        QCOMPARE(mosaic.current_slot(), -1);
        heartbeat_tick();
        QCOMPARE(mosaic.current_slot(), 0);
        timer_busy = 1;
        for (int tick = 0; tick < 30; ++tick)
            heartbeat_tick();
        QCOMPARE(mosaic.current_slot(), 0);
        timer_busy = 0;
        for (int tick = 0; tick < 12; ++tick)
            heartbeat_tick();
        QCOMPARE(mosaic.current_slot(), 1);
    }

    // The sources rebuilt after photo rows went (the archive erased for a new Album, or its last
    // rows gone): the pictures of the rows that are gone are taken away at once and a double click
    // on them names nothing; the others stay until their turn.
    void picturesOfRowsThatAreGoneGoAtTheRebuild_data()
    {
        QTest::addColumn<int>("rows_left");
        QTest::newRow("the archive erased") << 0;
        QTest::newRow("the last two rows gone") << 3;
    }
    void picturesOfRowsThatAreGoneGoAtTheRebuild()
    {
        QFETCH(int, rows_left);
        fixture::FixtureAlbum album(home_mosaic_album());
        album.add_photos(Photo::with_small_photo, 5);
        Strip strip;
        QVERIFY(QTest::qWaitForWindowExposed(&strip));
        HomeMosaic mosaic(&strip, spacer_width);
        QSignalSpy clicked(&mosaic, &HomeMosaic::photo_double_clicked);
        mosaic.rebuild_sources();
        rotate_times(mosaic, 5); // rows 1, 2, 3, 4, then 0 at the wrap
        for (int slot = 0; slot < 5; ++slot)
            QVERIFY(mosaic.view(slot)->is_shown());
        QList<VIC2_ELEMENT> &photos = current_archive().lists[1].rows;
        while (photos.size() > rows_left)
            photos.removeLast();

        mosaic.rebuild_sources();
        QList<int> named;
        for (int slot = 0; slot < 5; ++slot) {
            const int row = (slot + 1) % 5;
            const bool kept = row < rows_left;
            if (kept)
                named << row;
            QCOMPARE(mosaic.view(slot)->is_shown(), kept);
            QCOMPARE(mosaic.view(slot)->is_empty(), !kept);
            QCOMPARE(mosaic.shown_row(slot), kept ? row : -1);
            QTest::mouseDClick(mosaic.view(slot), Qt::LeftButton);
        }
        QCOMPARE(clicked.count(), named.size());
        for (int i = 0; i < named.size(); ++i)
            QCOMPARE(clicked.at(i).at(0).toInt(), named[i]);
        if (rows_left == 0) {
            rotate_times(mosaic, 3); // nothing is left to show
            for (int slot = 0; slot < mosaic_slot_count; ++slot)
                QVERIFY(!mosaic.view(slot)->is_shown());
        }
    }

    // A double click on a picture that shows a photo names its row; an empty one says nothing.
    void doubleClickNamesTheRow()
    {
        fixture::FixtureAlbum album(home_mosaic_album());
        album.add_photos(Photo::with_small_photo, 5);
        Strip strip;
        QVERIFY(QTest::qWaitForWindowExposed(&strip));
        HomeMosaic mosaic(&strip, spacer_width);
        QSignalSpy clicked(&mosaic, &HomeMosaic::photo_double_clicked);
        mosaic.rebuild_sources();
        QTest::mouseDClick(mosaic.view(0), Qt::LeftButton);
        QCOMPARE(clicked.count(), 0);
        mosaic.rotate();
        mosaic.rotate();
        QTest::mouseDClick(mosaic.view(1), Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toInt(), 2);
    }

    void cancellingBackgroundCreation_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("stop") << true;
        QTest::newRow("keep") << false;
    }
    void cancellingBackgroundCreation()
    {
        QFETCH(bool, answer);
        fixture::MessageRecorder messages(fixture::Unanswered::no);
        messages.answer(answer);
        Strip strip;
        HomeMosaic mosaic(&strip, spacer_width);
        QSignalSpy switched(&mosaic, &HomeMosaic::background_creation_changed);
        program_settings().background_small_photos = 1;
        mosaic.ask_cancel_background_creation();
        QCOMPARE(messages.texts(),
                 QStringList{
                     QStringLiteral("В фоновом режиме автоматически\nсоздаются и записываются\nне созданные "
                                    "ранее файлы \"малых фото\",\nчто иногда мешает просмотру")});
        QCOMPARE(messages.captions(),
                 QStringList{QStringLiteral("Прекратить запись\n\"малых фото\"|Отмена")});
        QCOMPARE(program_settings().background_small_photos, answer ? 0 : 1);
        QCOMPARE(switched.count(), answer ? 1 : 0);
        program_settings().background_small_photos = 1;
    }
};

QTEST_MAIN(TestHomeMosaic)
#include "tst_homemosaic.moc"
