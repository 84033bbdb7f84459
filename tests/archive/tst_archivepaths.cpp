/*
 * Checks how a file's path is stored on its row and turned back into a full path, where small
 * photos are looked for, and what a reset to a folder leaves of an archive. Each test builds a
 * temporary Album with FixtureAlbum, changes rows or files of the global archive(), and reads the
 * outcome back through the path functions. The path kind and the stored text belong together: the
 * kind says which folder must go in front of the text. Settings, drive table and archive are
 * global, so no test may lean on what an earlier one left.
 */
#include <QtTest>

#include "archive/archivefolders.h"
#include "archivetesthelpers.h"
#include "fixturearchive.h"
#include "model/archiveevents.h"
#include "model/archiveoperations.h"
#include "model/currentarchive.h"
#include "model/programsettings.h"
#include "model/secretview.h"
#include "secondvolume.h"
#include "storage/archivepaths.h"
#include "storage/drives.h"
#include "storage/filedeletion.h"
#include "texts/catalogue_texts.h"

// Where the files of an archive's rows lie, and the archive at its Album folder.

using namespace archive_test;
using fixture::FixtureAlbum;
using fixture::model_album;

class TestArchivePaths : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row, so settings and drive entries
    // changed by one test do not reach the next.
    void init()
    {
        program_settings().delete_to_recycle_bin = false;
        program_settings().show_secret_files = 1;
        program_settings().show_secret_references = 1;
        small_photo_recount_pending = 0;
        drive_table.clear();
    }

    void main_photo_path_of_coded_photos_and_placeholders()
    {
        FixtureAlbum album(model_album());
        // Row 0 of list 7 gets photo 1, so its main photo path leads to photos/p1.jpg. Row 1 stays
        // unlinked for the placeholder case below.
        link(7, 0, 1, 1);
        archive().lists[1].rows[1].coded = 1;
        // While secret files are hidden a coded photo gives an empty path, not the placeholder;
        // the same row gives its real path once they are shown.
        program_settings().show_secret_files = 0;
        QCOMPARE(main_photo_path(archive(), 7, 0), QString());
        program_settings().show_secret_files = 1;
        QCOMPARE(main_photo_path(archive(), 7, 0), album.album() + QStringLiteral("photos/p1.jpg"));
        // A row without photos shows the photo list's placeholder.
        QCOMPARE(main_photo_path(archive(), 7, 1),
                 album.album() + QStringLiteral("___Lib/_STD_/000_PIC.sph"));
    }

    void small_photo_folder_uses_an_existing_spelling()
    {
        FixtureAlbum album(model_album());
        QCOMPARE(small_photo_folder(archive(), QString()), album.small_photos());
        // The folder is renamed on disk after the first call has already found it, so the second
        // call must look it up again without regard to case instead of reusing the earlier answer.
        QDir(album.album() + QStringLiteral("___Lib"))
            .rename(QStringLiteral("_SPH_"), QStringLiteral("_sph_"));
        QCOMPARE(small_photo_folder(archive(), QStringLiteral("ignored")),
                 album.album() + QStringLiteral("___Lib/_sph_/"));
        // The spelling found on disk is also kept in the archive, so code reading small_photo_dir
        // directly sees the same folder.
        QCOMPARE(archive().small_photo_dir, album.album() + QStringLiteral("___Lib/_sph_/"));
    }

    void file_paths_data()
    {
        QTest::addColumn<QString>("relative_to_base"); // the path below the fixture's temporary folder
        // Kind 0 counts from the Album folder, 3 from its parent folder, and 1 is a whole path.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("stored"); // below the base; "*" the whole path
        QTest::newRow("inside the Album, real case kept")
            << "Class/Album/Photos/Img_01.JPG" << 0 << "Photos/Img_01.JPG";
        QTest::newRow("doubled separators collapse") << "Class/Album//photos///a.jpg" << 0 << "photos/a.jpg";
        // The path starts with the same text as the Album folder, "Class/Album", but goes on with
        // "2". A prefix test that ignored the separator would take it as inside the Album; it has
        // to count from the parent, as "Album2/a.jpg".
        QTest::newRow("folder named like the Album and more") << "Class/Album2/a.jpg" << 3 << "Album2/a.jpg";
        QTest::newRow("under the parent folder") << "Class/Other/b.png" << 3 << "Other/b.png";
        QTest::newRow("beside the parent folder") << "Class2/c.png" << 1 << "*";
    }

    void file_paths()
    {
        QFETCH(QString, relative_to_base);
        QFETCH(int, kind);
        QFETCH(QString, stored);
        FixtureAlbum album(model_album());
        const QString path = album.base() + relative_to_base;
        const int changes = archive().change_count;
        const QString result = set_file_path(archive(), 1, 0, path);
        const VIC2_ELEMENT &row = archive().lists[1].rows[0];
        QCOMPARE(row.path_kind, kind);
        QCOMPARE(result, row.file_path);
        QCOMPARE(archive().change_count, changes + 1);
        if (stored == QLatin1String("*")) {
            QCOMPARE(row.file_path, path);
            QCOMPARE(full_file_path(archive(), 1, 0), path);
        } else {
            QCOMPARE(row.file_path, stored);
            const QString base = kind == 0 ? album.album() : album.parent();
            // The comparison uses base + stored, not path, because doubled separators do not come
            // back: "Class/Album//photos///a.jpg" is read back as "Class/Album/photos/a.jpg".
            QCOMPARE(full_file_path(archive(), 1, 0), base + stored);
        }
        // The Album lies below its parent, so a file of kind 0 is in the parent folder as well; of
        // the rows above only "Class2/c.png" is not.
        QCOMPARE(archive().is_in_parent_folder(path), kind == 3 || kind == 0);
    }

    void file_on_another_removable_volume()
    {
        // A second volume of this machine stands for a card: the drive table marks it removable.
        FixtureAlbum album(model_album());
        const QString other = second_volume(album.album());
        if (other.isEmpty())
            QSKIP("no second writable volume to stand for a removable drive");
        drive_table.append({other, 2});
        // QTemporaryDir replaces the X's with a unique part and removes the folder with its
        // contents at the end of the scope, so nothing stays on the other volume.
        QTemporaryDir card(other + QStringLiteral("kelvara-card-XXXXXX"));
        QVERIFY(card.isValid());
        const QString file = FixtureAlbum::make_file(card.path() + QStringLiteral("/DCIM/IMG_7.JPG"));
        set_file_path(archive(), 2, -1, file); // no row: nothing stored
        archive().add_row(2, QStringLiteral("clip"), 2, 1);
        set_file_path(archive(), 2, 0, file);
        const VIC2_ELEMENT &row = archive().lists[2].rows[0];
        QCOMPARE(row.path_kind, int(path_kind_other_removable));
        // The volume's root is cut off the stored path. With a root of "/mnt/b/" and the file at
        // "/mnt/b/card/DCIM/IMG_7.JPG" the row holds "card/DCIM/IMG_7.JPG", and full_file_path has
        // to put the root back.
        QCOMPARE(row.file_path, file.mid(other.size()));
        QCOMPARE(full_file_path(archive(), 2, 0), file);
        // Not marked removable: an ordinary absolute path.
        drive_table.clear();
        // The machine may report this volume as removable even with an empty drive table; the
        // absolute path is then not expected, so the check is left out.
        if (!volume_is_removable(MountedVolume{other, QString(), QString()})) {
            set_file_path(archive(), 2, 0, file);
            QCOMPARE(archive().lists[2].rows[0].path_kind, int(path_kind_absolute));
        }
    }

    void full_path_of_other_lists_is_the_main_photo()
    {
        FixtureAlbum album(model_album());
        link(7, 1, 1, 0);
        QCOMPARE(full_file_path(archive(), 7, 1), album.album() + QStringLiteral("photos/p0.jpg"));
        // Row 9 lies beyond the five photos; the answer is an empty string, not an access out of
        // range.
        QCOMPARE(full_file_path(archive(), 1, 9), QString());
    }

    void fresh_archive_at_a_folder()
    {
        FixtureAlbum album(model_album());
        VIC2_BASE &a = archive();
        // These values differ from the defaults on purpose, otherwise the checks after the reset
        // would pass even if it did nothing.
        a.name = QStringLiteral("old");
        a.lists[12].name = QStringLiteral("changed");
        a.placeholder_names[3] = QStringLiteral("x.png");
        a.change_count = 9;
        int dropped = 0;
        // Declared after the counter and so destroyed before it. Its connections end with it,
        // which keeps the longer-lived archive_events() from calling a lambda whose captured
        // counter is gone.
        QObject listener;
        connect(&archive_events(), &ArchiveEvents::cleared, &listener, [&](const VIC2_BASE *) { ++dropped; });
        connect(&archive_events(), &ArchiveEvents::changed, &listener, [&](const VIC2_BASE *) { ++dropped; });
        reset_to_folder(a, album.album() + QStringLiteral("Zelvo.klv"));
        QCOMPARE(dropped, 2); // by the clear and by the reset of the indexes
        QVERIFY(a.name.isEmpty());
        QCOMPARE(a.root_dir, album.album());
        QCOMPARE(a.root_length, int(album.album().size()));
        // The given path names the file directly in the Album folder, yet the archive places it in
        // ___Lib; only the folder and the file name are taken over.
        QCOMPARE(a.info_file_path, album.album() + QStringLiteral("___Lib/Zelvo.klv"));
        QCOMPARE(a.lists[12].name, default_list_names[12]);
        QCOMPARE(a.placeholder_names[3], QStringLiteral("000_sound.jpg"));
        QCOMPARE(a.lists[1].rows.size(), 0);
        QCOMPARE(a.change_count, 0);
        QVERIFY(a.is_empty());
    }
};

QTEST_GUILESS_MAIN(TestArchivePaths)
#include "tst_archivepaths.moc"
