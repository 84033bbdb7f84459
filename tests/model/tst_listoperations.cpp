/*
 * Exercises the operations on archive rows: sorting them into a list box, repointing, linking and
 * reordering their references, and collecting pages, files and summary texts from them. Each test
 * that needs rows builds a new model album, shapes rows directly or through helpers such as link,
 * calls the operation and then reads back both the result and the stored references. Many checks
 * concern the side effects: whether the other row gets a reference back, whether an output is
 * cleared, whether change_count moves. The current archive and the program settings are shared
 * state, and the settings are set again before every test.
 */
#include <QtTest>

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
using fixture::MessageRecorder;
using fixture::model_album;

namespace {

// Overwrites the titles of existing rows and adds rows where the list is too short. It never
// shortens the list, so rows beyond the given titles stay.
void set_titles(int list, const QStringList &titles)
{
    for (int i = 0; i < titles.size(); ++i) {
        // Since i grows by one, at most one row is lacking at each step, and a single add_row is
        // enough for row_of below.
        if (i >= archive().lists[list].rows.size())
            archive().add_row(list, titles[i], list, 1);
        row_of(list, i).title = titles[i];
    }
}

} // namespace

class TestListOperations : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before every test function and every data row. A test that switches a
    // setting off and then fails leaves early, so without this the next one would run with the
    // setting still off.
    void init()
    {
        program_settings().show_secret_files = 1;
        program_settings().show_secret_references = 1;
    }

    // ---- Reordering

    // ---- Sorting

    void sorting_data()
    {
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<int>("kind");
        QTest::addColumn<Ints>("order");
        // Kind 0 sorts by title. Rows 0 and 2 share a title and keep their row order after row 1.
        QTest::newRow("letters, equal titles in their order")
            << QStringList{QStringLiteral("Б"), QStringLiteral("А"), QStringLiteral("Б")} << 0
            << Ints{1, 0, 2};
        // The order is anna, Zeta, Борис, Елена, ёлка. Case is ignored: by character code the
        // capital Z would come before the small a.
        QTest::newRow("Latin before Cyrillic")
            << QStringList{QStringLiteral("Борис"), QStringLiteral("anna"), QStringLiteral("Zeta"),
                           QStringLiteral("ёлка"), QStringLiteral("Елена")}
            << 0 << Ints{1, 2, 0, 4, 3};
        // Twelve rows take the indexes to two digits. If ties were broken by the index as text,
        // the order would begin 0, 1, 10, 11, 2.
        QStringList equal;
        Ints in_place;
        for (int i = 0; i < 12; ++i) {
            equal.append(QStringLiteral("Иванов"));
            in_place.push_back(i);
        }
        QTest::newRow("twelve equal titles: 2 before 10") << equal << 0 << in_place;
    }
    void sorting()
    {
        QFETCH(QStringList, titles);
        QFETCH(int, kind);
        QFETCH(Ints, order);
        FixtureAlbum album(model_album(1, 0));
        set_titles(classes, titles);
        TextLines box;
        Ints out;
        const int width = show_list_in_list_box(classes, kind, box, out);
        QCOMPARE(out, order);
        int longest = 0;
        for (const QString &title : titles)
            longest = std::max(longest, int(title.size()));
        // The returned width is the longest title plus 10 characters: twelve times Иванов, six
        // letters, gives 16.
        QCOMPARE(width, longest + 10);
        QStringList expected_lines;
        for (const int row : order)
            expected_lines.append(titles[row]);
        // The control's lines and the row indexes in out run in parallel, so line i shows row
        // out[i].
        QCOMPARE(box.lines, expected_lines);
    }

    void sorting_by_date_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<Ints>("order");
        // Rows: 0 1990, 1 no date (counts as the year 1000), 2 the year 200 (a day number of five
        // digits, which as a text would sort after the others), 3 1990 with a time, 4 1990.
        QTest::newRow("by date") << 1 << Ints{2, 1, 0, 4, 3};
        // Not a plain mirror of the order above: rows 0 and 4 have the same date and keep their
        // row order in both directions.
        QTest::newRow("reversed") << 2 << Ints{3, 0, 4, 1, 2};
    }
    void sorting_by_date()
    {
        QFETCH(int, kind);
        QFETCH(Ints, order);
        FixtureAlbum album(model_album(1, 0));
        set_titles(classes,
                   {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                    QStringLiteral("e")});
        set_exact_date(row_of(classes, 0).first_date, 5, 5, 1990);
        set_exact_date(row_of(classes, 2).first_date, 5, 5, 200);
        set_exact_date(row_of(classes, 3).first_date, 5, 5, 1990);
        // Only the time sets this row apart from rows 0 and 4, which puts it after them by date
        // and before them when reversed.
        row_of(classes, 3).first_date.time_seconds = 600;
        set_exact_date(row_of(classes, 4).first_date, 5, 5, 1990);
        TextLines box;
        Ints out;
        // The titles have one letter, so the width rule of the title sort would give 11. The two
        // date kinds give a width of their own.
        QCOMPARE(show_list_in_list_box(classes, kind, box, out), 28);
        QCOMPARE(out, order);
        QCOMPARE(box.lines.size(), qsizetype(5));
    }

    // The rows are given as 2, 0 but come out sorted by title, один before три. Box and out are
    // reused to show that each call replaces their former content.
    void sorting_a_few_rows()
    {
        FixtureAlbum album(model_album(1, 0));
        set_titles(classes, {QStringLiteral("один"), QStringLiteral("два"), QStringLiteral("три")});
        TextLines box;
        Ints out;
        // Two rows follow the usual width rule, 4 + 10 = 14, while the single row below gives just
        // its title length, 3.
        QCOMPARE(show_rows_in_list_box(classes, {2, 0}, 0, box, out), 14);
        QCOMPARE(out, Ints({0, 2}));
        QCOMPARE(show_rows_in_list_box(classes, {1}, 0, box, out), 3);
        QCOMPARE(out, Ints({1}));
        QCOMPARE(box.lines, QStringList({QStringLiteral("два")}));
    }

    void date_sort_keys()
    {
        FixtureAlbum album(model_album());
        VIC2_DATE thousand;
        set_exact_date(thousand, 1, 1, 1000);
        int start = 0;
        int end = 0;
        date_range_interval(thousand, start, end, 1);
        // No date was set for this person, so the key is that of 1 January 1000, the date an
        // undefined one counts as.
        QCOMPARE(row_date_sort_key(persons, 0), QString::number(start));
        set_exact_date(row_of(persons, 1).first_date, 1, 1, 2000);
        QCOMPARE(row_date_sort_key(persons, 1), QStringLiteral("730500"));
        // Day and month stay set, but without a year they are not used: the key falls back to that
        // of the year 1000.
        row_of(persons, 2).first_date = row_of(persons, 1).first_date;
        row_of(persons, 2).first_date.from.no_year = 1;
        row_of(persons, 2).first_date.from.year = 0;
        QCOMPARE(row_date_sort_key(persons, 2), QString::number(start));
    }

    // ---- Copying and moving

    void repointing_references()
    {
        FixtureAlbum album(model_album());
        link(photos, 0, persons, 0);
        link(photos, 1, persons, 0);
        link(photos, 1, persons, 2);
        // Two rows referred to person 0, photos 0 and 1, so the result is 2. The new reference
        // takes the place of the old one: photo 1 goes from {0, 2} to {1, 2}.
        QCOMPARE(repoint_references(archive(), persons, 0, persons, 1), 2);
        QCOMPARE(ids(photos, 0, persons), Ints({1}));
        QCOMPARE(ids(photos, 1, persons), Ints({1, 2}));
        // A reference the row already has is not made twice.
        QCOMPARE(repoint_row_references(archive(), photos, 1, persons, 2, persons, 1), 1);
        QCOMPARE(ids(photos, 1, persons), Ints({1}));
        // The new target may be in another list. The reference then leaves the persons and appears
        // among the classes, so the same call finds nothing the second time and returns 0.
        QCOMPARE(repoint_row_references(archive(), photos, 1, persons, 1, classes, 4), 1);
        QCOMPARE(ids(photos, 1, classes), Ints({4}));
        QCOMPARE(repoint_row_references(archive(), photos, 1, persons, 1, classes, 4), 0);
        // A photo row that does not exist gives 0 instead of failing.
        QCOMPARE(repoint_row_references(archive(), photos, 9, persons, 1, classes, 4), 0);
    }

    // ---- References

    void linking_rows()
    {
        FixtureAlbum album(model_album());
        // One call writes the reference on both rows, and the photo becomes the person's main
        // photo, which had not been chosen before.
        link_rows(persons, 0, photos, 3);
        QCOMPARE(ids(persons, 0, photos), Ints({3}));
        QCOMPARE(ids(photos, 3, persons), Ints({0}));
        QCOMPARE(row_main_photo(persons, 0), 3);
        // Linking again leaves a single reference.
        link_rows(persons, 0, photos, 3);
        QCOMPARE(ids(persons, 0, photos), Ints({3}));
        QVERIFY(has_reference(persons, 0, photos, 3));
        QVERIFY(!has_reference(persons, 1, photos, 3));
        // Unlike link_rows this writes one side only: photo 4 gets no reference back.
        QCOMPARE(add_row_reference(persons, 1, photos, 4), 1);
        QVERIFY(!has_reference(photos, 4, persons, 1));
    }

    void references_to_a_set()
    {
        FixtureAlbum album(model_album());
        LIST_BOX set;
        set.add(photos, 0);
        set.add(0, 5); // a free entry: no row
        set.add(photos, 2);
        // The result matches the three entries of the set, the free one included, although only
        // two references are made.
        QCOMPARE(add_references_both_ways(persons, 1, set), 3);
        QCOMPARE(ids(persons, 1, photos), Ints({0, 2}));
        QCOMPARE(ids(photos, 2, persons), Ints({1}));

        // The mark must be there before the call, as it decides whether the photo gets a reference
        // back.
        row_of(photos, 4).illustration_only = 1;
        LIST_BOX second;
        second.add(photos, 4);
        QCOMPARE(set_references_to_set(persons, 2, second), 1);
        QCOMPARE(ids(persons, 2, photos), Ints({4}));
        QCOMPARE(ids(photos, 4, persons), Ints()); // an illustration gets no back reference
        // An empty set is accepted and gives 0.
        QCOMPARE(set_references_to_set(persons, 2, LIST_BOX()), 0);
    }

    void moving_a_reference_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<Ints>("order");
        QTest::newRow("in place") << 1 << 1 << Ints{0, 1, 2, 3};
        // The target is the position after the move: taking 0 out of 0, 1, 2, 3 and putting it at
        // index 2 gives 1, 2, 0, 3.
        QTest::newRow("forward") << 0 << 2 << Ints{1, 2, 0, 3};
        QTest::newRow("to the front") << 3 << 0 << Ints{3, 0, 1, 2};
        // A target beyond the last position is accepted and means the end.
        QTest::newRow("past the end") << 0 << 9 << Ints{1, 2, 3, 0};
    }
    void moving_a_reference()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(Ints, order);
        FixtureAlbum album(model_album());
        for (int photo = 0; photo < 4; ++photo)
            link(persons, 0, photos, photo);
        // Cleared after the links are made, so that only the move is counted. The move in place is
        // expected to count as one change too.
        archive().change_count = 0;
        QVERIFY(move_row_reference(persons, 0, photos, from, to));
        QCOMPARE(ids(persons, 0, photos), order);
        QCOMPARE(archive().change_count, 1);
        // The source, unlike the target, has to exist: there are four references, so 7 is refused.
        QVERIFY(!move_row_reference(persons, 0, photos, 7, 0));
    }

    // The call does more than read: the person's stored references are rearranged with the shown
    // photos first and the hidden photo 1 last. It still leaves change_count at 0, so this
    // reordering does not count as a change to the archive.
    void references_in_shown_order()
    {
        FixtureAlbum album(model_album());
        for (int photo = 0; photo < 4; ++photo)
            link(persons, 0, photos, photo);
        row_of(photos, 1).shown = 0;
        LIST_BOX out;
        archive().change_count = 0;
        QCOMPARE(row_references_in_order(persons, 0, photos, out), 3);
        QCOMPARE(pairs_of(out), Pairs({{photos, 0}, {photos, 2}, {photos, 3}}));
        QCOMPARE(ids(persons, 0, photos), Ints({0, 2, 3, 1}));
        QCOMPARE(archive().change_count, 0);
    }

    void counting_and_comparing_references()
    {
        FixtureAlbum album(model_album());
        link(persons, 0, photos, 0);
        link(persons, 0, photos, 1);
        link(persons, 1, photos, 0);
        link(persons, 1, photos, 1);
        link(persons, 1, photos, 2);
        row_of(photos, 1).illustration_only = 1;
        // The person has two photos, but the illustration is not counted.
        QCOMPARE(count_real_references(persons, 0, photos), 1);
        QVERIFY(rows_linked(persons, 0));
        QVERIFY(!rows_linked(persons, 2));
        // Inclusion has a direction: {0, 1} lies within {0, 1, 2}, but not the other way round
        // because of photo 2.
        QVERIFY(references_included_in(persons, 0, persons, 1));
        QVERIFY(!references_included_in(persons, 1, persons, 0));
        // References into the albums' list do not count.
        row_of(persons, 0).references[albums].append(0);
        QVERIFY(references_included_in(persons, 0, persons, 1));

        QVERIFY(!row_has_reference_links(photos, 3));
        // add_row returns the new number of rows, so one less is the index of the row just added.
        link(photos, 3, classes + 2, 0 + archive().add_row(classes + 2, QStringLiteral("event"), 10, 1) - 1);
        QVERIFY(row_has_reference_links(photos, 3));
        // Photo 4 has been given no reference in this test: being shown in an album is enough.
        archive().albums.append(album_showing({{photos, 4}}, 4));
        QVERIFY(row_has_reference_links(photos, 4));
    }

    // The references are tried in their order and document copies are passed over, so photo 1 is
    // chosen although photo 0 comes first.
    void main_photo_from_references()
    {
        FixtureAlbum album(model_album());
        link(persons, 0, photos, 0);
        link(persons, 0, photos, 1);
        row_of(photos, 0).document_copy = 1;
        row_of(persons, 0).main_photo = -1;
        QVERIFY(set_main_photo_from_references(persons, 0));
        QCOMPARE(row_of(persons, 0).main_photo, 1);
        // False means that nothing was set, here because the row already has a main photo.
        QVERIFY(!set_main_photo_from_references(persons, 0));
        row_of(photos, 1).document_copy = 1;
        // Any negative number stands for no main photo, not just -1. With both photos marked as
        // copies there is no candidate left.
        row_of(persons, 0).main_photo = -7;
        QVERIFY(!set_main_photo_from_references(persons, 0));
    }

    void pages_of_a_multi_page_photo()
    {
        FixtureAlbum album(model_album());
        link(photos, 0, photos, 3);
        link(photos, 0, photos, 4);
        row_of(photos, 0).pages = {2, 0, 0};
        std::vector<int> pages;
        // With true the photo itself comes first, followed by the photos it refers to: 0, 3, 4.
        // With false it is left out and two remain.
        QCOMPARE(collect_photo_pages(photos, 0, true, pages), 3);
        QCOMPARE(pages, Ints({0, 3, 4}));
        QCOMPARE(collect_photo_pages(photos, 0, false, pages), 2);
        // Photo 1 has no further pages, so the result is 0 even though the photo itself is asked
        // for. The reused vector shows that the former pages are cleared.
        QCOMPARE(collect_photo_pages(photos, 1, true, pages), 0);
        QVERIFY(pages.empty());
    }

    void cross_references()
    {
        FixtureAlbum album(model_album());
        // The references are written straight into the rows to leave them one-sided. The check
        // then adds the missing half on the other row.
        row_of(photos, 0).references[persons].append(1);
        row_of(photos, 1).references[persons].append(2);
        row_of(photos, 2).illustration_only = 1;
        row_of(persons, 0).references[photos].append(2);
        check_cross_references();
        QCOMPARE(ids(persons, 1, photos), Ints({0}));
        QCOMPARE(ids(persons, 2, photos), Ints({1}));
        QCOMPARE(ids(photos, 2, persons), Ints()); // an illustration gets none
    }

    // ---- Selections and texts

    void files_of_a_row()
    {
        FixtureAlbum album(model_album());
        archive().add_row(videos, QStringLiteral("clip"), videos, 1);
        // Photo 3 is linked before photo 1 and the class row is no file. Of the four links only
        // photo 3 and the clip are expected, since photo 1 is marked as an illustration.
        link(persons, 0, photos, 3);
        link(persons, 0, photos, 1);
        link(persons, 0, videos, 0);
        link(persons, 0, classes, archive().add_row(classes, QStringLiteral("class"), classes, 1) - 1);
        row_of(photos, 1).illustration_only = 1;
        LIST_BOX out;
        out.add(videos, 0);
        // The clip is in the box already and is not added twice. The result is the size of the
        // box, 2, though only one entry is new.
        QCOMPARE(collect_row_files(persons, 0, out, false), 2);
        QCOMPARE(pairs_of(out), Pairs({{videos, 0}, {photos, 3}}));
        // With true the box is emptied first, and the photos then come before the videos.
        QCOMPARE(collect_row_files(persons, 0, out, true), 2);
        QCOMPARE(pairs_of(out), Pairs({{photos, 3}, {videos, 0}}));
    }

    void shown_rows_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<Pairs>("rows");
        QTest::newRow("all") << 0 << Pairs{{photos, 0}, {photos, 2}, {photos, 3}, {photos, 4}};
        QTest::newRow("document copies") << 1 << Pairs{{photos, 2}};
        QTest::newRow("others") << 2 << Pairs{{photos, 0}, {photos, 3}, {photos, 4}};
    }
    void shown_rows()
    {
        QFETCH(int, kind);
        QFETCH(Pairs, rows);
        FixtureAlbum album(model_album());
        // The hidden photo is missing from all three kinds, so kinds 1 and 2 together make up kind
        // 0.
        row_of(photos, 1).shown = 0;
        row_of(photos, 2).document_copy = 1;
        LIST_BOX out;
        QCOMPARE(collect_shown_rows(photos, photos + 1, kind, out, true), int(rows.size()));
        QCOMPARE(pairs_of(out), rows);
    }

    void viewable_references()
    {
        FixtureAlbum album(model_album());
        row_of(photos, 0).illustration_only = 1;
        row_of(photos, 1).illustration_only = 1;
        row_of(photos, 2).secret = 1;
        program_settings().show_secret_files = 0;
        LIST_BOX source;
        source.add(photos, 0);
        source.add(photos, 1);
        source.add(photos, 2);
        LIST_BOX out;
        out.add(persons, 0);
        // The result equals the number of illustrations in the source, not of the rows kept: it
        // stays 2 while the output holds none and then one.
        QCOMPARE(filter_viewable_references(source, out), 2);
        QCOMPARE(out.count(), 0);
        // The setting is read at the time of the call, so the same source now lets the secret
        // photo through.
        program_settings().show_secret_files = 1;
        QCOMPARE(filter_viewable_references(source, out), 2);
        QCOMPARE(pairs_of(out), Pairs({{photos, 2}}));
    }

    void summary_texts()
    {
        FixtureAlbum album(model_album());
        LIST_BOX rows;
        rows.add(persons, 0);
        rows.add(persons, 2);
        // Every entry starts with a line break, the first one too. The limit of 5 is above the two
        // rows, so no dots follow.
        QCOMPARE(rows_summary_text(false, rows, {}, 5), QStringLiteral("\nperson 0\nperson 2"));
        // Only when entries are left out does a line of dots close the text. Two files with a
        // limit of 2 get none, a limit of 0 gives the dots alone.
        QCOMPARE(rows_summary_text(false, rows, {}, 1), QStringLiteral("\nperson 0\n... ... ..."));
        const QStringList files{QStringLiteral("/a/b/one.jpg"), QStringLiteral("/a/two.avi")};
        // With true the lines come from the file paths, cut down to the name after the last slash.
        QCOMPARE(rows_summary_text(true, rows, files, 2), QStringLiteral("\none.jpg\ntwo.avi"));
        QCOMPARE(rows_summary_text(true, rows, files, 0), QStringLiteral("\n... ... ..."));
    }

    void address_in_a_memo()
    {
        TextLines memo;
        memo.lines = {QStringLiteral("old")};
        // Set beforehand so that the check below proves the call resets it: filling the memo is
        // not an edit by the user.
        memo.modified = true;
        // The old line is replaced, and the blank and empty parts of the address are skipped, so
        // two of the four parts remain under the heading.
        show_address_in_memo(
            {QStringLiteral("Минск"), QStringLiteral("   "), QString(), QStringLiteral("ул. Ленина")}, memo,
            true, true);
        QCOMPARE(memo.lines,
                 QStringList({QString(), t_adres, QStringLiteral("Минск"), QStringLiteral("ул. Ленина")}));
        QVERIFY(!memo.modified);
        show_address_in_memo({}, memo, true, true);
        QCOMPARE(memo.lines, QStringList({QString(), t_informaciya_ob_adrese_otsutstvuet}));
        // With both flags off, an empty address leaves the memo with the two lines it had.
        show_address_in_memo({}, memo, false, false);
        QCOMPARE(memo.lines.size(), qsizetype(2));
    }
};

QTEST_GUILESS_MAIN(TestListOperations)
#include "tst_listoperations.moc"
