/*
 * Tests the lookup that tells which archive row a file on disk is connected to. Rows go into the
 * current archive, a lookup that finds no valid index builds one over their paths, and
 * find_attached_file returns 1 with the list and row, or 0 with both set to 0. The archive, the
 * index, the drive table and the date settings are globals, so init and cleanup reset them around
 * each test. Later tests put files on a second volume listed as a removable drive, where dates are
 * compared too and a question may appear, which FakeUserInterface answers and records.
 */
#include <QtTest>

#include <optional>
#include <tuple>
#include <vector>

#include "albumlinkways.h"
#include "fakeuserinterface.h"
#include "infofilefixture.h"
#include "model/currentarchive.h"
#include "model/programsettings.h"
#include "secondvolume.h"
#include "storage/albumfolders.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/attachedkeytable.h"
#include "storage/drives.h"
#include "storage/filedates.h"
#include "storage/folderscan.h"
#include "texts/catalogue_texts.h"

using namespace infofile_fixture;

namespace {

// A reference, because the tests change rows through it and the index is built from the same
// archive.
VIC2_BASE &archive()
{
    return current_archive();
}

QString make_file(const QString &path)
{
    // Opening a file for writing does not create its folders, so the part of the path before the
    // last slash is made first.
    QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("kelvara test file");
    return path;
}

// A row of the list connected to the file, as the connect steps make it.
int connect_row(int list, const QString &path)
{
    // The result of add_row is one above the index of the new row, hence the - 1. The path has to
    // be set before the row is indexed, because the index is keyed on it.
    const int row = archive().add_row(list, QStringLiteral("row"), list, 1) - 1;
    set_file_path(archive(), list, row, path);
    index_attached_file(list, row);
    return row;
}

// The date question's window: it answers with the default answer and records what it showed.
std::optional<FakeUserInterface> ui;

// Each question shown: its buttons, its check box and its text.
QStringList asked_texts()
{
    // The parts are joined as ok|cancel|check|text, so a test can check the buttons with
    // startsWith and the message with endsWith.
    QStringList texts;
    for (const FakeUserInterface::Message &m : ui->messages)
        texts.append(m.ok_text + QLatin1Char('|') + m.cancel_text + QLatin1Char('|') + m.check_text
                     + QLatin1Char('|') + m.text);
    return texts;
}

} // namespace

// Qt Test calls init and cleanup around each test slot and around each row of a _data table, so
// rows and questions do not carry over from one to the next.
class TestAttachedFileIndex : public QObject
{
    Q_OBJECT

    FixtureAlbum *album = nullptr;

private slots:
    // The index follows the archive's rows as the program connects it.
    void initTestCase() { install_attached_file_index(); }

    void init()
    {
        // The folders come first, because the archive's roots are taken from them.
        album = new FixtureAlbum;
        archive().clear(0);
        archive().root_dir = album->album();
        archive().root_parent_dir = album->base();
        // A test starts without an index, so its first lookup builds one from the rows present at
        // that moment.
        drop_attached_file_index();
        program_settings().check_file_date = 1;
        last_date_answer = 1;
        making_small_photo = 0;
        drive_table.clear();
        // A new window has no recorded messages, so the counts of questions start at zero.
        ui.emplace();
    }
    void cleanup()
    {
        ui.reset();
        // The index and the rows go before the album folders that their paths point into.
        drop_attached_file_index();
        archive().clear(0);
        delete album;
        album = nullptr;
        drive_table.clear();
    }

    // Rows entered and removed at random under a few hashes that share their places (so that
    // runs of rows wrap past the table's end and move back as rows leave) come back under each
    // hash exactly as entered, in their order, while the table grows.
    void key_table_keeps_each_hash_s_rows_in_order()
    {
        // The table is checked after each step against a plain vector of the same entries. Erasing
        // from the vector keeps the order of the rest, so it also gives the order expected from
        // find.
        AttachedKeyTable table;
        std::vector<std::tuple<std::uint64_t, int, int>> entered;
        QRandomGenerator random(71);
        const auto rows_under = [](const AttachedKeyTable &t, std::uint64_t hash) {
            std::vector<std::pair<int, int>> rows;
            // Returning false lets find go on, so the visitor collects the rows of the whole hash
            // instead of stopping at the first.
            t.find(hash, [&rows](int list, int row) {
                rows.emplace_back(list, row);
                return false;
            });
            return rows;
        };
        for (int step = 0; step < 3000; ++step) {
            // Every hash's own place is the table's last one or near it, whatever its size.
            const std::uint64_t hash = (std::uint64_t(random.bounded(6)) << 32) | (0xffffffffu - random.bounded(3));
            // About a third of the steps remove an entry and the rest insert one, so 3000 steps
            // leave roughly a thousand entries while gaps keep opening between them.
            if (!entered.empty() && random.bounded(3) == 0) {
                const auto at = entered.begin() + random.bounded(int(entered.size()));
                const auto [gone_hash, list, row] = *at;
                QVERIFY(table.remove(gone_hash, list, row));
                // Flipping the low bit can give another hash in use, as 0xffffffff becomes
                // 0xfffffffe. Row numbers are step numbers and do not repeat, so the entry just
                // removed has no twin there, and a row must not be removed under a hash it was not
                // entered with.
                QVERIFY(!table.remove(gone_hash ^ 1, list, row));
                entered.erase(at);
            } else {
                const int list = 1 + random.bounded(5);
                const int row = step;
                table.insert(hash, list, row);
                entered.emplace_back(hash, list, row);
            }
            QCOMPARE(table.size(), entered.size());
            std::vector<std::pair<int, int>> expected;
            for (const auto &[h, list, row] : entered)
                if (h == hash)
                    expected.emplace_back(list, row);
            QCOMPARE(rows_under(table, hash), expected);
        }
        for (const auto &[hash, list, row] : entered) {
            bool stopped_at_it = false;
            // The visitor keeps its last answer: if find went on after a true, a later row of the
            // same hash would set it back to false.
            QVERIFY(table.find(hash, [&](int l, int r) { return stopped_at_it = l == list && r == row; }));
            QVERIFY(stopped_at_it);
        }
        // This hash was not entered, so the visitor must not be called for it.
        QVERIFY(rows_under(table, 12345).empty());
    }

    // Positions count from 0. Length 20 gives 20 - 5 = 15: with a three-letter extension the dot
    // is at 16, and 15 is the last character of the name. Length 6 gives 6 - 5 = 1 in the same
    // way, while lengths 5 and 1 take the last character, 4 and 0.
    void key_position_follows_the_length_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("position");
        QTest::newRow("five characters: the last") << 5 << 4;
        QTest::newRow("six characters: the second") << 6 << 1;
        QTest::newRow("a name with an extension: before the dot") << 20 << 15;
        QTest::newRow("one character") << 1 << 0;
    }
    void key_position_follows_the_length()
    {
        QFETCH(int, length);
        QFETCH(int, position);
        FIND_SRC bucket;
        bucket.set_path_length(length);
        QCOMPARE(bucket.path_length, length);
        QCOMPARE(bucket.key_position, position);
        // Each letter differs, so the key character shows which position was used: length 6 gives
        // B and length 20 gives P. It is kept in upper case although the path is in lower case.
        bucket.add_entry(1, 3, QStringLiteral("abcdefghijklmnopqrst").left(length));
        QCOMPARE(bucket.key_chars.front(), QStringLiteral("ABCDEFGHIJKLMNOPQRST").at(position));
        QCOMPARE(bucket.find_entry(1, 3), 0);
        // Clearing forgets the length as well as the entries, so the bucket needs set_path_length
        // again before it is refilled.
        bucket.clear();
        QCOMPARE(bucket.path_length, 0);
        QCOMPARE(bucket.find_entry(1, 3), -1);
    }

    void bucket_entries()
    {
        FIND_SRC bucket;
        // A bucket holds paths of one length, and the three paths below have 8 characters each.
        bucket.set_path_length(8);
        bucket.add_entry(2, 0, QStringLiteral("/a/b.avi"));
        // Presence is judged by list and row, not by path: the pair 2, 0 is already there, so the
        // other path adds nothing and the size stays 2.
        bucket.add_entry_if_absent(2, 0, QStringLiteral("/a/c.avi"));
        bucket.add_entry(3, 4, QStringLiteral("/a/d.mp3"));
        QCOMPARE(bucket.list_numbers.size(), std::size_t(2));
        QVERIFY(bucket.remove_entry(2, 0));
        QVERIFY(!bucket.remove_entry(2, 0));
        // Removing the first entry moves the second from index 1 to 0. The key table has to
        // follow, leaving only the key of /a/d.mp3.
        QCOMPARE(bucket.find_entry(3, 4), 0);
        QCOMPARE(bucket.entries_by_key.size(), std::size_t(1));
    }

    void empty_archive_answers_no_after_one_build()
    {
        // The starting values of 7 show that a miss really sets both outputs to 0.
        int list = 7;
        int row = 7;
        QCOMPARE(find_attached_file(album->album() + QStringLiteral("a.jpg"), 1, list, row, false), 0);
        QVERIFY(attached_index_valid);
        QCOMPARE(list, 0);
        QCOMPARE(row, 0);
        QVERIFY(photo_buckets.buckets.empty());
        // Without buckets the range runs from 100000 down to 0, so no length can lie inside it.
        QCOMPARE(photo_buckets.lowest, 100000);
        QCOMPARE(photo_buckets.highest, 0);
        QCOMPARE(find_attached_file(QStringLiteral("/elsewhere/a.jpg"), 1, list, row, false), 0);
    }

    // Every spelling with the same key finds the row: case and doubled separators do not count,
    // and the length is measured on the key.
    void found_by_every_spelling_of_its_key_data()
    {
        QTest::addColumn<QString>("asked"); // below the Album folder
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("found");
        QTest::newRow("as stored") << QStringLiteral("photos/Pic_01.jpg") << 1 << 1;
        QTest::newRow("another case") << QStringLiteral("PHOTOS/pic_01.JPG") << 1 << 1;
        QTest::newRow("doubled separator") << QStringLiteral("photos//Pic_01.jpg") << 1 << 1;
        QTest::newRow("doubled separator and case") << QStringLiteral("Photos///PIC_01.jpg") << 1 << 1;
        QTest::newRow("asked as a video: other buckets") << QStringLiteral("photos/Pic_01.jpg") << 2 << 0;
        QTest::newRow("another name of the same length") << QStringLiteral("photos/Pic_02.jpg") << 1 << 0;
        QTest::newRow("another length") << QStringLiteral("photos/Pic_1.jpg") << 1 << 0;
    }
    void found_by_every_spelling_of_its_key()
    {
        QFETCH(QString, asked);
        QFETCH(int, kind);
        QFETCH(int, found);
        // This row takes index 0, so the wanted row is 1 and cannot be confused with the 0 that a
        // miss leaves. photos/first.jpg has 16 characters, as many as photos/Pic_1.jpg, so the
        // case of another length still meets a row of its own length and has to be refused by
        // name.
        connect_row(1, album->album() + QStringLiteral("photos/first.jpg"));
        connect_row(1, album->album() + QStringLiteral("photos/Pic_01.jpg"));
        int list = -1;
        int row = -1;
        QCOMPARE(find_attached_file(album->album() + asked, kind, list, row, false), found);
        QCOMPARE(list, found ? 1 : 0);
        QCOMPARE(row, found ? 1 : 0);
    }

    // A file is found where it lies, by whichever way it is asked after: a row stored as the
    // Album names it, and one an earlier build stored through a link inside the Album, answer for
    // the file by that way and by its own folder; a free file beside it is not connected.
    void a_file_is_found_where_it_lies_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("stored_through_the_way");
        for (const QString &way : fixture::album_link_ways()) {
            QTest::newRow(qPrintable(way)) << way << false;
            // Only a way that lies inside the Album can be stored as a path relative to the Album
            // folder, so only such a way gets the second case.
            if (fixture::way_lies_in_album(way))
                QTest::newRow(qPrintable(way + QStringLiteral(", stored through it by an earlier build")))
                    << way << true;
        }
    }
    void a_file_is_found_where_it_lies()
    {
        QFETCH(QString, way);
        QFETCH(bool, stored_through_the_way);
        const QString year = album->album() + QStringLiteral("2021/");
        make_file(year + QStringLiteral("a.jpg"));
        make_file(year + QStringLiteral("free.jpg"));
        const QString by = fixture::way_to_album_folder(*album, way, QStringLiteral("2021/"));
        QVERIFY(!by.isEmpty());
        connect_row(1, album->album() + QStringLiteral("first.jpg"));
        int row = 0;
        if (stored_through_the_way) {
            row = archive().add_row(1, QStringLiteral("a"), 1, 1) - 1;
            // The fields are written directly because set_file_path would not keep the link: the
            // other branch shows it storing 2021/a.jpg. The path starts with the Album folder
            // here, so mid leaves the part below it. The index is dropped afterwards because a
            // direct write does not reach it.
            archive().lists[1].rows[row].file_path = by.mid(album->album().size()) + QStringLiteral("a.jpg");
            archive().lists[1].rows[row].path_kind = path_kind_in_album;
            drop_attached_file_index();
        } else {
            row = connect_row(1, by + QStringLiteral("a.jpg"));
            QCOMPARE(archive().lists[1].rows[row].file_path, QStringLiteral("2021/a.jpg"));
        }
        for (const QString &asked : {by + QStringLiteral("a.jpg"), year + QStringLiteral("a.jpg")}) {
            int list = 0;
            int found = -1;
            QVERIFY2(find_attached_file(asked, 1, list, found, false) == 1, qPrintable(asked));
            QCOMPARE(list, 1);
            QCOMPARE(found, row);
            // The overload that takes a lookup object, here with the kind taken from the file, has
            // to agree with the plain one.
            AttachedFileLookup lookup;
            QCOMPARE(find_attached_file(asked, -1, list, found, false, lookup), 1);
            QCOMPARE(found, row);
        }
        int list = 0;
        int found = 0;
        // free.jpg lies in the same folder and is reached by the same way, so arriving at the
        // right folder must not be enough for a match.
        QCOMPARE(find_attached_file(by + QStringLiteral("free.jpg"), 1, list, found, false), 0);
        QCOMPARE(find_attached_file(year + QStringLiteral("free.jpg"), 1, list, found, false), 0);
    }

    // A row is its exact name's file: the case-folded key serves only where no file has the row's
    // exact name, so a free file whose name differs only in case is not taken for it.
    void a_row_is_the_file_of_its_exact_name_data()
    {
        QTest::addColumn<QStringList>("files"); // in the folder "2021"
        QTest::addColumn<QStringList>("rows"); // their stored names, in that folder
        QTest::addColumn<QString>("asked");
        QTest::addColumn<int>("found"); // the row, -1 none
        // These names differ only in case, so the cases with both need a file system that tells
        // them apart; elsewhere the second name would open the first file.
        const QStringList both{QStringLiteral("IMG_0001.JPG"), QStringLiteral("img_0001.jpg")};
        QTest::newRow("the connected one")
            << both << QStringList{QStringLiteral("IMG_0001.JPG")} << QStringLiteral("IMG_0001.JPG") << 0;
        QTest::newRow("the free one beside it")
            << both << QStringList{QStringLiteral("IMG_0001.JPG")} << QStringLiteral("img_0001.jpg") << -1;
        QTest::newRow("the free one beside it, connected in lower case")
            << both << QStringList{QStringLiteral("img_0001.jpg")} << QStringLiteral("IMG_0001.JPG") << -1;
        QTest::newRow("two rows, the first's file")
            << both << QStringList{QStringLiteral("img_0001.jpg"), QStringLiteral("IMG_0001.JPG")}
            << QStringLiteral("img_0001.jpg") << 0;
        QTest::newRow("two rows, the second's file")
            << both << QStringList{QStringLiteral("img_0001.jpg"), QStringLiteral("IMG_0001.JPG")}
            << QStringLiteral("IMG_0001.JPG") << 1;
        // The row's own file is absent here, so img_0001.jpg is accepted through the folded key.
        // In the case of the free file beside it the same question gives -1, because IMG_0001.JPG
        // exists.
        QTest::newRow("no file of the row's exact name: its key serves")
            << QStringList{QStringLiteral("img_0001.jpg")} << QStringList{QStringLiteral("IMG_0001.JPG")}
            << QStringLiteral("img_0001.jpg") << 0;
        QTest::newRow("no file of the asked name: its key serves")
            << QStringList{QStringLiteral("IMG_0001.JPG")} << QStringList{QStringLiteral("IMG_0001.JPG")}
            << QStringLiteral("img_0001.JPG") << 0;
        QTest::newRow("no file at all: its key serves")
            << QStringList() << QStringList{QStringLiteral("IMG_0001.JPG")} << QStringLiteral("Img_0001.Jpg")
            << 0;
    }
    void a_row_is_the_file_of_its_exact_name()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, rows);
        QFETCH(QString, asked);
        QFETCH(int, found);
        const QString year = album->album() + QStringLiteral("2021/");
        QVERIFY(QDir().mkpath(year));
        for (const QString &file : files)
            make_file(year + file);
        for (const QString &name : rows) {
            const int row = archive().add_row(1, name, 1, 1) - 1;
            archive().lists[1].rows[row].file_path = QStringLiteral("2021/") + name;
            archive().lists[1].rows[row].path_kind = path_kind_in_album;
        }
        // The rows were written without set_file_path, so the index has to be built again from the
        // archive.
        drop_attached_file_index();
        int list = 0;
        int row = -1;
        QCOMPARE(find_attached_file(year + asked, 1, list, row, false), found >= 0 ? 1 : 0);
        // A miss leaves row at 0, so an expected -1 is compared as 0; the return value checked
        // above tells it from a hit on row 0.
        QCOMPARE(row, std::max(found, 0));
        QCOMPARE(find_attached_file(year + asked, any_file_kind, list, row, false), found >= 0 ? 1 : 0);
        QCOMPARE(row, std::max(found, 0));
    }

    void a_stored_path_with_a_doubled_separator_is_found()
    {
        const int row = archive().add_row(2, QStringLiteral("clip"), 2, 1) - 1;
        // Only the stored side has the doubled separator, so the folding has to apply when rows
        // are entered and not just to the path asked after. No index exists yet, and the lookup
        // below builds it with this path in it.
        archive().lists[2].rows[row].file_path = QStringLiteral("video//clip.avi");
        int list = 0;
        int found = 0;
        QCOMPARE(find_attached_file(album->album() + QStringLiteral("video/clip.avi"), 2, list, found, false),
                 1);
        QCOMPARE(list, 2);
        QCOMPARE(found, row);
    }

    void sources_are_looked_up_by_their_own_list()
    {
        // Each of the two rows is the first of its own list, so the list number is what tells them
        // apart.
        connect_row(3, album->album() + QStringLiteral("sound/song.mp3"));
        const int text = connect_row(5, album->album() + QStringLiteral("texts/note.txt"));
        int list = 0;
        int row = 0;
        QCOMPARE(find_attached_file(album->album() + QStringLiteral("texts/note.txt"), 5, list, row, false),
                 1);
        QCOMPARE(list, 5);
        QCOMPARE(row, text);
        // A negative kind is taken from the file.
        QCOMPARE(find_attached_file(album->album() + QStringLiteral("sound/song.mp3"), -1, list, row, false),
                 1);
        QCOMPARE(list, 3);
        // song.qqq is as long as the connected song.mp3 and differs only in its extension, so
        // neither the length nor the name before the dot may be enough.
        QCOMPARE(find_attached_file(album->album() + QStringLiteral("sound/song.qqq"), -1, list, row, false),
                 0);
    }

    void appended_rows_keep_or_drop_the_index()
    {
        // Below the Album folder the two paths have 10 and 14 characters, which sets the range of
        // lengths for the steps that follow.
        connect_row(1, album->album() + QStringLiteral("p/aaaa.jpg"));
        connect_row(1, album->album() + QStringLiteral("p/aaaaaaaa.jpg"));
        int list = 0;
        int row = 0;
        QCOMPARE(find_attached_file(album->album() + QStringLiteral("p/aaaa.jpg"), 1, list, row, false), 1);
        QVERIFY(attached_index_valid);

        // A length inside the range: entered, the index stays.
        const int inside = connect_row(1, album->album() + QStringLiteral("p/bbbbbb.jpg"));
        QVERIFY(attached_index_valid);
        QCOMPARE(find_attached_file(album->album() + QStringLiteral("p/bbbbbb.jpg"), 1, list, row, false), 1);
        QCOMPARE(row, inside);

        // Longer than every path of its array: the index goes and is built with the row in it.
        const int longer = connect_row(1, album->album() + QStringLiteral("p/cccccccccccccccc.jpg"));
        // The row is not lost with the index: the archive holds it, and the next lookup builds the
        // index from the archive's rows.
        QVERIFY(!attached_index_valid);
        QCOMPARE(find_attached_file(album->album() + QStringLiteral("p/cccccccccccccccc.jpg"), 1, list, row,
                                    false),
                 1);
        QCOMPARE(row, longer);
        QVERIFY(attached_index_valid);
    }

    void deleting_a_row_drops_the_index()
    {
        connect_row(1, album->album() + QStringLiteral("p/a.jpg"));
        const int second = connect_row(1, album->album() + QStringLiteral("p/b.jpg"));
        int list = 0;
        int row = 0;
        QCOMPARE(find_attached_file(album->album() + QStringLiteral("p/b.jpg"), 1, list, row, false), 1);
        QCOMPARE(row, second);
        // The second row moves down from 1 to 0. Row numbers kept in the index would then name the
        // wrong rows, so the whole index goes instead of one entry.
        archive().remove_row(1, 0);
        QVERIFY(!attached_index_valid);
        QCOMPARE(find_attached_file(album->album() + QStringLiteral("p/b.jpg"), 1, list, row, false), 1);
        QCOMPARE(row, 0);
        QCOMPARE(find_attached_file(album->album() + QStringLiteral("p/a.jpg"), 1, list, row, false), 0);
    }

    void clearing_the_archive_drops_the_index()
    {
        connect_row(1, album->album() + QStringLiteral("p/a.jpg"));
        int list = 0;
        int row = 0;
        // The answer is not looked at. The call is there to build the index, so that the last
        // check sees it go from valid to not valid.
        find_attached_file(album->album() + QStringLiteral("p/a.jpg"), 1, list, row, false);
        QVERIFY(attached_index_valid);
        archive().clear(0);
        QVERIFY(!attached_index_valid);
    }

    void re_entering_a_row_after_its_path_changed()
    {
        connect_row(2, album->album() + QStringLiteral("v/a.avi"));
        const int longest = connect_row(2, album->album() + QStringLiteral("v/longest.avi"));
        int list = 0;
        int row = 0;
        QCOMPARE(find_attached_file(album->album() + QStringLiteral("v/a.avi"), 2, list, row, false), 1);

        // A changed path is found at once, as set_file_path enters the row again; its old path no
        // longer is. Entering it once more changes nothing.
        set_file_path(archive(), 2, longest, album->album() + QStringLiteral("v/changed.avi"));
        // The old and the new path have the same length, 13 characters below the Album folder, so
        // length alone cannot separate them: the entry under the old name has to be gone.
        QCOMPARE(find_attached_file(album->album() + QStringLiteral("v/longest.avi"), 2, list, row, false),
                 0);
        QCOMPARE(find_attached_file(album->album() + QStringLiteral("v/changed.avi"), 2, list, row, false),
                 1);
        // In spite of its name, the call leaves the row in the index: the row is entered again
        // with its present path, so the lookup after it still succeeds.
        unindex_attached_file(2, longest);
        QVERIFY(attached_index_valid);
        QCOMPARE(find_attached_file(album->album() + QStringLiteral("v/changed.avi"), 2, list, row, false),
                 1);
        QCOMPARE(row, longest);

        // The row in the bucket of the longest length is found and entered again.
        set_file_path(archive(), 2, longest, album->album() + QStringLiteral("v/longest.avi"));
        unindex_attached_file(2, longest);
        QVERIFY(attached_index_valid);
        QCOMPARE(find_attached_file(album->album() + QStringLiteral("v/longest.avi"), 2, list, row, false),
                 1);

        // A row the index does not hold: the index goes.
        const int unknown = archive().add_row(4, QStringLiteral("x"), 4, 1) - 1;
        // The row was added without connect_row, so there is no entry to renew. Dropping the index
        // lets the next lookup build one that agrees with the archive.
        unindex_attached_file(4, unknown);
        QVERIFY(!attached_index_valid);
    }

    void files_outside_the_album()
    {
        // This file shares the name trip.jpg with the absolute row below but lies in another
        // folder, so a match by name alone would show up as a wrong hit.
        const QString outside = album->base() + QStringLiteral("Other/trip.jpg");
        const QString parent_file = album->base() + QStringLiteral("Shared/class.jpg");
        archive().root_parent_dir = album->base();
        const int absolute = connect_row(1, QStringLiteral("/nowhere/kelvara/trip.jpg"));
        const int in_parent = connect_row(1, parent_file);
        // The place of a file decides how its path is kept: outside both roots it is absolute, and
        // below the folder set as root_parent_dir, but not in the Album, it is of the parent kind.
        QCOMPARE(archive().lists[1].rows[absolute].path_kind, int(path_kind_absolute));
        QCOMPARE(archive().lists[1].rows[in_parent].path_kind, int(path_kind_in_album_parent));
        int list = 0;
        int row = 0;
        QCOMPARE(find_attached_file(QStringLiteral("/NOWHERE//kelvara/TRIP.jpg"), 1, list, row, false), 1);
        QCOMPARE(row, absolute);
        QCOMPARE(find_attached_file(parent_file, 1, list, row, false), 1);
        QCOMPARE(row, in_parent);
        QCOMPARE(find_attached_file(outside, 1, list, row, false), 0);
        // Neither row is of the removable kind, so the lookups must not lead to the date question.
        QVERIFY(asked_texts().isEmpty());
    }

    void folder_scans_ask_the_index()
    {
        make_file(album->album() + QStringLiteral("scan/one.jpg"));
        make_file(album->album() + QStringLiteral("scan/two.jpg"));
        connect_row(1, album->album() + QStringLiteral("scan/one.jpg"));
        // Checked before the scans, whose two filters have to tell the connected file from the
        // free one.
        QVERIFY(connected_file_lookup != nullptr);
        QStringList connected;
        find_files_in_folders(album->album() + QStringLiteral("scan"), connected, connected_files);
        QCOMPARE(connected.size(), qsizetype(1));
        QVERIFY(connected.front().endsWith(QStringLiteral("one.jpg")));
        QStringList unconnected;
        // The same folder with the opposite filter: between them the two scans must return each
        // file once, one.jpg above and two.jpg here.
        find_files_in_folders(album->album() + QStringLiteral("scan"), unconnected, unconnected_files);
        QCOMPARE(unconnected.size(), qsizetype(1));
        QVERIFY(unconnected.front().endsWith(QStringLiteral("two.jpg")));
    }

    // ---- Files on another removable drive

    void files_on_another_removable_drive()
    {
        const QString volume = second_volume(album->album());
        if (volume.isEmpty())
            QSKIP("no second writable volume to stand for a removable drive");
        // The entry makes the volume count as a removable drive, which the path kind checked below
        // confirms. It has to be there before the row is connected, because the kind is set
        // together with the path.
        drive_table.append({volume, 2});
        QTemporaryDir card(volume + QStringLiteral("kelvara-card-XXXXXX"));
        QVERIFY(card.isValid());
        const QString file = make_file(card.path() + QStringLiteral("/DCIM/IMG_7.JPG"));
        const int same = connect_row(1, file);
        QCOMPARE(archive().lists[1].rows[same].path_kind, int(path_kind_other_removable));
        // The row gets the file's own date, so the first lookup has no difference to ask about.
        archive().lists[1].rows[same].second_date = file_date(file);

        // Same name, same date and time: found without a question.
        int list = 0;
        int row = 0;
        QCOMPARE(find_attached_file(file, 1, list, row, false), 1);
        QCOMPARE(row, same);
        QVERIFY(asked_texts().isEmpty());

        // Another date: the question, once per lookup, with the disc buttons.
        VIC2_DATE other;
        set_exact_date(other, 1, 2, 1999);
        archive().lists[1].rows[same].second_date = other;
        // The fake's default answer accepts the row, so it is found in spite of the other date,
        // and the question is counted as the first.
        QCOMPARE(find_attached_file(file, 1, list, row, false), 1);
        QCOMPARE(asked_texts().size(), qsizetype(1));
        QVERIFY(asked_texts()[0].startsWith(t_vstavlen_nuzhnyj_disk + QLatin1Char('|')
                                            + t_vstavlen_drugoj_disk + QLatin1Char('|')
                                            + t_proveryat_datu_zapisi_fajla));
        QVERIFY(asked_texts()[0].contains(file));
        QVERIFY(asked_texts()[0].contains(QStringLiteral("дата в Альбоме: ") + date_short_text(other)));
        QCOMPARE(compared_row_date, other);

        // While the small-photo maker loads a photo the question never shows.
        making_small_photo = 1;
        QCOMPARE(find_attached_file(file, 1, list, row, false), 1);
        QCOMPARE(asked_texts().size(), qsizetype(1));
        // Set back at once, or the questions counted below would not appear.
        making_small_photo = 0;

        // "Another disc" with no other row of that path and date: not connected.
        ui->message_answer = false;
        // The refused row has no second candidate behind it, so the lookup ends with 0, and the
        // count goes from 1 to 2.
        QCOMPARE(find_attached_file(file, 1, list, row, false), 0);
        QCOMPARE(list, 0);
        QCOMPARE(asked_texts().size(), qsizetype(2));

        // A second row of the same path whose date matches the inserted file is the answer.
        const int matching = connect_row(1, file);
        archive().lists[1].rows[matching].second_date = file_date(file);
        QCOMPARE(find_attached_file(file, 1, list, row, false), 1);
        QCOMPARE(row, matching);
        QCOMPARE(asked_texts().size(), qsizetype(3));

        // Unticking the check box turns the question off; the answer given with it stands.
        ui->check_answers = {0};
        ui->message_answer = true;
        QCOMPARE(find_attached_file(file, 1, list, row, false), 1);
        QCOMPARE(row, same);
        QCOMPARE(program_settings().check_file_date, 0);
        QCOMPARE(find_attached_file(file, 1, list, row, false), 1);
        QCOMPARE(row, same);
        QCOMPARE(asked_texts().size(), qsizetype(4));

        // A file that has gone missing is not connected.
        QFile::remove(file);
        // The date check is off by now, so this miss comes from the absent file and not from an
        // answer.
        QCOMPARE(find_attached_file(file, 1, list, row, false), 0);
    }

    void comparing_a_row_with_a_file()
    {
        const QString volume = second_volume(album->album());
        if (volume.isEmpty())
            QSKIP("no second writable volume to stand for a removable drive");
        drive_table.append({volume, 2});
        QTemporaryDir card(volume + QStringLiteral("kelvara-card-XXXXXX"));
        const QString file = make_file(card.path() + QStringLiteral("/a.jpg"));
        const QString other_name = make_file(card.path() + QStringLiteral("/b.jpg"));
        const int row = connect_row(1, file);
        archive().lists[1].rows[row].second_date = file_date(file);
        VIC2_DATE row_date;
        VIC2_DATE file_date_seen;
        // The result is 2 for the same name with equal dates, 1 for the same name with another
        // date, and 0 where there is nothing to compare, as with another name or a missing file.
        // Without a path the row is compared with the file at its own path.
        QCOMPARE(compare_attached_file_date(1, row, QString(), row_date, file_date_seen), 2);
        QCOMPARE(compare_attached_file_date(1, row, other_name, row_date, file_date_seen), 0);
        QCOMPARE(compare_attached_file_date(1, row, card.path() + QStringLiteral("/missing.jpg"), row_date,
                                            file_date_seen),
                 0);
        // One second is enough to count as another date, so the result falls from 2 to 1.
        archive().lists[1].rows[row].second_date.time_seconds += 1;
        QCOMPARE(compare_attached_file_date(1, row, file, row_date, file_date_seen), 1);
        // A row inside the Album is never compared.
        const QString inside = make_file(album->album() + QStringLiteral("a.jpg"));
        const int album_row = connect_row(1, inside);
        QCOMPARE(compare_attached_file_date(1, album_row, inside, row_date, file_date_seen), 0);
    }

    // Each line pairs the set of buttons and the answer given with the result; only the refusal
    // gives 0.
    void the_date_question_alone_data()
    {
        QTest::addColumn<bool>("disc_buttons");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<int>("result");
        QTest::newRow("right disc") << true << true << 1;
        QTest::newRow("another disc") << true << false << 0;
        QTest::newRow("yes only") << false << true << 1;
    }
    void the_date_question_alone()
    {
        QFETCH(bool, disc_buttons);
        QFETCH(bool, confirm);
        QFETCH(int, result);
        ui->message_answer = confirm;
        VIC2_DATE undefined;
        reset_date(undefined);
        int setting = 1;
        // Called directly, without a row or a real file. Both dates are undefined, so the message
        // has to show the wording for an undefined date twice.
        QCOMPARE(report_already_attached_file(QStringLiteral("/m/x.jpg"), undefined, undefined, disc_buttons,
                                              setting),
                 result);
        QCOMPARE(asked_texts().size(), qsizetype(1));
        // The path, the date in the Album and the date of the file stand in this order between
        // fixed texts. The message is the last part that asked_texts joins, hence endsWith below.
        const QString expected = t_imya_fajla_na_vneshnem_nositele_sovpadaet_s_imenem
            + QStringLiteral("/m/x.jpg") + t_no_data_zapisi_fajla_otlichaetsya_data_v_albome
            + t_date_undefined + t_data_fajla + t_date_undefined + t_vozmozhen_prosmotr_drugogo_fajla;
        QVERIFY(asked_texts()[0].endsWith(expected));
        QCOMPARE(asked_texts()[0].startsWith(t_vstavlen_nuzhnyj_disk), disc_buttons);
        setting = 0;
        // With the setting at 0 the answer is 1 without a window, even in the line where the fake
        // would refuse, so the count stays at 1.
        QCOMPARE(report_already_attached_file(QStringLiteral("/m/x.jpg"), undefined, undefined, disc_buttons,
                                              setting),
                 1);
        QCOMPARE(asked_texts().size(), qsizetype(1));
    }
};

// The class with Q_OBJECT is defined in a source file, not in a header, so its generated moc code
// has to be included below for the test to link.
QTEST_GUILESS_MAIN(TestAttachedFileIndex)
#include "tst_attachedfileindex.moc"
