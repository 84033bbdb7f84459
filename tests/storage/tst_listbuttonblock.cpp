/*
 * Checks how the table of six list buttons is read from the archive stream. set_stream loads
 * numbers into the global read buffer, and read_list_button_block fills the global
 * list_button_table, provided the archive has a title row in list 19. A block is a count, that
 * many entries and two closing numbers; the result is true just for a complete block of six. Both
 * globals are reset around each test.
 */
#include <QtTest>

#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listbuttons.h"
#include "storage/archivestream.h"
#include "storage/infofileblocks.h"

// The list-button block of the information file.

using Table = std::array<int, 6>;
// The macro needs the alias, because the comma in std::array<int, 6> would split its argument in
// two. The declaration lets the table travel as a test data column.
Q_DECLARE_METATYPE(Table)

namespace {

int add(int list, const QString &title)
{
    return current_archive().add_row(list, title, list, 1) - 1;
}

// Puts numbers into the read side of the archive stream as the information file holds them.
void set_stream(const QList<int> &numbers)
{
    clear_output_stream();
    for (const int n : numbers)
        write_number(n);
    // Writing with write_number and then moving the result to the read side gives read_number the
    // same encoding that a file would.
    stream_buffer = output_stream;
    read_position = 0;
    clear_output_stream();
}

} // namespace

class TestListButtonBlock : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        clear_current_archive();
        reset_list_button_table();
    }

    void cleanup()
    {
        clear_current_archive();
        reset_list_button_table();
        stream_buffer.clear();
        read_position = 0;
    }

    void listButtonBlock_data()
    {
        QTest::addColumn<QList<int>>("stream");
        QTest::addColumn<bool>("result");
        QTest::addColumn<Table>("table");
        QTest::addColumn<int>("left"); // numbers left unread
        // Entries from 1 to 18 are valid. The 0 and the 19 are replaced by the defaults of their
        // own positions, 8 and 10. Reading takes 1 + 6 + 2 = 9 numbers, so the 99 stays unread.
        QTest::newRow("six entries, two out of range")
            << QList<int>{6, 7, 0, 19, 13, 12, 6, 0, 0, 99} << true << Table{7, 8, 10, 13, 12, 6} << 1;
        QTest::newRow("three entries")
            << QList<int>{3, 1, 2, 3, 5, 5} << false << Table{1, 2, 3, 1, 1, 1} << 0;
        // The first six entries are used; 15 and 16 are read and dropped so that the stream ends
        // up behind the block.
        QTest::newRow("eight entries")
            << QList<int>{8, 2, 3, 4, 5, 9, 14, 15, 16, 0, 0} << false << Table{2, 3, 4, 5, 9, 14} << 0;
        QTest::newRow("no block") << QList<int>{} << false << Table{1, 1, 1, 1, 1, 1} << 0;
        QTest::newRow("negative count") << QList<int>{-4, 0, 0} << false << Table{1, 1, 1, 1, 1, 1} << 0;
        QTest::newRow("edges of the range")
            << QList<int>{6, 1, 18, -1, 17, 0, 2, 0, 0} << true << Table{1, 18, 10, 17, 12, 2} << 0;
    }

    void listButtonBlock()
    {
        QFETCH(QList<int>, stream);
        QFETCH(bool, result);
        QFETCH(Table, table);
        QFETCH(int, left);
        add(19, QStringLiteral("Наш класс"));
        // Ones differ from the defaults, which makes a button the block did not touch, still 1,
        // distinct from one that was given its default.
        list_button_table = {1, 1, 1, 1, 1, 1};
        set_stream(stream);
        QCOMPARE(read_list_button_block(), result);
        QCOMPARE(list_button_table, table);
        int unread = 0;
        while (read_position < stream_buffer.size()) {
            read_number();
            ++unread;
        }
        QCOMPARE(unread, left);
    }

    void noBlockWithoutTitleRow()
    {
        set_stream({6, 1, 2, 3, 4, 5, 6, 0, 0});
        QVERIFY(!read_list_button_block());
        // Without a title row the reader must not consume anything, so that whatever comes next in
        // the stream can still be read.
        QCOMPARE(read_position, qsizetype(0));
        QCOMPARE(list_button_table, default_list_button_table);
    }

    // The reader builds an archive beside the current one: its own title row decides.
    void blockOfTheArchiveBeingRead()
    {
        // The current archive is empty after init, so the title row can be found in this archive
        // alone.
        VIC2_BASE read;
        read.add_row(19, QStringLiteral("Наш класс"), 19, 1);
        set_stream({6, 8, 7, 10, 11, 12, 6, 0, 0});
        QVERIFY(read_list_button_block(read));
        QCOMPARE(list_button_table, (Table{8, 7, 10, 11, 12, 6}));

        // Now the roles are swapped: the current archive has the title row and the one passed in
        // has none, so the block must be left unread.
        reset_list_button_table();
        add(19, QStringLiteral("Наш класс"));
        set_stream({6, 8, 7, 10, 11, 12, 6, 0, 0});
        QVERIFY(!read_list_button_block(VIC2_BASE()));
        QCOMPARE(read_position, qsizetype(0));
        QCOMPARE(list_button_table, default_list_button_table);
    }

    // A damaged count ends with the data: the buttons left unread take their defaults.
    void damagedCountEndsWithTheData()
    {
        add(19, QStringLiteral("Наш класс"));
        list_button_table = {1, 1, 1, 1, 1, 1};
        // Buttons 3 to 6 lie within the claimed count but have no data, so they get defaults. With
        // a count of three they would keep their old values instead.
        set_stream({999999999, 13, 14});
        QVERIFY(!read_list_button_block());
        QCOMPARE(list_button_table, (Table{13, 14, 10, 11, 12, 6}));
    }

    void writerWritesNothing()
    {
        clear_output_stream();
        write_list_button_block();
        QCOMPARE(output_stream.size(), qsizetype(0));
    }
};

QTEST_GUILESS_MAIN(TestListButtonBlock)
#include "tst_listbuttonblock.moc"
