/*
 * Checks the pass that recomputes what an archive derives from its own data and repairs what does
 * not fit. Most tests damage a small archive in one way, call refresh_derived_data and read the
 * rows again; its result is true when no repair was needed and false when something had to be
 * corrected. Some damage is looked for only while full_check_mode is set. That flag, the splash
 * and wait window state and the program settings are globals, and messages go to a fake user
 * interface whose record the tests read.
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
#include "storage/archivepaths.h"
#include "storage/derivedrepair.h"
#include "storage/filedeletion.h"
#include "texts/catalogue_texts.h"

using namespace archive_test;
using fixture::FixtureAlbum;
using fixture::model_album;

namespace {

// Held in an optional so that each test starts with a fresh object and an empty record of messages
// and wait windows.
std::optional<FakeUserInterface> ui; // installed from init to cleanup

} // namespace

class TestDerivedRepair : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        program_settings().delete_to_recycle_bin = false;
        // Some tests switch this on or set the splash flag without switching it back, so the next
        // test depends on the reset here.
        full_check_mode = 0;
        reset_view_state();
        splash_showing = 0;
        wait_window_suppressed = 0;
        ui.emplace();
    }
    // Qt Test calls this even after a failed check, so the fake does not outlive the test it
    // belongs to.
    void cleanup() { ui.reset(); }

    void clean_archive_needs_no_repair()
    {
        FixtureAlbum album(model_album());
        QVERIFY(archive().set_mutual_reference(7, 0, 1, 2, true));
        // A wrong row_kind on a photo is put back to 1 silently: the call below still returns true
        // and shows no message, so this counts as derived data and not as damage.
        archive().lists[1].rows[3].row_kind = 0;
        // Messages from building the Album are dropped, so the check for an empty list speaks only
        // of the refresh.
        ui->messages.clear();
        QVERIFY(refresh_derived_data(archive()));
        QVERIFY(ui->messages.isEmpty());
        QCOMPARE(ui->shown_wait_texts().first(), t_proverka_alboma + QStringLiteral("..."));
        QVERIFY(ui->shown_wait_texts().contains(t_pereschet_alboma));
        QCOMPARE(ui->open_waits(), 0);
        // Nothing set this main photo directly; it comes from the reference to photo 2 made above.
        QCOMPARE(archive().lists[7].rows[0].main_photo, 2);
        QCOMPARE(archive().lists[1].rows[3].row_kind, 1);
        QCOMPARE(archive().lists[7].rows[0].row_kind, 1); // a person's sex stays
        QCOMPARE(archive().root_length, int(album.album().size()));
        QCOMPARE(archive().root_drive, QChar(u'/'));
        QCOMPARE(archive().lists[1].cached_row_count, 5);
    }

    void no_wait_window_while_the_splash_shows_progress()
    {
        FixtureAlbum album(model_album());
        // The splash reports progress itself, so no wait window may open over it.
        splash_showing = 1;
        refresh_derived_data(archive());
        QVERIFY(ui->shown_wait_texts().isEmpty());
    }

    void default_date_names_fill_gaps()
    {
        FixtureAlbum album(model_album());
        // Only empty names are filled, each with the default of its own list and date. The name
        // set by hand for list 12 must survive, or each refresh would undo the user's wording.
        archive().lists[7].first_date_name.clear();
        archive().lists[13].second_date_name.clear();
        archive().lists[12].first_date_name = QStringLiteral("Своё");
        refresh_derived_data(archive());
        QCOMPARE(archive().lists[7].first_date_name, default_first_date_names[7]);
        QCOMPARE(archive().lists[13].second_date_name, default_end_date_names[13]);
        QCOMPARE(archive().lists[12].first_date_name, QStringLiteral("Своё"));
    }

    void coded_photo_becomes_secret()
    {
        FixtureAlbum album(model_album());
        // Only the file's extension changes; the secret mark is expected to follow from it, and
        // the neighbouring photo must stay unmarked.
        archive().lists[1].rows[2].file_path = QStringLiteral("photos/p2.eim");
        refresh_derived_data(archive());
        QCOMPARE(archive().lists[1].rows[2].secret, 1);
        QCOMPARE(archive().lists[1].rows[1].secret, 0);
    }

    void whole_path_stored_as_relative_is_stored_again_data()
    {
        QTest::addColumn<QString>("below_base"); // "" the path's own place in the Album
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("stored");
        QTest::newRow("inside the Album") << "Class/Album/photos/p1.jpg" << 0 << "photos/p1.jpg";
        QTest::newRow("under the parent folder") << "Class/Other/p1.jpg" << 3 << "Other/p1.jpg";
        QTest::newRow("elsewhere") << "Elsewhere/p1.jpg" << 1 << "*";
    }

    // A row claims a path relative to the Album while it holds a whole one, so putting the Album
    // folder in front would give a path that leads nowhere. The repair has to choose the kind anew
    // from where the file lies, and the full path must come out the same for each data row.
    void whole_path_stored_as_relative_is_stored_again()
    {
        QFETCH(QString, below_base);
        QFETCH(int, kind);
        QFETCH(QString, stored);
        FixtureAlbum album(model_album());
        const QString whole = album.base() + below_base;
        VIC2_ELEMENT &photo = archive().lists[1].rows[1];
        photo.path_kind = path_kind_in_album;
        photo.file_path = whole;
        // The result is the position at which a stored path shows itself to be a whole one: 0
        // here, where it begins with the root slash. Photo 2 holds a proper relative path and
        // gives -1.
        QCOMPARE(archive().drive_colon_position(1, 1), 0);
        QCOMPARE(archive().drive_colon_position(1, 2), -1);
        // Clean before the refresh is false and after it true, so a second pass would find nothing
        // left to store again in these paths.
        QVERIFY(!archive().relative_paths_clean());
        QVERIFY(!refresh_derived_data(archive()));
        QCOMPARE(photo.path_kind, kind);
        QCOMPARE(photo.file_path, stored == QLatin1String("*") ? whole : stored);
        QVERIFY(archive().relative_paths_clean());
        QCOMPARE(full_file_path(archive(), 1, 1), whole);
    }

    void full_check_drops_references_to_missing_rows()
    {
        FixtureAlbum album(model_album());
        VIC2_BASE &a = archive();
        a.lists[10].rows.clear();
        // Ten schools have the indexes 0 to 9, so of the references {3, 12, 9} below only 12
        // points past the end.
        for (int i = 0; i < 10; ++i)
            a.add_row(10, QStringLiteral("school %1").arg(i), 10, 1);
        VIC2_ELEMENT &person = a.lists[7].rows[0];
        person.references[10].ids = {3, 12, 9};
        person.references[1].ids = {1, 7};
        person.main_photo = 1;
        // A negative index is as stale as one past the end, and here it is the only entry, so the
        // list must end up empty.
        a.lists[1].rows[4].references[10].ids = {-1};

        // Without the full check the stale references stay.
        QVERIFY(refresh_derived_data(a));
        QCOMPARE(person.references[10].ids, (Ints{3, 12, 9}));
        QCOMPARE(person.external_player, 0);

        // With the flag set, {3, 12, 9} becomes {3, 9} and {1, 7} becomes {1}, as there are only
        // five photos. The order of the remaining entries is kept.
        full_check_mode = 1;
        QVERIFY(!refresh_derived_data(a));
        full_check_mode = 0;
        QCOMPARE(person.references[10].ids, (Ints{3, 9}));
        QCOMPARE(person.references[1].ids, (Ints{1}));
        QCOMPARE(a.lists[1].rows[4].references[10].ids, Ints{});
        QCOMPARE(person.main_photo, 1);
        QCOMPARE(person.external_player, 1);
        // The full check sets this on a photo whose references the test left alone, so it does not
        // depend on something having been dropped from the row.
        QCOMPARE(a.lists[1].rows[0].external_player, 1);
    }

    void full_check_rebases_paths_under_the_parent()
    {
        FixtureAlbum album(model_album());
        VIC2_ELEMENT &photo = archive().lists[1].rows[2];
        // The path is a correct absolute one, but the file's folder lies under the parent. Storing
        // it as "Old/p2.jpg" lets it move together with the class folder.
        photo.path_kind = path_kind_absolute;
        photo.file_path = album.parent() + QStringLiteral("Old/p2.jpg");
        QCOMPARE(rebase_all_on_parent(archive()), 1);
        QCOMPARE(photo.path_kind, int(path_kind_in_album_parent));
        QCOMPARE(photo.file_path, QStringLiteral("Old/p2.jpg"));
        // A second pass finds nothing to change, as the row is now stored relative to the parent;
        // the return value counts changed rows.
        QCOMPARE(rebase_all_on_parent(archive()), 0);
        QVERIFY(!rebase_on_parent(archive(), 1, 0)); // inside the Album: left alone
        QCOMPARE(full_file_path(archive(), 1, 2), album.parent() + QStringLiteral("Old/p2.jpg"));

        // The same state is set up again under another folder, to show that a refresh with the
        // full check does the rebasing without a direct call.
        photo.path_kind = path_kind_absolute;
        photo.file_path = album.parent() + QStringLiteral("New/p2.jpg");
        full_check_mode = 1;
        refresh_derived_data(archive());
        QCOMPARE(photo.path_kind, int(path_kind_in_album_parent));
        QCOMPARE(photo.file_path, QStringLiteral("New/p2.jpg"));
    }

    void small_photo_names_never_collide_with_secret_ones()
    {
        // Four photos and no persons. Photo 1 is given 5.SPH and photo 3 loses its name, so
        // exactly one new name has to be drawn.
        FixtureAlbum album(model_album(4, 0));
        VIC2_BASE &a = archive();
        // A secret photo holds the highest number while secrets are hidden; the stored running
        // number lags behind it.
        a.lists[1].rows[1].small_photo_name = QStringLiteral("5.SPH");
        a.lists[1].rows[1].secret = 1;
        FixtureAlbum::make_file(album.small_photos() + QStringLiteral("5.SPH"));
        a.lists[1].rows[3].small_photo_name.clear();
        // Counting on from 4 would give 5, the number the hidden photo already holds. The pass
        // must therefore look at all photos in spite of the filter and draw a number above 5.
        a.last_small_photo_number = 4;
        program_settings().secret_filter_files = 1;
        program_settings().show_secret_files = 0;
        a.lists[1].rows[0].file_path
            = QStringLiteral("/photo/that/needs/repair.jpg"); // forces the repair pass
        QVERIFY(!refresh_derived_data(a));
        // Looking past the filter must not leave secret files switched on for the user.
        QCOMPARE(program_settings().show_secret_files, 0);
        QCOMPARE(a.lists[1].rows[1].small_photo_name, QStringLiteral("5.SPH"));
        const QString given = a.lists[1].rows[3].small_photo_name;
        QVERIFY(!given.isEmpty());
        QVERIFY(small_photo_number_of(given) > 5);
        // The running number must catch up with the name just given, or the next photo would be
        // offered the same number.
        QVERIFY(a.last_small_photo_number >= small_photo_number_of(given));
        QSet<QString> names;
        for (const VIC2_ELEMENT &photo : a.lists[1].rows)
            names.insert(photo.small_photo_name);
        // A set keeps equal names once, so four entries for four photos prove that no two share a
        // small photo.
        QCOMPARE(names.size(), 4);
    }

    // The matrix must have one row per person and one cell per person in each row. Both measures
    // are tested, since a matrix with the right number of rows can still hold a short one.
    void kinship_matrix_of_the_wrong_size_data()
    {
        QTest::addColumn<int>("persons");
        QTest::addColumn<int>("matrix_rows");
        QTest::addColumn<int>("short_row"); // -1 none: a row of the matrix one cell short
        QTest::addColumn<int>("errors");
        QTest::newRow("no persons, empty matrix") << 0 << 0 << -1 << 0;
        QTest::newRow("right size") << 3 << 3 << -1 << 0;
        QTest::newRow("one row too few") << 3 << 2 << -1 << 1;
        QTest::newRow("matrix without persons") << 0 << 2 << -1 << 1;
        QTest::newRow("a row one cell short") << 3 << 3 << 1 << 1;
    }

    void kinship_matrix_of_the_wrong_size()
    {
        QFETCH(int, persons);
        QFETCH(int, matrix_rows);
        QFETCH(int, short_row);
        QFETCH(int, errors);
        FixtureAlbum album(model_album(2, persons));
        resize_relation_matrix(archive().relations, matrix_rows);
        // Cell (0, 1) needs at least two persons. It also exists in the matrix of 2 rows, so its
        // loss after the repair shows that a misfitting matrix is emptied, not just extended.
        if (persons > 1)
            set_relation_cell(archive().relations, 0, 1, 4);
        // Shortens one row from 3 cells to 2 while the matrix still has its 3 rows, so comparing
        // row counts alone would miss it.
        if (short_row >= 0)
            archive().relations.rows[short_row].cells.pop_back();
        ui->messages.clear();
        QCOMPARE(refresh_derived_data(archive()), errors == 0);
        // A wrong size is reported once per refresh, however many rows are affected.
        QCOMPARE(ui->internal_errors(21), errors);
        QCOMPARE(archive().relations.count, persons);
        QCOMPARE(archive().relations.rows.size(), qsizetype(persons));
        for (const VIC2_RELATION &row : archive().relations.rows)
            QCOMPARE(row.cells.size(), std::size_t(persons));
        // A matrix that fits keeps its value 4; one that does not is replaced by a blank matrix of
        // the right size, and the cell reads 0.
        if (persons > 1)
            QCOMPARE(relation_cell(archive().relations, 0, 1), errors == 0 ? 4 : 0);
    }

    void current_list_and_row_data()
    {
        QTest::addColumn<int>("current_list");
        QTest::addColumn<int>("current_row");
        QTest::addColumn<int>("list_after");
        QTest::addColumn<int>("row_after");
        // List 25 has no slot, so the choice falls back to list 7 and its row 0, even though that
        // list's current row was 2.
        QTest::newRow("a list beyond the slots becomes the persons") << 25 << 4 << 7 << 0;
        QTest::newRow("a row of the list stays") << 1 << 3 << 1 << 3;
        QTest::newRow("an empty list is left") << 12 << 0 << 12 << 0;
        // Only the list number is corrected here. Row 9 of a list with five photos stays as it is,
        // so code that uses the current row after a refresh still has to check its range.
        QTest::newRow("a row beyond the list is left") << 1 << 9 << 1 << 9;
    }

    void current_list_and_row()
    {
        QFETCH(int, current_list);
        QFETCH(int, current_row);
        QFETCH(int, list_after);
        QFETCH(int, row_after);
        FixtureAlbum album(model_album());
        // Set to something other than 0, so that the expected row 0 in the fallback case can only
        // come from the refresh.
        archive().lists[7].current_row = 2;
        archive().current_list = current_list;
        // The fallback case uses a list number past the end of the slots; writing its current row
        // would be an access out of range.
        if (current_list < archive().lists.size())
            archive().lists[current_list].current_row = current_row;
        refresh_derived_data(archive());
        QCOMPARE(archive().current_list, list_after);
        QCOMPARE(archive().lists[list_after].current_row, row_after);
    }

    void illustration_marks_of_subjects_are_cleared()
    {
        FixtureAlbum album(model_album());
        archive().lists[7].rows[0].illustration_only = 1;
        archive().lists[7].rows[0].shown = 0;
        archive().lists[1].rows[0].illustration_only = 1;
        // Person 0 has two wrong flags, yet the result is 1: rows are counted, not flags. The
        // marked photo is not counted, since the mark may stand on photos.
        QCOMPARE(archive().reset_reference_row_flags(), 1);
        QCOMPARE(archive().lists[7].rows[0].illustration_only, 0);
        QCOMPARE(archive().lists[7].rows[0].shown, 1);
        // Set once more, because the direct call has already cleared it; only now can the check
        // show that a refresh does this as well.
        archive().lists[7].rows[0].illustration_only = 1;
        refresh_derived_data(archive());
        QCOMPARE(archive().lists[7].rows[0].illustration_only, 0);
        QCOMPARE(archive().lists[1].rows[0].illustration_only, 1);
    }
};

// Supplies a main function with a core application only, so the tests run without a display. The
// moc file included after it is needed because the class with Q_OBJECT is declared in this source
// file and not in a header.
QTEST_GUILESS_MAIN(TestDerivedRepair)
#include "tst_derivedrepair.moc"
