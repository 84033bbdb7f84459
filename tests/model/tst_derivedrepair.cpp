#include <QSet>
#include <QtTest>

#include <optional>

#include "fakeuserinterface.h"
#include "fixturearchive.h"
#include "model/archiveoperations.h"
#include "model/currentarchive.h"
#include "model/secretview.h"
#include "model/splashprogress.h"
#include "model/waitwindow.h"
#include "storage/filedeletion.h"
#include "texts/catalogue_texts.h"

using Ints = std::vector<int>;
Q_DECLARE_METATYPE(Ints)

using fixture::FixtureAlbum;

namespace {

VIC2_BASE &archive()
{
    return current_archive();
}

std::optional<FakeUserInterface> ui; // installed from init to cleanup

} // namespace

class TestDerivedRepair : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        delete_to_recycle_bin = false;
        full_check_mode = 0;
        secret_filter_files = 1;
        secret_filter_subjects = 1;
        status_filter_files = 1;
        status_filter_subjects = 1;
        show_secret_files = 1;
        show_secret_references = 1;
        splash_showing = 0;
        wait_window_suppressed = 0;
        ui.emplace();
    }
    void cleanup() { ui.reset(); }

    void clean_archive_needs_no_repair()
    {
        FixtureAlbum album(archive());
        QVERIFY(archive().set_mutual_reference(7, 0, 1, 2, true));
        archive().lists[1].rows[3].row_kind = 0;
        ui->messages.clear();
        QVERIFY(archive().refresh_derived_data());
        QVERIFY(ui->messages.isEmpty());
        QCOMPARE(ui->shown_wait_texts().first(), t_proverka_alboma + QStringLiteral("..."));
        QVERIFY(ui->shown_wait_texts().contains(t_pereschet_alboma));
        QCOMPARE(ui->open_waits(), 0);
        QCOMPARE(archive().lists[7].rows[0].main_photo, 2);
        QCOMPARE(archive().lists[1].rows[3].row_kind, 1);
        QCOMPARE(archive().lists[7].rows[0].row_kind, 1); // a person's sex stays
        QCOMPARE(archive().root_length, int(album.album().size()));
        QCOMPARE(archive().root_drive, QChar(u'/'));
        QCOMPARE(archive().lists[1].cached_row_count, 5);
    }

    void no_wait_window_while_the_splash_shows_progress()
    {
        FixtureAlbum album(archive());
        splash_showing = 1;
        archive().refresh_derived_data();
        QVERIFY(ui->shown_wait_texts().isEmpty());
    }

    void default_date_names_fill_gaps()
    {
        FixtureAlbum album(archive());
        archive().lists[7].first_date_name.clear();
        archive().lists[13].second_date_name.clear();
        archive().lists[12].first_date_name = QStringLiteral("Своё");
        archive().refresh_derived_data();
        QCOMPARE(archive().lists[7].first_date_name, default_first_date_names[7]);
        QCOMPARE(archive().lists[13].second_date_name, default_end_date_names[13]);
        QCOMPARE(archive().lists[12].first_date_name, QStringLiteral("Своё"));
    }

    // ---- View flags

    void status_and_secret_filters_data()
    {
        QTest::addColumn<int>("secret_filter");
        QTest::addColumn<int>("status_filter");
        QTest::addColumn<Ints>(
            "status_passes"); // rows: ordinary, special, optional, secret ordinary, illustration
        QTest::addColumn<Ints>("shown");
        QTest::addColumn<Ints>("secret_passes");
        QTest::addColumn<int>("visible");
        QTest::newRow("ordinary only, no secrets")
            << 1 << 1 << Ints{1, 0, 0, 0, 1} << Ints{1, 0, 0, 0, 0} << Ints{1, 1, 1, 0, 1} << 2;
        QTest::newRow("special only")
            << 1 << 2 << Ints{0, 1, 0, 0, 0} << Ints{0, 1, 0, 0, 0} << Ints{1, 1, 1, 0, 1} << 1;
        QTest::newRow("optional only")
            << 1 << 3 << Ints{0, 0, 1, 0, 0} << Ints{0, 0, 1, 0, 0} << Ints{1, 1, 1, 0, 1} << 1;
        QTest::newRow("ordinary and optional, all secrets")
            << 0 << 0 << Ints{1, 0, 1, 1, 1} << Ints{1, 0, 1, 1, 0} << Ints{1, 1, 1, 1, 1} << 4;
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
        FixtureAlbum album(archive(), 5, 0);
        QList<VIC2_ELEMENT> &rows = archive().lists[1].rows;
        rows[1].status = row_status_special;
        rows[2].status = row_status_optional;
        rows[3].secret = 1;
        rows[4].illustration_only = 1;
        archive().recount_visible_rows(1, secret_filter, status_filter);
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(rows[i].status_passes, status_passes[std::size_t(i)]);
            QCOMPARE(rows[i].shown, shown[std::size_t(i)]);
            QCOMPARE(rows[i].secret_passes, secret_passes[std::size_t(i)]);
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
        FixtureAlbum album(archive());
        archive().lists[1].rows[0].secret = 1;
        archive().lists[7].rows[0].secret = 1;
        secret_filter_files = 0;
        secret_filter_subjects = 1;
        archive().recount_view_flags();
        QCOMPARE(show_secret_files, 1);
        QCOMPARE(show_secret_references, 0);
        QCOMPARE(archive().lists[1].rows[0].secret_passes, 1);
        QCOMPARE(archive().lists[7].rows[0].secret_passes, 0);
        QCOMPARE(archive().lists[7].rows[0].shown, 0);
        QCOMPARE(archive().secret_row_groups, 2);
    }

    void secret_row_hidden_by_the_filter_loses_all_view_flags()
    {
        FixtureAlbum album(archive());
        VIC2_ELEMENT &person = archive().lists[7].rows[1];
        person.secret = 1;
        archive().recount_visible_rows(2, 1, 1);
        QCOMPARE(person.secret_passes, 0);
        QCOMPARE(person.status_passes, 0);
        QCOMPARE(person.shown, 0);
        QCOMPARE(person.not_illustration, 0);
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
        QTest::newRow("optional illustration") << 3 << 5 << 0 << 1 << Ints{0, 0, 0, 0, 0, 0};
        QTest::newRow("secret illustration") << 1 << 0 << 1 << 1 << Ints{1, 0, 0, 0, 0, 0};
        QTest::newRow("special person") << 7 << 2 << 0 << 0 << Ints{0, 0, 0, 0, 0, 1};
        QTest::newRow("secret hobby") << 15 << 0 << 1 << 0 << Ints{0, 1, 0, 0, 0, 0};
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
        a.add_row(2, QStringLiteral("video"), 2, 1);
        a.add_row(5, QStringLiteral("text"), 5, 1);
        a.add_row(list, QStringLiteral("row"), list, 1);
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

    void coded_photo_becomes_secret()
    {
        FixtureAlbum album(archive());
        archive().lists[1].rows[2].file_path = QStringLiteral("photos/p2.eim");
        archive().refresh_derived_data();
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
    void whole_path_stored_as_relative_is_stored_again()
    {
        QFETCH(QString, below_base);
        QFETCH(int, kind);
        QFETCH(QString, stored);
        FixtureAlbum album(archive());
        const QString whole = album.base() + below_base;
        VIC2_ELEMENT &photo = archive().lists[1].rows[1];
        photo.path_kind = path_kind_in_album;
        photo.file_path = whole;
        QCOMPARE(archive().drive_colon_position(1, 1), 0);
        QCOMPARE(archive().drive_colon_position(1, 2), -1);
        QVERIFY(!archive().relative_paths_clean());
        QVERIFY(!archive().refresh_derived_data());
        QCOMPARE(photo.path_kind, kind);
        QCOMPARE(photo.file_path, stored == QLatin1String("*") ? whole : stored);
        QVERIFY(archive().relative_paths_clean());
        QCOMPARE(archive().full_file_path(1, 1), whole);
    }

    void full_check_drops_references_to_missing_rows()
    {
        FixtureAlbum album(archive());
        VIC2_BASE &a = archive();
        a.lists[10].rows.clear();
        for (int i = 0; i < 10; ++i)
            a.add_row(10, QStringLiteral("school %1").arg(i), 10, 1);
        VIC2_ELEMENT &person = a.lists[7].rows[0];
        person.references[10].ids = {3, 12, 9};
        person.references[1].ids = {1, 7};
        person.main_photo = 1;
        a.lists[1].rows[4].references[10].ids = {-1};

        // Without the full check the stale references stay.
        QVERIFY(a.refresh_derived_data());
        QCOMPARE(person.references[10].ids, (Ints{3, 12, 9}));
        QCOMPARE(person.external_player, 0);

        full_check_mode = 1;
        QVERIFY(!a.refresh_derived_data());
        full_check_mode = 0;
        QCOMPARE(person.references[10].ids, (Ints{3, 9}));
        QCOMPARE(person.references[1].ids, (Ints{1}));
        QCOMPARE(a.lists[1].rows[4].references[10].ids, Ints{});
        QCOMPARE(person.main_photo, 1);
        QCOMPARE(person.external_player, 1);
        QCOMPARE(a.lists[1].rows[0].external_player, 1);
    }

    void full_check_rebases_paths_under_the_parent()
    {
        FixtureAlbum album(archive());
        VIC2_ELEMENT &photo = archive().lists[1].rows[2];
        photo.path_kind = path_kind_absolute;
        photo.file_path = album.parent() + QStringLiteral("Old/p2.jpg");
        QCOMPARE(archive().rebase_all_on_parent(), 1);
        QCOMPARE(photo.path_kind, int(path_kind_in_album_parent));
        QCOMPARE(photo.file_path, QStringLiteral("Old/p2.jpg"));
        QCOMPARE(archive().rebase_all_on_parent(), 0);
        QVERIFY(!archive().rebase_on_parent(1, 0)); // inside the Album: left alone
        QCOMPARE(archive().full_file_path(1, 2), album.parent() + QStringLiteral("Old/p2.jpg"));

        photo.path_kind = path_kind_absolute;
        photo.file_path = album.parent() + QStringLiteral("New/p2.jpg");
        full_check_mode = 1;
        archive().refresh_derived_data();
        QCOMPARE(photo.path_kind, int(path_kind_in_album_parent));
        QCOMPARE(photo.file_path, QStringLiteral("New/p2.jpg"));
    }

    void small_photo_names_never_collide_with_secret_ones()
    {
        FixtureAlbum album(archive(), 4, 0);
        VIC2_BASE &a = archive();
        // A secret photo holds the highest number while secrets are hidden; the stored running
        // number lags behind it.
        a.lists[1].rows[1].small_photo_name = QStringLiteral("5.SPH");
        a.lists[1].rows[1].secret = 1;
        FixtureAlbum::make_file(album.small_photos() + QStringLiteral("5.SPH"));
        a.lists[1].rows[3].small_photo_name.clear();
        a.last_small_photo_number = 4;
        secret_filter_files = 1;
        show_secret_files = 0;
        a.lists[1].rows[0].file_path
            = QStringLiteral("/photo/that/needs/repair.jpg"); // forces the repair pass
        QVERIFY(!a.refresh_derived_data());
        QCOMPARE(show_secret_files, 0);
        QCOMPARE(a.lists[1].rows[1].small_photo_name, QStringLiteral("5.SPH"));
        const QString given = a.lists[1].rows[3].small_photo_name;
        QVERIFY(!given.isEmpty());
        QVERIFY(small_photo_number_of(given) > 5);
        QVERIFY(a.last_small_photo_number >= small_photo_number_of(given));
        QSet<QString> names;
        for (const VIC2_ELEMENT &photo : a.lists[1].rows)
            names.insert(photo.small_photo_name);
        QCOMPARE(names.size(), 4);
    }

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
        FixtureAlbum album(archive(), 2, persons);
        resize_relation_matrix(archive().relations, matrix_rows);
        if (persons > 1)
            set_relation_cell(archive().relations, 0, 1, 4);
        if (short_row >= 0)
            archive().relations.rows[short_row].cells.pop_back();
        ui->messages.clear();
        QCOMPARE(archive().refresh_derived_data(), errors == 0);
        QCOMPARE(ui->internal_errors(21), errors);
        QCOMPARE(archive().relations.count, persons);
        QCOMPARE(archive().relations.rows.size(), qsizetype(persons));
        for (const VIC2_RELATION &row : archive().relations.rows)
            QCOMPARE(row.cells.size(), std::size_t(persons));
        if (persons > 1)
            QCOMPARE(relation_cell(archive().relations, 0, 1), errors == 0 ? 4 : 0);
    }

    void current_list_and_row_data()
    {
        QTest::addColumn<int>("current_list");
        QTest::addColumn<int>("current_row");
        QTest::addColumn<int>("list_after");
        QTest::addColumn<int>("row_after");
        QTest::newRow("a list beyond the slots becomes the persons") << 25 << 4 << 7 << 0;
        QTest::newRow("a row of the list stays") << 1 << 3 << 1 << 3;
        QTest::newRow("an empty list is left") << 12 << 0 << 12 << 0;
        QTest::newRow("a row beyond the list is left") << 1 << 9 << 1 << 9;
    }
    void current_list_and_row()
    {
        QFETCH(int, current_list);
        QFETCH(int, current_row);
        QFETCH(int, list_after);
        QFETCH(int, row_after);
        FixtureAlbum album(archive());
        archive().lists[7].current_row = 2;
        archive().current_list = current_list;
        if (current_list < archive().lists.size())
            archive().lists[current_list].current_row = current_row;
        archive().refresh_derived_data();
        QCOMPARE(archive().current_list, list_after);
        QCOMPARE(archive().lists[list_after].current_row, row_after);
    }

    void illustration_marks_of_subjects_are_cleared()
    {
        FixtureAlbum album(archive());
        archive().lists[7].rows[0].illustration_only = 1;
        archive().lists[7].rows[0].shown = 0;
        archive().lists[1].rows[0].illustration_only = 1;
        QCOMPARE(archive().reset_reference_row_flags(), 1);
        QCOMPARE(archive().lists[7].rows[0].illustration_only, 0);
        QCOMPARE(archive().lists[7].rows[0].shown, 1);
        archive().lists[7].rows[0].illustration_only = 1;
        archive().refresh_derived_data();
        QCOMPARE(archive().lists[7].rows[0].illustration_only, 0);
        QCOMPARE(archive().lists[1].rows[0].illustration_only, 1);
    }

    // ---- Multi-page photos

    void multipage_rows_data()
    {
        QTest::addColumn<Ints>("photos");
        QTest::addColumn<Ints>("pages");
        QTest::addColumn<Ints>("photos_after");
        QTest::addColumn<Ints>("pages_after");
        QTest::newRow("itself and a duplicate go")
            << Ints{4, 2, 4, 3} << Ints{3, 1} << Ints{4, 3} << Ints{2, 1};
        QTest::newRow("only itself") << Ints{2} << Ints{1, 0} << Ints{} << Ints{};
        QTest::newRow("pages made") << Ints{0, 1} << Ints{} << Ints{0, 1} << Ints{2, 0};
    }
    void multipage_rows()
    {
        QFETCH(Ints, photos);
        QFETCH(Ints, pages);
        QFETCH(Ints, photos_after);
        QFETCH(Ints, pages_after);
        FixtureAlbum album(archive());
        VIC2_ELEMENT &photo = archive().lists[1].rows[2];
        photo.references[1].ids = photos;
        photo.pages = pages;
        QCOMPARE(check_multipage_row(1, 2), int(photos_after.size()));
        QCOMPARE(photo.references[1].ids, photos_after);
        QCOMPARE(photo.pages, pages_after);
    }

    void all_multipage_photos()
    {
        FixtureAlbum album(archive());
        archive().lists[1].rows[0].references[1].ids = {0, 1};
        archive().lists[1].rows[3].references[1].ids = {3};
        archive().lists[1].rows[3].pages = {1, 0};
        check_multipage_photos();
        QCOMPARE(ui->shown_wait_texts(), QStringList{t_poisk_proverka_mnogostranichnyh_foto});
        QCOMPARE(ui->open_waits(), 0);
        QCOMPARE(archive().lists[1].rows[0].references[1].ids, Ints{1});
        QCOMPARE(archive().lists[1].rows[0].pages, (Ints{1, 0}));
        QVERIFY(archive().lists[1].rows[3].pages.empty());
    }
};

QTEST_GUILESS_MAIN(TestDerivedRepair)
#include "tst_derivedrepair.moc"
