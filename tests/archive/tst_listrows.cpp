/*
 * Checks that renumbering, copying and moving rows of an archive list keeps every tested reference
 * to those rows pointing at the same item. Each test builds a fresh album from the model fixture,
 * plants references to known rows, calls reorder_list_rows or copy_or_move_row, and reads the new
 * row numbers back. The archive, the program settings and the lists of possible and recent
 * references are shared global state, so the fixture has to exist before a test touches them.
 * Refused input and damaged references are covered through return values and counted internal
 * errors.
 */
#include <QtTest>

#include "archive/archiverows.h"
#include "archivetesthelpers.h"
#include "fakeuserinterface.h"
#include "fixturearchive.h"
#include "model/accessors.h"
#include "model/archiveevents.h"
#include "model/archiveoperations.h"
#include "model/commonutilities.h"
#include "model/currentarchive.h"
#include "model/listoperations.h"
#include "model/programsettings.h"
#include "model/secretview.h"
#include "model/textlinescontrol.h"
#include "texts/catalogue_texts.h"

using namespace archive_test;
using fixture::FixtureAlbum;
using fixture::model_album;

namespace {

// Gives the list and row pairs in page order, so a test compares positions as well as targets.
// Only the first page is read, and the album must have one.
Pairs album_sources(int album)
{
    Pairs pairs;
    for (const ALBUM_PAGE_SRC_3 &src : archive().albums[album].pages[0].sources)
        pairs.append({src.list, src.row});
    return pairs;
}

} // namespace

// An order names, for each new position, the old row that goes there. With {2, 0, 1} old row 2
// becomes 0, old 0 becomes 1 and old 1 becomes 2; the expected numbers below follow from this
// reading.
class TestListRows : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before every test function and data row, so each one starts with secret
    // files and references shown, whatever ran earlier.
    void init()
    {
        program_settings().show_secret_files = 1;
        program_settings().show_secret_references = 1;
    }

    // Plants one reference of each kind to the persons list, then applies a single rotation. All
    // three persons change their number, so a reference left untouched would show a wrong one.
    void reorder_follows_every_pointer()
    {
        FixtureAlbum album(model_album());
        FakeUserInterface messages;
        link(photos, 0, persons, 0);
        link(photos, 3, persons, 2);
        FOLDER_V3 page;
        page.name = QStringLiteral("page");
        page.items = {2};
        archive().folders[persons].folders.append(page);
        archive().lists[persons].current_row = 1;
        set_relation_pair(archive().relations, 0, 1, 1, relation_encode(1, 0));
        // Both directions of the relation are read before the reordering, so the later comparison
        // does not depend on how a cell is encoded.
        const int cell = relation_cell(archive().relations, 0, 1);
        const int back = relation_cell(archive().relations, 1, 0);
        archive().add_row(maps, QStringLiteral("map"), maps, 1);
        row_of(maps, 0).map_points.append(MAP_POINT{persons, 0, {}});
        // A point into another list with the same row number: it must stay at 0 while the persons
        // point goes to 1.
        row_of(maps, 0).map_points.append(MAP_POINT{classes, 0, {}});
        possible_references.clear();
        possible_references.add(persons, 2);
        add_recent_reference(persons, 1);
        // Cleared after the setup, so that the count checked at the end comes from the reordering
        // alone.
        archive().change_count = 0;

        DropCounter drops;
        QCOMPARE(reorder_list_rows(persons, {2, 0, 1}), 1);
        QCOMPARE(row_of(persons, 0).title, QStringLiteral("person 2"));
        QCOMPARE(row_of(persons, 1).title, QStringLiteral("person 0"));
        QCOMPARE(ids(photos, 0, persons), Ints({1}));
        QCOMPARE(ids(photos, 3, persons), Ints({0}));
        QCOMPARE(ids(persons, 1, photos), Ints({0}));
        QCOMPARE(archive().folders[persons].folders[0].items, Ints({0}));
        QCOMPARE(archive().lists[persons].current_row, 2);
        // The pair (0, 1) is now (1, 2), since old 0 went to 1 and old 1 to 2. Cell (0, 1) now
        // stands for old persons 2 and 0, which have no relation.
        QCOMPARE(relation_cell(archive().relations, 1, 2), cell);
        QCOMPARE(relation_cell(archive().relations, 2, 1), back);
        QCOMPARE(relation_cell(archive().relations, 0, 1), 0);
        QCOMPARE(row_of(maps, 0).map_points[0].row, 1);
        QCOMPARE(row_of(maps, 0).map_points[1].row, 0);
        QCOMPARE(pairs_of(possible_references), Pairs({{persons, 0}}));
        // Unlike the possible references, which are renumbered, the recent ones are emptied.
        QCOMPARE(recent_references.count(), 0);
        QVERIFY(drops.dropped >= 1);
        QVERIFY(archive().change_count >= 1);
        QVERIFY(messages.messages.isEmpty());
    }

    void reordering_photos_moves_album_sources_and_main_photos()
    {
        FixtureAlbum album(model_album());
        link(persons, 0, photos, 2);
        QCOMPARE(row_of(persons, 0).main_photo, 2);
        archive().albums.append(album_showing({{photos, 0}, {photos, 4}, {persons, 0}}, 0));
        archive().rebuild_album_rows();
        // Old photo 0 goes to 1, 2 to 0 and 4 to 3. The persons source keeps its row because its
        // list is not reordered.
        QCOMPARE(reorder_list_rows(photos, {2, 0, 1, 4, 3}), 1);
        QCOMPARE(album_sources(0), Pairs({{photos, 1}, {photos, 3}, {persons, 0}}));
        QCOMPARE(archive().albums[0].main_photo, 1);
        QCOMPARE(ids(persons, 0, photos), Ints({0}));
        QCOMPARE(row_of(persons, 0).main_photo, 0);
        QCOMPARE(row_of(photos, 0).file_path, QStringLiteral("photos/p2.jpg"));
        // A photo's main photo is its own row, so it has to be 0 again after photo 2 arrives
        // there.
        QCOMPARE(row_of(photos, 0).main_photo, 0);
        QCOMPARE(row_of(albums, 0).main_photo, 1);
    }

    void reordering_a_source_list_moves_its_album_sources()
    {
        FixtureAlbum album(model_album());
        for (int i = 0; i < 3; ++i)
            archive().add_row(videos, QStringLiteral("clip %1").arg(i), videos, 1);
        archive().albums.append(album_showing({{videos, 0}, {videos, 2}, {photos, 0}}, 0));
        archive().rebuild_album_rows();
        // Old clip 0 goes to 2 and clip 2 to 1; the sources keep their order on the page, only
        // their row numbers change.
        QCOMPARE(reorder_list_rows(videos, {1, 2, 0}), 1);
        QCOMPARE(album_sources(0), Pairs({{videos, 2}, {videos, 1}, {photos, 0}}));
    }

    void reordering_the_albums()
    {
        FixtureAlbum album(model_album());
        FakeUserInterface messages;
        ALBUM_3 first = album_showing({}, -1);
        first.title = QStringLiteral("first");
        ALBUM_3 second = first;
        second.title = QStringLiteral("second");
        archive().albums = {first, second};
        archive().rebuild_album_rows();
        link(persons, 0, albums, 0);
        QCOMPARE(reorder_list_rows(albums, {1, 0}), 1);
        QCOMPARE(archive().albums[0].title, QStringLiteral("second"));
        QCOMPARE(row_of(albums, 0).title, QStringLiteral("second"));
        QCOMPARE(ids(persons, 0, albums), Ints({1}));

        // List 6 and the albums disagree: internal error 44, the albums keep their order.
        archive().albums.append(first);
        // The third album was appended without rebuilding the album rows, so the order fits the
        // two rows but not the three albums. The call still returns 1.
        QCOMPARE(reorder_list_rows(albums, {1, 0}), 1);
        QCOMPARE(messages.internal_errors(44), 1);
        QCOMPARE(archive().albums[0].title, QStringLiteral("second"));
        QCOMPARE(archive().albums[1].title, QStringLiteral("first"));
    }

    void references_outside_the_list_are_reported()
    {
        FixtureAlbum album(model_album());
        FakeUserInterface messages;
        // Written directly into the row, past the three persons, so no person refers back. The
        // reordering goes through and reports the stray number once.
        row_of(photos, 0).references[persons].append(9);
        QCOMPARE(reorder_list_rows(persons, {1, 0, 2}), 1);
        QCOMPARE(messages.internal_errors(43), 1);
    }

    // An order must hold every row of an existing list exactly once; each case breaks one part of
    // that.
    void an_order_that_is_not_one_changes_nothing_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<Ints>("order");
        QTest::newRow("negative list") << -1 << Ints{0, 1, 2};
        QTest::newRow("too short") << persons << Ints{1, 0};
        QTest::newRow("a row twice") << persons << Ints{0, 0, 1};
        QTest::newRow("a row outside") << persons << Ints{0, 1, 3};
    }

    void an_order_that_is_not_one_changes_nothing()
    {
        QFETCH(int, list);
        QFETCH(Ints, order);
        FixtureAlbum album(model_album());
        // A full copy of the archive, so a partial change before the refusal would be noticed
        // anywhere in it.
        const VIC2_BASE before = archive();
        QCOMPARE(reorder_list_rows(list, order), 0);
        QVERIFY(archive() == before);
    }

    void copying_a_row()
    {
        FixtureAlbum album(model_album());
        link(persons, 0, photos, 1);
        DropCounter drops;
        const int copy = copy_or_move_row(true, persons, 0, persons);
        // The copy is appended after persons 0 to 2, and the linked photo gains a reference to it
        // beside the original. A source row that does not exist gives -1.
        QCOMPARE(copy, 3);
        QCOMPARE(row_of(persons, copy).title, QStringLiteral("person 0") + t_kopiya);
        QCOMPARE(ids(photos, 1, persons), Ints({0, 3}));
        QCOMPARE(ids(persons, copy, photos), Ints({1}));
        QVERIFY(drops.dropped >= 1);
        QCOMPARE(copy_or_move_row(true, persons, 9, persons), -1);
    }

    void moving_a_row_to_another_list()
    {
        FixtureAlbum album(model_album());
        link(persons, 0, photos, 1);
        link(persons, 1, persons, 0);
        archive().add_row(maps, QStringLiteral("map"), maps, 1);
        row_of(maps, 0).map_points.append(MAP_POINT{persons, 0, {}});
        const int moved = copy_or_move_row(false, persons, 0, classes);
        QCOMPARE(moved, 0);
        // The row leaves its old list, so former person 1 is now persons row 0, and its reference
        // to the moved row changes list from persons to classes. The relations shrink with the
        // persons list.
        QCOMPARE(archive().lists[persons].rows.size(), qsizetype(2));
        QCOMPARE(row_of(classes, 0).title, QStringLiteral("person 0"));
        QCOMPARE(ids(photos, 1, persons), Ints());
        QCOMPARE(ids(photos, 1, classes), Ints({0}));
        QCOMPARE(ids(persons, 0, persons), Ints()); // the former person 1
        QCOMPARE(ids(persons, 0, classes), Ints({0}));
        QCOMPARE(row_of(maps, 0).map_points[0].list, classes);
        QCOMPARE(row_of(maps, 0).map_points[0].row, 0);
        QCOMPARE(archive().relations.rows.size(), qsizetype(2));
        QVERIFY(!row_of(classes, 0).small_photo_name.isEmpty());
    }

    void moving_a_row_within_its_list()
    {
        FixtureAlbum album(model_album());
        link(persons, 0, photos, 1);
        const int moved = copy_or_move_row(false, persons, 0, persons);
        // The row goes to the end and the two behind it move up, so the returned number is 2, its
        // place after the removal, not 3.
        QCOMPARE(moved, 2);
        QCOMPARE(row_of(persons, 2).title, QStringLiteral("person 0"));
        QCOMPARE(ids(photos, 1, persons), Ints({2}));
    }
};

QTEST_GUILESS_MAIN(TestListRows)
#include "tst_listrows.moc"
