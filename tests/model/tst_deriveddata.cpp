/*
 * Checks the values the archive model derives from its rows: per-row view flags, per-list visible
 * counts, archive-wide row totals, and the cleaned-up links and page data of multi-page photos.
 * Each test sets raw fields such as status, secret or references on a small album or a bare
 * VIC2_BASE, runs one recount or check routine, and then compares the derived fields. Tests built
 * on FixtureAlbum work through the shared archive() and program_settings(), while those with a
 * local VIC2_BASE keep to their own object.
 */
#include <QSet>
#include <QtTest>

#include <optional>

#include "archivetesthelpers.h"
#include "fakeuserinterface.h"
#include "fixturearchive.h"
#include "model/archiveoperations.h"
#include "model/currentarchive.h"
#include "model/programsettings.h"
#include "model/secretview.h"
#include "model/splashprogress.h"
#include "model/waitwindow.h"
#include "texts/catalogue_texts.h"

using namespace archive_test;
using fixture::FixtureAlbum;
using fixture::model_album;

namespace {

// Held in an optional so that each test gets a newly built object. The exact comparison of wait
// texts in all_multipage_photos relies on starting with none recorded.
std::optional<FakeUserInterface> ui; // installed from init to cleanup

} // namespace

// QtTest calls init and cleanup around every test function, and again for each data row. A slot
// whose name ends in _data supplies the rows for the slot of the same name without that ending.
class TestDerivedData : public QObject
{
    Q_OBJECT

private slots:
    // Puts the global modes and view state back to a known start, since they are shared by all
    // tests in the process and one test's values would otherwise reach the next.
    void init()
    {
        full_check_mode = 0;
        reset_view_state();
        splash_showing = 0;
        wait_window_suppressed = 0;
        ui.emplace();
    }
    void cleanup() { ui.reset(); }

    // ---- View flags

    void status_and_secret_filters_data()
    {
        QTest::addColumn<int>("secret_filter");
        QTest::addColumn<int>("status_filter");
        QTest::addColumn<Ints>(
            "status_passes"); // rows: ordinary, special, optional, secret ordinary, illustration
        QTest::addColumn<Ints>("shown");
        QTest::addColumn<Ints>("secret_passes");
        // Equals the sum of status_passes, not of shown. In the first row the ordinary row and the
        // illustration both pass the status filter, giving 2, although only one of them has shown
        // set.
        QTest::addColumn<int>("visible");
        QTest::newRow("ordinary only, no secrets")
            << 1 << 1 << Ints{1, 0, 0, 0, 1} << Ints{1, 0, 0, 0, 0} << Ints{1, 1, 1, 0, 1} << 2;
        QTest::newRow("special only")
            << 1 << 2 << Ints{0, 1, 0, 0, 0} << Ints{0, 1, 0, 0, 0} << Ints{1, 1, 1, 0, 1} << 1;
        QTest::newRow("optional only")
            << 1 << 3 << Ints{0, 0, 1, 0, 0} << Ints{0, 0, 1, 0, 0} << Ints{1, 1, 1, 0, 1} << 1;
        // Status filter 0 is not "everything": the special row still fails it, so four of the five
        // rows count.
        QTest::newRow("ordinary and optional, all secrets")
            << 0 << 0 << Ints{1, 0, 1, 1, 1} << Ints{1, 0, 1, 1, 0} << Ints{1, 1, 1, 1, 1} << 4;
        // Secret filter 2 also clears status_passes on rows that are not secret, so the secret
        // filter limits the status result as well.
        QTest::newRow("secrets only")
            << 2 << 0 << Ints{0, 0, 0, 1, 0} << Ints{0, 0, 0, 1, 0} << Ints{0, 0, 0, 1, 0} << 1;
    }
    void status_and_secret_filters()
    {
        QFETCH(int, secret_filter);
        QFETCH(int, status_filter);
        QFETCH(Ints, status_passes);
        QFETCH(Ints, shown);
        QFETCH(Ints, secret_passes);
        QFETCH(int, visible);
        FixtureAlbum album(model_album(5, 0));
        QList<VIC2_ELEMENT> &rows = archive().lists[1].rows;
        rows[1].status = row_status_special;
        rows[2].status = row_status_optional;
        rows[3].secret = 1;
        rows[4].illustration_only = 1;
        // The raw fields must be set before this call, because the flags compared below are
        // computed from them here.
        archive().recount_visible_rows(1, secret_filter, status_filter);
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(rows[i].status_passes, status_passes[std::size_t(i)]);
            QCOMPARE(rows[i].shown, shown[std::size_t(i)]);
            QCOMPARE(rows[i].secret_passes, secret_passes[std::size_t(i)]);
            // A row stopped by the secret filter must not keep not_illustration, even when it is
            // an ordinary row.
            if (rows[i].secret_passes == 0)
                QCOMPARE(rows[i].not_illustration, 0);
        }
        QCOMPARE(rows[4].not_illustration, 0);
        QCOMPARE(rows[0].not_illustration, secret_passes[0]);
        QCOMPARE(archive().lists[1].visible_rows, visible);
    }

    void ranges_of_lists_data()
    {
        QTest::addColumn<int>("range");
        QTest::addColumn<Ints>("counted"); // lists whose visible_rows were set
        // Range 0 takes in every list used here, 1 the file lists and 2 the subject lists; 7
        // selects just that list. A number matching no list, such as 30, must change nothing.
        QTest::newRow("all lists") << 0 << Ints{1, 2, 6, 7, 20};
        QTest::newRow("file lists") << 1 << Ints{1, 2};
        QTest::newRow("subject lists") << 2 << Ints{6, 7, 20};
        QTest::newRow("one list") << 7 << Ints{7};
        QTest::newRow("no such list") << 30 << Ints{};
    }
    void ranges_of_lists()
    {
        QFETCH(int, range);
        QFETCH(Ints, counted);
        VIC2_BASE a;
        for (int list : {1, 2, 6, 7, 20}) {
            a.add_row(list, QStringLiteral("row"), list, 1);
            // A recount cannot give -1, so a list still holding it afterwards was not touched.
            // Each list has one row, so a counted list ends at 1.
            a.lists[list].visible_rows = -1;
        }
        a.recount_visible_rows(range, 0, 0);
        for (int list : {1, 2, 6, 7, 20}) {
            const bool in_range = std::find(counted.begin(), counted.end(), list) != counted.end();
            QCOMPARE(a.lists[list].visible_rows, in_range ? 1 : -1);
        }
    }

    void view_flags_follow_the_filters()
    {
        FixtureAlbum album(model_album());
        archive().lists[1].rows[0].secret = 1;
        archive().lists[7].rows[0].secret = 1;
        // Opposite filters for files and subjects show that each side follows its own setting: 0
        // lets the secret file through, 1 hides the secret subject.
        program_settings().secret_filter_files = 0;
        program_settings().secret_filter_subjects = 1;
        archive().recount_view_flags();
        QCOMPARE(program_settings().show_secret_files, 1);
        QCOMPARE(program_settings().show_secret_references, 0);
        QCOMPARE(archive().lists[1].rows[0].secret_passes, 1);
        QCOMPARE(archive().lists[7].rows[0].secret_passes, 0);
        QCOMPARE(archive().lists[7].rows[0].shown, 0);
        // One group for files plus one for subjects, counted even though the secret subject is
        // currently hidden.
        QCOMPARE(archive().secret_row_groups, 2);
    }

    void secret_row_hidden_by_the_filter_loses_all_view_flags()
    {
        FixtureAlbum album(model_album());
        VIC2_ELEMENT &person = archive().lists[7].rows[1];
        person.secret = 1;
        archive().recount_visible_rows(2, 1, 1);
        QCOMPARE(person.secret_passes, 0);
        QCOMPARE(person.status_passes, 0);
        QCOMPARE(person.shown, 0);
        QCOMPARE(person.not_illustration, 0);
        // The hidden person is left out of the count, leaving the two other rows that pass.
        QCOMPARE(archive().lists[7].visible_rows, 2);
    }

    void archive_wide_row_flags_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("secret");
        QTest::addColumn<int>("illustration");
        QTest::addColumn<Ints>("flags"); // secret files, secret subjects, optional files, optional subjects,
                                         // special files, special subjects
        QTest::newRow("nothing") << 1 << 0 << 0 << 0 << Ints{0, 0, 0, 0, 0, 0};
        QTest::newRow("optional file") << 3 << 5 << 0 << 0 << Ints{0, 0, 1, 0, 0, 0};
        // Being an illustration takes an optional file out of the optional total, but the next
        // case shows that a secret illustration still counts as secret.
        QTest::newRow("optional illustration") << 3 << 5 << 0 << 1 << Ints{0, 0, 0, 0, 0, 0};
        QTest::newRow("secret illustration") << 1 << 0 << 1 << 1 << Ints{1, 0, 0, 0, 0, 0};
        QTest::newRow("special person") << 7 << 2 << 0 << 0 << Ints{0, 0, 0, 0, 0, 1};
        QTest::newRow("secret hobby") << 15 << 0 << 1 << 0 << Ints{0, 1, 0, 0, 0, 0};
        // List 6 belongs to the subject range when visible rows are recounted, yet it adds nothing
        // to these totals.
        QTest::newRow("album rows are not counted") << 6 << 2 << 1 << 0 << Ints{0, 0, 0, 0, 0, 0};
    }
    void archive_wide_row_flags()
    {
        QFETCH(int, list);
        QFETCH(int, status);
        QFETCH(int, secret);
        QFETCH(int, illustration);
        QFETCH(Ints, flags);
        VIC2_BASE a;
        // These two plain rows give media_row_count a base of 2. The row under test raises it to 3
        // only when its list is 2 to 5, so a row in list 1 leaves it at 2.
        a.add_row(2, QStringLiteral("video"), 2, 1);
        a.add_row(5, QStringLiteral("text"), 5, 1);
        a.add_row(list, QStringLiteral("row"), list, 1);
        // Taken after the last add_row, so the reference is not left dangling by a list that
        // grows.
        VIC2_ELEMENT &row = a.lists[list].rows.last();
        row.status = status;
        row.secret = secret;
        row.illustration_only = illustration;
        a.scan_row_flags();
        const Ints got{a.secret_file_rows,      a.secret_subject_rows, a.optional_file_rows,
                       a.optional_subject_rows, a.special_file_rows,   a.special_subject_rows};
        QCOMPARE(got, flags);
        QCOMPARE(a.secret_row_groups, flags[0] + flags[1]);
        QCOMPARE(a.media_row_count, 2 + (list >= 2 && list <= 5 ? 1 : 0));
    }

    // ---- Repairs

    // ---- Multi-page photos

    void multipage_rows_data()
    {
        QTest::addColumn<Ints>("photos");
        QTest::addColumn<Ints>("pages");
        QTest::addColumn<Ints>("photos_after");
        QTest::addColumn<Ints>("pages_after");
        // The photo under test is row 2, so id 2 is a link to itself. Dropping it and one of the
        // two 4s leaves {4, 3}; the first page value becomes the new count 2 and the second stays
        // 1.
        QTest::newRow("itself and a duplicate go")
            << Ints{4, 2, 4, 3} << Ints{3, 1} << Ints{4, 3} << Ints{2, 1};
        QTest::newRow("only itself") << Ints{2} << Ints{1, 0} << Ints{} << Ints{};
        // With no page data yet, a pair is made from the number of linked photos, 2, and 0.
        QTest::newRow("pages made") << Ints{0, 1} << Ints{} << Ints{0, 1} << Ints{2, 0};
    }
    void multipage_rows()
    {
        QFETCH(Ints, photos);
        QFETCH(Ints, pages);
        QFETCH(Ints, photos_after);
        QFETCH(Ints, pages_after);
        FixtureAlbum album(model_album());
        VIC2_ELEMENT &photo = archive().lists[1].rows[2];
        photo.references[1].ids = photos;
        photo.pages = pages;
        // The return value is the number of links left after the cleanup, so 0 means the photo has
        // no other pages.
        QCOMPARE(check_multipage_row(1, 2), int(photos_after.size()));
        QCOMPARE(photo.references[1].ids, photos_after);
        QCOMPARE(photo.pages, pages_after);
    }

    void all_multipage_photos()
    {
        FixtureAlbum album(model_album());
        archive().lists[1].rows[0].references[1].ids = {0, 1};
        archive().lists[1].rows[3].references[1].ids = {3};
        archive().lists[1].rows[3].pages = {1, 0};
        check_multipage_photos();
        QCOMPARE(ui->shown_wait_texts(), QStringList{t_poisk_proverka_mnogostranichnyh_foto});
        // The wait window opened for the pass must be closed again by its end.
        QCOMPARE(ui->open_waits(), 0);
        QCOMPARE(archive().lists[1].rows[0].references[1].ids, Ints{1});
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(archive().lists[1].rows[0].pages, (Ints{1, 0}));
        // Row 3 linked only to itself, so its page data is dropped rather than kept with a count
        // of 0.
        QVERIFY(archive().lists[1].rows[3].pages.empty());
    }
};

// Runs the tests under QCoreApplication, so no display is needed. The moc file is included after
// it because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestDerivedData)
#include "tst_deriveddata.moc"
