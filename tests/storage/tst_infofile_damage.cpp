/*
 * Puts damaged, foreign or hand-built information files on disk, reads them back and checks the
 * result code, the recorded messages and the archive. The refusal tests with data tables share one
 * path: copy a filled archive, expect 0 with exactly one message, and compare the archive with its
 * copy. Hand-built cases start from a valid stream description, replace a writer, a count or the
 * tail, and pass through build_stream and stored_form. Later tests use files that must be accepted
 * and check how odd values are brought into range. The album kind, recorded messages, current
 * archive and list-button table outlive one test, so they are reset around their use.
 */
#include <QtTest>

#include <QRandomGenerator>

#include "infofilefixture.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listbuttons.h"
#include "storage/archivefiles.h"
#include "storage/cp1251.h"
#include "storage/infofile.h"
#include "texts/catalogue_texts.h"

using namespace infofile_fixture;

// Damaged, cut-short and foreign information files are refused as a whole, with a message that
// names the file, and the archive in memory stays as it was.

using ButtonTable = std::array<int, 6>;
// QFETCH and addColumn carry values through the meta-type system, which has to know the array
// type. The alias is needed too: the comma in std::array<int, 6> would split the macro's argument
// in two.
Q_DECLARE_METATYPE(ButtonTable)

namespace {
// Only the start of the message, compared with startsWith, because the text goes on with the
// file's path.
const QString damaged_start = QStringLiteral("Информационный файл Альбома повреждён");

// A list of n rows (each with one reference list per stored list, referencing the next row of
// the list) in the slot, slot 7 by default.
HandBuiltFile file_with_persons(int n, int stored = 21, int rows_slot = 7)
{
    // The stream is described here and written later by build_stream, so the writers below must
    // stay callable after this function returns.
    HandBuiltFile f;
    f.stored_lists = stored;
    // Captured by value, since the parameters are gone by the time the writer runs. The inner
    // lambda may capture by reference because it is used up within this call.
    f.list = [n, stored, rows_slot](int slot) {
        if (slot != rows_slot) {
            write_empty_list(350);
            return;
        }
        // The references form a ring, so every id is a valid row: with n = 3 the rows refer to 1,
        // 2 and 0. Tests rely on the last row referring to row 0.
        write_person_list(n, [&](int r) { write_person_row(r, 350, stored, {}, rows_slot, {(r + 1) % n}); });
    };
    // The kinship matrix covers the persons.
    const int persons = rows_slot == 7 ? n : 0;
    // The matrix size comes first, then one empty relation list per person. With the rows in
    // another slot than 7 there are no persons, so only the 0 is written.
    f.relations = [persons] {
        write_number(persons);
        for (int i = 0; i < persons; ++i)
            write_int_list(std::vector<int>());
    };
    return f;
}

// A good archive, as the one in memory before a read is tried.
VIC2_BASE good_archive(const QString &root)
{
    // The content depends only on the root here, so tests call this both for the archive they
    // write and for the one that must survive a failed read.
    VIC2_BASE archive;
    build_full_archive(archive, root);
    return archive;
}
} // namespace

// Qt Test runs the private slots in order of declaration. A slot ending in _data fills the table
// for the slot of the same name, which then runs once per row.
class TestInfoFileDamage : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every data row. The message counts in the tests assume a fresh recording, and a
    // successful read changes current_album_kind, so a row must not inherit the kind an earlier
    // one left behind.
    void init()
    {
        record_messages();
        current_album_kind = 1;
    }

    void tinyFiles_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("message");
        // The boundary lies between 20 and 21 bytes: up to 20 the file is refused for its size
        // alone, from 21 on its content is examined and found damaged.
        QTest::newRow("20 bytes") << 20 << t_oshibka_chteniya_dannyh_slishkom_malenkij_razmer_fajla;
        QTest::newRow("empty") << 0 << t_oshibka_chteniya_dannyh_slishkom_malenkij_razmer_fajla;
        QTest::newRow("21 bytes") << 21 << damaged_start;
    }

    void tinyFiles()
    {
        QFETCH(int, size);
        QFETCH(QString, message);
        FixtureAlbum album;
        QVERIFY(put_file(album.info_file(), QByteArray(size, '7')));
        VIC2_BASE archive = good_archive(album.album());
        // A full copy taken before the read. Comparing with it afterwards also catches a reader
        // that fills part of the archive and then fails.
        const VIC2_BASE before = archive;
        QCOMPARE(read_archive_file(archive, album.info_file()), 0);
        QCOMPARE(message_texts().size(), 1);
        QVERIFY(message_texts().first().startsWith(message));
        QVERIFY(archive == before);
    }

    void missingFileGivesNoMessage()
    {
        VIC2_BASE archive;
        // A missing file returns 0 like a damaged one but shows nothing, so callers cannot count
        // on a message for every 0.
        QCOMPARE(read_archive_file(archive, QStringLiteral("/nonexistent/Zelvo.klv")), 0);
        // Joined into one string so that a failure prints the unexpected messages, not just their
        // number.
        QCOMPARE(message_texts().join(QLatin1Char('|')), QString());
    }

    // The length kept is size * share - less: for 1000 bytes, "half" keeps 500 and "without the
    // trailer" keeps 991. The last row cuts one byte more than the trailer row, so the content
    // itself is short as well.
    void cutShortFiles_data()
    {
        QTest::addColumn<double>("share");
        QTest::addColumn<int>("less");
        QTest::newRow("a tenth") << 0.1 << 0;
        QTest::newRow("half") << 0.5 << 0;
        QTest::newRow("nine tenths") << 0.9 << 0;
        QTest::newRow("without the trailer") << 1.0 << 9;
        QTest::newRow("half the trailer") << 1.0 << 5;
        QTest::newRow("one byte less") << 1.0 << 1;
        QTest::newRow("content without its last item") << 1.0 << 10;
    }

    void cutShortFiles()
    {
        QFETCH(double, share);
        QFETCH(int, less);
        FixtureAlbum album;
        VIC2_BASE written = good_archive(album.album());
        QCOMPARE(write_archive_file(written, album.info_file()), 1);
        QByteArray bytes = file_bytes(album.info_file());
        bytes.truncate(qsizetype(bytes.size() * share) - less);
        QVERIFY(put_file(album.info_file(), bytes));

        VIC2_BASE archive = good_archive(album.album());
        const VIC2_BASE before = archive;
        // The format version is a global, and a failed read must leave it as it was, just like the
        // archive.
        const int version = info_file_version;
        // Dropped so that the count of 1 below covers the read alone, not the building and writing
        // before it.
        shown_messages().clear();
        QCOMPARE(read_archive_file(archive, album.info_file()), 0);
        QCOMPARE(message_texts().size(), 1);
        QVERIFY(message_texts().first().startsWith(damaged_start));
        QVERIFY(message_texts().first().contains(album.info_file()));
        QVERIFY(archive == before);
        QCOMPARE(info_file_version, version);
    }

    void foreignFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("a text") << QByteArray("Это просто текстовый файл, а не архив.\nВторая строка.\n");
        static const char png[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0";
        // The length is given explicitly because the header contains zero bytes, at which a plain
        // string constructor would stop. The 1 taken off is the terminator of the literal.
        QTest::newRow("a picture") << QByteArray(png, sizeof png - 1);
        QByteArray random(5000, '\0');
        // A fixed seed gives the same bytes on every run. The range 1 to 255 leaves out zero
        // bytes.
        QRandomGenerator generator(7);
        for (char &c : random)
            c = char(generator.bounded(1, 256));
        QTest::newRow("random bytes") << random;
        QTest::newRow("digits") << QByteArray(3000, '9');
    }

    void foreignFiles()
    {
        QFETCH(QByteArray, bytes);
        FixtureAlbum album;
        QVERIFY(put_file(album.info_file(), bytes));
        VIC2_BASE archive = good_archive(album.album());
        const VIC2_BASE before = archive;
        QCOMPARE(read_archive_file(archive, album.info_file()), 0);
        QCOMPARE(message_texts().size(), 1);
        QVERIFY(message_texts().first().startsWith(damaged_start));
        QVERIFY(archive == before);
    }

    // Each row changes one thing in a stream, so the refusal can be traced to that count or tail.
    // goodHandBuiltFileIsRead shows that the unchanged two-person stream is accepted.
    void countsTheFileCannotHold_data()
    {
        QTest::addColumn<QByteArray>("content");
        HandBuiltFile rows = file_with_persons(2);
        QByteArray content = build_stream(rows);
        // The persons list says 999999 rows instead of 2.
        HandBuiltFile many = rows;
        // Writes the list's opening numbers and name, then claims 999999 rows and supplies none.
        // The reader must not trust the count.
        many.list = [](int slot) {
            if (slot != 7) {
                write_empty_list(350);
                return;
            }
            write_number(1);
            write_text(QStringLiteral("Люди"));
            write_number(0);
            write_number(0);
            write_number(999999);
        };
        QTest::newRow("rows") << build_stream(many);
        HandBuiltFile negative = rows;
        // A negative count must be refused too, not treated as an empty list.
        negative.albums = [] { write_number(-4); };
        QTest::newRow("negative album count") << build_stream(negative);
        HandBuiltFile albums = rows;
        albums.albums = [] { write_number(500000); };
        QTest::newRow("albums") << build_stream(albums);
        HandBuiltFile matrix = rows;
        matrix.relations = [] { write_number(2000000); };
        QTest::newRow("kinship size") << build_stream(matrix);
        HandBuiltFile stored_zero = rows;
        stored_zero.stored_lists = 0;
        QTest::newRow("no lists") << build_stream(stored_zero);
        HandBuiltFile stored_huge;
        stored_huge.stored_lists = 5000;
        stored_huge.list = [](int) {};
        QTest::newRow("5000 lists") << build_stream(stored_huge);
        HandBuiltFile tail = rows;
        // A number is stored as a digit count followed by its digits, so "15" is one complete
        // number, 5. It is well formed but belongs to nothing, and leftover content makes the file
        // damaged.
        tail.tail = QByteArray("15");
        QTest::newRow("bytes after the content") << build_stream(tail);
        HandBuiltFile cut_block;
        // Reads as 6, 7, 8, 9: the leading 6 is followed by three numbers, where the full block in
        // listButtonBlockBeforeTheTrailer has six entries after it.
        cut_block.tail = QByteArray("16171819");
        QTest::newRow("a list-button block cut short") << build_stream(cut_block);
        QByteArray group = content;
        // The first person's group-reference marker (10) becomes a huge one.
        QByteArray title;
        // The stream holds its texts in this encoding, so the title has to be converted before it
        // can be searched for in the bytes.
        QVERIFY(text_to_cp1251(QStringLiteral("Человек 0"), &title));
        // The marker begins three bytes after the end of the title.
        const qsizetype marker = group.indexOf(title) + title.size() + 3;
        // Guards that offset: "210" is two digits, 10. If the row layout changes, the test stops
        // here instead of overwriting some other field.
        QCOMPARE(group.mid(marker, 3), QByteArray("210"));
        // The new bytes keep the number well formed: the leading 9 announces nine digits, giving
        // 999999999. Only the value is impossible, not its encoding.
        group.replace(marker, 3, QByteArray("9999999999"));
        QTest::newRow("group references") << group;
    }

    void countsTheFileCannotHold()
    {
        QFETCH(QByteArray, content);
        FixtureAlbum album;
        QVERIFY(put_file(album.info_file(), stored_form(content)));
        VIC2_BASE archive = good_archive(album.album());
        const VIC2_BASE before = archive;
        QCOMPARE(read_archive_file(archive, album.info_file()), 0);
        QCOMPARE(message_texts().size(), 1);
        QVERIFY(message_texts().first().startsWith(damaged_start));
        QVERIFY(archive == before);
    }

    // The counterpart of the refusal tests: without it, a reader that refused every hand-built
    // stream would pass them all.
    void goodHandBuiltFileIsRead()
    {
        FixtureAlbum album;
        QVERIFY(put_file(album.info_file(), stored_form(build_stream(file_with_persons(2)))));
        VIC2_BASE archive;
        QCOMPARE(read_archive_file(archive, album.info_file()), 1);
        QCOMPARE(message_texts().join(QLatin1Char('|')), QString());
        QCOMPARE(archive.lists[7].rows.size(), 2);
        // Row 1 of 2 refers to (1 + 1) % 2 = 0, which shows that the reference lists were read in
        // their proper places.
        QCOMPARE(archive.lists[7].rows[1].references[7].ids, std::vector<int>{0});
    }

    // The same block is put in both files; only the slot that holds the rows differs, and that
    // decides whether the block is used.
    void listButtonBlockBeforeTheTrailer_data()
    {
        QTest::addColumn<int>("rows_slot");
        QTest::addColumn<ButtonTable>("table");
        QTest::newRow("read when list 19 has rows") << 19 << ButtonTable{7, 8, 10, 13, 12, 6};
        QTest::newRow("skipped without them") << 7 << ButtonTable(default_list_button_table);
    }

    void listButtonBlockBeforeTheTrailer()
    {
        QFETCH(int, rows_slot);
        QFETCH(ButtonTable, table);
        FixtureAlbum album;
        HandBuiltFile f = file_with_persons(2, 21, rows_slot);
        // Decoded by digit counts: 6, then the entries 7, 0, 19, 13, 12, 6, then two single zeros.
        // In the row with list 19 filled, the expected table keeps 7, 13, 12 and 6 in place but
        // has 8 and 10 where the block has 0 and 19.
        f.tail = QByteArray("16") + "17" + "10" + "219" + "213" + "212" + "16" + "0" + "0";
        QVERIFY(put_file(album.info_file(), stored_form(build_stream(f))));
        // The table is global, so it has to start from the defaults for the "skipped" row to mean
        // anything.
        reset_list_button_table();
        VIC2_BASE &archive = current_archive();
        QCOMPARE(read_archive_file(archive, album.info_file()), 1);
        QCOMPARE(message_texts().join(QLatin1Char('|')), QString());
        QCOMPARE(list_button_table, table);
        // The table and the current archive are shared by the whole program, so both are put back
        // for the tests that follow.
        reset_list_button_table();
        clear_current_archive();
    }

    // The album kind is limited to 0 through 5 rather than refused: 9 becomes 5, -2 becomes 0, and
    // 4 stays.
    void outOfRangeValuesAreCapped_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("capped");
        QTest::newRow("album kind 9") << 9 << 5;
        QTest::newRow("album kind -2") << -2 << 0;
        QTest::newRow("album kind 4") << 4 << 4;
    }

    void outOfRangeValuesAreCapped()
    {
        QFETCH(int, kind);
        QFETCH(int, capped);
        FixtureAlbum album;
        HandBuiltFile f = file_with_persons(2);
        // The second header number is the album kind.
        f.header_numbers = {1, kind};
        QVERIFY(put_file(album.info_file(), stored_form(build_stream(f))));
        VIC2_BASE archive;
        QCOMPARE(read_archive_file(archive, album.info_file()), 1);
        QCOMPARE(archive.album_kind, capped);
        // The limited value must reach the global as well as the archive.
        QCOMPARE(current_album_kind, capped);
    }

    void kinshipLargerThanThePersonsList()
    {
        FixtureAlbum album;
        HandBuiltFile f = file_with_persons(2);
        // Claims five rows for two persons. In row 0 the pair (1, 5) is kept and (4, 6) dropped,
        // as there is no person 4; rows 2 to 4 are dropped whole. They still have to be read past,
        // or what follows would be read from the wrong place.
        f.relations = [] {
            write_number(5);
            write_int_list(std::vector<int>{1, 5, 4, 6});
            write_int_list(std::vector<int>{0, 7});
            for (int i = 2; i < 5; ++i)
                write_int_list(std::vector<int>{0, 9});
        };
        QVERIFY(put_file(album.info_file(), stored_form(build_stream(f))));
        VIC2_BASE archive;
        QCOMPARE(read_archive_file(archive, album.info_file()), 1);
        QCOMPARE(archive.relations.count, 2);
        QCOMPARE(archive.relations.rows.size(), 2);
        QCOMPARE(relation_cell(archive.relations, 0, 1), 5);
        // 7 and not 5: each direction is stored by its own row, and the reader does not mirror one
        // cell into the other.
        QCOMPARE(relation_cell(archive.relations, 1, 0), 7);
    }

    // A row of the kinship block lists its (column, code) pairs in any order a damaged file may
    // give: every order reads to the cells the ascending one gives, as if each pair were set in
    // turn (a later pair of a column wins, code 0 clears, a negative code reads as none, columns
    // outside the persons list are dropped).
    void kinshipPairsInAnyOrder_data()
    {
        using Pairs = std::vector<int>;
        QTest::addColumn<Pairs>("row");
        QTest::addColumn<Pairs>("cells"); // the row's cells read back, as (column, code) pairs
        const Pairs ascending{0, 5, 1, 7, 3, 12, 5, 4};
        QTest::newRow("ascending") << ascending << ascending;
        QTest::newRow("highest column first") << Pairs{5, 4, 3, 12, 1, 7, 0, 5} << ascending;
        QTest::newRow("shuffled") << Pairs{3, 12, 0, 5, 5, 4, 1, 7} << ascending;
        // Column 5 is given first as 9 and at the end as 4; only the 4 remains.
        QTest::newRow("a column twice, the later wins") << Pairs{5, 9, 3, 12, 1, 7, 0, 5, 5, 4} << ascending;
        QTest::newRow("a later zero clears") << Pairs{5, 4, 3, 12, 1, 7, 0, 5, 3, 0} << Pairs{0, 5, 1, 7, 5, 4};
        // With six persons the valid columns are 0 to 5, so 9, -1 and 6 are dropped, and column 2
        // with code -6 leaves no cell.
        QTest::newRow("negative code, outside columns") << Pairs{9, 1, 5, 4, 3, 12, -1, 3, 1, 7, 2, -6, 0, 5, 6, 2}
                                                         << ascending;
        // The final 2 is a column without a code and is ignored; the pairs before it still count.
        QTest::newRow("an odd pair at the end") << Pairs{5, 4, 3, 12, 1, 7, 0, 5, 2} << ascending;
    }
    void kinshipPairsInAnyOrder()
    {
        using Pairs = std::vector<int>;
        QFETCH(Pairs, row);
        QFETCH(Pairs, cells);
        FixtureAlbum album;
        HandBuiltFile f = file_with_persons(6);
        // The row is captured by value and written as row 2 only, so cells found in another row
        // would mean a mix-up.
        f.relations = [row] {
            write_number(6);
            for (int i = 0; i < 6; ++i)
                write_int_list(i == 2 ? row : std::vector<int>());
        };
        QVERIFY(put_file(album.info_file(), stored_form(build_stream(f))));
        VIC2_BASE archive;
        QCOMPARE(read_archive_file(archive, album.info_file()), 1);
        QCOMPARE(archive.relations.count, 6);
        Pairs read;
        // kept() is compared directly, not cell by cell, so the test also checks that stored cells
        // come out in ascending columns and that cleared ones leave no entry.
        for (const auto &[column, code] : archive.relations.rows[2].cells.kept())
            read.insert(read.end(), {column, code});
        QCOMPARE(read, cells);
        for (int j = 0; j < 6; ++j)
            QCOMPARE(relation_cell(archive.relations, 0, j), 0);
    }

    // The file may have fewer or more lists than the program's 21. Missing ones are filled in and
    // surplus ones dropped, both in the archive and in each row's reference lists.
    void storedListCounts_data()
    {
        QTest::addColumn<int>("stored");
        QTest::newRow("fewer lists than the program has") << 19;
        QTest::newRow("as many") << 21;
        QTest::newRow("more lists than the program has") << 24;
    }

    void storedListCounts()
    {
        QFETCH(int, stored);
        FixtureAlbum album;
        QVERIFY(put_file(album.info_file(), stored_form(build_stream(file_with_persons(3, stored)))));
        VIC2_BASE archive;
        QCOMPARE(read_archive_file(archive, album.info_file()), 1);
        QCOMPARE(list_count, 21); // the program keeps its own 21 slots
        // The archive remembers the file's own count, although it holds 21 lists in memory.
        QCOMPARE(archive.stored_list_count, stored);
        QCOMPARE(archive.lists.size(), 21);
        QCOMPARE(archive.placeholder_names.size(), 21);
        QCOMPARE(archive.lists[7].rows.size(), 3);
        for (const VIC2_ELEMENT &row : archive.lists[7].rows)
            QCOMPARE(row.references.size(), 21);
        QCOMPARE(archive.lists[7].rows[2].references[7].ids, std::vector<int>{0});
        if (stored < 21)
            QCOMPARE(archive.lists[20].name, default_list_names[20]);

        // Written again, the file has the program's 21 lists.
        QCOMPARE(write_archive_file(archive, album.info_file()), 1);
        VIC2_BASE again;
        QCOMPARE(read_archive_file(again, album.info_file()), 1);
        QCOMPARE(again.stored_list_count, 21);
        QCOMPARE(again.lists[7].rows.size(), 3);
    }

    // A save after a failed read must still go to the file that was read successfully, with its
    // content intact.
    void failedReadNeverLetsASaveOverwriteTheGoodFile()
    {
        FixtureAlbum album;
        VIC2_BASE &archive = current_archive();
        build_full_archive(archive, album.album());
        archive.root_dir = album.album();
        QCOMPARE(write_archive_file(archive, album.info_file()), 1);
        // Read back before the copy is taken, so the current archive is in the state a successful
        // read leaves, its file path included.
        QCOMPARE(read_archive_file(archive, album.info_file()), 1);
        const QByteArray good = file_bytes(album.info_file());
        const VIC2_BASE before = archive;

        const QString damaged = album.library() + QStringLiteral("damaged.klv");
        QVERIFY(put_file(damaged, good.left(good.size() / 2)));
        QCOMPARE(read_archive_file(archive, damaged), 0);
        QVERIFY(archive == before);
        // If the failed read had moved this path to the damaged file, the save below would go
        // there instead.
        QCOMPARE(archive.info_file_path, album.info_file());
        QCOMPARE(save_current_archive(), 1);
        VIC2_BASE reread;
        QCOMPARE(read_archive_file(reread, album.info_file()), 1);
        QCOMPARE(reread.lists[1].rows.size(), before.lists[1].rows.size());
        QCOMPARE(reread.name, before.name);
        clear_current_archive();
    }

    void damagedBytesNeverCrashTheReader()
    {
        FixtureAlbum album;
        VIC2_BASE written = good_archive(album.album());
        QCOMPARE(write_archive_file(written, album.info_file()), 1);
        const QByteArray plain = plain_form(album.info_file());
        // The trailer is taken off so that the damage falls on the content only; stored_form then
        // wraps the changed content again.
        const QByteArray content = plain.left(plain.size() - stream_trailer.size());
        // The fixed seed makes a crash repeatable.
        QRandomGenerator generator(2024);
        int refused = 0;
        for (int round = 0; round < 150; ++round) {
            QByteArray damaged = content;
            // One to four bytes become printable characters, codes 32 to 126. Positions may
            // repeat, and a byte may be replaced by itself.
            const int changes = 1 + generator.bounded(4);
            for (int c = 0; c < changes; ++c)
                damaged[generator.bounded(int(damaged.size()))] = char(generator.bounded(32, 127));
            QVERIFY(put_file(album.info_file(), stored_form(damaged)));
            VIC2_BASE archive;
            shown_messages().clear();
            // Either result is allowed, since a changed letter in a text can leave a valid file.
            // What counts is that the read returns at all.
            if (read_archive_file(archive, album.info_file()) == 0)
                ++refused;
        }
        // Makes sure the changes do real damage; otherwise the loop could pass by reading only
        // acceptable files.
        QVERIFY(refused > 0);
    }
};

// Runs without a GUI application object. The moc file has to be included after the class because a
// Q_OBJECT class is declared in this source file, not in a header.
QTEST_GUILESS_MAIN(TestInfoFileDamage)
#include "tst_infofile_damage.moc"
