/*
 * Tests the records an archive is built from, namely rows, references, dates, addresses, lists and
 * the archive itself, mostly as local values without an album behind them. Many tests fill a
 * record with values unlike its defaults, clear or copy it, and compare the result with a new
 * record or a second filled one. Bad positions are followed through ui, which takes up the
 * internal errors they cause. The global list_count decides how many slots new rows and archives
 * get, so cleanup() puts it back after each test.
 */
#include <QtTest>

#include <optional>

#include "fakeuserinterface.h"
#include "model/archiveevents.h"
#include "model/archiverecords.h"
#include "model/commonutilities.h"
#include "model/inexactdate.h"
#include "model/messagebox.h"
#include "model/programsettings.h"
#include "texts/catalogue_texts.h"

using Ints = std::vector<int>;
// Lets the tables use Ints as a column type. The macro has to stand at global scope, outside the
// anonymous namespace, and before the first addColumn<Ints>.
Q_DECLARE_METATYPE(Ints)

namespace {

// An optional, so that init() can build a new one per run and no messages carry over between
// tests.
std::optional<FakeUserInterface> ui; // installed from init to cleanup

// The name is set last, so it holds whatever set_exact_date() does to the rest of the record.
VIC2_DATE exact_date(int day, int month, int year, const QString &name = {})
{
    VIC2_DATE date;
    set_exact_date(date, day, month, year);
    date.name = name;
    return date;
}

// A row with something in every part it owns.
VIC2_ELEMENT filled_row()
{
    VIC2_ELEMENT row;
    // Has to come first: reset_as() empties the row before it sets title and kind, so anything
    // filled in earlier would be lost.
    row.reset_as(QStringLiteral("Иванов"), 1);
    row.add_reference(1, 4);
    row.add_reference(1, 9);
    row.add_reference(8, 0);
    GROUP_REF group;
    group.name = "g";
    group.members.add(7, 1);
    group.number = 3;
    row.group_refs.append(group);
    row.spare_group_refs.append(group);
    row.file_path = "FOTO\\1.JPG";
    row.small_photo_name = "1.SPH";
    row.reserved_text = "r";
    row.main_photo = 4;
    row.path_kind = path_kind_absolute;
    row.coded = 1;
    row.first_date = exact_date(1, 9, 1985, "Первый");
    row.second_date = exact_date(2, 9, 1995);
    row.dates.append(exact_date(3, 3, 2000, "Третья"));
    // The first entry is the page count and matches the two photo references 4 and 9 added above.
    row.pages = {2, 0};
    row.group_ref_marker = 11;
    row.illustration_only = 1;
    row.document_copy = 1;
    row.status = row_status_optional;
    row.secret = 1;
    // The flags from here on are the opposite of what newRow() expects: status_passes, shown and
    // not_illustration start at 1 in a new row, secret_passes at 0. A clear() that forgets one of
    // them therefore shows up in the comparison.
    row.status_passes = 0;
    row.shown = 0;
    row.secret_passes = 1;
    row.not_illustration = 0;
    row.has_map_points = 1;
    row.external_player = 1;
    MAP_POINT point;
    point.list = 1;
    point.row = 4;
    point.values = {1, 2, 3, 4, 5};
    row.map_points.append(point);
    row.comment.add_line("комментарий");
    row.address.lines = {"улица", "дом"};
    return row;
}

} // namespace

// Each test works on its own local records. The ones that touch list_count, address_line_count or
// recent_references change global state.
class TestArchiveRecords : public QObject
{
    Q_OBJECT
private slots:
    // Also runs before each table row, so the error counts checked through ui start at nothing for
    // every row.
    void init()
    {
        ui.emplace();
        program_settings().internal_error_hidden = 0;
    }
    void cleanup()
    {
        ui.reset();
        // Done here and not in the tests, because Qt Test calls cleanup() after a failed check
        // too, and a list_count of 23 or 25 would upset the tests that expect 21 slots.
        list_count = 21;
    }

    void tables()
    {
        QCOMPARE(QString(list_placeholder_names[0]), QStringLiteral("000_PIC.sph"));
        QCOMPARE(QString(list_placeholder_names[2]), QStringLiteral("000_video.png"));
        QCOMPARE(QString(list_placeholder_names[7]), QStringLiteral("000_PPL_B.sph"));
        QCOMPARE(QString(list_placeholder_names[13]), QStringLiteral("000_DOC.sph"));
        QCOMPARE(QString(list_placeholder_names[20]), QStringLiteral("000_PIC.sph"));
        // Runs over the size of the built-in tables, not over list_count, which may be larger than
        // the tables.
        for (int slot = 0; slot < list_slot_count; ++slot) {
            const QString name = list_placeholder_names[slot];
            // The two tables may differ in the extension alone. For slot 2, 000_video.png must go
            // with 000_video.sph.
            QCOMPARE(QString(file_kind_placeholder_names[slot]), name.left(name.lastIndexOf('.')) + ".sph");
        }
        QCOMPARE(QString(blank_picture_name), QStringLiteral("000_blank.jpg"));
    }

    void newRow()
    {
        const VIC2_ELEMENT row;
        // One reference list per slot, present but empty, so that code may index by list number
        // without growing the row first.
        QCOMPARE(row.references.size(), 21);
        for (const VIC2_REFERENCE &reference : row.references)
            QVERIFY(reference.ids.empty() && reference.cached_count == 0);
        // 0 would name the first photo, so a row without a main photo has to start at -1.
        QCOMPARE(row.main_photo, -1);
        QCOMPARE(row.status_passes, 1);
        QCOMPARE(row.shown, 1);
        QCOMPARE(row.not_illustration, 1);
        QCOMPARE(row.secret_passes, 0);
        QVERIFY(date_is_undefined(row.first_date));
        QVERIFY(date_is_undefined(row.second_date));

        // list_count is read when a row is made, not fixed at build time.
        list_count = 23; // a row made after a file changed the count has as many references
        QCOMPARE(VIC2_ELEMENT().references.size(), 23);
    }

    void clearedRowIsANewRow()
    {
        VIC2_ELEMENT row = filled_row();
        row.clear();
        // Compared with a whole new row, so a field added later is covered as soon as the
        // comparison includes it and filled_row() sets it.
        QCOMPARE(row, VIC2_ELEMENT());
        QCOMPARE(row.references.size(), 21);
        QVERIFY(row.address.lines.isEmpty());

        // Filled again, because after clear() there would be nothing left for reset_as() to empty.
        row = filled_row();
        row.reset_as(QStringLiteral("Петров"), 7);
        VIC2_ELEMENT expected;
        expected.title = QStringLiteral("Петров");
        expected.row_kind = 7;
        QCOMPARE(row, expected);
    }

    void rowCopiesAreDeep()
    {
        const VIC2_ELEMENT row = filled_row();
        VIC2_ELEMENT copy = row;
        QCOMPARE(copy, row);
        // The edits reach into nested parts: ids, group members, map points, comment lines,
        // further dates and a date's inner year. If copy and row shared one of them, row would
        // change as well.
        copy.references[1].ids[0] = 77;
        copy.group_refs[0].members.set_at(0, 8, 8);
        copy.map_points[0].values[0] = 99;
        copy.comment.lines[0] = "другой";
        copy.dates[0].name = "другая";
        copy.first_date.from.year = 1900;
        // Compared with a newly filled row and not with copy, which has just been changed.
        QCOMPARE(row, filled_row());
    }

    void references()
    {
        VIC2_REFERENCE reference;
        QCOMPARE(reference.append(5), 1);
        QCOMPARE(reference.append(5), 2); // appending accepts duplicates
        QCOMPARE(reference.append(8), 3);
        QCOMPARE(reference.find(8), 2);
        QCOMPARE(reference.find(4), -1);
        reference.ids.push_back(3); // changed behind its back: find and count refresh the cache
        QCOMPARE(reference.find(3), 3);
        QCOMPARE(reference.cached_count, 4);
        QCOMPARE(reference.at(1), 5);
        reference.set_at(1, 6);
        QCOMPARE(reference.ids, Ints({5, 6, 8, 3}));
        // Removal returns the number of ids left. Taking position 0 of four leaves 3 and moves the
        // others down, so later positions refer to the shortened list.
        QCOMPARE(reference.remove_at(0), 3);
        QCOMPARE(reference.ids, Ints({6, 8, 3}));
        QCOMPARE(reference.remove_at(2), 2);
        QCOMPARE(reference.remove_at(1), 1);
        QCOMPARE(reference.remove_at(0), 0);
        QVERIFY(reference.ids.empty());
        QCOMPARE(reference.cached_count, 0);
        // None of the calls above used a bad position, so no error may have been reported.
        QVERIFY(ui->messages.isEmpty());
    }

    void badReferencePosition_data()
    {
        QTest::addColumn<int>("pos");
        // Two ids make 0 and 1 the valid positions, so 2 is the nearest bad one.
        QTest::newRow("equal to the count") << 2;
        QTest::newRow("beyond") << 10;
        QTest::newRow("negative") << -1;
    }
    void badReferencePosition()
    {
        QFETCH(int, pos);
        VIC2_REFERENCE reference;
        reference.append(4);
        reference.append(9);
        QVERIFY(!reference.check_position(pos));
        // The 0 stands for a failed read but is also a possible id, so a caller cannot tell from
        // the value alone. set_at() and remove_at() must leave {4, 9} as it was.
        QCOMPARE(reference.at(pos), 0);
        reference.set_at(pos, 1);
        QCOMPARE(reference.remove_at(pos), 0);
        QCOMPARE(reference.ids, Ints({4, 9}));
        // Four calls, four errors: check_position() reports by itself, and at(), set_at() and
        // remove_at() add one each.
        QCOMPARE(ui->internal_errors(7), 4);

        reference.cached_count = 5; // a stale count never opens a position past the ids
        // Position 3 lies below the cached count of 5 but past the two ids. The ids decide, and
        // the call adds a fifth error.
        QCOMPARE(reference.at(3), 0);
        QCOMPARE(ui->internal_errors(7), 5);
    }

    void rowReferences()
    {
        VIC2_ELEMENT row;
        QCOMPARE(row.add_reference(7, 3), 1);
        QCOMPARE(row.add_reference(7, 5), 2);
        // Here a row differs from VIC2_REFERENCE::append(), which accepts duplicates. The count
        // alone cannot tell the caller whether something was added.
        QCOMPARE(row.add_reference(7, 3), 2); // already present: unchanged count
        QCOMPARE(row.add_reference(1, 0), 1);
        QCOMPARE(row.find_reference(7, 5), 1);
        QCOMPARE(row.find_reference(8, 5), -1);
        QCOMPARE(row.reference_at(7, 0), 3);
        row.set_reference_at(7, 0, 4);
        QCOMPARE(row.references[7].ids, Ints({4, 5}));
        QCOMPARE(row.reference_count(7), 2);
        // Two ids in list 7 and one in list 1.
        QCOMPARE(row.total_reference_count(), 3);
        QCOMPARE(row.remove_reference_at(7, 1), 1);
        QCOMPARE(row.total_reference_count(), 2);
        // Empties the ids but keeps the 21 slots, so the row can be linked again without being
        // rebuilt.
        row.clear_references();
        QCOMPARE(row.total_reference_count(), 0);
        QCOMPARE(row.references.size(), 21);
        QVERIFY(ui->messages.isEmpty());

        // A list outside the row's references is a bad position too.
        QCOMPARE(row.add_reference(21, 1), 0);
        QCOMPARE(row.reference_at(-1, 0), 0);
        QCOMPARE(row.remove_reference_at(30, 0), 0);
        row.set_reference_at(21, 0, 1);
        QCOMPARE(row.find_reference(21, 1), -1);
        QCOMPARE(row.reference_count(21), 0);
        // Adding, reading, removing and setting report one error each. find_reference() and
        // reference_count() stay silent and answer -1 and 0, which makes them usable for asking
        // about a list that may not exist.
        QCOMPARE(ui->internal_errors(7), 4);
        QCOMPARE(row.references.size(), 21);
    }

    void rowDates_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("undefinedText");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        // The expected texts are taken from a second filled_row(), equal to the one tested, so the
        // table does not depend on the display format.
        const VIC2_ELEMENT row = filled_row();
        QTest::newRow("first") << 0 << false << date_display_text(row.first_date) << "Первый";
        QTest::newRow("second") << 1 << true << date_display_text(row.second_date) << "";
        // Numbers 0 and 1 are the row's two fixed dates, and from 2 on they count through dates,
        // so 2 is dates[0]. filled_row() has one further date, which puts 3 outside.
        QTest::newRow("further") << 2 << false << date_display_text(row.dates[0]) << "Третья";
        QTest::newRow("beyond the further dates") << 3 << true << ""
                                                  << "";
        QTest::newRow("negative") << -1 << true << ""
                                  << "";
    }
    void rowDates()
    {
        QFETCH(int, n);
        QFETCH(bool, undefinedText);
        QFETCH(QString, text);
        QFETCH(QString, name);
        const VIC2_ELEMENT row = filled_row();
        // Makes sure that the dates that exist have a visible text; otherwise two empty strings
        // could compare equal and prove nothing.
        QVERIFY(!text.isEmpty() || n > 2 || n < 0);
        QCOMPARE(row.date_text(n, undefinedText), text);
        QCOMPARE(row.date_name(n), name);
        if (n > 2 || n < 0)
            QVERIFY(date_is_undefined(row.date_at(n)));
        else
            QCOMPARE(row.date_at(n).name, name);
    }

    void undefinedDateText()
    {
        VIC2_ELEMENT row;
        // The flag decides whether an undefined date is spelled out or left empty. It has no
        // effect on a date that does not exist: number 2 stays empty until a further date is
        // appended.
        QCOMPARE(row.date_text(0, true), QStringLiteral("Дата не определена"));
        QCOMPARE(row.date_text(1, false), QString());
        QCOMPARE(row.date_text(2, true), QString()); // a row without further dates
        row.dates.append(VIC2_DATE());
        // Puts the appended date into the undefined state, which from then on gives a text where
        // the missing date gave none.
        reset_date(row.dates[0]);
        QCOMPARE(row.date_text(2, true), QStringLiteral("Дата не определена"));
        row.clear_dates();
        QVERIFY(row.dates.isEmpty());
    }

    void normalizePages_data()
    {
        QTest::addColumn<Ints>("photos");
        QTest::addColumn<Ints>("pagesBefore");
        QTest::addColumn<int>("count");
        QTest::addColumn<Ints>("photosAfter");
        QTest::addColumn<Ints>("pagesAfter");
        // {4, 9, 4} keeps the first of each id and becomes {4, 9}, and the page count follows as
        // 2. A pages vector that is too short is extended with 0, as {5} becomes {2, 0}.
        QTest::newRow("duplicate page")
            << Ints({4, 9, 4}) << Ints({3, 0}) << 2 << Ints({4, 9}) << Ints({2, 0});
        QTest::newRow("short pages vector")
            << Ints({4, 9, 4}) << Ints({5}) << 2 << Ints({4, 9}) << Ints({2, 0});
        // The first entry becomes the new count 3; the entries behind it, here 7 and 7, are not
        // the method's to change.
        QTest::newRow("longer pages vector keeps the rest")
            << Ints({1, 2, 1, 3}) << Ints({9, 7, 7}) << 3 << Ints({1, 2, 3}) << Ints({3, 7, 7});
        // Without photos the pages are removed altogether, so the row stops being a multipage one.
        QTest::newRow("no photo references") << Ints() << Ints({2, 0}) << 0 << Ints() << Ints();
    }
    void normalizePages()
    {
        QFETCH(Ints, photos);
        QFETCH(Ints, pagesBefore);
        QFETCH(int, count);
        QFETCH(Ints, photosAfter);
        QFETCH(Ints, pagesAfter);
        VIC2_ELEMENT row;
        // Appended directly to the reference, because add_reference() would turn the duplicates
        // away and leave nothing to normalize.
        for (int id : photos)
            row.references[1].append(id);
        row.pages = pagesBefore;
        QCOMPARE(row.normalize_pages(), count);
        QCOMPARE(row.references[1].ids, photosAfter);
        QCOMPARE(row.references[1].cached_count, count);
        QCOMPARE(row.pages, pagesAfter);
        QCOMPARE(row.is_multipage(), count > 0);
    }

    void isMultipage_data()
    {
        QTest::addColumn<Ints>("pages");
        QTest::addColumn<bool>("multipage");
        // Takes at least two entries and a non-zero first one. {3} has a count but is too short,
        // {0, 0} is long enough but has no pages.
        QTest::newRow("empty") << Ints() << false;
        QTest::newRow("one entry") << Ints({3}) << false;
        QTest::newRow("zero pages") << Ints({0, 0}) << false;
        QTest::newRow("two pages") << Ints({2, 0}) << true;
    }
    void isMultipage()
    {
        QFETCH(Ints, pages);
        QFETCH(bool, multipage);
        VIC2_ELEMENT row;
        row.pages = pages;
        QCOMPARE(row.is_multipage(), multipage);
    }

    void commentsAndAddresses()
    {
        VIC2_COMMENT comment;
        QCOMPARE(comment.add_line("a"), 1);
        // An empty line is a line like the others and counts.
        QCOMPARE(comment.add_line(""), 2);
        // Removed directly from lines: line_count() must go by what is there, not by an earlier
        // result of add_line().
        comment.lines.removeLast();
        QCOMPARE(comment.line_count(), 1);
        comment.clear();
        QCOMPARE(comment, VIC2_COMMENT());

        VIC2_ADDRESS address;
        // With true, an address of nothing but empty lines is reduced to none. One filled line is
        // enough to keep all three, as the empty ones hold the positions of the others.
        address.lines = {"", "", ""};
        address.normalize(true);
        QVERIFY(address.lines.isEmpty());

        address.lines = {"", "дом", ""};
        address.normalize(true);
        QCOMPARE(address.lines.size(), 3);

        // With false, the address is filled up with empty lines to address_line_count, here from 3
        // to 14, and the text stays where it was.
        address.lines = {"a", "b", "c"};
        address.normalize(false);
        QCOMPARE(address.lines.size(), 14);
        QCOMPARE(address.lines[2], QStringLiteral("c"));
        QVERIFY(address.lines[13].isEmpty());

        address_line_count = 2; // lines are never removed
        address.normalize(false);
        QCOMPARE(address.lines.size(), 14);
        // Put back by hand, since cleanup() looks after list_count and not after this global.
        address_line_count = 14;
    }

    void mapPointAndGroupReference()
    {
        MAP_POINT point;
        point.list = 3;
        point.row = 4;
        point.values = {1, 1, 1, 1, 1};
        point.clear();
        QCOMPARE(point, MAP_POINT());
        QCOMPARE(point.values, (std::array<int, 5>{}));

        GROUP_REF group;
        QCOMPARE(group.number, -1);
        group.name = "n";
        group.members.add(1, 1);
        // Set to a real member first, so that the -1 expected after clear() is known to come from
        // clear().
        group.members.current_index = 0;
        group.number = 5;
        group.clear();
        QVERIFY(group.name.isEmpty());
        QCOMPARE(group.members.count(), 0);
        // -1 is the cleared state of both current_index and number, because 0 would name the first
        // member and could be a real number.
        QCOMPARE(group.members.current_index, -1);
        QCOMPARE(group.number, -1);
    }

    void lists()
    {
        VIC2_OBJECT list;
        QCOMPARE(list.is_empty, 1);
        QCOMPARE(list.has_rows, 0);
        QCOMPARE(list.append_row(filled_row()), 1);
        QCOMPARE(list.append_row(VIC2_ELEMENT()), 2);
        QCOMPARE(list.cached_row_count, 2);
        // The two flags are stored, not worked out on reading, so they are brought up to date
        // before they are checked.
        list.update_flags();
        QCOMPARE(list.is_empty, 0);
        QCOMPARE(list.has_rows, 1);
        // Takes a row away without the list's knowledge; row_count() counts again and corrects
        // cached_row_count on the way.
        list.rows.removeLast();
        QCOMPARE(list.row_count(), 1);
        QCOMPARE(list.cached_row_count, 1);

        list.name = "Личности";
        list.first_date_name = "Дата рождения";
        list.second_date_name = "Дата смерти";
        list.current_row = 5;
        list.visible_rows = 4;
        list.reserved_values = {3, 4};
        // Clearing a list keeps its date names and its current row. The name, the visible rows,
        // the reserved values and the rows go back to those of a new list.
        list.clear();
        VIC2_OBJECT expected;
        expected.first_date_name = "Дата рождения";
        expected.second_date_name = "Дата смерти";
        expected.current_row = 5;
        QCOMPARE(list, expected);

        list.cached_row_count = 0;
        list.update_flags();
        QCOMPARE(list.is_empty, 1);
        QCOMPARE(list.has_rows, 0);
    }

    void newArchive()
    {
        const VIC2_BASE archive;
        QCOMPARE(archive.lists.size(), 21);
        QCOMPARE(archive.placeholder_names.size(), 21);
        for (int slot = 0; slot < 21; ++slot) {
            const VIC2_OBJECT &list = archive.lists[slot];
            // The names come from the built-in tables slot by slot, so the tables and the list
            // numbers have to stay in the same order.
            QCOMPARE(list.name, default_list_names[slot]);
            QCOMPARE(list.first_date_name, default_first_date_names[slot]);
            QCOMPARE(list.second_date_name, default_end_date_names[slot]);
            QVERIFY(list.rows.isEmpty());
            QCOMPARE(archive.placeholder_names[slot], QString(list_placeholder_names[slot]));
            QCOMPARE(archive.folders[slot], VECTOR_FOLDER_V3());
        }
        QCOMPARE(archive.lists[7].name, QStringLiteral("Личности"));
        QCOMPARE(archive.lists[7].first_date_name, QStringLiteral("Дата рождения"));
        // The defaults below are also what clear() has to restore. option_a starts at -1 while
        // option_b and secret_option start at 1, so setting everything to 0 would not give a new
        // archive.
        QCOMPARE(archive.version, 350);
        QCOMPARE(archive.archive_program_kind, 1);
        QCOMPARE(archive.album_kind, 1);
        QCOMPARE(archive.option_a, -1);
        QCOMPARE(archive.option_b, 1);
        QCOMPARE(archive.secret_option, 1);
        QCOMPARE(archive.relations.count, 0);
        QVERIFY(archive.albums.isEmpty());
        QVERIFY(date_is_undefined(archive.scratch_date));
    }

    // The argument concerns the date names alone; the other results must be the same in both runs.
    void clearedArchive_data()
    {
        QTest::addColumn<int>("keepDateNames");
        QTest::newRow("with default date names") << 0;
        QTest::newRow("keeping date names") << 1;
    }
    void clearedArchive()
    {
        QFETCH(int, keepDateNames);
        VIC2_BASE archive;
        // Nearly every field gets a value unlike its default, so that a field clear() should reset
        // but misses, or should keep but resets, fails one of the checks below.
        archive.name = "Выпуск";
        archive.info_file_path = "C:\\A\\___LIB\\ZELVO.KLV";
        archive.small_photo_dir = "C:\\A\\___LIB\\_SPH_\\";
        archive.standard_dir = "C:\\A\\___LIB\\_STD_\\";
        archive.reserved_text = "r";
        archive.document_copy_label = "Копия";
        archive.documents_label = "Работы";
        archive.album_kind = 4;
        archive.root_dir = "C:\\A\\";
        archive.root_parent_dir = "C:\\";
        archive.root_drive = 'C';
        archive.root_length = 5;
        archive.version = 322;
        archive.archive_program_kind = 3;
        archive.access_check_a = 11;
        archive.access_check_b = 12;
        archive.reserved_numbers = {5, 6};
        archive.start_list = 8;
        archive.reserved_flag = 1;
        archive.secret_row_groups = 2;
        archive.secret_file_rows = 1;
        archive.secret_subject_rows = 1;
        archive.optional_file_rows = 1;
        archive.optional_subject_rows = 1;
        archive.special_file_rows = 1;
        archive.special_subject_rows = 1;
        archive.stored_list_count = 21;
        archive.media_row_count = 9;
        archive.extra_setting = 4;
        archive.last_small_photo_number = 40;
        archive.comments[0].add_line("Комментарий к Альбому");
        archive.comments[2].add_line("c");
        archive.option_a = 0;
        archive.option_b = 0;
        archive.option_c = 1;
        archive.option_d = 1;
        archive.secret_option = 0;
        archive.current_list = 7;
        archive.change_count = 30;
        archive.small_photo_change_count = 3;
        archive.settings = {1, 2, 3, 4, 5, 6, 7};
        archive.reserved_texts.groups_of_nine[1][8] = "t";
        archive.reserved_texts.group_of_seven[6] = "u";
        archive.lists[7].append_row(filled_row());
        // The list's name and its first date name are both changed, because clear() treats them
        // differently: the name goes back to the default in both runs, the date name stays when
        // keepDateNames is 1.
        archive.lists[7].name = "Люди";
        archive.lists[7].first_date_name = "Родился";
        archive.lists[7].current_row = 0;
        archive.placeholder_names[3] = "other.sph";
        ALBUM_3 album;
        album.append_page();
        archive.albums.append(album);
        relation_add_person(archive.relations);
        FOLDER_V3 folder;
        folder.name = "Страница";
        folder.add_item(0);
        archive.folders[7].folders.append(folder);
        archive.folders[7].count = 1;
        archive.scratch_date = exact_date(1, 1, 2001);

        // The listeners are told first, while the archive still holds everything; the recent
        // references go later in the clear.
        QStringList steps;
        // The list is global and may hold entries from elsewhere, so it is emptied to make the
        // count in the handler exactly 1.
        recent_references.clear();
        recent_references.add(7, 0);
        QObject listener;
        // The handler runs inside archive.clear(), as sender and listener share a thread, and it
        // notes the state at that very moment. Emitting the signal after the emptying would show
        // an empty name.
        connect(&archive_events(), &ArchiveEvents::cleared, &listener, [&](const VIC2_BASE *cleared) {
            steps << (cleared == &archive ? "cleared" : "another archive cleared");
            steps << QStringLiteral("name %1, recent references %2")
                         .arg(archive.name)
                         .arg(recent_references.count());
        });

        archive.clear(keepDateNames);

        // Two entries and no more: the signal comes once, for this archive.
        QCOMPARE(steps, QStringList({"cleared", "name Выпуск, recent references 1"}));
        QCOMPARE(recent_references.count(), 0);

        // Kept.
        QCOMPARE(archive.small_photo_dir, QStringLiteral("C:\\A\\___LIB\\_SPH_\\"));
        QCOMPARE(archive.standard_dir, QStringLiteral("C:\\A\\___LIB\\_STD_\\"));
        QCOMPARE(archive.root_parent_dir, QStringLiteral("C:\\"));
        QCOMPARE(archive.root_drive, QChar('C'));
        QCOMPARE(archive.root_length, 5);
        QCOMPARE(archive.secret_row_groups, 2);
        QCOMPARE(archive.media_row_count, 9);
        QCOMPARE(archive.reserved_numbers, (std::array<int, 2>{5, 6}));
        QCOMPARE(archive.reserved_texts.groups_of_nine[1][8], QStringLiteral("t"));
        QCOMPARE(archive.reserved_texts.group_of_seven[6], QStringLiteral("u"));
        QCOMPARE(archive.lists[7].current_row, 0);

        // Emptied.
        QVERIFY(archive.name.isEmpty());
        QVERIFY(archive.info_file_path.isEmpty());
        QVERIFY(archive.reserved_text.isEmpty());
        QVERIFY(archive.document_copy_label.isEmpty());
        QVERIFY(archive.documents_label.isEmpty());
        QVERIFY(archive.root_dir.isEmpty());
        QCOMPARE(archive.album_kind, 1);
        QCOMPARE(archive.version, 350);
        QCOMPARE(archive.archive_program_kind, 1);
        QCOMPARE(archive.access_check_a, 0);
        QCOMPARE(archive.access_check_b, 0);
        QCOMPARE(archive.start_list, 0);
        QCOMPARE(archive.reserved_flag, 0);
        QCOMPARE(archive.secret_file_rows + archive.secret_subject_rows + archive.optional_file_rows
                     + archive.optional_subject_rows + archive.special_file_rows
                     + archive.special_subject_rows,
                 0);
        QCOMPARE(archive.stored_list_count, 0);
        QCOMPARE(archive.extra_setting, 0);
        QCOMPARE(archive.last_small_photo_number, 0);
        for (const VIC2_COMMENT &comment : archive.comments)
            QCOMPARE(comment, VIC2_COMMENT());
        QCOMPARE(archive.option_a, -1);
        QCOMPARE(archive.option_b, 1);
        QCOMPARE(archive.option_c, 0);
        QCOMPARE(archive.option_d, 0);
        QCOMPARE(archive.secret_option, 1);
        QCOMPARE(archive.current_list, 0);
        QCOMPARE(archive.change_count, 0);
        QCOMPARE(archive.small_photo_change_count, 0);
        QVERIFY(archive.settings.empty());
        QVERIFY(archive.albums.isEmpty());
        QCOMPARE(archive.relations, TOTAL_RELATIONS());
        QCOMPARE(archive.folders[7], VECTOR_FOLDER_V3());
        QVERIFY(date_is_undefined(archive.scratch_date));
        // The names and placeholder files of all slots return to the tables, including the changed
        // list 7 and placeholder 3, whatever keepDateNames says.
        for (int slot = 0; slot < 21; ++slot) {
            QCOMPARE(archive.lists[slot].name, default_list_names[slot]);
            QVERIFY(archive.lists[slot].rows.isEmpty());
            QCOMPARE(archive.placeholder_names[slot], QString(list_placeholder_names[slot]));
        }
        QCOMPARE(archive.lists[7].first_date_name,
                 keepDateNames ? QStringLiteral("Родился") : QStringLiteral("Дата рождения"));
        // The second date name was not touched, so it equals the default in both runs.
        QCOMPARE(archive.lists[7].second_date_name, QStringLiteral("Дата смерти"));
    }

    void archiveCopiesAreDeep()
    {
        VIC2_BASE archive;
        // One entry goes into each nested container, so that the edits below have something in
        // every part to change.
        archive.lists[7].append_row(filled_row());
        relation_add_person(archive.relations);
        archive.albums.append(ALBUM_3());
        archive.albums[0].append_page();
        archive.folders[7].folders.append(FOLDER_V3());
        archive.comments[0].add_line("a");

        VIC2_BASE copy = archive;
        QCOMPARE(copy, archive);
        // A snapshot from before the edits, as copy itself can no longer serve for comparison.
        const VIC2_BASE before = archive;
        copy.lists[7].rows[0].references[1].ids[0] = 55;
        copy.lists[7].rows[0].title = "другой";
        set_relation_cell(copy.relations, 0, 0, 5);
        copy.albums[0].pages[0].name = "стр";
        copy.folders[7].folders[0].add_item(3);
        copy.comments[0].lines[0] = "b";
        QCOMPARE(archive, before);
        // Shows that the edits really took effect in copy, so the equality above is not due to
        // nothing having changed.
        QVERIFY(!(copy == archive));

        copy = archive; // a copy of the whole archive is assigned back by value
        QCOMPARE(copy, archive);
    }

    void moreSlotsThanTheTables()
    {
        list_count = 23; // as a file with more list slots would set it
        VIC2_BASE archive;
        // Slots past the 21 table entries exist but have no default, so their names and
        // placeholders stay empty instead of being read beyond the end of the tables.
        QCOMPARE(archive.lists.size(), 23);
        QCOMPARE(archive.placeholder_names.size(), 23);
        archive.lists[22].name = "лишний";
        archive.clear(0);
        QCOMPARE(archive.lists[20].name, default_list_names[20]);
        QVERIFY(archive.lists[21].name.isEmpty());
        QVERIFY(archive.lists[22].name.isEmpty());
        QVERIFY(archive.placeholder_names[22].isEmpty());

        // clear() has to go by the slots the archive really has, here 23, and not by list_count.
        // Growing to 25 is the work of init_list_slots().
        list_count = 25; // more slots than the archive was built with: only those it has
        archive.clear(0);
        QCOMPARE(archive.lists.size(), 23);
        archive.init_list_slots();
        QCOMPARE(archive.lists.size(), 25);
    }

    void defaultDateNames()
    {
        VIC2_BASE archive;
        // Every list gets names of its own, so a slot that the reset passes over would keep its x
        // and y.
        for (VIC2_OBJECT &list : archive.lists) {
            list.first_date_name = "x";
            list.second_date_name = "y";
        }
        reset_default_date_names(archive);
        QCOMPARE(archive.lists[13].first_date_name, QStringLiteral("Дата начала"));
        QCOMPARE(archive.lists[13].second_date_name, QStringLiteral("Дата окончания"));
        // An empty default is written like the others: list 0 loses its x rather than keeping it
        // because the table has nothing to offer.
        QVERIFY(archive.lists[0].first_date_name.isEmpty());
        QCOMPARE(archive.lists[1].first_date_name, QStringLiteral("Дата"));
    }
};

// Runs with a QCoreApplication and no window system. The meta-object code included below must
// follow the class, which is declared in this .cpp file and not in a header.
QTEST_GUILESS_MAIN(TestArchiveRecords)
#include "tst_archiverecords.moc"
