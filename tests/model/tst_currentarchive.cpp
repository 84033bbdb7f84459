/*
 * Checks the one current archive through the functions around it: counts, titles, main photos,
 * dates, illustrations, file names, folders, secret rows, the access code and the album kind.
 * Tests fill the archive with add and link, call a function, then read the result from the archive
 * or from globals such as access_code_entered and editing_allowed. This state is shared by the
 * whole process, so init and cleanup both reset it around each test. FakeUserInterface records
 * messages, which lets a test prove that a call warned the user or stayed silent.
 */
#include <QtTest>

#include <QFile>
#include <QTemporaryDir>

#include <optional>

#include "archivetesthelpers.h"
#include "fakeuserinterface.h"
#include "model/accessors.h"
#include "model/albumkind.h"
#include "model/albumkindsetting.h"
#include "model/archiveevents.h"
#include "model/currentarchive.h"
#include "model/mainviewrequests.h"
#include "model/messagebox.h"
#include "model/programsettings.h"
#include "model/secretview.h"
#include "storage/archivefiles.h"
#include "texts/catalogue_texts.h"

using archive_test::reset_view_state;

namespace {

// Being optional, it can be rebuilt for each test, so no message from an earlier test is left in
// it.
std::optional<FakeUserInterface> ui; // installed from init to cleanup

// Adds a row at the end of a list and returns its index.
int add(int list, const QString &title)
{
    // The call gives the row count after the addition, hence the minus one: the first row yields 1
    // and has index 0.
    return current_archive().add_row(list, title, list, 1) - 1;
}

// A file that cannot be opened gives the same empty result as an empty file, so a caller must rule
// out emptiness before comparing contents.
QByteArray file_bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The index is not checked here, so the row must exist. Fetch the reference again after adding
// rows to the same list, since the storage may move.
VIC2_ELEMENT &row(int list, int index)
{
    return current_archive().lists[list].rows[index];
}

// add_reference writes one direction only, so a mutual link takes two calls. Tests that need a
// one-sided reference call it directly instead.
void link(int list, int row_index, int list2, int row2)
{
    current_archive().add_reference(list, row_index, list2, row2);
    current_archive().add_reference(list2, row2, list, row_index);
}

} // namespace

class TestCurrentArchive : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ui.emplace();
        clear_current_archive();
        reset_view_state();
        // These globals live outside the archive object and are reset here too, so that each test
        // starts from the same values.
        possible_references.clear();
        list_enabled.fill(0);
        relocated_file_rows = 0;
    }

    // Qt Test calls this after a failed test as well, so a check that stops half way leaves no
    // rows or flags behind for the next test.
    void cleanup()
    {
        ui.reset();
        clear_current_archive();
        reset_view_state();
    }

    void oneArchive()
    {
        // The addresses are compared, not the contents: both calls must return the very same
        // object.
        QCOMPARE(&current_archive(), &current_archive());
        QCOMPARE(current_archive().lists.size(), qsizetype(list_count));
        QCOMPARE(list_name(7), default_list_names[7]);
        QCOMPARE(coded_image_extension, QStringLiteral("EIM"));
        QCOMPARE(companion_image_extension, QStringLiteral("THM"));
        QCOMPARE(program_kind(), 1);
    }

    void listNames_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("name");
        const QString tildes = QStringLiteral("~~~~~~~~~~~~~~~~");
        // A list number without a name gives a row of tildes, not an empty text. Zero, a negative
        // number and a number beyond the slots all end there.
        QTest::newRow("list 0") << 0 << tildes;
        QTest::newRow("negative list") << -3 << tildes;
        QTest::newRow("beyond the slots") << 25 << tildes;
        QTest::newRow("photos") << 1 << QStringLiteral("фото");
        QTest::newRow("persons") << 7 << QStringLiteral("Личности");
    }

    void listNames()
    {
        QFETCH(int, list);
        QFETCH(QString, name);
        QCOMPARE(list_name(list), name);
    }

    // An address that does not exist gives an empty title. The test adds two persons, so row 2 is
    // the first one past the end.
    void rowTitles_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("title");
        QTest::newRow("list 0") << 0 << 5 << QString();
        QTest::newRow("row past the end") << 7 << 2 << QString();
        QTest::newRow("negative row") << 7 << -1 << QString();
        QTest::newRow("list beyond the slots") << 25 << 0 << QString();
        QTest::newRow("first person") << 7 << 0 << QStringLiteral("Иванов");
        QTest::newRow("second person") << 7 << 1 << QStringLiteral("Петров");
    }

    void rowTitles()
    {
        QFETCH(int, list);
        QFETCH(int, row);
        QFETCH(QString, title);
        add(7, QStringLiteral("Иванов"));
        add(7, QStringLiteral("Петров"));
        QCOMPARE(row_title(list, row), title);
    }

    void countsAndTitles()
    {
        // The last index is the count minus one, so an empty list gives -1 and callers must not
        // use it as a row unchecked.
        QCOMPARE(last_row_index(8), -1);
        QCOMPARE(row_count(8), 0);
        add(1, QStringLiteral("фото 1"));
        add(1, QStringLiteral("фото 2"));
        add(7, QStringLiteral("Иванов"));
        add(8, QStringLiteral("Класс"));
        add(12, QStringLiteral("Поход"));
        add(12, QStringLiteral("Экскурсия"));
        add(4, QStringLiteral("файл"));
        QCOMPARE(row_count(12), 2);
        QCOMPARE(last_row_index(12), 1);
        QCOMPARE(photo_title(1), QStringLiteral("фото 2"));
        QCOMPARE(person_title(0), QStringLiteral("Иванов"));
        // Argument 0 totals the file lists: two photos and one row of list 4 make 3. Argument 1
        // totals the others: one person, one class and two rows of list 12 make 4. Argument 2
        // takes both, 7.
        QCOMPARE(current_archive().total_rows(0), 3);
        QCOMPARE(current_archive().total_rows(1), 4);
        QCOMPARE(current_archive().total_rows(2), 7);
        QCOMPARE(reference_rows_total(), 4);
        QVERIFY(!archive_is_empty());
        clear_current_archive();
        QVERIFY(archive_is_empty());
        QCOMPARE(archive_name(), QString());
    }

    // With three rows the valid indices are 0 to 2. A stored value of 3, 40 or -1 is answered with
    // row 0.
    void currentRow_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("expected");
        QTest::newRow("a row of the list") << 2 << 2;
        QTest::newRow("the row count") << 3 << 0;
        QTest::newRow("far past the end") << 40 << 0;
        QTest::newRow("negative") << -1 << 0;
    }

    void currentRow()
    {
        QFETCH(int, stored);
        QFETCH(int, expected);
        for (int i = 0; i < 3; ++i)
            add(10, QStringLiteral("место %1").arg(i));
        // The value is written straight into the field, so that list_current_row has to cope with
        // an index that no longer fits the list.
        current_archive().lists[10].current_row = stored;
        QCOMPARE(list_current_row(10), expected);
    }

    void listKinds_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<bool>("file");
        QTest::addColumn<bool>("special");
        // The samples sit at the edges of the ranges: 5 is still a file list, 6 is already
        // special, and 7 is neither.
        QTest::newRow("0") << 0 << false << false;
        QTest::newRow("1") << 1 << true << false;
        QTest::newRow("5") << 5 << true << false;
        QTest::newRow("6") << 6 << false << true;
        QTest::newRow("7") << 7 << false << false;
        QTest::newRow("17") << 17 << false << true;
        QTest::newRow("20") << 20 << false << false;
    }

    void listKinds()
    {
        QFETCH(int, list);
        QFETCH(bool, file);
        QFETCH(bool, special);
        QCOMPARE(is_file_list(list), file);
        QCOMPARE(is_special_list(list), special);
    }

    void rowChecks_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("exists");
        QTest::newRow("first") << 8 << 0 << true;
        QTest::newRow("last") << 8 << 1 << true;
        QTest::newRow("past the end") << 8 << 2 << false;
        QTest::newRow("negative row") << 8 << -1 << false;
        QTest::newRow("list 0") << 0 << 0 << false;
        QTest::newRow("empty list") << 9 << 0 << false;
        QTest::newRow("beyond the slots") << 30 << 0 << false;
    }

    void rowChecks()
    {
        QFETCH(int, list);
        QFETCH(int, row);
        QFETCH(bool, exists);
        add(8, QStringLiteral("Класс А"));
        add(8, QStringLiteral("Класс Б"));
        // Both functions must agree on every row of the table. With two rows added, index 1 is the
        // last valid one and index 2 the first invalid one.
        QCOMPARE(row_exists(list, row), exists);
        QCOMPARE(row_in_range(list, row), exists);
    }

    void changeCounting()
    {
        VIC2_BASE &archive = current_archive();
        QCOMPARE(archive_change_count(), 0);
        // Argument 1 raises the small photo counter along with the general one.
        // mark_archive_changed raises only the general one, so the two then stand at 2 and 1.
        count_archive_change(1);
        QCOMPARE(archive.change_count, 1);
        QCOMPARE(archive.small_photo_change_count, 1);
        mark_archive_changed();
        QCOMPARE(archive.change_count, 2);
        QCOMPARE(archive.small_photo_change_count, 1);
        count_archive_change(0);
        QCOMPARE(archive_change_count(), 3);
        clear_current_archive();
        // The reference taken at the start is still valid here, because clearing empties the
        // archive in place and does not replace the object.
        QCOMPARE(archive.change_count, 0);
        QCOMPARE(archive.small_photo_change_count, 0);
    }

    void mainPhotoAlreadyReferenced()
    {
        const int photo = add(1, QStringLiteral("фото"));
        const int other = add(1, QStringLiteral("фото 2"));
        const int person = add(7, QStringLiteral("Иванов"));
        link(7, person, 1, photo);
        link(7, person, 1, other);
        // Nobody has chosen a main photo yet: the first photo linked to the person already serves
        // as one.
        QCOMPARE(stored_main_photo(7, person), photo);
        const int changes = archive_change_count();
        set_row_main_photo(7, person, other);
        QCOMPARE(stored_main_photo(7, person), other);
        QVERIFY(row_has_main_photo(7, person));
        QCOMPARE(row_main_photo(7, person), other);
        // The chosen photo was linked before, so the call counts one change and adds no second
        // reference: the person still has two photos, and the photo one person.
        QCOMPARE(archive_change_count(), changes + 1);
        QCOMPARE(row_reference_count(7, person, 1), 2);
        QCOMPARE(row_reference_count(1, other, 7), 1);
    }

    void mainPhotoNotReferenced()
    {
        const int photo = add(1, QStringLiteral("фото"));
        const int group = add(8, QStringLiteral("Класс"));
        QVERIFY(!row_has_main_photo(8, group));
        // Choosing a photo that the row does not reference yet also links the two, in both
        // directions, as the reference counts below show.
        set_row_main_photo(8, group, photo);
        QCOMPARE(stored_main_photo(8, group), photo);
        QCOMPARE(row_reference_count(8, group, 1), 1);
        QCOMPARE(referenced_row(8, group, 1, 0), photo);
        QCOMPARE(row_reference_count(1, photo, 8), 1);
        QCOMPARE(referenced_row(1, photo, 8, 0), group);
    }

    // A cleared main photo is stored, but never becomes a reference to a row that is not there.
    void mainPhotoCleared_data()
    {
        QTest::addColumn<int>("photo");
        QTest::newRow("none") << -1;
        QTest::newRow("placeholder of list 8") << -8;
        QTest::newRow("past the photo list") << 5;
    }

    void mainPhotoCleared()
    {
        QFETCH(int, photo);
        add(1, QStringLiteral("фото"));
        const int group = add(8, QStringLiteral("Класс"));
        set_row_main_photo(8, group, photo);
        // The value is kept exactly as given, even 5 when there is only one photo. Code that reads
        // the stored main photo must therefore check it before using it as a row index.
        QCOMPARE(stored_main_photo(8, group), photo);
        QCOMPARE(row_reference_count(8, group, 1), 0);
        QCOMPARE(row_reference_count(1, 0, 8), 0);
        QVERIFY(ui->messages.isEmpty());
    }

    void mainPhotoOfAlbum()
    {
        VIC2_BASE &archive = current_archive();
        const int first = add(1, QStringLiteral("фото 1"));
        const int second = add(1, QStringLiteral("фото 2"));
        ALBUM_3 album;
        // The page has to be inserted first, because the sources below are added to pages[0].
        album.insert_page(0);
        ALBUM_PAGE_SRC_3 source;
        source.list = 1;
        source.row = first;
        album.pages[0].sources.append(source);
        source.row = second;
        album.pages[0].sources.append(source);
        // An album consists of an entry in albums and a row in list 6 under the same index. Both
        // are the first of their kind here, so index 0 means the same album in each.
        archive.albums.append(album);
        add(6, QStringLiteral("Альбом"));
        set_row_main_photo(6, 0, second);
        // For list 6 the choice is stored in the album entry itself, and stored_main_photo reads
        // it back from there.
        QCOMPARE(archive.albums[0].main_photo, second);
        QCOMPARE(stored_main_photo(6, 0), second);
    }

    // The archive is empty, so none of these rows exists. The readers answer with neutral values,
    // namely 0, -1, an empty text or an undefined date, and show no message, so callers may ask
    // without checking first.
    void guardedReaders()
    {
        QCOMPARE(row_reference_count(7, 0, 1), 0);
        QCOMPARE(row_reference_count(7, -1, 1), 0);
        QCOMPARE(row_main_photo(25, 0), -1);
        QCOMPARE(row_photo_is_secret(0, 0), 0);
        QCOMPARE(row_photo_is_secret(1, 3), 0);
        QCOMPARE(stored_main_photo(7, 0), -1);
        QCOMPARE(row_date_text(7, 0, true), QString());
        QCOMPARE(extra_date_count(7, 0), 0);
        QVERIFY(date_is_undefined(row_first_date(7, 0)));
        QVERIFY(ui->messages.isEmpty());
    }

    void photoCoding()
    {
        const int plain = add(1, QStringLiteral("фото"));
        const int coded = add(1, QStringLiteral("секрет"));
        // photo_is_secret goes by the coded field; the row's secret field is left alone here.
        row(1, coded).coded = 1;
        const int person = add(7, QStringLiteral("Иванов"));
        link(7, person, 1, coded);
        QVERIFY(!photo_is_secret(plain));
        QVERIFY(photo_is_secret(coded));
        // Row 7 lies past the two photos and counts as not secret.
        QVERIFY(!photo_is_secret(7));
        QCOMPARE(row_photo_is_secret(1, coded), 1);
        // The person is not coded. The answer comes from its photo, the coded one, which became
        // the main photo when it was linked.
        QCOMPARE(row_photo_is_secret(7, person), 1);
        QCOMPARE(photo_page_count(1, plain), 0);
    }

    void dates()
    {
        const int person = add(7, QStringLiteral("Иванов"));
        VIC2_ELEMENT &element = row(7, person);
        set_exact_date(element.first_date, 1, 9, 1985);
        set_exact_date(element.second_date, 2, 10, 2001);
        VIC2_DATE further;
        set_exact_date(further, 3, 3, 2000);
        element.dates.append(further);
        QCOMPARE(row_first_date(7, person), element.first_date);
        QCOMPARE(row_end_date(7, person), element.second_date);
        QCOMPARE(extra_date_count(7, person), 1);
        QCOMPARE(row_extra_date(7, person, 0), further);
        // There is one further date, so index 1 is past the end and gives an undefined date
        // instead of failing.
        QVERIFY(date_is_undefined(row_extra_date(7, person, 1)));
        // row_date numbers all dates as one series: 0 is the first date, 1 the second, and from 2
        // on come the further dates, so 2 means further date 0.
        QCOMPARE(row_date(7, person, 0), element.first_date);
        QCOMPARE(row_date(7, person, 1), element.second_date);
        QCOMPARE(row_date(7, person, 2), further);
        QCOMPARE(row_date_text(7, person, false), date_display_text(element.first_date));
        QCOMPARE(row_end_date_text(7, person, false), date_display_text(element.second_date));

        const int other = add(7, QStringLiteral("Петров"));
        // The last argument decides what an undefined date of an existing row gives: a readable
        // notice for true, nothing for false. A missing row gives nothing even for true, as
        // guardedReaders checks.
        QCOMPARE(row_date_text(7, other, true), QStringLiteral("Дата не определена"));
        QCOMPARE(row_date_text(7, other, false), QString());
        QCOMPARE(row_end_date_text(7, other, true), QStringLiteral("Дата не определена"));
    }

    void illustrationUse()
    {
        VIC2_BASE &archive = current_archive();
        const int unmarked = add(1, QStringLiteral("фото"));
        const int used = add(1, QStringLiteral("обложка"));
        const int spare = add(1, QStringLiteral("запасное"));
        row(1, used).illustration_only = 1;
        row(1, spare).illustration_only = 1;
        const int person = add(7, QStringLiteral("Иванов"));
        archive.add_reference(1, used, 7, person);
        archive.add_reference(7, person, 1, used);
        // This reference goes one way only. The spare photo points at the person, but the person
        // does not point back, and that is why it counts as unused below.
        archive.add_reference(1, spare, 7, person);

        const int first_sound = add(3, QStringLiteral("звук 1"));
        const int second_sound = add(3, QStringLiteral("звук 2"));
        row(3, first_sound).illustration_only = 1;
        row(3, second_sound).illustration_only = 1;
        // The order matters: the photo refers to the first sound before the second, and both
        // sounds refer back to it.
        archive.add_reference(1, unmarked, 3, first_sound);
        archive.add_reference(1, unmarked, 3, second_sound);
        archive.add_reference(3, first_sound, 1, unmarked);
        archive.add_reference(3, second_sound, 1, unmarked);

        // The value -1 means that the row is not marked as an illustration at all, while 0 and 1
        // tell unused from used.
        QCOMPARE(illustration_is_used(1, unmarked), -1);
        QCOMPARE(illustration_is_used(1, used), 1);
        QCOMPARE(illustration_is_used(1, spare), 0);
        QCOMPARE(illustration_is_used(3, first_sound), 1);
        // Both sounds are linked with the photo in the same way, yet only the one it references
        // first counts as used. The second stays free until something else uses it.
        QCOMPARE(illustration_is_used(3, second_sound), 0);

        // A source on an album page is used too.
        ALBUM_3 album;
        album.insert_page(0);
        ALBUM_PAGE_SRC_3 source;
        source.list = 3;
        // The same sound that was just reported as unused goes on the page, so the album is the
        // only thing that can change the answer.
        source.row = second_sound;
        album.pages[0].sources.append(source);
        archive.albums.append(album);
        add(6, QStringLiteral("Альбом"));
        QCOMPARE(illustration_is_used(3, second_sound), 1);
    }

    void newSmallPhotoSkipsExistingFiles()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        VIC2_BASE &archive = current_archive();
        archive.small_photo_dir = dir.path() + QLatin1Char('/');
        // Numbers 1 and 2 are taken on disk, so the first free name is 3.SPH.
        for (const char *name : {"1.SPH", "2.SPH"}) {
            QFile file(dir.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const int photo = add(1, QStringLiteral("фото"));
        const QString path = new_small_photo_path(1, photo);
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("3.SPH"));
        // The call picks the name and stores it in the row, but creates no file. Writing the
        // picture is left to the caller.
        QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(row(1, photo).small_photo_name, QStringLiteral("3.SPH"));

        // A row without a photo has only its list's placeholder: nothing to renumber.
        const int person = add(7, QStringLiteral("Иванов"));
        archive.standard_dir = dir.path() + QLatin1Char('/');
        // The standard folder is remembered once computed, so the text must be emptied after
        // standard_dir changes; otherwise the placeholder would be looked up in the old folder.
        standard_folder_text.clear();
        const QString placeholder = row_small_photo_path(7, person);
        if (!placeholder.isEmpty()) {
            // The placeholder is created on disk so that the empty result below cannot be put down
            // to a missing file.
            QFile file(placeholder);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.close();
            QCOMPARE(new_small_photo_path(7, person), QString());
        }
    }

    void standardFolder()
    {
        standard_folder_text.clear();
        // The doubled separator becomes a single one and a closing separator is added, so callers
        // can append a file name directly.
        current_archive().standard_dir = QStringLiteral("/album/___Lib//_STD_");
        QCOMPARE(standard_folder(), QStringLiteral("/album/___Lib/_STD_/"));
        // Computed once: a later change of the archive's folder does not move it.
        current_archive().standard_dir = QStringLiteral("/elsewhere/_STD_/");
        QCOMPARE(standard_folder(), QStringLiteral("/album/___Lib/_STD_/"));
        // Emptied again so that a later test computes the folder from its own archive instead of
        // inheriting this one.
        standard_folder_text.clear();
    }

    void folders()
    {
        add(10, QStringLiteral("Школа"));
        add(10, QStringLiteral("Спортзал"));
        FOLDER_V3 folder;
        folder.name = QStringLiteral("Стр. 1");
        // Items are row indices in the folder's own list, here the two places added above.
        folder.add_item(0);
        folder.add_item(1);
        current_archive().folders[10].folders.append(folder);
        QCOMPARE(folder_count(10), 1);
        QCOMPARE(folder_size(10, 0), 2);
        // A folder that does not exist has size 0, and a list without folders or with a negative
        // number has count 0, so loops over them simply do not run.
        QCOMPARE(folder_size(10, 1), 0);
        QCOMPARE(folder_count(11), 0);
        QCOMPARE(folder_count(-1), 0);
    }

    void enableAllLists()
    {
        enable_all_lists();
        for (int list = 0; list < list_slot_count; ++list) {
            // Lists 0, 6 and 17 stay off. Since init has set the whole array to 0, each 1 must
            // come from the call under test.
            const int expected = (list == 0 || list == 6 || list == 17) ? 0 : 1;
            QCOMPARE(list_enabled[size_t(list)], expected);
        }
    }

    void possibleReferences()
    {
        add_possible_reference(7, 0);
        // The pair is kept although list 8 has no rows here: adding does not check a pair against
        // the archive.
        add_possible_reference(8, 2);
        add_possible_reference(7, 0);
        QCOMPARE(possible_references.count(), 2);
        QCOMPARE(remove_possible_reference(7, 0), 1);
        // The pair is already gone, yet the result is the same 1, so it does not tell whether
        // something was removed. The remaining pair has moved up to position 0.
        QCOMPARE(remove_possible_reference(7, 0), 1);
        QCOMPARE(possible_references.list_at(0), 8);
        QCOMPARE(possible_references.item_at(0), 2);
    }

    // ---- secret view

    void secretRows_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("secret");
        QTest::addColumn<int>("entered");
        QTest::addColumn<int>("files");
        QTest::addColumn<int>("references");
        QTest::addColumn<bool>("unlocked");
        QTest::addColumn<bool>("as_file");
        QTest::addColumn<bool>("as_reference");
        QTest::addColumn<bool>("viewable");
        // A row that is not secret passes all four checks even with the code missing and both
        // settings off.
        QTest::newRow("plain photo, all hidden") << 1 << 0 << 0 << 0 << 0 << true << true << true << true;
        QTest::newRow("secret photo, files shown") << 1 << 1 << 0 << 1 << 0 << false << true << false << true;
        QTest::newRow("secret photo, references shown")
            << 1 << 1 << 1 << 0 << 1 << true << false << true << false;
        QTest::newRow("secret text, files shown") << 5 << 1 << 0 << 1 << 0 << false << true << false << true;
        // row_viewable picks its setting by list: photos and texts follow the files setting, while
        // album rows and persons follow the references setting. The other three checks use the
        // same flag for each list.
        QTest::newRow("secret album row, references shown")
            << 6 << 1 << 1 << 0 << 1 << true << false << true << true;
        QTest::newRow("secret person, references hidden")
            << 7 << 1 << 1 << 1 << 0 << true << true << false << false;
        QTest::newRow("secret person, references shown")
            << 7 << 1 << 0 << 0 << 1 << false << false << true << true;
    }

    void secretRows()
    {
        QFETCH(int, list);
        QFETCH(int, secret);
        QFETCH(int, entered);
        QFETCH(int, files);
        QFETCH(int, references);
        QFETCH(bool, unlocked);
        QFETCH(bool, as_file);
        QFETCH(bool, as_reference);
        QFETCH(bool, viewable);
        const int index = add(list, QStringLiteral("строка"));
        row(list, index).secret = secret;
        access_code_entered = entered;
        program_settings().show_secret_files = files;
        program_settings().show_secret_references = references;
        // For a secret row this follows the entered code alone, and the display settings play no
        // part: a row can be visible while still locked, or the reverse.
        QCOMPARE(row_unlocked(list, index), unlocked);
        QCOMPARE(row_visible_as_file(list, index), as_file);
        QCOMPARE(row_visible_as_reference(list, index), as_reference);
        QCOMPARE(row_viewable(list, index), viewable);
    }

    void rowShown()
    {
        const int index = add(8, QStringLiteral("Класс"));
        // A newly added row is shown by default, and a row that does not exist counts as not
        // shown.
        QVERIFY(row_is_shown(8, index));
        row(8, index).shown = 0;
        QVERIFY(!row_is_shown(8, index));
        QVERIFY(!row_is_shown(8, index + 1));
    }

    // Without a code every permission opens; the display flags then close the groups without
    // secret rows, so the archive here has secret rows in both groups.
    void secretFlagsWithoutCode()
    {
        VIC2_BASE &archive = current_archive();
        archive.secret_file_rows = 1;
        archive.secret_subject_rows = 1;
        access_code_entered = 0;
        program_settings().show_secret_files = 0;
        program_settings().show_secret_references = 0;
        editing_allowed = 0;
        QCOMPARE(update_secret_view_flags(), 1);
        QCOMPARE(access_code_entered, 1);
        QCOMPARE(program_settings().show_secret_files, 1);
        QCOMPARE(program_settings().show_secret_references, 1);
        QCOMPARE(editing_allowed, 1);
    }

    void secretFlagsWithCode_data()
    {
        QTest::addColumn<int>("entered");
        QTest::addColumn<int>("option");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("editing");
        // The result says whether the archive may be opened. It is 0 only if the code is missing
        // and the option is 0; with option 1 the archive opens, but editing stays off.
        QTest::newRow("entered") << 1 << 0 << 1 << 1;
        QTest::newRow("not entered, viewing allowed") << 0 << 1 << 1 << 0;
        QTest::newRow("not entered, loading forbidden") << 0 << 0 << 0 << 0;
    }

    void secretFlagsWithCode()
    {
        QFETCH(int, entered);
        QFETCH(int, option);
        QFETCH(int, result);
        QFETCH(int, editing);
        VIC2_BASE &archive = current_archive();
        // A value in this field makes the archive count as one with an access code; the test
        // before this one leaves it unset and gets everything opened.
        archive.access_check_a = 12345;
        archive.secret_option = option;
        archive.secret_file_rows = 1;
        archive.secret_subject_rows = 1;
        access_code_entered = entered;
        program_settings().show_secret_files = 0;
        program_settings().show_secret_references = 0;
        QCOMPARE(update_secret_view_flags(), result);
        QCOMPARE(editing_allowed, editing);
        QCOMPARE(access_code_entered, entered);
        // With a code in place the display settings are left as they were, even when the code has
        // been entered. Only the case without a code turns them on.
        QCOMPARE(program_settings().show_secret_files, 0);
        QCOMPARE(program_settings().show_secret_references, 0);
    }

    void displayFlags_data()
    {
        QTest::addColumn<int>("file_rows");
        QTest::addColumn<int>("subject_rows");
        QTest::addColumn<int>("files_filter");
        QTest::addColumn<int>("files_shown");
        QTest::addColumn<int>("subjects_filter");
        QTest::addColumn<int>("subjects_shown");
        // Both filters start at 2. A group without secret rows gets filter 1 and its display
        // setting 0, while a group with them keeps 2 and gets 1. The two groups do not affect each
        // other.
        QTest::newRow("nothing secret") << 0 << 0 << 1 << 0 << 1 << 0;
        QTest::newRow("secret files") << 1 << 0 << 2 << 1 << 1 << 0;
        QTest::newRow("secret subjects") << 0 << 1 << 1 << 0 << 2 << 1;
        QTest::newRow("both") << 1 << 1 << 2 << 1 << 2 << 1;
    }

    void displayFlags()
    {
        QFETCH(int, file_rows);
        QFETCH(int, subject_rows);
        QFETCH(int, files_filter);
        QFETCH(int, files_shown);
        QFETCH(int, subjects_filter);
        QFETCH(int, subjects_shown);
        current_archive().secret_file_rows = file_rows;
        current_archive().secret_subject_rows = subject_rows;
        program_settings().secret_filter_files = 2;
        program_settings().secret_filter_subjects = 2;
        update_display_flags();
        QCOMPARE(program_settings().secret_filter_files, files_filter);
        QCOMPARE(program_settings().show_secret_files, files_shown);
        QCOMPARE(program_settings().secret_filter_subjects, subjects_filter);
        QCOMPARE(program_settings().show_secret_references, subjects_shown);
    }

    void resetViewPermissions()
    {
        const int photo = add(1, QStringLiteral("секрет"));
        row(1, photo).secret = 1;
        add(7, QStringLiteral("Иванов"));
        VIC2_BASE &archive = current_archive();
        // The counters are set by hand to match the rows: one secret photo and no secret person.
        // Setting a row's secret field directly does not update them.
        archive.secret_file_rows = 1;
        archive.secret_subject_rows = 0;
        // The starting values are the opposite of the expected ones, so the checks prove that the
        // call changed them.
        editing_allowed = 0;
        program_settings().show_secret_files = 0;
        reset_view_permissions();
        QCOMPARE(editing_allowed, 1);
        QCOMPARE(program_settings().secret_filter_files, 0);
        QCOMPARE(program_settings().secret_filter_subjects, 1);
        // Filter 0 lets secret rows pass, so the secret photo is shown; no secret subjects.
        QCOMPARE(program_settings().show_secret_files, 1);
        QCOMPARE(program_settings().show_secret_references, 0);
        QVERIFY(row_is_shown(1, photo));
    }

    void editBlockedWithoutCode_data()
    {
        QTest::addColumn<int>("groups");
        QTest::addColumn<int>("entered");
        QTest::addColumn<int>("editing");
        QTest::addColumn<bool>("blocked");
        // Editing is blocked in two separate cases: secret rows exist while the code is missing,
        // or editing_allowed is 0. The last case shows that the second reason is enough without
        // secret rows.
        QTest::newRow("secret rows, code not entered") << 1 << 0 << 1 << true;
        QTest::newRow("secret rows, code entered") << 2 << 1 << 1 << false;
        QTest::newRow("no secret rows") << 0 << 0 << 1 << false;
        // The Album's start setting let it open for viewing without its code.
        QTest::newRow("no secret rows, opened without the code") << 0 << 0 << 0 << true;
    }

    void editBlockedWithoutCode()
    {
        QFETCH(int, groups);
        QFETCH(int, entered);
        QFETCH(int, editing);
        QFETCH(bool, blocked);
        current_archive().secret_row_groups = groups;
        access_code_entered = entered;
        editing_allowed = editing;
        QCOMPARE(editing_waits_for_access_code(), blocked);
        // Both functions give the same answer, but together they leave exactly one message, so one
        // of them can be used as a silent question.
        QCOMPARE(block_edit_without_access_code(), blocked);
        if (blocked)
            QCOMPARE(
                ui->message_texts(),
                QStringList{QStringLiteral("Перед редактированием\nнеобходимо установить\nкод доступа")});
        else
            QVERIFY(ui->messages.isEmpty());
        // Calling this must not count as entering the code, so the flag keeps the value from the
        // table.
        ask_allow_secret_view(1);
        QCOMPARE(access_code_entered, entered);
    }

    // Files are written only while the Album is not open without its code: neither the save nor
    // the plain write of the information file (the file service's code page writes through it)
    // touches the file then, and the save tells no window of a write. The code entered, both write.
    void writeBlockedWithoutCode_data()
    {
        QTest::addColumn<bool>("save"); // save_current_archive, else save_info_file
        QTest::newRow("the save") << true;
        QTest::newRow("the information file's write") << false;
    }
    void writeBlockedWithoutCode()
    {
        QFETCH(bool, save);
        // The reset in init leaves editing allowed, so at first nothing is blocked and no message
        // appears.
        QVERIFY(!block_write_without_access_code());
        QVERIFY(ui->messages.isEmpty());
        editing_allowed = 0;
        QVERIFY(block_write_without_access_code());
        QCOMPARE(ui->message_texts(), QStringList{QStringLiteral("Не определен код доступа")});

        QTemporaryDir dir;
        VIC2_BASE &archive = current_archive();
        archive.info_file_path = dir.path() + QStringLiteral("/Zelvo.klv");
        add(19, QStringLiteral("Выпуск 2008"));
        int written_told = 0;
        QObject listener;
        // The listener is declared after the counter and so is destroyed before it. Its connection
        // ends with it, and the lambda cannot reach a counter that no longer exists.
        connect(&archive_events(), &ArchiveEvents::written, &listener, [&] { ++written_told; });
        // One lambda serves both table rows, so the save and the plain write go through exactly
        // the same steps.
        const auto write = [&] { return save ? save_current_archive() : save_info_file(archive); };
        editing_allowed = 1;
        // A write that succeeds first provides real contents to compare with. Without it, an
        // untouched file and a missing one would look alike.
        QCOMPARE(write(), 1);
        const QByteArray as_it_was = file_bytes(archive.info_file_path);
        QVERIFY(!as_it_was.isEmpty());
        // The present count is kept instead of a fixed number, because only the refused write has
        // to leave it unchanged.
        const int told = written_told;

        // The new row makes the next file differ from the saved bytes, so the comparisons below
        // can tell a real write from none.
        add(7, QStringLiteral("Ученик 1"));
        mark_archive_changed();
        editing_allowed = 0;
        // The direct check above has already recorded one message; it is dropped so that the list
        // below holds only what the refused write shows.
        ui->clear();
        QCOMPARE(write(), 0);
        QCOMPARE(ui->message_texts(), QStringList{QStringLiteral("Не определен код доступа")});
        QCOMPARE(file_bytes(archive.info_file_path), as_it_was);
        QCOMPARE(written_told, told);
        // A refused write must not reset the change counter, or the added row would no longer be
        // known as unsaved.
        QVERIFY(archive.change_count != 0);

        editing_allowed = 1;
        // With editing allowed again the same call succeeds and the contents change, which shows
        // that the flag alone held the write back.
        QCOMPARE(write(), 1);
        QVERIFY(file_bytes(archive.info_file_path) != as_it_was);
    }

    // ---- album kind

    void albumKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("title");
        QTest::newRow("Зельво") << 0 << 0 << QStringLiteral("Зельво");
        QTest::newRow("Выпускной") << 1 << 1 << QStringLiteral("Выпускной Альбом");
        QTest::newRow("Мой класс") << 4 << 4 << QStringLiteral("Мой класс");
        // A number outside the known kinds is stored as 0, with that kind's title, so the invalid
        // value 9 does not reach the archive.
        QTest::newRow("outside the kinds") << 9 << 0 << QStringLiteral("Зельво");
    }

    void albumKind()
    {
        QFETCH(int, kind);
        QFETCH(int, stored);
        QFETCH(QString, title);
        int album_kind_applied = 0;
        QObject listener;
        // The connection is made before the kind is set. Sender and listener share a thread, so
        // the lambda runs inside the call and the counter can be read right after it.
        connect(&main_view_requests(), &MainViewRequests::apply_album_kind, &listener,
                [&] { ++album_kind_applied; });
        set_album_kind(kind);
        QCOMPARE(current_album_kind, stored);
        QCOMPARE(current_archive().album_kind, stored);
        QCOMPARE(current_kind_title, title);
        // Exactly one request goes out per call, even when the kind was replaced by 0.
        QCOMPARE(album_kind_applied, 1);
        // The current kind and its title are globals, so they are put back to the first kind for
        // whatever runs next.
        set_album_kind(0);
    }
};

// No display is needed, since only a QCoreApplication is created and messages go to the recording
// interface.
QTEST_GUILESS_MAIN(TestCurrentArchive)
#include "tst_currentarchive.moc"
