/*
 * Tests the operations of the current archive: adding, linking and deleting rows, choosing main
 * photos, naming small photos, and working with folders, dates, albums and access codes. A typical
 * test builds a FixtureAlbum, which fills archive(), changes it through link() or an archive
 * method, and then reads lists, references and cached values back. The settings, the installed
 * access code deriver, recent_references and document_links_changed are global, so init() or the
 * test itself first brings the ones it relies on into a known state. List 1 holds the photos, 7
 * the persons, 12 the events and 6 the rows made from albums.
 */
#include <QtTest>

#include "archivetesthelpers.h"
#include "fakeuserinterface.h"
#include "fixturearchive.h"
#include "model/archiveevents.h"
#include "model/archiveoperations.h"
#include "model/commonutilities.h"
#include "model/currentarchive.h"
#include "model/programsettings.h"
#include "model/secretview.h"
#include "texts/catalogue_texts.h"

using namespace archive_test;
using fixture::FixtureAlbum;
using fixture::MessageRecorder;
using fixture::model_album;

namespace {

// Gives access_code() a derivation that depends on the code and the version alone, so equal codes
// yield equal pairs within a run. The archive pointer is ignored.
class FakeDeriver : public AccessCodeDeriver
{
public:
    int derive_check_values(const VIC2_BASE *, int version, const QString &code, int &a, int &b) override
    {
        // Setting the lowest bit keeps the value non-zero even for a code that hashes to 0, so it
        // cannot be confused with the 0 that access_code() expects for an empty code.
        a = int(qHash(code)) | 1;
        // The version goes back unchanged, so deriving the same code for another version gives a
        // different pair.
        b = version;
        return 1;
    }
};

} // namespace

// Qt Test runs the private slots by name. A slot called x_data fills a table, and x() then runs
// once per table row, reading the columns with QFETCH; column names and types in the two must
// agree.
class TestArchiveOperations : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each table row, so a test may
    // switch show_secret_files to 0 and leave it there without affecting the next one.
    void init()
    {
        program_settings().show_secret_files = 1;
        program_settings().show_secret_references = 1;
        small_photo_recount_pending = 0;
    }

    // ---- Rows

    void add_row_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("shown_mark");
        QTest::addColumn<int>("stored_kind");
        QTest::addColumn<int>("matrix_size");
        // The fixture has three persons, so a fourth enlarges the relation matrix from 3 to 4,
        // while a new event leaves it at 3. In list 7 a kind of 2 is kept but 5 is stored as 0;
        // list 12 stores the 12 it is given.
        QTest::newRow("person keeps its sex") << 7 << 2 << 1 << 2 << 4;
        QTest::newRow("person with no sex") << 7 << 5 << 1 << 0 << 4;
        QTest::newRow("event keeps any kind") << 12 << 12 << 0 << 12 << 3;
    }
    void add_row()
    {
        QFETCH(int, list);
        QFETCH(int, kind);
        QFETCH(int, shown_mark);
        QFETCH(int, stored_kind);
        QFETCH(int, matrix_size);
        FixtureAlbum album(model_album());
        // Counted after the fixture is in place, so the expected result follows the list's own
        // size and the test holds for lists 7 and 12 alike.
        const int before = int(archive().lists[list].rows.size());
        const int count = archive().add_row(list, QStringLiteral("Новая"), kind, shown_mark);
        QCOMPARE(count, before + 1);
        QCOMPARE(archive().lists[list].cached_row_count, before + 1);
        const VIC2_ELEMENT &row = archive().lists[list].rows.last();
        QCOMPARE(row.title, QStringLiteral("Новая"));
        QCOMPARE(row.row_kind, stored_kind);
        // A new row needs one reference slot per list from the start, because linking code indexes
        // references by list number.
        QCOMPARE(row.references.size(), qsizetype(list_count));
        QCOMPARE(row.shown, 1);
        // The stored count and the real number of matrix rows are checked separately, since either
        // could be updated without the other.
        QCOMPARE(archive().relations.count, matrix_size);
        QCOMPARE(archive().relations.rows.size(), qsizetype(matrix_size));
        // A lower bound: how many steps of an addition are counted as changes is left open.
        QVERIFY(archive().change_count >= 2);
    }

    void appended_row_is_entered_in_the_index()
    {
        FixtureAlbum album(model_album());
        QList<QPair<int, int>> entered;
        // Declared after entered and therefore destroyed before it, which cuts the connection
        // before the list written by the lambda goes away. Sender and listener share a thread, so
        // the lambda runs inside add_row().
        QObject listener;
        connect(&archive_events(), &ArchiveEvents::index_attached_file, &listener,
                [&](const VIC2_BASE *a, int list, int row) {
                    // The event object is shared by whatever archives exist, so the pointer tells
                    // whether the signal is about the current one.
                    if (a == &archive())
                        entered.append({list, row});
                });
        archive().add_row(2, QStringLiteral("video"), 2, 1);
        QCOMPARE(entered, (QList<QPair<int, int>>{{2, 0}}));
    }

    void row_tests()
    {
        FixtureAlbum album(model_album());
        // With five photos, row 4 is the last and row 5 the first one outside. List 21 is likewise
        // the first number past the 21 slots, and negative numbers must be refused rather than
        // used as an index.
        QVERIFY(archive().row_exists(1, 4));
        QVERIFY(!archive().row_exists(1, 5));
        QVERIFY(!archive().row_exists(0, 0));
        QVERIFY(!archive().row_exists(1, -1));
        QVERIFY(!archive().row_exists(21, 0));
        QVERIFY(archive().is_valid_row(7, 2));
        QVERIFY(!archive().is_valid_row(-1, 0));
        // The album is appended without rebuild_album_rows(), so the size 1 expected for list 6 is
        // the number of albums, not of rows built from them.
        archive().albums.append(ALBUM_3());
        QCOMPARE(archive().list_size(6), 1);
        QCOMPARE(archive().list_size(1), 5);
    }

    // ---- References and main photos

    void first_photo_reference_becomes_main_photo()
    {
        FixtureAlbum album(model_album());
        // Photo 2 arrives first and becomes the main photo. Linking photo 4 afterwards extends the
        // references to {2, 4} but must not replace that choice, and both photos must name person
        // 0 in return.
        link(7, 0, 1, 2);
        QCOMPARE(archive().lists[7].rows[0].main_photo, 2);
        link(7, 0, 1, 4);
        QCOMPARE(archive().lists[7].rows[0].main_photo, 2);
        QCOMPARE(ids(7, 0, 1), (Ints{2, 4}));
        QCOMPARE(ids(1, 2, 7), (Ints{0}));
        QCOMPARE(ids(1, 4, 7), (Ints{0}));
        QCOMPARE(archive().main_photo(7, 0), 2);
    }

    // The link runs from person 0 (first) to photo 1 (second). Marking the photo as an
    // illustration suppresses the reference back to the person; marking the person changes
    // nothing, so the two sides are not symmetrical.
    void mutual_reference_and_illustrations_data()
    {
        QTest::addColumn<bool>("first_illustration");
        QTest::addColumn<bool>("second_illustration");
        QTest::addColumn<Ints>("forward");
        QTest::addColumn<Ints>("backward");
        QTest::newRow("neither") << false << false << Ints{1} << Ints{0};
        QTest::newRow("second is an illustration") << false << true << Ints{1} << Ints{};
        QTest::newRow("first is an illustration") << true << false << Ints{1} << Ints{0};
    }
    void mutual_reference_and_illustrations()
    {
        QFETCH(bool, first_illustration);
        QFETCH(bool, second_illustration);
        QFETCH(Ints, forward);
        QFETCH(Ints, backward);
        FixtureAlbum album(model_album());
        archive().lists[7].rows[0].illustration_only = first_illustration ? 1 : 0;
        archive().lists[1].rows[1].illustration_only = second_illustration ? 1 : 0;
        QVERIFY(archive().set_mutual_reference(7, 0, 1, 1, true));
        QCOMPARE(ids(7, 0, 1), forward);
        QCOMPARE(ids(1, 1, 7), backward);
        // Setting the link again reports no change. This includes the one-sided case, where the
        // missing back reference must not be taken for an incomplete link.
        QVERIFY(!archive().set_mutual_reference(7, 0, 1, 1, true));
    }

    void clearing_mutual_reference_and_document_links()
    {
        FixtureAlbum album(model_album());
        // Emptied first, so that the event added next is certain to be row 0, the number used in
        // the rest of the test.
        archive().lists[12].rows.clear();
        archive().add_row(12, QStringLiteral("diploma"), 12, 1);
        archive().lists[12].rows[0].document_copy = 1;
        link(7, 1, 12, 0);
        // Zeroed after link(), so that the 1 expected below comes from the clearing alone and not
        // from making the link.
        document_links_changed = 0;
        QVERIFY(archive().set_mutual_reference(7, 1, 12, 0, false));
        QCOMPARE(document_links_changed, 1);
        QCOMPARE(ids(7, 1, 12), Ints{});
        QCOMPARE(ids(12, 0, 7), Ints{});
        QVERIFY(!archive().set_mutual_reference(7, 1, 12, 0, false));
    }

    void self_reference_is_removed_once()
    {
        // When both ends are the same row, forward and backward reference would land in the same
        // list. The expected {3, 0} shows that 0 is entered once, and removal must take that one
        // entry and leave the neighbouring 3.
        FixtureAlbum album(model_album());
        link(1, 0, 1, 3);
        QVERIFY(archive().set_mutual_reference(1, 0, 1, 0, true));
        QCOMPARE(ids(1, 0, 1), (Ints{3, 0}));
        QVERIFY(archive().set_mutual_reference(1, 0, 1, 0, false));
        QCOMPARE(ids(1, 0, 1), Ints{3});
    }

    void unlinking_the_main_photo_data()
    {
        QTest::addColumn<Ints>("photos");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("main_photo");
        // With photos {3, 1, 4} the main photo is 3. Removing it hands the role to 1, the next in
        // reference order and not the lowest or the newest by rule.
        QTest::newRow("next photo in reference order") << Ints{3, 1, 4} << 3 << 1;
        // The stored value becomes -7 here. This is not a value for rows without photos in
        // general: unlink_row() leaves -1 in a person below, and main_photo() gives -1 for an
        // event without photos.
        QTest::newRow("only photo gives the placeholder of the persons") << Ints{2} << 2 << -7;
        QTest::newRow("another photo leaves the main photo") << Ints{3, 1} << 1 << 3;
    }
    void unlinking_the_main_photo()
    {
        QFETCH(Ints, photos);
        QFETCH(int, removed);
        QFETCH(int, main_photo);
        FixtureAlbum album(model_album());
        for (int photo : photos)
            link(7, 0, 1, photo);
        // Confirms the starting point: without it, the last table row could pass although the main
        // photo had been wrong from the beginning.
        QCOMPARE(archive().lists[7].rows[0].main_photo, photos.front());
        QVERIFY(archive().set_mutual_reference(7, 0, 1, removed, false));
        QCOMPARE(archive().lists[7].rows[0].main_photo, main_photo);
    }

    void reference_reads()
    {
        FixtureAlbum album(model_album());
        link(7, 2, 1, 4);
        // The result is a position, not an id: photo 4 stands at position 0. A row that does not
        // exist, such as 9 or -1, gives -1 or 0 like a missing reference.
        QCOMPARE(archive().find_reference(7, 2, 1, 4), 0);
        QCOMPARE(archive().find_reference(7, 2, 1, 3), -1);
        QCOMPARE(archive().find_reference(7, 9, 1, 4), -1);
        QCOMPARE(archive().reference_count(7, 2, 1), 1);
        QCOMPARE(archive().reference_count(7, -1, 1), 0);
        QCOMPARE(archive().reference_count(7, 3, 1), 0);
        QCOMPARE(archive().reference_at(7, 2, 1, 0), 4);
        // Created just before the bad position is read, so the counts below start from nothing. A
        // bad position yields 0, which is also a possible id, and the reported error is what tells
        // the two apart.
        FakeUserInterface messages;
        QCOMPARE(archive().reference_at(7, 2, 1, 1), 0);
        // The 7 is the number of the internal error and not list 7: tst_archiverecords.cpp counts
        // the same number for references that belong to no list.
        QCOMPARE(messages.internal_errors(7), 1);
        messages.clear();
        // A bad position is reported once and repairs no main photo.
        QCOMPARE(archive().remove_reference_at(7, 2, 1, 5), 0);
        QCOMPARE(messages.internal_errors(7), 1);
        QCOMPARE(archive().lists[7].rows[2].main_photo, 4);
        QVERIFY(archive().is_document_copy(5, 0));
        QVERIFY(!archive().is_document_copy(7, 0));
    }

    // The five photos have ids 0 to 4. A cached main photo survives if it is among the references,
    // as 4 in {2, 4}; cached 1 is a real photo but not referenced, so 2 is taken. Document copies
    // are passed over while another photo is left: with 2 marked, {2, 4} gives 4.
    void main_photo_choice_data()
    {
        QTest::addColumn<Ints>("photos");
        QTest::addColumn<Ints>("document_copies");
        QTest::addColumn<int>("cached");
        QTest::addColumn<bool>("success");
        QTest::addColumn<int>("chosen");
        QTest::newRow("no photo references") << Ints{} << Ints{} << 3 << true << -1;
        QTest::newRow("invalid cache takes the first") << Ints{2, 4} << Ints{} << -1 << true << 2;
        QTest::newRow("document copy passed over") << Ints{2, 4} << Ints{2} << -1 << true << 4;
        QTest::newRow("all document copies: the first") << Ints{2, 4} << Ints{2, 4} << -1 << true << 2;
        QTest::newRow("valid cache among references stays") << Ints{2, 4} << Ints{} << 4 << true << 4;
        QTest::newRow("valid cache not referenced") << Ints{2, 4} << Ints{} << 1 << true << 2;
        // Photo 9 does not exist. The choice then reports failure and leaves 9 in the row, even
        // though 4 would be valid and even if the cache named a real photo.
        QTest::newRow("first reference beyond the photos") << Ints{9, 4} << Ints{} << -1 << false << 9;
        QTest::newRow("cache valid, first reference beyond") << Ints{9, 4} << Ints{} << 1 << false << 9;
    }
    void main_photo_choice()
    {
        QFETCH(Ints, photos);
        QFETCH(Ints, document_copies);
        QFETCH(int, cached);
        QFETCH(bool, success);
        QFETCH(int, chosen);
        FixtureAlbum album(model_album());
        VIC2_ELEMENT &person = archive().lists[7].rows[1];
        // Written straight into the row instead of through link(), so no photo receives a
        // reference back and linking does not set a main photo before the choice is made.
        person.references[1].ids = photos;
        for (int photo : document_copies)
            archive().lists[1].rows[photo].document_copy = 1;
        person.main_photo = cached;
        QCOMPARE(archive().choose_main_photo(7, 1), success);
        QCOMPARE(person.main_photo, chosen);
        // Whatever the choice, the main photo read back names a photo or a placeholder.
        const int m = archive().main_photo(7, 1);
        // Valid photo ids end at 4 and placeholders are negative, so m < 5 covers both. After a
        // failed choice the row still holds 9, and main_photo() has to turn that into -7 instead
        // of passing it on.
        QVERIFY(m < 5);
        if (!success)
            QCOMPARE(m, -7);
    }

    void main_photo_of_photos_and_albums()
    {
        FixtureAlbum album(model_album());
        // A photo is its own main photo. Asking for it also repairs the row: the -1 is replaced by
        // 3 in the stored field, not just in the result.
        archive().lists[1].rows[3].main_photo = -1;
        QCOMPARE(archive().main_photo(1, 3), 3);
        QCOMPARE(archive().lists[1].rows[3].main_photo, 3);
        QCOMPARE(archive().main_photo(1, 7), 7); // a row outside the list comes back as it is

        ALBUM_3 book;
        book.append_page();
        ALBUM_PAGE_SRC_3 source;
        source.list = 1;
        source.row = 2;
        book.pages[0].sources.append(source);
        archive().albums.append(book);
        // Appending an album does not give it a row; this call builds list 6 from the albums. The
        // first page's source is row 2 of list 1, which is where the expected main photo 2 comes
        // from.
        archive().rebuild_album_rows();
        QCOMPARE(archive().lists[6].rows.size(), 1);
        QCOMPARE(archive().main_photo(6, 0), 2);
        // Wiped so that main_photo() must work out 2 again rather than return the value left by
        // the rebuild.
        archive().lists[6].rows[0].main_photo = -1;
        QCOMPARE(archive().main_photo(6, 0), 2);
        QVERIFY(archive().choose_main_photo(6, 0));
        QCOMPARE(archive().lists[6].rows[0].main_photo, 2);
    }

    void pictures_and_coding()
    {
        FixtureAlbum album(model_album());
        link(7, 0, 1, 1);
        // Coding is marked on the photo alone. Person 0 counts as coded through its main photo 1,
        // while person 1 has no photo and gives 0.
        archive().lists[1].rows[1].coded = 1;
        // Photo 2 becomes a two-page picture through its pages entry and the two photo references
        // added next. Photo 1 has no pages and a person is no picture, so both give 0.
        archive().lists[1].rows[2].pages = {2, 0};
        link(1, 2, 1, 3);
        link(1, 2, 1, 4);
        QCOMPARE(archive().photo_is_coded(1, 1), 1);
        QCOMPARE(archive().photo_is_coded(7, 0), 1);
        QCOMPARE(archive().photo_is_coded(7, 1), 0);
        QCOMPARE(archive().photo_is_coded(0, 0), 0);
        QCOMPARE(archive().multipage_page_count(1, 2), 2);
        QCOMPARE(archive().multipage_page_count(1, 1), 0);
        QCOMPARE(archive().multipage_page_count(7, 0), 0);

        // Hiding secret files also hides coded photo 1, and with it the small photo of person 0,
        // whose main photo it is.
        program_settings().show_secret_files = 0;
        QVERIFY(!archive().photo_viewable(1));
        QVERIFY(archive().photo_viewable(2));
        QVERIFY(!archive().small_photo_viewable(7, 0));
        QVERIFY(archive().small_photo_viewable(7, 1)); // the placeholder is always shown
        program_settings().show_secret_files = 1;
        // A row without photos shows the photo list's placeholder; a row with one has none.
        QCOMPARE(archive().placeholder_path(7, 1),
                 album.album() + QStringLiteral("___Lib/_STD_/000_PIC.sph"));
        QCOMPARE(archive().placeholder_path(7, 0), QString());
    }

    // ---- Small photos

    void row_without_photo_shows_the_placeholder_small_photo()
    {
        FixtureAlbum album(model_album());
        archive().lists[1].rows.clear();
        // Called for its side effect: rows was emptied directly, and row_count() brings
        // cached_row_count back in line with it.
        archive().lists[1].row_count();
        archive().lists[12].rows.clear();
        archive().add_row(12, QStringLiteral("выпускной"), 12, 1);
        QCOMPARE(archive().main_photo(12, 0), -1);
        QCOMPARE(archive().small_photo_path(12, 0),
                 album.album() + QStringLiteral("___Lib/_STD_/000_PIC.sph"));
    }

    void first_small_photo_of_a_new_archive_is_number_one()
    {
        FixtureAlbum album(model_album(0, 0));
        // The next number is the last one plus 1, so 0 leads to 1.SPH. The second photo getting
        // 2.SPH also shows that asking twice for the first path used up no number.
        QCOMPARE(archive().last_small_photo_number, 0);
        archive().add_row(1, QStringLiteral("first"), 1, 1);
        const QString path = archive().small_photo_path(1, 0);
        QCOMPARE(archive().lists[1].rows[0].small_photo_name, QStringLiteral("1.SPH"));
        QCOMPARE(path, album.small_photos() + QStringLiteral("1.SPH"));
        QCOMPARE(archive().last_small_photo_number, 1);
        // Asking again gives the same name.
        QCOMPARE(archive().small_photo_path(1, 0), path);
        archive().add_row(1, QStringLiteral("second"), 1, 1);
        QCOMPARE(archive().small_photo_path(1, 1), album.small_photos() + QStringLiteral("2.SPH"));
    }

    void no_small_photo_path_before_its_folder_is_known()
    {
        FixtureAlbum album(model_album());
        // Without a folder the result must be empty, as a bare file name would point into the
        // working directory. Linking still has to work in this state.
        archive().small_photo_dir.clear();
        QCOMPARE(archive().small_photo_path(1, 2), QString());
        QVERIFY(archive().set_mutual_reference(7, 0, 1, 2, true));
        QCOMPARE(archive().small_photo_path(7, 0), QString());
    }

    void small_photo_of_subject_rows_and_secrets()
    {
        FixtureAlbum album(model_album());
        link(7, 0, 1, 3);
        // A person's small photo is that of its main photo. Photo 3 carries 4.SPH because the
        // fixture numbers its small photos from 1.
        QCOMPARE(archive().small_photo_path(7, 0), album.small_photos() + QStringLiteral("4.SPH"));
        archive().lists[1].rows[3].secret = 1;
        program_settings().show_secret_files = 0;
        QCOMPARE(archive().small_photo_path(7, 0), QString());
        QCOMPARE(archive().small_photo_path(1, 3), QString());
        // A photo without a name would normally be given the next number. Here it is secret and
        // hidden, so the counter must stay at 5.
        archive().lists[1].rows[3].small_photo_name.clear();
        QCOMPARE(archive().small_photo_path(1, 3), QString());
        QCOMPARE(archive().last_small_photo_number, 5); // no number drawn for a hidden photo
    }

    void very_high_small_photo_number_asks_for_new_small_photos()
    {
        FixtureAlbum album(model_album(1, 0));
        MessageRecorder messages;
        // The name has to be empty or no new number would be drawn and the limit would not be
        // tested. The limit is passed, not enforced: the path with limit + 1 is still returned,
        // along with one message.
        archive().lists[1].rows[0].small_photo_name.clear();
        archive().last_small_photo_number = small_photo_number_warning_limit;
        QCOMPARE(archive().small_photo_path(1, 0),
                 album.small_photos() + QString::number(small_photo_number_warning_limit + 1)
                     + QStringLiteral(".SPH"));
        QCOMPARE(messages.message_texts(),
                 QStringList{t_pozhalujsta_perezapishite_vse_malye_foto + QStringLiteral("\n")
                             + t_v_redaktore_podklyucheniya_foto_video});
    }

    void small_photo_numbers()
    {
        // The number is read from the leading digits of the file name, with the folder skipped:
        // /a/b/44.SPH gives 44 and 17x.SPH gives 17. Without leading digits the result is 0.
        QCOMPARE(small_photo_number_of(QStringLiteral("/a/b/44.SPH")), 44);
        QCOMPARE(small_photo_number_of(QStringLiteral("17x.SPH")), 17);
        QCOMPARE(small_photo_number_of(QStringLiteral("abc.SPH")), 0);
        QCOMPARE(small_photo_number_of(QString()), 0);
        FixtureAlbum album(model_album());
        archive().lists[1].rows[2].small_photo_name = QStringLiteral("40.SPH");
        archive().lists[1].rows[2].secret = 1;
        archive().lists[1].rows[4].small_photo_name.clear();
        program_settings().show_secret_files = 0;
        // A full copy to compare with afterwards: the search must count the hidden secret photo
        // with number 40, yet must not give the photo without a name a new one.
        const VIC2_BASE before = archive();
        QCOMPARE(highest_small_photo_number(archive()), 40);
        QVERIFY(archive() == before);
    }

    // ---- Paths

    void parent_folder_helpers()
    {
        FixtureAlbum album(model_album());
        QVERIFY(archive().is_in_parent_folder(album.parent() + QStringLiteral("x/y.jpg")));
        QVERIFY(!archive().is_in_parent_folder(album.base() + QStringLiteral("Class2/y.jpg")));
        QCOMPARE(archive().relative_to_parent_folder(album.parent() + QStringLiteral("x//y.jpg")),
                 QStringLiteral("x/y.jpg"));
        // An empty parent folder is a prefix of any path, so it needs its own check; otherwise
        // every file would seem to lie inside.
        archive().root_parent_dir.clear();
        QVERIFY(!archive().is_in_parent_folder(album.parent() + QStringLiteral("x/y.jpg")));
    }

    // ---- Deleting rows

    void deleting_a_person_data()
    {
        // The current row follows its person: deleting 0 while 2 is current gives 1, and deleting
        // a later row changes nothing. If the current person goes, the number stays and now names
        // the next one, except at the end, where 2 becomes 1.
        QTest::addColumn<int>("deleted");
        QTest::addColumn<int>("current_before");
        QTest::addColumn<int>("current_after");
        QTest::newRow("first") << 0 << 2 << 1;
        QTest::newRow("current itself") << 1 << 1 << 1;
        QTest::newRow("after the current") << 2 << 1 << 1;
        QTest::newRow("last while current") << 2 << 2 << 1;
    }
    void deleting_a_person()
    {
        QFETCH(int, deleted);
        QFETCH(int, current_before);
        QFETCH(int, current_after);
        FixtureAlbum album(model_album());
        VIC2_BASE &a = archive();
        // Photo n belongs to person n, so after the deletion each remaining photo shows whether
        // its reference was renumbered correctly.
        for (int person = 0; person < 3; ++person)
            link(1, person, 7, person);
        set_relation_cell(a.relations, 0, 2, 5);
        set_relation_cell(a.relations, 2, 0, 6);
        a.lists[7].current_row = current_before;
        // The result is not the number of rows left, which is two here. A row that does not exist
        // gives 0.
        QCOMPARE(a.remove_row(7, deleted), 1);
        QCOMPARE(a.lists[7].current_row, current_after);
        QCOMPARE(a.relations.count, 2);
        QCOMPARE(a.relations.rows.size(), 2);
        for (const VIC2_RELATION &row : a.relations.rows)
            QCOMPARE(row.cells.size(), std::size_t(2));
        for (int person = 0; person < 2; ++person) {
            // Persons after the deleted one move down by one while photos keep their numbers. With
            // 0 deleted, the new person 0 is the former 1 and must be tied to photo 1.
            const int photo = person < deleted ? person : person + 1;
            QCOMPARE(ids(1, photo, 7), Ints{person});
            QCOMPARE(ids(7, person, 1), Ints{photo});
        }
        QCOMPARE(ids(1, deleted, 7), Ints{});
        // The value at (0, 2) outlives the deletion only if person 1 goes, since otherwise one of
        // its two persons is gone. Column 2 then becomes column 1.
        if (deleted == 1)
            QCOMPARE(relation_cell(a.relations, 0, 1), 5);
    }

    void deleting_the_only_row()
    {
        FixtureAlbum album(model_album(1, 0));
        archive().lists[1].current_row = 0;
        QCOMPARE(archive().remove_row(1, 0), 2);
        // An emptied list keeps 0 as its current row, not -1, so code using current_row must still
        // check that the row exists.
        QCOMPARE(archive().lists[1].current_row, 0);
        QCOMPARE(archive().lists[1].cached_row_count, 0);
    }

    void deleting_a_row_that_does_not_exist_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("row");
        QTest::newRow("past the end") << 1 << 5;
        QTest::newRow("negative") << 1 << -1;
        QTest::newRow("no such list") << 40 << 0;
        QTest::newRow("negative list") << -2 << 0;
    }
    void deleting_a_row_that_does_not_exist()
    {
        QFETCH(int, list);
        QFETCH(int, row);
        FixtureAlbum album(model_album());
        // The comparison covers the whole archive, so a refused deletion may not leave a partial
        // change behind.
        const VIC2_BASE before = archive();
        QCOMPARE(archive().remove_row(list, row), 0);
        QVERIFY(archive() == before);
    }

    void unlinking_counts_rows_that_had_the_photo_as_main_photo()
    {
        FixtureAlbum album(model_album());
        link(7, 0, 1, 2);
        link(7, 1, 1, 2);
        link(7, 1, 1, 0);
        const int result = archive().unlink_row(1, 2);
        // Persons 0 and 1 both had photo 2 as main photo, and a photo is its own, which makes 3.
        // Person 0 is left with -1, person 1 falls back to photo 0.
        QCOMPARE(result, 3); // both persons and the photo itself
        QCOMPARE(archive().lists[7].rows[0].main_photo, -1);
        QCOMPARE(archive().lists[7].rows[1].main_photo, 0);
    }

    // ---- Folders

    void folders()
    {
        FixtureAlbum album(model_album());
        VIC2_BASE &a = archive();
        a.folders[7].folders = {FOLDER_V3{"a", {0, 2}, 0}, FOLDER_V3{"b", {1}, 0}, FOLDER_V3{"c", {}, 0}};
        // Set by hand because assigning the folder list directly does not touch the stored count.
        a.folders[7].count = 3;
        QCOMPARE(a.folder_item_count(7, 0), 2);
        QCOMPARE(a.folder_item_count(7, 3), 0);
        QCOMPARE(a.folder_item_count(25, 0), 0);
        // Items above the given row move down by one: {0, 2} becomes {0, 1} and {1} becomes {0}.
        // Item 0 itself stays, so this call does not take the row out of its folder.
        QCOMPARE(a.shift_folder_items(7, 0), 3);
        QCOMPARE(a.folders[7].folders[0].items, (Ints{0, 1}));
        QCOMPARE(a.folders[7].folders[1].items, (Ints{0}));
        a.delete_folder(7, 0);
        QCOMPARE(a.folders[7].folders.size(), 2);
        QCOMPARE(a.folders[7].folders[0].name, QStringLiteral("b"));
        QCOMPARE(a.folders[7].count, 2);
        // A folder number past the end, or a list without folders, must leave things as they are.
        a.delete_folder(7, 5);
        QCOMPARE(a.folders[7].count, 2);
        a.delete_folder(8, 0);
        QCOMPARE(a.folders[8].folders.size(), 0);
    }

    // ---- Dates

    void date_names()
    {
        FixtureAlbum album(model_album());
        VIC2_BASE &a = archive();
        // Without a name of its own, a date takes the list's first or second date name. Further
        // dates have no such default, so 2 gives an empty text. A name set in the row wins over
        // the list's.
        QCOMPARE(a.date_name(7, 0, 0), QStringLiteral("Дата рождения"));
        QCOMPARE(a.date_name(7, 0, 1), QStringLiteral("Дата смерти"));
        QCOMPARE(a.date_name(7, 0, 2), QString());
        a.lists[7].rows[0].first_date.name = QStringLiteral("Свадьба");
        QCOMPARE(a.date_name(7, 0, 0), QStringLiteral("Свадьба"));
        set_exact_date(a.lists[7].rows[0].second_date, 3, 4, 1990);
        QCOMPARE(a.date_text(7, 0, 1, true), date_display_text(a.lists[7].rows[0].second_date));
        QCOMPARE(a.date_text(7, 0, 0, true), t_date_undefined);
        QCOMPARE(a.row_date(7, 0, 1), a.lists[7].rows[0].second_date);
        QCOMPARE(a.named_date_text(7, 0, 1, 0, 1), date_with_time_text(a.lists[7].rows[0].second_date, 0, 1));
        // Row 9 does not exist, so the result is empty even though the last argument asks for the
        // text of undefined dates.
        QCOMPARE(a.date_text(7, 9, 0, true), QString());
    }

    // ---- Albums

    void albums_and_their_rows()
    {
        FixtureAlbum album(model_album());
        VIC2_BASE &a = archive();
        for (int i = 0; i < 3; ++i) {
            ALBUM_3 book;
            book.title = QStringLiteral("album %1").arg(i);
            // Three pages, but a source on the first alone: after the rebuild page_count() is
            // expected to be 1, without the two empty pages.
            book.append_page();
            book.append_page();
            book.append_page();
            ALBUM_PAGE_SRC_3 source;
            source.list = 1;
            source.row = i;
            book.pages[0].sources.append(source);
            a.albums.append(book);
        }
        // A name chosen by the user must survive the rebuild, which replaces the rows of list 6
        // and not the list's name.
        a.lists[6].name = QStringLiteral("Мои альбомы");
        a.rebuild_album_rows();
        QCOMPARE(a.lists[6].name, QStringLiteral("Мои альбомы"));
        QCOMPARE(a.lists[6].rows.size(), 3);
        QCOMPARE(a.albums[0].page_count(), 1);
        QCOMPARE(a.lists[6].rows[1].title, QStringLiteral("album 1"));
        QCOMPARE(a.lists[6].rows[1].main_photo, 1);
        QCOMPARE(a.lists[6].rows[1].secret_passes, 1);
        QVERIFY(a.is_album_source(1, 2));
        QVERIFY(!a.is_album_source(1, 3));
        QCOMPARE(a.album_count(), 3);
        // Returns the number of albums left. Albums and rows of list 6 must shift together, so
        // index 1 names the former album 2 in both; deleting album 7, which does not exist,
        // returns the unchanged 2.
        QCOMPARE(a.delete_album(1), 2);
        QCOMPARE(a.lists[6].rows.size(), 2);
        QCOMPARE(a.lists[6].cached_row_count, 2);
        QCOMPARE(a.lists[6].rows[1].title, QStringLiteral("album 2"));
        QCOMPARE(a.albums[1].title, QStringLiteral("album 2"));
        QCOMPARE(a.delete_album(7), 2);
        QVERIFY(!a.row_exists(6, 2));
    }

    // ---- The archive as a whole

    void emptiness_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("access_check");
        QTest::addColumn<bool>("with_row");
        QTest::addColumn<bool>("empty");
        QTest::newRow("nothing") << QString() << 0 << false << true;
        // A name or an access code alone is enough to make an archive count as not empty, even
        // without a row.
        QTest::newRow("only a name") << QStringLiteral("10 Б") << 0 << false << false;
        QTest::newRow("only an access code") << QString() << 77 << false << false;
        QTest::newRow("a row") << QString() << 0 << true << false;
    }
    void emptiness()
    {
        QFETCH(QString, name);
        QFETCH(int, access_check);
        QFETCH(bool, with_row);
        QFETCH(bool, empty);
        VIC2_BASE a;
        a.name = name;
        a.access_check_a = access_check;
        if (with_row)
            a.add_row(15, QStringLiteral("шахматы"), 15, 1);
        QCOMPARE(a.is_empty(), empty);
        QCOMPARE(a.lists[15].has_rows, with_row ? 1 : 0);
    }

    void access_code()
    {
        VIC2_BASE a;
        // Both start at 5, so the 0 expected further down must have been written by
        // access_code_check_values().
        int x = 5;
        int y = 5;
        install_access_code_deriver(nullptr);
        QCOMPARE(access_code_check_values(350, QStringLiteral("1234"), x, y), 0);
        QVERIFY(!a.access_code_matches(QString()));
        QVERIFY(!a.access_code_matches(QStringLiteral("1234")));

        FakeDeriver deriver;
        install_access_code_deriver(&deriver);
        QCOMPARE(access_code_check_values(350, QString(), x, y), 0);
        QCOMPARE(x, 0);
        QCOMPARE(access_code_check_values(350, QStringLiteral("1234"), x, y), 1);
        // The derived pair is stored as the archive's own. It was derived for 350, the version a
        // new VIC2_BASE starts with.
        a.access_check_a = x;
        a.access_check_b = y;
        QVERIFY(a.access_code_matches(QStringLiteral("1234")));
        QVERIFY(!a.access_code_matches(QStringLiteral("1235")));
        QVERIFY(!a.access_code_matches(QString()));
        // Taken out again before the local deriver goes out of scope. Without a deriver even the
        // right code must be refused, although the stored pair is unchanged.
        install_access_code_deriver(nullptr);
        QVERIFY(!a.access_code_matches(QStringLiteral("1234")));
    }

    void global_entry_points()
    {
        QCOMPARE(verify_archive_references(), 1);
        int dropped = 0;
        QObject listener;
        connect(&archive_events(), &ArchiveEvents::changed, &listener, [&](const VIC2_BASE *changed) {
            if (changed == &archive())
                ++dropped;
        });
        // One entry is put in so that the count of 0 afterwards proves the reset emptied the
        // global list. The changed signal must come exactly once for it.
        recent_references.add(7, 0);
        reset_archive_indexes(archive());
        QCOMPARE(dropped, 1);
        QCOMPARE(recent_references.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestArchiveOperations)
#include "tst_archiveoperations.moc"
