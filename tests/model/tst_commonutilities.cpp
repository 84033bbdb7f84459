/*
 * Exercises the free helper functions around the one current archive: collecting reference
 * candidates, remembering recent references, relating persons, recognising plain files and used
 * lists, and building path and timestamp text. Tests that need rows build a FixtureAlbum first;
 * the helpers then read or change the archive and shared lists such as possible_references,
 * recent_references and used_subject_lists. Those lists and the settings outlive a single test, so
 * init resets what would otherwise leak into the next one. Table-driven tests take their rows from
 * the slot of the same name ending in _data.
 */
#include <QtTest>

#include "fixturearchive.h"
#include "model/commonutilities.h"
#include "model/currentarchive.h"
#include "model/kinship.h"
#include "model/listoperations.h"
#include "model/programsettings.h"
#include "model/secretview.h"

using fixture::FixtureAlbum;
using fixture::model_album;

using Ints = std::vector<int>;
// addColumn and QFETCH look column types up in Qt's meta-type system, so the vector has to be
// declared to it.
Q_DECLARE_METATYPE(Ints)

namespace {

VIC2_BASE &archive()
{
    return current_archive();
}

VIC2_ELEMENT &row_of(int list, int row)
{
    return archive().lists[list].rows[row];
}

void add_rows(int list, int count)
{
    for (int i = 0; i < count; ++i)
        archive().add_row(list, QStringLiteral("row %1").arg(i), list, 1);
}

} // namespace

class TestCommonUtilities : public QObject
{
    Q_OBJECT

private slots:
    // Both secret settings start at 1, so a test that wants secret rows left out must switch its
    // setting off itself.
    void init()
    {
        program_settings().show_secret_files = 1;
        program_settings().show_secret_references = 1;
        clear_recent_references();
    }

    void first_rows_come_from_the_lowest_lists()
    {
        FixtureAlbum album(model_album(1, 10));
        add_rows(8, 10);
        row_of(7, 1).secret = 1;
        program_settings().show_secret_references = 0;
        collect_first_rows();
        // Positions 0 to 8 hold list 7 without its secret row 1, and positions 9 to 13 hold rows 0
        // to 4 of list 8: 9 + 5 = 14.
        QCOMPARE(possible_references.count(), 14);
        QCOMPARE(possible_references.list_at(0), 7);
        QCOMPARE(possible_references.item_at(0), 0);
        QCOMPARE(possible_references.item_at(1), 2); // the secret row is not offered
        QCOMPARE(possible_references.list_at(9), 8);
        QCOMPARE(possible_references.list_at(13), 8);
        QCOMPARE(possible_references.item_at(13), 4);
        // The result is the position in possible_references, or -1 for a row that was not offered,
        // whether it is secret or beyond the first five.
        QCOMPARE(find_in_first_rows(8, 4), 13);
        QCOMPARE(find_in_first_rows(7, 1), -1);
        QCOMPARE(find_in_first_rows(8, 5), -1);
    }

    void recent_references_keep_the_latest_29()
    {
        // While there is room the result is the new count, so the loop sees 1 to 29 and leaves the
        // list full.
        for (int i = 0; i < 29; ++i)
            QCOMPARE(add_recent_reference(7, i), i + 1);
        QCOMPARE(add_recent_reference(7, 5), 5); // present: its index, nothing changes
        QCOMPARE(add_recent_reference(7, -1), -1);
        QCOMPARE(add_recent_reference(7, 29), 29); // the 30th distinct pair: the oldest goes
        QCOMPARE(recent_references.count(), 29);
        // Dropping row 0 moves the others down one place, which is why adding row 1 again below
        // answers with index 0.
        QCOMPARE(recent_references.item_at(0), 1);
        QCOMPARE(recent_references.item_at(28), 29);
        QCOMPARE(add_recent_reference(7, 1), 0);
    }

    void recent_references_are_cleared_with_the_archive()
    {
        FixtureAlbum album(model_album());
        add_recent_reference(7, 1);
        // Removing, reordering or clearing rows can leave a stored row number pointing at the
        // wrong row, so the list is emptied. A pair is added again before each step, so that each
        // step is proved separately.
        archive().remove_row(7, 2);
        QCOMPARE(recent_references.count(), 0);
        add_recent_reference(7, 1);
        put_list_rows_in_order(7, {1, 0});
        QCOMPARE(recent_references.count(), 0);
        add_recent_reference(7, 1);
        archive().clear(0);
        QCOMPARE(recent_references.count(), 0);
    }

    void stripped_separators_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("stripped");
        QTest::newRow("two trailing") << QStringLiteral("/home/A//") << QStringLiteral("/home/A");
        QTest::newRow("none") << QStringLiteral("/home/A") << QStringLiteral("/home/A");
        // A path made only of separators comes back whole instead of becoming empty.
        QTest::newRow("only separators") << QStringLiteral("///") << QStringLiteral("///");
        QTest::newRow("empty") << QString() << QString();
    }
    void stripped_separators()
    {
        QFETCH(QString, path);
        QFETCH(QString, stripped);
        QCOMPARE(strip_trailing_backslashes(path), stripped);
    }

    void timestamps_data()
    {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("with_time");
        QTest::addColumn<QString>("text");
        QTest::newRow("date only") << QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59))
                                   << QStringLiteral(".txt") << false << QStringLiteral("2024_12_31.txt");
        // Each part is padded with zeros, so 5 March, 14:07:09 gives 2024_03_05_140709. The suffix
        // is appended as it stands, without an added dot.
        QTest::newRow("with time") << QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)) << QString() << true
                                   << QStringLiteral("2024_03_05_140709");
        QTest::newRow("midnight") << QDateTime(QDate(2000, 1, 2), QTime(0, 0, 0)) << QStringLiteral("x")
                                  << true << QStringLiteral("2000_01_02_000000x");
    }
    void timestamps()
    {
        QFETCH(QDateTime, moment);
        QFETCH(QString, suffix);
        QFETCH(bool, with_time);
        QFETCH(QString, text);
        QCOMPARE(make_timestamp_text_at(moment, suffix, with_time), text);
    }

    // The clock decides the digits here, so only the shape of the text is checked.
    void timestamps_of_now()
    {
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}_\\d\\d_\\d\\d\\.klv$"))
                    .match(make_timestamp_text(QStringLiteral(".klv"), false))
                    .hasMatch());
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}_\\d\\d_\\d\\d_\\d{6}$"))
                    .match(make_timestamp_text_with_time(QString()))
                    .hasMatch());
        process_messages();
    }

    void person_relations()
    {
        FixtureAlbum album(model_album());
        row_of(7, 0).row_kind = 1;
        const int brother = relation_encode(3, 0);
        QCOMPARE(set_person_relation(0, 1, brother), 1);
        QCOMPARE(relation_cell(archive().relations, 0, 1), brother);
        QVERIFY(relation_cell(archive().relations, 1, 0) != 0 || relation_inverse_kind(1, 3) == 0);
        // A relation also shows up as an ordinary reference on both persons; storing relation 0
        // below takes both references away again.
        QCOMPARE(row_of(7, 0).references[7].ids, Ints({1}));
        QCOMPARE(row_of(7, 1).references[7].ids, Ints({0}));
        QCOMPARE(set_person_relation(0, 1, 0), 1);
        QCOMPARE(relation_cell(archive().relations, 0, 1), 0);
        QCOMPARE(row_of(7, 0).references[7].ids, Ints());
        QCOMPARE(set_person_relation(0, 9, brother), 0);
    }

    // Each rejected case breaks one condition, and the field changes use separate rows so that one
    // cannot hide another.
    void plain_file_rows()
    {
        FixtureAlbum album(model_album());
        QVERIFY(is_plain_file_row(1, 0));
        QVERIFY(!is_plain_file_row(1, -1));
        QVERIFY(!is_plain_file_row(1, 9));
        QVERIFY(!is_plain_file_row(7, 0));
        row_of(1, 1).coded = 1;
        QVERIFY(!is_plain_file_row(1, 1));
        row_of(1, 2).path_kind = path_kind_other_removable;
        QVERIFY(!is_plain_file_row(1, 2));
    }

    void used_lists_data()
    {
        QTest::addColumn<Ints>("filled");
        QTest::addColumn<Ints>("used");
        QTest::newRow("persons only") << Ints{} << Ints{7};
        QTest::newRow("never the albums or the maps") << Ints{6, 8, 16, 17} << Ints{7, 8, 16};
    }
    void used_lists()
    {
        QFETCH(Ints, filled);
        QFETCH(Ints, used);
        FixtureAlbum album(model_album());
        for (const int list : filled)
            add_rows(list, 1);
        // The stale 99 shows that the list is rebuilt, not appended to. The answer is in this
        // list, since the call returns 0 in both cases.
        used_subject_lists = {99};
        QCOMPARE(collect_used_lists(), 0);
        QCOMPARE(used_subject_lists, used);
    }

    void placeholders_do_nothing()
    {
        empty_hook();
        QCOMPARE(action_enabled_stub(), 0);
        QCOMPARE(action_enabled_stub(7, QStringLiteral("x")), 0);
    }
};

// This main creates a QCoreApplication, so no display is needed. The moc include must follow
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestCommonUtilities)
#include "tst_commonutilities.moc"
