/*
 * Checks the Album's info file from both sides: the bytes write_archive_file produces and the
 * archive read_archive_file makes of them. Round trips fill a VIC2_BASE, write it, read it back
 * and compare with expected_after_reading(), which applies the changes that storing brings about.
 * Byte tests look at the plain stream or, through encoded(), at a single block. Failure tests
 * require that a refused write keeps the old file and the change counters. Reading and writing
 * also go through globals such as program_settings(), current_album_kind, output_stream and
 * read_position, so these need known values before a call.
 */
#include <QtTest>

#include <cerrno>
#include <unistd.h>

#include "infofilefixture.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listboxfill.h"
#include "model/listbuttons.h"
#include "model/programconstants.h"
#include "model/programsettings.h"
#include "storage/archivefiles.h"
#include "storage/derivedrepair.h"
#include "storage/infofile.h"
#include "storage/infofileblocks.h"
#include "texts/catalogue_texts.h"

using namespace infofile_fixture;

namespace {
// The write functions append to the global output_stream, so it is emptied before and after. The
// bytes are copied out before the second clearing; otherwise the result would be empty.
QByteArray encoded(const std::function<void()> &write)
{
    clear_output_stream();
    write();
    const QByteArray out = output_stream;
    clear_output_stream();
    return out;
}

// What a written archive gives back on reading, as the layout says.
VIC2_BASE expected_after_reading(const VIC2_BASE &written)
{
    VIC2_BASE e = written;
    e.lists[0].clear(); // slot 0 is stored empty
    for (int i = 0; i < list_slot_count; ++i)
        e.placeholder_names[i] = list_placeholder_names[std::size_t(i)];
    for (VIC2_OBJECT &list : e.lists)
        for (VIC2_ELEMENT &row : list.rows) {
            // The file holds the number of group references but not their contents, so as many
            // default entries come back.
            row.group_refs = QList<GROUP_REF>(row.group_refs.size());
            if (row.status == row_status_special)
                row.status = row_status_optional;
            // A date without a year is stored with -1 in its place and is read back as 2000,
            // whatever year was in memory.
            for (VIC2_DATE *date : {&row.first_date, &row.second_date}) {
                if (date->from.no_year)
                    date->from.year = 2000;
                if (date->to.no_year)
                    date->to.year = 2000;
            }
            for (VIC2_DATE &date : row.dates)
                if (date.from.no_year)
                    date.from.year = 2000;
        }
    // Album rows are made again from the albums after every read.
    e.rebuild_album_rows();
    refresh_derived_data(e);
    e.change_count = 0;
    e.small_photo_change_count = 0;
    return e;
}

// Reading fills in the folder fields, so the written archive must hold the same folders or the
// comparison would differ. Only fields are set; nothing is created on disk.
void prepare_folders(VIC2_BASE &archive, const FixtureAlbum &album)
{
    archive.root_dir = album.album();
    archive.root_parent_dir = album.base();
    archive.small_photo_dir = album.library() + QStringLiteral("_SPH_/");
    archive.standard_dir = album.library() + QStringLiteral("_STD_/");
}
} // namespace

class TestInfoFile : public QObject
{
    Q_OBJECT
private slots:
    // Writing takes these settings into the archive and reading puts stored ones back into the
    // program, so values left by one test would show up in the next. Several tests also rely on
    // message_texts() starting empty.
    void init()
    {
        record_messages();
        current_album_kind = 1;
        program_settings().message_beep = 0;
        program_settings().background_small_photos = 1;
        program_settings().viewer_strip_option = 0;
        program_settings().album_viewer_page_answer = 0;
        program_settings().stored_setting_first = 0;
        program_settings().stored_setting_fourth = 0;
    }

    void roundTripKeepsEveryField()
    {
        FixtureAlbum album;
        VIC2_BASE archive;
        build_full_archive(archive, album.album());
        prepare_folders(archive, album);
        program_settings().viewer_strip_option = 2;
        program_settings().album_viewer_page_answer = 1;
        program_settings().stored_setting_first = 11;
        program_settings().stored_setting_fourth = 44;
        list_button_table = {9, 9, 9, 9, 9, 9};
        const VIC2_OBJECT slot0 = archive.lists[0];

        QCOMPARE(write_archive_file(archive, album.info_file()), 1);
        QCOMPARE(archive.lists[0], slot0); // the list in memory keeps what slot 0 holds
        QCOMPARE(archive.info_file_path, album.info_file());
        // Has to follow the write, which itself changes the archive: it sets the path and version
        // that the read copy is compared against.
        const VIC2_BASE expected = expected_after_reading(archive);

        // Zeroed so that the values checked below can only have come from the file.
        program_settings().viewer_strip_option = 0;
        program_settings().album_viewer_page_answer = 0;
        program_settings().stored_setting_first = 0;
        program_settings().stored_setting_fourth = 0;
        VIC2_BASE read;
        QCOMPARE(read_archive_file(read, album.info_file()), 1);
        QCOMPARE(message_texts(), QStringList());
        QCOMPARE(archive_differences(read, expected).join(QLatin1Char(' ')), QString());
        QVERIFY(read == expected);

        // What the file carries for the program beside the archive.
        QCOMPARE(program_settings().viewer_strip_option, 2);
        QCOMPARE(program_settings().album_viewer_page_answer, 1);
        QCOMPARE(program_settings().stored_setting_first, 11);
        QCOMPARE(program_settings().stored_setting_fourth, 44);
        // The first four places hold stored_setting_first, viewer_strip_option,
        // album_viewer_page_answer and stored_setting_fourth as set above; the fifth is the one
        // read into extra_setting.
        QCOMPARE(read.settings, (std::vector<int>{11, 2, 1, 44, 17, 55, -66}));
        QCOMPARE(list_button_table, (std::array<int, 6>{9, 9, 9, 9, 9, 9})); // never written
        QCOMPARE(read.lists[0].rows.size(), 0);
        QCOMPARE(read.lists[3].rows[1].status, row_status_optional);
        QCOMPARE(read.lists[12].rows[1].group_refs.size(), 2);
        QCOMPARE(read.lists[12].rows[1].group_refs[0], GROUP_REF());
        QCOMPARE(read.lists[7].rows[1].dates[0].from.year, 2000);
        QCOMPARE(read.lists[7].rows[1].dates[0].from.no_year, 1);
        QCOMPARE(read.placeholder_names[2], QStringLiteral("000_video.png"));
        QCOMPARE(read.relations.count, 2);
        QCOMPARE(relation_cell(read.relations, 1, 1), 12345678);
        QCOMPARE(read.albums.size(), 2);
        QCOMPARE(read.lists[6].rows.size(), 2);
        reset_list_button_table();
    }

    // The first reading settles what storing changes, so from then on another write and read must
    // give the same archive again, and in the end the same bytes.
    void readingTwiceGivesTheSameArchive()
    {
        FixtureAlbum album;
        VIC2_BASE archive;
        build_full_archive(archive, album.album());
        prepare_folders(archive, album);
        QCOMPARE(write_archive_file(archive, album.info_file()), 1);
        VIC2_BASE first;
        QCOMPARE(read_archive_file(first, album.info_file()), 1);
        const QString again = album.library() + QStringLiteral("again.klv");
        QCOMPARE(write_archive_file(first, again), 1);
        const VIC2_BASE expected = expected_after_reading(first);
        VIC2_BASE second;
        QCOMPARE(read_archive_file(second, again), 1);
        QCOMPARE(archive_differences(second, expected).join(QLatin1Char(' ')), QString());
        // A file that was read and written again is written the same way a second time.
        const QString third = album.library() + QStringLiteral("third.klv");
        QCOMPARE(write_archive_file(second, third), 1);
        QByteArray a = plain_form(again);
        QByteArray b = plain_form(third);
        // Each file contains its own path, which is cut out before comparing. The length in front
        // of it stays, and matches because again.klv and third.klv are equally long.
        a.replace(again.toUtf8(), QByteArray());
        b.replace(third.toUtf8(), QByteArray());
        QCOMPARE(a, b);
    }

    // Spells out the header item by item. A number is written as its digit count and its digits,
    // so 21 is "221" and 350 is "3350"; zero and an empty text are a single "0".
    void headerOfAnEmptyArchive()
    {
        FixtureAlbum album;
        VIC2_BASE archive;
        current_album_kind = 4;
        QCOMPARE(write_archive_file(archive, album.info_file()), 1);
        const QByteArray plain = plain_form(album.info_file());
        const QByteArray path = album.info_file().toUtf8(); // ASCII in the temporary folder
        // A text has one more level: the digit count of the length, the length in bytes, then the
        // text. A path of 25 bytes starts with "225".
        const QByteArray path_item = QByteArray::number(QByteArray::number(path.size()).size())
            + QByteArray::number(path.size()) + path;
        const QByteArray header = QByteArray("221") + "0" + "3350" + "0" + "0" // counts, version, code
            + "12" + "11" + "14" // program kind, album kind
            + "13" + "0" + "0" + "0" // three header texts
            + "0" + "0" + "0" // three comments
            + "0" + "0" // start list, name
            + path_item + "0" + "11"; // path, option d, secret option
        QCOMPARE(plain.left(header.size()), header);
        // Slot 0, then its placeholder name; slot 1 without rows.
        QCOMPARE(plain.mid(header.size(), 17), QByteArray("00211000_PIC.sph0"));
        // Seven settings end the stream, "17" followed by seven zeros, as init() cleared the four
        // that come from the program and the others are zero in a new archive. The trailer closes
        // it.
        QVERIFY(plain.endsWith(QByteArray("17") + "0" + "0" + "0" + "0" + "0" + "0" + "0" + stream_trailer));
    }

    void dateBlockBytes_data()
    {
        QTest::addColumn<VIC2_DATE>("date");
        QTest::addColumn<QByteArray>("bytes");
        VIC2_DATE march = make_date(5, 3, 2000, date_precision_day, 0);
        // 42000 is the year, 15 the day, 13 the month. 2-1 is the number -1, with the sign counted
        // as a character; it means no time, as the next row has 43600, 3600 seconds, in that
        // place.
        QTest::newRow("5 March 2000") << march << QByteArray("4200001513000002-100");
        VIC2_DATE named = march;
        named.name = QStringLiteral("abc");
        named.time_seconds = 3600;
        // The name abc becomes 13abc: a one-digit length, 3, then the text.
        QTest::newRow("with time and name") << named << QByteArray("42000015130000043600013abc");
        // An undefined date shrinks to two zeros; none of the usual later items is written.
        QTest::newRow("undefined") << VIC2_DATE() << QByteArray("00");
        VIC2_DATE no_year = march;
        // With this set, 2-1 takes the place of 42000: the year 2000 in memory does not reach the
        // file, while day and month do.
        no_year.from.no_year = 1;
        QTest::newRow("no year") << no_year << QByteArray("2-101513000002-100");
        // Values above 12 in the month place pass through unchanged: 13 becomes 213 and 24 becomes
        // 224. The end of the range is written out in full, with its own year 1990.
        VIC2_DATE range = make_date(1, 13, 1985, date_precision_month, date_qualifier_before);
        range.is_range = 1;
        range.to = make_date(2, 24, 1990, date_precision_year, date_qualifier_after).from;
        QTest::newRow("range of periods") << range << QByteArray("419851111213016419901212224017112-100");
    }

    void dateBlockBytes()
    {
        QFETCH(VIC2_DATE, date);
        QFETCH(QByteArray, bytes);
        const VIC2_DATE before = date;
        QCOMPARE(encoded([&] { write_date(date); }), bytes);
        QCOMPARE(date, before); // a year not given is written from a copy
    }

    // The year 1971 stays in memory after the write but does not reach the file: the archive read
    // back has 2000, with no_year still set and day 23 intact.
    void savingANoYearDateLeavesItInMemory()
    {
        FixtureAlbum album;
        VIC2_BASE archive;
        archive.add_row(7, QStringLiteral("Иванов"), 1, 1);
        VIC2_DATE birthday = make_date(23, 2, 1971, date_precision_day, 0);
        birthday.from.no_year = 1;
        archive.lists[7].rows[0].first_date = birthday;
        QCOMPARE(write_archive_file(archive, album.info_file()), 1);
        QCOMPARE(archive.lists[7].rows[0].first_date, birthday);
        VIC2_BASE read;
        QCOMPARE(read_archive_file(read, album.info_file()), 1);
        QCOMPARE(read.lists[7].rows[0].first_date.from.year, 2000);
        QCOMPARE(read.lists[7].rows[0].first_date.from.no_year, 1);
        QCOMPARE(read.lists[7].rows[0].first_date.from.day, 23);
    }

    // The marker is 10 plus the number of group references, so "none" is 10 and not 0.
    void groupReferenceMarker_data()
    {
        QTest::addColumn<int>("groups");
        QTest::addColumn<int>("marker");
        QTest::newRow("none") << 0 << 10;
        QTest::newRow("two") << 2 << 12;
    }

    void groupReferenceMarker()
    {
        QFETCH(int, groups);
        QFETCH(int, marker);
        VIC2_ELEMENT row;
        for (int i = 0; i < groups; ++i) {
            GROUP_REF g;
            g.name = QStringLiteral("g");
            row.group_refs.append(g);
        }
        const QByteArray bytes = encoded([&] { write_row(row, list_count); });
        QCOMPARE(row.group_ref_marker, marker);
        // main photo -1, path kind 0, four empty texts, then the marker.
        QVERIFY(bytes.startsWith(QByteArray("2-1") + "0" + "0000" + "2" + QByteArray::number(marker)));
        // Sets the reading side up by hand, in place of a file: the block with a trailer behind
        // it, the position at the start, and the length of the content without the trailer. These
        // steps must come before read_row.
        stream_buffer = bytes + stream_trailer;
        read_position = 0;
        start_info_stream_checks(bytes.size());
        VIC2_ELEMENT back;
        read_row(back, list_count);
        QCOMPARE(back.group_refs, QList<GROUP_REF>(groups));
        // Reading must use up exactly what was written; a byte too few or too many would shift the
        // items that follow in a real file.
        QCOMPARE(read_position, bytes.size());
    }

    // The result takes the second, third and fifth stored values. With three stored, the fifth is
    // missing and stays unset; with eight, none is used at all, not even the places that are
    // filled.
    void storedSettings_data()
    {
        QTest::addColumn<std::vector<int>>("stored");
        QTest::addColumn<std::vector<int>>("result"); // strip option, page answer, extra setting
        QTest::newRow("seven") << std::vector<int>{1, 2, 3, 4, 5, 6, 7} << std::vector<int>{2, 3, 5};
        QTest::newRow("three") << std::vector<int>{1, 2, 3} << std::vector<int>{2, 3, -1};
        QTest::newRow("eight") << std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8} << std::vector<int>{-1, -1, -1};
        QTest::newRow("none") << std::vector<int>{} << std::vector<int>{-1, -1, -1};
    }

    void storedSettings()
    {
        QFETCH(std::vector<int>, stored);
        QFETCH(std::vector<int>, result);
        FixtureAlbum album;
        HandBuiltFile f;
        f.settings = stored;
        QVERIFY(put_file(album.info_file(), stored_form(build_stream(f))));
        // -1 marks a value that reading has not touched.
        program_settings().viewer_strip_option = -1;
        program_settings().album_viewer_page_answer = -1;
        VIC2_BASE archive;
        archive.extra_setting = -1;
        QCOMPARE(read_archive_file(archive, album.info_file()), 1);
        QCOMPARE(program_settings().viewer_strip_option, result[0]);
        QCOMPARE(program_settings().album_viewer_page_answer, result[1]);
        // Unlike the program settings, extra_setting belongs to the archive, and reading resets
        // it: where no value is taken it becomes 0, not the -1 set before.
        QCOMPARE(archive.extra_setting, result[2] == -1 ? 0 : result[2]);
        // The whole stored list is kept, also when its length made the reader use none of it.
        QCOMPARE(archive.settings, stored);
    }

    // The access salt rides as a fourth header text, written only once the Album has one; an
    // entry that is not the hex of a salt leaves the Album without one.
    void storedAccessSalt_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QByteArray>("salt");
        const QString hex = QStringLiteral("00112233445566778899aabbccddeeff");
        QTest::newRow("none") << QStringList{QString(), QString(), QString()} << QByteArray();
        QTest::newRow("salt") << QStringList{QString(), QString(), QString(), hex}
                              << QByteArray::fromHex(hex.toLatin1());
        QTest::newRow("upper case") << QStringList{QString(), QString(), QString(), hex.toUpper()}
                                    << QByteArray::fromHex(hex.toLatin1());
        // A salt is 32 hex digits for 16 bytes; these 30 digits give only 15.
        QTest::newRow("short") << QStringList{QString(), QString(), QString(), hex.left(30)} << QByteArray();
        // The length is right but the last character is no hex digit. QByteArray::fromHex skips
        // such characters instead of failing, so its result alone would not show the entry to be
        // bad.
        QTest::newRow("not hex") << QStringList{QString(), QString(), QString(), hex.left(31) + u'g'}
                                 << QByteArray();
        QTest::newRow("empty") << QStringList{QString(), QString(), QString(), QString()} << QByteArray();
    }

    void storedAccessSalt()
    {
        QFETCH(QStringList, texts);
        QFETCH(QByteArray, salt);
        FixtureAlbum album;
        HandBuiltFile file;
        file.header_texts = texts;
        QVERIFY(put_file(album.info_file(), stored_form(build_stream(file))));
        VIC2_BASE read;
        QCOMPARE(read_archive_file(read, album.info_file()), 1);
        QCOMPARE(read.access_salt, salt);
        // The second round goes through the program's own writer: a salt has to survive it, and an
        // Album without one must not gain one.
        QCOMPARE(write_archive_file(read, album.info_file()), 1);
        VIC2_BASE again;
        QCOMPARE(read_archive_file(again, album.info_file()), 1);
        QCOMPARE(again.access_salt, salt);
    }

    // With 1 as third argument reading ends after the header: name, access values and comments are
    // filled in, lists and albums stay empty.
    void headerOnlyRead()
    {
        FixtureAlbum album;
        VIC2_BASE archive;
        build_full_archive(archive, album.album());
        QCOMPARE(write_archive_file(archive, album.info_file()), 1);
        VIC2_BASE header;
        QCOMPARE(read_archive_file(header, album.info_file(), 1), 1);
        QCOMPARE(header.name, archive.name);
        QCOMPARE(header.secret_option, 0);
        QCOMPARE(header.access_check_a, 12345);
        QCOMPARE(header.access_salt, archive.access_salt);
        QCOMPARE(header.comments[2].lines, archive.comments[2].lines);
        for (const VIC2_OBJECT &list : header.lists)
            QCOMPARE(list.rows.size(), 0);
        QCOMPARE(header.albums.size(), 0);
    }

    void readingSetsTheProgramValues()
    {
        FixtureAlbum album;
        VIC2_BASE archive;
        build_full_archive(archive, album.album());
        current_album_kind = 3;
        program_settings().message_beep = 1;
        program_settings().background_small_photos = 0;
        QCOMPARE(write_archive_file(archive, album.info_file()), 1);
        QCOMPARE(archive.option_b, 1);
        QCOMPARE(archive.option_c, 1);
        QCOMPARE(archive.album_kind, 3);

        // Values other than those written, so that the checks below pass only if reading set them.
        current_album_kind = 0;
        program_settings().message_beep = 0;
        program_settings().background_small_photos = 1;
        // Reading replaces these global words with those of the archive; they are put back at the
        // end for the tests that follow.
        const QString copy_word = document_copy_word;
        const QString documents = documents_word;
        main_current_list = -1;
        written_small_photos = QStringList{QStringLiteral("/tmp/1.SPH")};
        small_photo_folder_check = 0;
        VIC2_BASE read;
        QCOMPARE(read_archive_file(read, album.info_file()), 1);
        QCOMPARE(current_album_kind, 3);
        QCOMPARE(program_settings().message_beep, 1);
        QCOMPARE(program_settings().background_small_photos, 0);
        QCOMPARE(document_copy_word, QStringLiteral("Копия"));
        QCOMPARE(documents_word, QStringLiteral("Документы и работы"));
        QCOMPARE(main_current_list, 8);
        QCOMPARE(read.current_list, 8);
        QCOMPARE(written_small_photos, QStringList());
        QCOMPARE(small_photo_folder_check, 1);
        QCOMPARE(read.root_dir, album.album());
        QCOMPARE(read.small_photo_dir, album.library() + QStringLiteral("_SPH_/"));
        document_copy_word = copy_word;
        documents_word = documents;
    }

    void writeFailureKeepsTheOldFile_data()
    {
        QTest::addColumn<bool>("through_permissions");
        QTest::newRow("a text the file cannot hold") << false;
        QTest::newRow("a folder that may not be written") << true;
    }

    // A good file is written first, then a second write is made to fail in one of two ways. It
    // must leave the bytes on disk, the counters and the list of written small photos as they
    // were, so the changes still count as unsaved.
    void writeFailureKeepsTheOldFile()
    {
        QFETCH(bool, through_permissions);
        FixtureAlbum album;
        VIC2_BASE archive;
        archive.add_row(7, QStringLiteral("Первый"), 0, 1);
        QCOMPARE(write_archive_file(archive, album.info_file()), 1);
        const QByteArray good = file_bytes(album.info_file());

        // The Chinese character is what the file cannot hold. The Cyrillic name can be stored, so
        // in the other row only the permissions cause the failure.
        archive.add_row(7, through_permissions ? QStringLiteral("Второй") : QStringLiteral("Ли 李"), 0, 1);
        archive.small_photo_change_count = 1;
        const int changes = archive.change_count;
        QVERIFY(changes > 0);
        written_small_photos = QStringList{QStringLiteral("/tmp/5.SPH")};
        bool refused = true;
        if (through_permissions) {
            QFile::setPermissions(album.library(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            // Some users, root among them, can write in spite of the permissions. If the probe
            // opens, the failure cannot be brought about and the test is skipped.
            QFile probe(album.library() + QStringLiteral("probe"));
            refused = !probe.open(QIODevice::WriteOnly);
            probe.remove();
        }
        shown_messages().clear();
        const int written = refused ? write_archive_file(archive, album.info_file()) : 0;
        // Put back before the checks, since a failed check leaves the function at once and the
        // temporary folder might then not be removable.
        QFile::setPermissions(album.library(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        if (!refused)
            QSKIP("running with rights that ignore folder permissions");
        QCOMPARE(written, 0);
        QCOMPARE(message_texts().size(), 1);
        QVERIFY(message_texts().first().startsWith(t_problemy_zapisi_fajla + QStringLiteral("\n")
                                                   + album.info_file()));
        if (through_permissions)
            QVERIFY2(message_texts().first().endsWith(QStringLiteral("\n\nПричина: нет прав на запись")),
                     qPrintable(message_texts().first()));
        QCOMPARE(archive.change_count, changes);
        QCOMPARE(archive.small_photo_change_count, 1);
        QCOMPARE(written_small_photos.size(), 1);
        QCOMPARE(file_bytes(album.info_file()), good);
        // No half-written or temporary file may stay beside the old one.
        QCOMPARE(QDir(album.library()).entryList(QDir::Files), QStringList{QStringLiteral("Zelvo.klv")});
        written_small_photos.clear();
    }

    void writeToAFolderThatIsMissing()
    {
        FixtureAlbum album;
        VIC2_BASE archive;
        archive.add_row(8, QStringLiteral("Класс"), 8, 1);
        archive.info_file_path = QStringLiteral("/old/path.klv");
        const QString path = album.base() + QStringLiteral("missing/Zelvo.klv");
        QCOMPARE(write_archive_file(archive, path), 0);
        QVERIFY(!QFile::exists(path));
        // The path changes on success only; roundTripKeepsEveryField() shows the other case.
        QCOMPARE(archive.info_file_path, QStringLiteral("/old/path.klv"));
        QVERIFY(archive.change_count > 0);
        QCOMPARE(message_texts().size(), 1);
        QVERIFY(message_texts().first().contains(path));
    }

    void writeFailureSaysWhy_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<bool>("needs_permissions");
        QTest::addColumn<QString>("reason");
        // Two reasons come in the words of the system: ENOENT for a missing folder, ENOTDIR for a
        // path that leads through a file. Missing rights have a text of the program's own.
        QTest::newRow("missing folder") << QStringLiteral("missing/") << false << qt_error_string(ENOENT);
        QTest::newRow("under a plain file") << QStringLiteral("plain/") << false << qt_error_string(ENOTDIR);
        QTest::newRow("read-only folder")
            << QStringLiteral("locked/") << true << QStringLiteral("нет прав на запись");
    }

    void writeFailureSaysWhy()
    {
        QFETCH(QString, place);
        QFETCH(bool, needs_permissions);
        QFETCH(QString, reason);
        if (needs_permissions && ::geteuid() == 0)
            QSKIP("running as root, which writes into read-only folders");
        FixtureAlbum album;
        QFile plain(album.base() + QStringLiteral("plain"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        const QString locked = album.base() + QStringLiteral("locked");
        QVERIFY(QDir().mkdir(locked));
        QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        VIC2_BASE archive;
        archive.add_row(8, QStringLiteral("Класс"), 8, 1);
        const QString path = album.base() + place + QStringLiteral("Zelvo.klv");
        shown_messages().clear();
        const int written = write_archive_file(archive, path);
        QFile::setPermissions(locked,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(written, 0);
        QCOMPARE(message_texts(),
                 QStringList{t_problemy_zapisi_fajla + QStringLiteral("\n") + path
                             + QStringLiteral("\n\nПричина: ") + reason});
    }

    // Unlike the other failures, an empty path gives 0 without a message.
    void emptyPathIsNotWritten()
    {
        VIC2_BASE archive;
        QCOMPARE(write_archive_file(archive, QString()), 0);
        QCOMPARE(message_texts(), QStringList());
    }

    // A successful write clears both counters and the list of small photos. It also sets version
    // and list count, the 350 and 21 that headerOfAnEmptyArchive() finds in the bytes.
    void successfulWriteResetsCounters()
    {
        FixtureAlbum album;
        VIC2_BASE archive;
        archive.add_row(7, QStringLiteral("Иванов"), 1, 1);
        archive.small_photo_change_count = 2;
        written_small_photos = QStringList{QStringLiteral("/tmp/1.SPH")};
        QCOMPARE(write_archive_file(archive, album.info_file()), 1);
        QCOMPARE(archive.change_count, 0);
        QCOMPARE(archive.small_photo_change_count, 0);
        QCOMPARE(written_small_photos, QStringList());
        QCOMPARE(archive.version, 350);
        QCOMPARE(archive.stored_list_count, 21);
        QVERIFY(!date_is_undefined(archive.scratch_date)); // an undefined one becomes today
    }

    // Here the archive is read into the object that was written and is still full, so reading must
    // replace the old rows and not add to them. The expected state is taken beforehand, as reading
    // overwrites its source.
    void readingTheCurrentArchiveFromItsFile()
    {
        FixtureAlbum album;
        VIC2_BASE &archive = current_archive();
        build_full_archive(archive, album.album());
        prepare_folders(archive, album);
        QCOMPARE(write_archive_file(archive, album.info_file()), 1);
        const VIC2_BASE expected = expected_after_reading(archive);
        QCOMPARE(read_archive_file(archive, album.info_file()), 1);
        QCOMPARE(archive_differences(archive, expected).join(QLatin1Char(' ')), QString());
        clear_current_archive();
    }
};

QTEST_GUILESS_MAIN(TestInfoFile)
#include "tst_infofile.moc"
