/*
 * Tests LIST_BOX, an ordered collection of (list number, row index) pairs kept in two parallel
 * containers beside a current index. The helpers box_of and pairs_of convert between a box and
 * plain pairs, so a comparison covers the order and the untouched entries as well as the entry
 * aimed at. The later tests cover what keeps a box valid after a row of a list is deleted: its
 * entries leave and higher indexes of that list drop by one.
 */
#include <QtTest>

#include "model/listbox.h"

using Pairs = QList<QPair<int, int>>;
// Test data columns need a type known to the meta-object system. The alias is needed as well,
// since the comma inside QPair<int, int> would split the macro argument.
Q_DECLARE_METATYPE(Pairs)

namespace {

LIST_BOX box_of(const Pairs &pairs)
{
    LIST_BOX box;
    for (const auto &pair : pairs)
        box.add(pair.first, pair.second);
    return box;
}

Pairs pairs_of(const LIST_BOX &box)
{
    Pairs pairs;
    for (int i = 0; i < box.count(); ++i)
        pairs.append({box.list_at(i), box.item_at(i)});
    return pairs;
}

} // namespace

class TestListBox : public QObject
{
    Q_OBJECT
private slots:
    void newAndClearedAreEmpty()
    {
        LIST_BOX box;
        QCOMPARE(box.count(), 0);
        QCOMPARE(box.current_index, -1);
        // add returns the new count, not the index of the added entry, which is one less.
        QCOMPARE(box.add(7, 1), 1);
        QCOMPARE(box.add(7, 2), 2);
        QCOMPARE(box.add(8, 0), 3);
        // Moved off its initial -1, so that the check after clear proves a reset.
        box.current_index = 2;
        box.clear();
        QCOMPARE(box.count(), 0);
        QCOMPARE(box.current_index, -1);
        QVERIFY(box.list_numbers.empty() && box.row_indexes.empty());
    }

    void copiesAreIndependent()
    {
        LIST_BOX box = box_of({{1, 4}, {7, 2}});
        box.current_index = 1;
        LIST_BOX copy = box;
        QCOMPARE(copy, box);
        // The copy is changed in all its parts, an existing pair, the length and the current
        // index, so any state shared with the original would show below.
        copy.set_at(0, 2, 9);
        copy.add(3, 3);
        copy.current_index = 0;
        QCOMPARE(pairs_of(box), Pairs({{1, 4}, {7, 2}}));
        QCOMPARE(box.current_index, 1);
        QCOMPARE(pairs_of(copy), Pairs({{2, 9}, {7, 2}, {3, 3}}));
    }

    // get_at returns true only for an entry that points at a real row. For a free entry (list 0)
    // or an invalidated one (-1) it returns false but still hands out the stored numbers.
    void getAt_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("isRow");
        QTest::newRow("row of the archive") << 7 << 3 << true;
        QTest::newRow("free entry") << 0 << 5 << false;
        QTest::newRow("invalidated entry") << -1 << -1 << false;
    }
    void getAt()
    {
        QFETCH(int, list);
        QFETCH(int, row);
        QFETCH(bool, isRow);
        LIST_BOX box = box_of({{1, 0}, {list, row}});
        int l = 99;
        int r = 99;
        QCOMPARE(box.get_at(1, l, r), isRow);
        QCOMPARE(l, list);
        QCOMPARE(r, row);
    }

    void indexOutsideTheSetIsHarmless()
    {
        LIST_BOX box = box_of({{1, 2}});
        // Starting from 0 shows that a bad index sets both outputs to -1 instead of leaving them
        // unchanged.
        int l = 0;
        int r = 0;
        QCOMPARE(box.list_at(1), -1);
        QCOMPARE(box.item_at(-1), -1);
        QVERIFY(!box.get_at(5, l, r));
        QCOMPARE(l, -1);
        QCOMPARE(r, -1);
        box.set_at(1, 3, 3);
        QCOMPARE(pairs_of(box), Pairs({{1, 2}}));
    }

    void find_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("expected");
        // {(1,2), (7,2), (1,2), (0,2)}
        QTest::newRow("first") << 1 << 2 << 0 << 0;
        QTest::newRow("from later start") << 1 << 2 << 1 << 2;
        QTest::newRow("past the last") << 1 << 2 << 3 << -1;
        QTest::newRow("other list") << 7 << 2 << 0 << 1;
        QTest::newRow("free entry") << 0 << 2 << 0 << 3;
        QTest::newRow("absent") << 7 << 3 << 0 << -1;
        // A negative start searches from the beginning, as 0 does.
        QTest::newRow("negative start") << 1 << 2 << -4 << 0;
    }
    void find()
    {
        QFETCH(int, list);
        QFETCH(int, row);
        QFETCH(int, start);
        QFETCH(int, expected);
        const LIST_BOX box = box_of({{1, 2}, {7, 2}, {1, 2}, {0, 2}});
        QCOMPARE(box.find_from(list, row, start), expected);
        if (start == 0) {
            QCOMPARE(box.find(list, row), expected);
            QCOMPARE(find_in_list_box(list, row, box), expected);
        }
    }

    // Removal closes the gap and keeps the order of the rest. An index equal to the count is
    // already outside and removes nothing.
    void removeAt_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("removed");
        QTest::addColumn<Pairs>("after");
        QTest::newRow("first") << 0 << true << Pairs({{7, 2}, {8, 3}});
        QTest::newRow("middle") << 1 << true << Pairs({{1, 1}, {8, 3}});
        QTest::newRow("last") << 2 << true << Pairs({{1, 1}, {7, 2}});
        QTest::newRow("equal to count") << 3 << false << Pairs({{1, 1}, {7, 2}, {8, 3}});
        QTest::newRow("negative") << -1 << false << Pairs({{1, 1}, {7, 2}, {8, 3}});
    }
    void removeAt()
    {
        QFETCH(int, index);
        QFETCH(bool, removed);
        QFETCH(Pairs, after);
        LIST_BOX box = box_of({{1, 1}, {7, 2}, {8, 3}});
        QCOMPARE(box.remove_at(index), removed);
        QCOMPARE(pairs_of(box), after);
    }

    void removePairAndAddUnique()
    {
        LIST_BOX box = box_of({{7, 1}, {7, 2}, {7, 1}});
        // Only the first match goes, so the second (7, 1) stays.
        QVERIFY(box.remove_pair(7, 1));
        QCOMPARE(pairs_of(box), Pairs({{7, 2}, {7, 1}}));
        QVERIFY(!box.remove_pair(8, 1));
        // add_unique returns 0 if the pair is already there and 1 if it was appended. Unlike add
        // it does not return the count, which would be 3 for the second call.
        QCOMPARE(box.add_unique(7, 2), 0);
        QCOMPARE(box.count(), 2);
        QCOMPARE(box.add_unique(8, 2), 1);
        QCOMPARE(pairs_of(box), Pairs({{7, 2}, {7, 1}, {8, 2}}));
    }

    // Indexes equal to k move as well as those above it: with k = 5 in list 7, row 5 becomes 4 and
    // row 7 becomes 6, while row 2 and the entry of list 8 stay. The returned flag tells whether
    // any entry changed.
    void shiftItemsAbove_data()
    {
        QTest::addColumn<Pairs>("before");
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("k");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<Pairs>("after");
        QTest::newRow("the row itself moves too") << Pairs({{7, 2}, {7, 5}, {8, 5}, {7, 7}}) << 7 << 5 << true
                                                  << Pairs({{7, 2}, {7, 4}, {8, 5}, {7, 6}});
        QTest::newRow("nothing above")
            << Pairs({{7, 2}, {8, 9}}) << 7 << 3 << false << Pairs({{7, 2}, {8, 9}});
        QTest::newRow("other lists untouched") << Pairs({{1, 4}}) << 2 << 0 << false << Pairs({{1, 4}});
        QTest::newRow("empty set") << Pairs() << 7 << 0 << false << Pairs();
    }
    void shiftItemsAbove()
    {
        QFETCH(Pairs, before);
        QFETCH(int, list);
        QFETCH(int, k);
        QFETCH(bool, changed);
        QFETCH(Pairs, after);
        LIST_BOX box = box_of(before);
        QCOMPARE(box.shift_items_above(list, k), changed);
        QCOMPARE(pairs_of(box), after);
    }

    // The result is the 1-based position, before removal, of the last matching entry, or 0 if
    // there is none. With duplicates at indexes 0 and 2 it is 3. Higher rows drop by one however
    // many entries match, because just one row left the list: 9 becomes 8, not 7.
    void dropDeletedItem_data()
    {
        QTest::addColumn<Pairs>("before");
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("d");
        QTest::addColumn<int>("result");
        QTest::addColumn<Pairs>("after");
        const int L = 7;
        const int M = 8;
        QTest::newRow("one match") << Pairs({{L, 2}, {L, 5}, {M, 5}, {L, 7}}) << L << 5 << 2
                                   << Pairs({{L, 2}, {M, 5}, {L, 6}});
        // Row 6 is not in the box, yet row 7 must still become 6, since the list itself got
        // shorter.
        QTest::newRow("no match still shifts") << Pairs({{L, 2}, {L, 5}, {M, 5}, {L, 7}}) << L << 6 << 0
                                               << Pairs({{L, 2}, {L, 5}, {M, 5}, {L, 6}});
        // Every duplicate of the deleted row leaves the set; none stays behind as (-1, -1).
        QTest::newRow("duplicates all go")
            << Pairs({{L, 5}, {L, 2}, {L, 5}, {L, 9}}) << L << 5 << 3 << Pairs({{L, 2}, {L, 8}});
        QTest::newRow("only entry") << Pairs({{L, 0}}) << L << 0 << 1 << Pairs();
        QTest::newRow("free entries untouched")
            << Pairs({{0, 5}, {0, 6}}) << L << 5 << 0 << Pairs({{0, 5}, {0, 6}});
    }
    void dropDeletedItem()
    {
        QFETCH(Pairs, before);
        QFETCH(int, list);
        QFETCH(int, d);
        QFETCH(int, result);
        QFETCH(Pairs, after);
        LIST_BOX box = box_of(before);
        QCOMPARE(box.drop_deleted_item(list, d), result);
        QCOMPARE(pairs_of(box), after);
        // An entry is made of the same position in both containers, so a removal has to shorten
        // them equally.
        QCOMPARE(box.list_numbers.size(), box.row_indexes.size());
        QVERIFY(std::find(box.list_numbers.begin(), box.list_numbers.end(), -1) == box.list_numbers.end());
    }
};

QTEST_GUILESS_MAIN(TestListBox)
#include "tst_listbox.moc"
