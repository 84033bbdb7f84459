/*
 * Checks that deleting rows keeps everything that points at rows by number in step, and that the
 * small photos of deleted photo rows leave the disk. References, main photos, folders, album
 * pages, map points and group members all hold row indexes, so a deletion must drop entries naming
 * the deleted row and lower by one those of the same list that lie behind it. The tests set such
 * entries up in the global archive(), delete, and compare both the archive and the files of the
 * temporary Album.
 */
#include <QtTest>

#include "archive/archivefolders.h"
#include "archive/archiverows.h"
#include "archivetesthelpers.h"
#include "fixturearchive.h"
#include "model/archiveevents.h"
#include "model/archiveoperations.h"
#include "model/commonutilities.h"
#include "model/currentarchive.h"
#include "model/programsettings.h"
#include "model/secretview.h"
#include "storage/archivepaths.h"
#include "storage/drives.h"
#include "storage/filedeletion.h"

// Deleting rows with their small photos.

using namespace archive_test;
using fixture::FixtureAlbum;
using fixture::model_album;

class TestArchiveRows : public QObject
{
    Q_OBJECT

private slots:
    // The globals survive from one test to the next, and the last test hides secret files, so they
    // are put back before each run.
    void init()
    {
        program_settings().delete_to_recycle_bin = false;
        program_settings().show_secret_files = 1;
        program_settings().show_secret_references = 1;
        small_photo_recount_pending = 0;
        drive_table.clear();
    }

    // Photos count from 0 while small photos count from 1: row 3 owns 4.SPH, and row 4, titled
    // "photo 4", owns 5.SPH. After the deletion the old row 4 is row 3, so an expected 3 below
    // usually means the photo that moved up.
    void deleting_photo_three_of_five()
    {
        FixtureAlbum album(model_album());
        VIC2_BASE &a = archive();
        link(7, 0, 1, 3);
        link(7, 0, 1, 4);
        link(7, 1, 1, 4);
        link(7, 2, 1, 1);
        link(1, 4, 1, 2); // photos reference photos too (pages)
        // Person 0 has the photo to be deleted as main photo and must get another, its remaining
        // photo 4, now 3. Person 1 has photo 4 and only needs its number lowered. Both end at 3
        // for different reasons.
        a.lists[7].rows[0].main_photo = 3;
        a.lists[7].rows[1].main_photo = 4;
        a.lists[1].current_row = 4;

        // Expected results: {0, 3, 4} loses the 3 and its 4 becomes 3, giving {0, 3}; {4, 2} has
        // nothing to lose and becomes {3, 2}, its order kept.
        a.folders[1].folders.append(FOLDER_V3{QStringLiteral("лето"), {0, 3, 4}, 0});
        a.folders[1].folders.append(FOLDER_V3{QStringLiteral("зима"), {4, 2}, 0});
        a.folders[1].count = 2;

        ALBUM_3 book;
        book.append_page();
        for (int row : {3, 4, 0}) {
            ALBUM_PAGE_SRC_3 source;
            source.list = 1;
            source.row = row;
            book.pages[0].sources.append(source);
        }
        a.albums.append(book);
        // The rows of list 6 are derived from the albums, so this must follow the append. The
        // first source of the page, photo 3, becomes the row's main photo, which makes the album a
        // third place affected by the deletion.
        a.rebuild_album_rows();
        QCOMPARE(a.lists[6].rows[0].main_photo, 3);

        a.lists[17].rows.clear();
        a.add_row(17, QStringLiteral("map"), 17, 1);
        VIC2_ELEMENT &map = a.lists[17].rows[0];
        // The photo stands twice, so both points must go, not just the first one found. The point
        // {7, 3} has the same row number in another list and must stay unchanged. What remains is
        // {1, 3}, {7, 3}, {1, 1}.
        for (const auto &[list, row] : QList<QPair<int, int>>{{1, 3}, {1, 4}, {1, 3}, {7, 3}, {1, 1}}) {
            MAP_POINT point;
            point.list = list;
            point.row = row;
            map.map_points.append(point);
        }

        GROUP_REF group;
        group.members.add(1, 3);
        group.members.add(1, 4);
        // Row 4 of list 7 guards against lowering by row number alone: only the members of list 1
        // may move.
        group.members.add(7, 4);
        a.lists[7].rows[2].group_refs.append(group);

        const QString small_photo = album.small_photos() + QStringLiteral("4.SPH");
        // A file with the same base name but another extension is expected to go along with the
        // small photo.
        const QString companion = FixtureAlbum::make_file(album.small_photos() + QStringLiteral("4.thm"));
        QVERIFY(QFileInfo::exists(small_photo));

        int invalidated = 0;
        QObject listener;
        // A signal with the right list and row adds 1, any other adds 100. A total of exactly 1
        // therefore proves a single signal with the right arguments.
        connect(
            &archive_events(), &ArchiveEvents::invalidate_attached_file_index, &listener,
            [&](const VIC2_BASE *, int list, int row) { invalidated += list == 1 && row == 3 ? 1 : 100; });
        // This entry names a person, not the deleted photo, yet the list is expected to be empty
        // afterwards: a deletion clears it as a whole.
        recent_references.add(7, 0);

        const int result = delete_row(a, 1, 3);

        // The photo itself, the person and the album's row had it as main photo.
        QCOMPARE(result, 1 + 3);
        QCOMPARE(a.lists[1].rows.size(), 4);
        QCOMPARE(a.lists[1].cached_row_count, 4);
        QCOMPARE(a.lists[1].rows[3].title, QStringLiteral("photo 4"));
        QCOMPARE(a.lists[1].current_row, 3);

        QCOMPARE(ids(7, 0, 1), Ints{3});
        QCOMPARE(ids(7, 1, 1), Ints{3});
        QCOMPARE(ids(7, 2, 1), Ints{1});
        QCOMPARE(ids(1, 3, 1), Ints{2});
        QCOMPARE(a.lists[7].rows[0].main_photo, 3);
        QCOMPARE(a.lists[7].rows[1].main_photo, 3);
        QCOMPARE(a.lists[1].rows[3].main_photo, 3);

        QCOMPARE(a.folders[1].folders[0].items, (Ints{0, 3}));
        QCOMPARE(a.folders[1].folders[1].items, (Ints{3, 2}));

        QCOMPARE(a.albums[0].pages[0].sources.size(), 2);
        QCOMPARE(a.albums[0].pages[0].sources[0].row, 3);
        QCOMPARE(a.albums[0].pages[0].sources[1].row, 0);
        QCOMPARE(a.albums[0].main_photo, 3);
        QCOMPARE(a.main_photo(6, 0), 3);

        const VIC2_ELEMENT &map_after = a.lists[17].rows[0];
        QCOMPARE(map_after.map_points.size(), 3);
        QCOMPARE(map_after.map_points[0].row, 3);
        QCOMPARE(map_after.map_points[1].list, 7);
        QCOMPARE(map_after.map_points[1].row, 3);
        QCOMPARE(map_after.map_points[2].row, 1);

        QCOMPARE(a.lists[7].rows[2].group_refs[0].members.list_numbers, (Ints{1, 7}));
        QCOMPARE(a.lists[7].rows[2].group_refs[0].members.row_indexes, (Ints{3, 4}));

        QVERIFY(!QFileInfo::exists(small_photo));
        QVERIFY(!QFileInfo::exists(companion));
        QVERIFY(QFileInfo::exists(album.small_photos() + QStringLiteral("5.SPH")));
        QCOMPARE(small_photo_recount_pending, 1);
        // Number 5 is still in use by 5.SPH, so removing 4.SPH must not lower the running number.
        QCOMPARE(a.last_small_photo_number, 5);
        QCOMPARE(invalidated, 1);
        QCOMPARE(recent_references.count(), 0);
        QCOMPARE(a.relations.count, 3);
    }

    // Rows of several lists deleted together take the small photos of the photo rows they name; a
    // list named again names its rows by their places once the rows named before have gone.
    void deleting_rows_of_lists_takes_their_small_photos()
    {
        FixtureAlbum album(model_album());
        // Photos 4 and 1 go first, leaving the old rows 0, 2 and 3. The second mention of list 1
        // then takes row 1, which is the old row 2 with 3.SPH. Two photos, one person and one
        // photo make 4.
        QCOMPARE(delete_rows_of_lists(archive(), {{1, {4, 1}}, {7, {0}}, {1, {1}}}), 4);
        QCOMPARE(archive().lists[1].rows.size(), 2);
        QCOMPARE(archive().lists[1].rows[1].small_photo_name, QStringLiteral("4.SPH"));
        for (int n = 1; n <= 5; ++n)
            QCOMPARE(QFileInfo::exists(album.small_photos() + QStringLiteral("%1.SPH").arg(n)),
                     n == 1 || n == 4);
    }

    void deleting_a_photo_without_small_photo_draws_no_number()
    {
        FixtureAlbum album(model_album());
        // With the name cleared nothing links the row to 3.SPH any more, so the deletion must
        // leave that file on disk and the running number at 5.
        archive().lists[1].rows[2].small_photo_name.clear();
        delete_row(archive(), 1, 2);
        QCOMPARE(archive().last_small_photo_number, 5);
        QVERIFY(QFileInfo::exists(album.small_photos() + QStringLiteral("3.SPH")));
    }

    void deleting_a_hidden_secret_photo_takes_its_small_photo()
    {
        FixtureAlbum album(model_album());
        archive().lists[1].rows[1].secret = 1;
        archive().lists[1].rows[1].coded = 1;
        // Hiding affects what path lookups return, so the deletion must reach the small photo in
        // spite of the filter; otherwise 2.SPH would stay behind without a row.
        program_settings().show_secret_files = 0;
        delete_row(archive(), 1, 1);
        QVERIFY(!QFileInfo::exists(album.small_photos() + QStringLiteral("2.SPH")));
    }
};

QTEST_GUILESS_MAIN(TestArchiveRows)
#include "tst_archiverows.moc"
