/*
 * Tests the accessors on rows built by hand in the global current archive, with made-up paths and
 * no fixture Album. Because the archive, the view state and the relocation count are shared by all
 * cases, init() and cleanup() empty or reset them around each one. The cases fill lists through
 * add() and change single rows through row(), then compare what the accessors return. Only
 * soundOfRow() runs from a data table.
 */
#include <QtTest>

#include <optional>

#include "archive/archiverows.h"
#include "archivetesthelpers.h"
#include "fakeuserinterface.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/programsettings.h"
#include "model/secretview.h"
#include "storage/archivepaths.h"

// The current archive's rows with their files: the files' paths, the sound of a row, the stored
// form of paths kept under the Album's parent folder, and deleting through the accessor.

using archive_test::reset_view_state;

namespace {

std::optional<FakeUserInterface> ui; // installed from init to cleanup

// Adds a row at the end of a list and returns its index.
int add(int list, const QString &title)
{
    // The number returned counts the new row in, so one less is its index: the first row added to
    // an empty list gives 0.
    return current_archive().add_row(list, title, list, 1) - 1;
}

VIC2_ELEMENT &row(int list, int index)
{
    // The row must have been added before; the index is not checked here.
    return current_archive().lists[list].rows[index];
}

} // namespace

class TestArchiveAccessors : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ui.emplace();
        clear_current_archive();
        reset_view_state();
        // fileLocations() expects this global to be 0 and later 2, so a count left by an earlier
        // case must not carry over.
        relocated_file_rows = 0;
    }

    void cleanup()
    {
        ui.reset();
        clear_current_archive();
        reset_view_state();
    }

    void guardedReaders()
    {
        // The archive has just been cleared, so list 1 has no row 0: the reader must return an
        // empty string without showing a message.
        QCOMPARE(row_file_path(1, 0), QString());
        QVERIFY(ui->messages.isEmpty());
    }

    void soundOfRow_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<QList<int>>("sounds"); // referenced sounds, in order
        QTest::addColumn<QList<int>>("illustration_only"); // which sound rows carry the mark
        QTest::addColumn<int>("expected"); // the sound found, -1 none
        // Sound 1 is referenced first and only sound 0 is marked, yet 1 is expected: for a photo
        // the order of references decides.
        QTest::newRow("photo: the first sound, marked or not") << 1 << QList<int>{1, 0} << QList<int>{0} << 1;
        QTest::newRow("text: the first sound") << 5 << QList<int>{2} << QList<int>{} << 2;
        // Sound 1 comes first but has no mark, so it is passed over; 0 is the first marked one in
        // the order of references.
        QTest::newRow("person: only a marked sound") << 7 << QList<int>{1, 0, 2} << QList<int>{0, 2} << 0;
        QTest::newRow("person without a marked sound") << 7 << QList<int>{1} << QList<int>{0} << -1;
        QTest::newRow("no sounds") << 8 << QList<int>{} << QList<int>{} << -1;
        // The referenced sound is marked, so the -1 here comes from the owner's list and not from
        // a missing mark.
        QTest::newRow("video never has one") << 2 << QList<int>{0} << QList<int>{0} << -1;
        QTest::newRow("sound never has one") << 3 << QList<int>{1} << QList<int>{1} << -1;
    }

    void soundOfRow()
    {
        QFETCH(int, list);
        QFETCH(QList<int>, sounds);
        QFETCH(QList<int>, illustration_only);
        QFETCH(int, expected);
        VIC2_BASE &archive = current_archive();
        archive.root_dir = QStringLiteral("/album/");
        for (int i = 0; i < 3; ++i) {
            add(3, QStringLiteral("звук %1").arg(i));
            set_file_path(archive, 3, i, QStringLiteral("/album/sound%1.mp3").arg(i));
        }
        // The marks are set once all three sounds exist, as row() needs the rows in place.
        for (const int sound : illustration_only)
            row(3, sound).illustration_only = 1;
        const int owner = add(list, QStringLiteral("строка"));
        for (const int sound : sounds)
            archive.add_reference(list, owner, 3, sound);

        // A value that no sound path equals shows whether a failed search leaves the output
        // argument alone.
        QString path = QStringLiteral("unchanged");
        const bool found = row_sound_file_path(list, owner, path);
        QCOMPARE(found, expected >= 0);
        if (found)
            QCOMPARE(path, row_file_path(3, expected));
        else
            QCOMPARE(path, QStringLiteral("unchanged"));
    }

    void fileLocations()
    {
        VIC2_BASE &archive = current_archive();
        archive.root_dir = QStringLiteral("/home/user/album/");
        archive.root_parent_dir = QStringLiteral("/home/user/");
        for (int i = 0; i < 3; ++i)
            add(1, QStringLiteral("фото %1").arg(i));
        row(1, 0).path_kind = path_kind_in_album;
        row(1, 0).file_path = QStringLiteral("A.JPG");
        row(1, 1).path_kind = path_kind_in_album_parent;
        row(1, 1).file_path = QStringLiteral("OTHER/B.JPG");
        QCOMPARE(row_file_location(1, 1), path_kind_in_album_parent);
        QVERIFY(!row_file_on_other_drive(1, 1));

        // Zeroed after the rows are set up, so that the counts compared below come from the checks
        // alone.
        archive.change_count = 0;
        QCOMPARE(check_file_locations(), 0);
        QCOMPARE(relocated_file_rows, 0);
        QCOMPARE(archive.change_count, 0);
        QCOMPARE(recheck_file_location(1, 0), 1);
        QCOMPARE(recheck_file_location(1, 1), 1);

        // Whole paths kept by mistake as paths under the Album's parent folder.
        row(1, 1).file_path = QStringLiteral("C:\\PHOTO\\B.JPG");
        row(1, 2).path_kind = path_kind_in_album_parent;
        row(1, 2).file_path = QStringLiteral("/mnt/disk/C.JPG");
        // Row 1 now holds a path with a drive letter and row 2 one starting at the root, while row
        // 0 is unchanged, hence 2.
        QCOMPARE(check_file_locations(), 2);
        QCOMPARE(relocated_file_rows, 2);
        QVERIFY(archive.change_count > 0);
        QVERIFY(row_file_location(1, 1) != path_kind_in_album_parent);
        QVERIFY(row_file_location(1, 2) != path_kind_in_album_parent);
        // Both sides are in upper case, so the comparison ignores the letter case of the returned
        // path.
        QCOMPARE(row_file_path(1, 2).toUpper(), QStringLiteral("/MNT/DISK/C.JPG"));
    }

    void deletingThroughTheAccessor()
    {
        add(8, QStringLiteral("Класс А"));
        add(8, QStringLiteral("Класс Б"));
        // Row 5 is past the two rows added, and list 30 in the next call has no row to delete:
        // both return 0.
        QCOMPARE(delete_archive_row(8, 5), 0);
        QCOMPARE(delete_archive_row(30, 0), 0);
        QCOMPARE(delete_archive_row(8, 0), 1);
        QCOMPARE(row_count(8), 1);
        // The second row has moved up to index 0.
        QCOMPARE(row_title(8, 0), QStringLiteral("Класс Б"));
    }
};

QTEST_GUILESS_MAIN(TestArchiveAccessors)
#include "tst_archiveaccessors.moc"
