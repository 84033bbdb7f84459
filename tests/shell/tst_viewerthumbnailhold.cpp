#include <QtTest>

#include "builtprogram.h"
#include "app/program.h"
#include "imagealbum.h"
#include "imageviews/thumbnailset.h"
#include "imageviews/thumbnailview.h"
#include "model/listbox.h"
#include "model/listnumbers.h"
#include "shell/shellmodule.h"
#include "shell/viewer/photovideoviewer.h"

// The photo viewer's thumbnail column over a long set of photos: it holds decoded only the
// pictures in sight and near them, reads again what it let go when it comes back in sight, and
// keeps nothing once the viewer is closed.
class TestViewerThumbnailHold : public QObject
{
    Q_OBJECT

    static constexpr int photo_count = 600;

    std::unique_ptr<fixture::FixtureAlbum> album;
    std::unique_ptr<fixture::MessageRecorder> messages;
    BuiltProgram program;

    TFormVP_24 *viewer() { return program->shell->viewer.get(); }

    // The hold trims with some slack: a quarter above its limit at most.
    static int most_held(const ThumbnailView *column) { return column->picture_limit() * 5 / 4; }

    static bool all_in_sight_drawn(const ThumbnailView *column)
    {
        const std::vector<int> in_sight = column->indexes_in_sight();
        if (in_sight.empty())
            return false;
        for (const int i : in_sight)
            if (column->needs_reading(i) || column->shows_placeholder(i))
                return false;
        return true;
    }

    // A slot whose picture was let go with nothing kept to draw it again (-1: none).
    static int first_needing_reading(const ThumbnailView *column)
    {
        for (int i = 0; i < column->image_count(); ++i)
            if (column->needs_reading(i))
                return i;
        return -1;
    }

    static bool some_in_sight_need_reading(const ThumbnailView *column)
    {
        for (const int i : column->indexes_in_sight())
            if (column->needs_reading(i))
                return true;
        return false;
    }

private slots:
    void initTestCase()
    {
        program.start();
        fixture::AlbumOptions options = fixture::image_album();
        options.photos = photo_count;
        album = std::make_unique<fixture::FixtureAlbum>(options);
        QVERIFY(album->is_valid());
        messages = std::make_unique<fixture::MessageRecorder>(fixture::Unanswered::no);
    }

    void cleanupTestCase()
    {
        messages.reset();
        album.reset();
        program.end();
    }

    void column_holds_the_pictures_near_sight_only()
    {
        LIST_BOX set;
        for (int i = 0; i < photo_count; ++i)
            set.add(photo_list, i);
        viewer()->view_all_files(set);
        ThumbnailView *column = viewer()->IEMView_VP;
        QVERIFY(column->isVisible());
        QCOMPARE(column->image_count(), photo_count);
        QVERIFY(column->bounded_hold());
        // Let-go pictures keep no bytes here, so that they must be read again.
        column->set_bounded_hold(true, 0);

        for (int i = 0; i < photo_count; ++i)
            standard_thumbnail_set.load_thumbnail(i);
        QVERIFY(column->picture_limit() < photo_count);
        QVERIFY2(column->held_picture_count() <= most_held(column),
                 qPrintable(QStringLiteral("%1 held, limit %2")
                                .arg(column->held_picture_count())
                                .arg(column->picture_limit())));

        // Paged to pictures that were let go: the heartbeat reads them again.
        const int let_go = first_needing_reading(column);
        QVERIFY(let_go >= 0);
        column->center_image(let_go);
        QVERIFY(some_in_sight_need_reading(column));
        continue_thumbnail_loading();
        QVERIFY(all_in_sight_drawn(column));

        // Once every thumbnail was loaded, the ones let go still come back in sight.
        for (int pass = 0; pass < 2 * photo_count && !standard_thumbnail_set.done; ++pass)
            standard_thumbnail_set.load_visible_thumbnails();
        QVERIFY(standard_thumbnail_set.done);
        const int let_go_later = first_needing_reading(column);
        QVERIFY(let_go_later >= 0);
        column->center_image(let_go_later);
        QVERIFY(some_in_sight_need_reading(column));
        continue_thumbnail_loading();
        QVERIFY(all_in_sight_drawn(column));
        QVERIFY(column->held_picture_count() <= most_held(column));

        viewer()->close_viewer();
        QVERIFY(!viewer()->isVisible());
        QCOMPARE(column->image_count(), 0);
        QCOMPARE(column->held_picture_count(), 0);
        QCOMPARE(column->packed_byte_count(), 0);
    }
};

QTEST_MAIN(TestViewerThumbnailHold)
#include "tst_viewerthumbnailhold.moc"
