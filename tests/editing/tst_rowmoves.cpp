/*
 * Checks the three helpers behind sorting and moving rows: lists_with_rows(), the pair
 * order_covers_list() and apply_list_order(), and transfer_row(). Every test makes its own
 * FixtureAlbum, fills lists through add_rows(), calls the helper and compares the returned values
 * with the row titles left in the archive. The transfer tests also seed possible_references, a set
 * outside the album, so they clear it before use.
 */
#include <QtTest>

#include <vector>

#include "editing/rowmoves/listorder.h"
#include "editing/rowmoves/listswithrows.h"
#include "editing/rowmoves/rowtransfer.h"
#include "fixturealbum.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"

namespace {

// Appends the titles in the given order to the current archive, so the album has to be made first.
// Persons get 0 as the third argument, other lists their own number, for instance 15 for
// hobby_list.
void add_rows(int list, const QStringList &titles)
{
    for (const QString &title : titles)
        current_archive().add_row(list, title, list == person_list ? 0 : list, 0);
}

} // namespace

// The rules the list editor and the file service share when they sort and move rows: which lists
// are offered, which orders may be stored, and what a move or a copy leaves behind.
class TestRowMoves : public QObject
{
    Q_OBJECT

private slots:
    void theListsWithRows()
    {
        fixture::AlbumOptions options;
        options.archive = true;
        options.photos = 1;
        fixture::FixtureAlbum album(options);
        add_rows(person_list, {"Иванов"});
        add_rows(hobby_list, {"Шахматы"});
        // List 1 has its row from options.photos, lists 7 and 15 from add_rows(). The numbers come
        // back ascending, and both bounds only limit the search: starting at person_list drops the
        // 1, and a range without rows gives an empty vector.
        QCOMPARE(lists_with_rows(photo_list, map_list), (std::vector<int>{1, 7, 15}));
        QCOMPARE(lists_with_rows(person_list, page_templates_list), (std::vector<int>{7, 15}));
        QCOMPARE(lists_with_rows(group_list, event_list), std::vector<int>{});
    }

    // An order is stored only when it names every row of the list once.
    void anOrderMustCoverTheList_data()
    {
        QTest::addColumn<std::vector<int>>("order");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("reversed") << std::vector<int>{2, 1, 0} << true << QStringList{"В", "Б", "А"};
        QTest::newRow("unchanged") << std::vector<int>{0, 1, 2} << true << QStringList{"А", "Б", "В"};
        QTest::newRow("a row short") << std::vector<int>{1, 0} << false << QStringList{"А", "Б", "В"};
        // The length is right here, but row 2 is never named, so comparing sizes alone would let
        // this order through and lose a row.
        QTest::newRow("a row twice") << std::vector<int>{1, 1, 0} << false << QStringList{"А", "Б", "В"};
        QTest::newRow("a row too many") << std::vector<int>{0, 1, 2, 3} << false << QStringList{"А", "Б", "В"};
        // Right length and no repeats, yet 5 lies outside the valid indexes 0 to 2.
        QTest::newRow("a row outside") << std::vector<int>{0, 1, 5} << false << QStringList{"А", "Б", "В"};
    }
    void anOrderMustCoverTheList()
    {
        QFETCH(std::vector<int>, order);
        QFETCH(bool, stored);
        QFETCH(QStringList, titles);
        fixture::AlbumOptions options;
        options.archive = true;
        fixture::FixtureAlbum album(options);
        add_rows(event_list, {"А", "Б", "В"});
        // The check has to run before apply_list_order() rearranges the rows. Both must give the
        // same verdict, and a refused order leaves the titles as they were.
        QCOMPARE(order_covers_list(event_list, order), stored);
        QCOMPARE(apply_list_order(event_list, order), stored);
        QCOMPARE(fixture::row_titles(event_list), titles);
    }

    // A move or a copy empties the possible-references set, whose row indexes it may have made
    // wrong, and says whether the lists joined or left those with rows.
    void aTransfer_data()
    {
        QTest::addColumn<bool>("copy");
        QTest::addColumn<QStringList>("sources");
        QTest::addColumn<bool>("emptied");
        QTest::addColumn<bool>("first");
        QTest::addColumn<QStringList>("targets");
        QTest::newRow("the only row moved") << false << QStringList{"Иванов"} << true << true
                                            << QStringList{"Иванов"};
        // A copy leaves its source in place, so the source list is not emptied, and the new row's
        // title gets a suffix that tells it from the original.
        QTest::newRow("the only row copied")
            << true << QStringList{"Иванов"} << false << true << QStringList{"Иванов (копия)"};
        // Row 0 is the one moved; the second person stays behind, so the source list still has
        // rows.
        QTest::newRow("one of two moved") << false << QStringList{"Иванов", "Петров"} << false << true
                                          << QStringList{"Иванов"};
    }
    void aTransfer()
    {
        QFETCH(bool, copy);
        QFETCH(QStringList, sources);
        QFETCH(bool, emptied);
        QFETCH(bool, first);
        QFETCH(QStringList, targets);
        fixture::AlbumOptions options;
        options.archive = true;
        fixture::FixtureAlbum album(options);
        add_rows(person_list, sources);
        possible_references.clear();
        // The set remembers the last source row. With two persons that is index 1, and once row 0
        // has moved away the second person sits at 0, so the remembered 1 would point past the
        // end.
        possible_references.add(person_list, int(sources.size()) - 1);
        const RowTransfer done = transfer_row(copy, person_list, 0, group_list);
        // The target list starts without rows, so the transferred row lands at 0 and is the
        // target's first in all three cases.
        QCOMPARE(done.new_row, 0);
        QCOMPARE(done.source_emptied, emptied);
        QCOMPARE(done.target_first_row, first);
        QCOMPARE(fixture::row_titles(group_list), targets);
        QCOMPARE(possible_references.count(), 0);
    }

    // Nothing happens for a row that is not there or a target that is its own list.
    void aTransferThatCannotBe_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("target");
        // The source list holds one row, so 0 is its only valid index.
        QTest::newRow("no such row") << 3 << int(group_list);
        QTest::newRow("the same list") << 0 << int(person_list);
        QTest::newRow("no target") << 0 << 0;
    }
    void aTransferThatCannotBe()
    {
        QFETCH(int, row);
        QFETCH(int, target);
        fixture::AlbumOptions options;
        options.archive = true;
        fixture::FixtureAlbum album(options);
        add_rows(person_list, {"Иванов"});
        possible_references.clear();
        possible_references.add(person_list, 0);
        // A new_row of -1 reports the refusal. The source row and the possible-references set must
        // both stay untouched, unlike after a transfer that succeeds, which empties the set.
        QCOMPARE(transfer_row(false, person_list, row, target).new_row, -1);
        QCOMPARE(fixture::row_titles(person_list), QStringList{"Иванов"});
        QCOMPARE(possible_references.count(), 1);
        // The set outlives this test's album, so the entry is removed here to keep it from
        // reaching later tests.
        possible_references.clear();
    }
};

QTEST_MAIN(TestRowMoves)
#include "tst_rowmoves.moc"
