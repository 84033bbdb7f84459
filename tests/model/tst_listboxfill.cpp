/*
 * Checks how rows are listed in a LIST_BOX, the list of (list, row) pairs, and which references
 * count as valid. Tests that need rows first create a FixtureAlbum, then mark or add rows through
 * row_of and archive, call one function and compare the whole box as pairs, so order matters as
 * much as content. The album has to come first, since the helpers reach into the current archive.
 * The reference test also drives the globals main_current_list and main_current_row.
 */
#include <QtTest>

#include "fixturearchive.h"
#include "model/currentarchive.h"
#include "model/listboxfill.h"
#include "model/textlinescontrol.h"

using fixture::FixtureAlbum;
using fixture::model_album;

using Pairs = QList<QPair<int, int>>;
// Lets test data columns carry Pairs. The alias is needed here, because the comma in the
// spelled-out type would split the macro's argument in two.
Q_DECLARE_METATYPE(Pairs)

namespace {

// Returns a reference, not a copy, so a change made here reaches the functions under test.
VIC2_BASE &archive()
{
    return current_archive();
}

// The index is not checked here: the row has to exist already.
VIC2_ELEMENT &row_of(int list, int row)
{
    return archive().lists[list].rows[row];
}

// Keeps the order of the box, so a comparison fails on rows that are right but in the wrong order.
Pairs pairs_of(const LIST_BOX &box)
{
    Pairs pairs;
    for (int i = 0; i < box.count(); ++i)
        pairs.append({box.list_at(i), box.item_at(i)});
    return pairs;
}

} // namespace

class TestListBoxFill : public QObject
{
    Q_OBJECT

private slots:
    void filling_rows_of_a_list_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<bool>("skip_illustrations");
        QTest::addColumn<bool>("skip_copies");
        QTest::addColumn<Pairs>("rows");
        QTest::newRow("every photo") << 1 << false << false << Pairs{{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}};
        QTest::newRow("photos without illustrations")
            << 1 << true << false << Pairs{{1, 0}, {1, 2}, {1, 3}, {1, 4}};
        QTest::newRow("photos without document copies")
            << 1 << false << true << Pairs{{1, 0}, {1, 1}, {1, 3}, {1, 4}};
        // The marks are the video rows' own; photo 2 of the same index is a document copy.
        QTest::newRow("videos judged by themselves") << 2 << true << true << Pairs{{2, 0}, {2, 1}, {2, 2}};
        QTest::newRow("texts are listed") << 5 << true << true << Pairs{{5, 0}};
        // The box must still behave: the earlier entry stays when appending and goes when
        // clearing, with 0 returned both times.
        QTest::newRow("list 0 has no rows") << 0 << false << false << Pairs{};
    }
    void filling_rows_of_a_list()
    {
        QFETCH(int, list);
        QFETCH(bool, skip_illustrations);
        QFETCH(bool, skip_copies);
        QFETCH(Pairs, rows);
        FixtureAlbum album(model_album());
        row_of(1, 1).illustration_only = 1;
        row_of(1, 2).document_copy = 1;
        // A lookup of the marks in the photo list would drop clips 1 and 2 and leave only {2, 0}.
        for (int i = 0; i < 3; ++i)
            archive().add_row(2, QStringLiteral("clip"), 2, 1);
        archive().add_row(5, QStringLiteral("text"), 5, 1);
        LIST_BOX box;
        // An entry placed beforehand tells appending from replacing: with false as the last
        // argument it stays in front of the new rows, with true it is gone.
        box.add(7, 0);
        // The result counts the rows added, not the size of the box: for every photo it is 5 while
        // the box holds 6.
        QCOMPARE(fill_list_rows(list, skip_illustrations, skip_copies, box, false), int(rows.size()));
        QCOMPARE(pairs_of(box), Pairs({{7, 0}}) + rows);
        QCOMPARE(fill_list_rows(list, skip_illustrations, skip_copies, box, true), int(rows.size()));
        QCOMPARE(pairs_of(box), rows);
    }

    // No skip flags are passed here: both marks drop a row, which leaves 0, 3 and 4 of the five
    // photos, and the old entry is replaced.
    void visible_rows()
    {
        FixtureAlbum album(model_album());
        row_of(1, 1).illustration_only = 1;
        row_of(1, 2).document_copy = 1;
        LIST_BOX box;
        box.add(7, 0);
        QCOMPARE(fill_visible_list_rows(1, box), 3);
        QCOMPARE(pairs_of(box), Pairs({{1, 0}, {1, 3}, {1, 4}}));
    }

    void linked_rows_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<Pairs>("rows");
        // Target -1 leaves out the photo list, 0 takes in every list from 1 up, and a positive
        // number takes that list alone. Lists come in ascending order, but rows within a list keep
        // the order of the references, hence 2 before 0.
        QTest::newRow("subject lists") << -1 << Pairs{{7, 2}, {7, 0}, {10, 0}};
        QTest::newRow("every list") << 0 << Pairs{{1, 3}, {7, 2}, {7, 0}, {10, 0}};
        QTest::newRow("the photo list") << 1 << Pairs{{1, 3}};
        QTest::newRow("a list without references") << 8 << Pairs{};
    }
    void linked_rows()
    {
        QFETCH(int, target);
        QFETCH(Pairs, rows);
        FixtureAlbum album(model_album());
        VIC2_ELEMENT &row = row_of(7, 1);
        row.references[0].append(0); // list 0 never counts
        row.references[1].append(3);
        // This photo is hidden below, so it is missing from the expected rows although the
        // reference exists.
        row.references[1].append(4);
        row.references[7].append(2);
        row.references[7].append(0);
        row.references[10].append(0);
        archive().add_row(10, QStringLiteral("event"), 10, 1);
        row_of(1, 4).shown = 0;
        LIST_BOX box;
        // Must be gone afterwards, even for target 8, where nothing is found.
        box.add(5, 5);
        QCOMPARE(collect_linked_rows(7, 1, box, target), int(rows.size()));
        QCOMPARE(pairs_of(box), rows);
    }

    void removing_a_line_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("selected_before");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("selected_after");
        QTest::newRow("mode -1 selects none") << -1 << 1 << 0 << -1;
        QTest::newRow("mode 0 selects the first") << 0 << 2 << 1 << 0;
        QTest::newRow("the selected line stays") << 1 << 1 << 2 << 1;
        // Four lines become three, so index 3 no longer exists and the selection falls back to 2.
        QTest::newRow("the selected last line removed: the new last") << 1 << 3 << 3 << 2;
        QTest::newRow("nothing selected: the last") << 2 << -1 << 0 << 2;
    }
    void removing_a_line()
    {
        QFETCH(int, mode);
        QFETCH(int, selected_before);
        QFETCH(int, removed);
        QFETCH(int, selected_after);
        TextLines control;
        control.lines = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")};
        control.selected = selected_before;
        LIST_BOX box;
        // Entry i of the box belongs to line i of the control. The removal has to take both, or
        // later lines would point at the wrong rows.
        for (int i = 0; i < 4; ++i)
            box.add(7, i);
        QCOMPARE(remove_list_box_row(control, box, mode, removed), 3);
        QCOMPARE(control.line_count(), 3);
        QCOMPARE(control.selected_line(), selected_after);
        QCOMPARE(box.find(7, removed), -1);
    }

    void valid_references()
    {
        FixtureAlbum album(model_album());
        QVERIFY(reference_valid(1, 4));
        // The album has five photos, so 4 is the last valid row and 5 is one past it.
        QVERIFY(!reference_valid(1, 5));
        QVERIFY(!reference_valid(0, 0));
        QVERIFY(!reference_valid(21, 0));
        QVERIFY(!reference_valid(7, -1));
        // current_reference_valid takes no arguments and reads these two globals. With three
        // persons, row 2 passes and row 3 does not.
        main_current_list = -1;
        main_current_row = -1;
        QVERIFY(!current_reference_valid());
        main_current_list = 7;
        main_current_row = 2;
        QVERIFY(current_reference_valid());
        main_current_row = 3;
        QVERIFY(!current_reference_valid());
        // The globals outlive the test, so they go back to no selection.
        main_current_list = -1;
        main_current_row = -1;
    }
};

// Runs without a GUI application. The moc output is included below because the Q_OBJECT class is
// defined in this source file.
QTEST_GUILESS_MAIN(TestListBoxFill)
#include "tst_listboxfill.moc"
