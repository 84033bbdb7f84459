/*
 * Tests the rolling backups against album folders on disk. A case fills the one global archive,
 * asks for the next backup path or writes a copy, then compares the file names, the counter file
 * and the bytes left behind. The counter holds the number used last, so a call reads it, steps to
 * the next slot and writes that number back. The global archive and settings outlive a case, which
 * is why init() and cleanup() put them back.
 */
#include <QtTest>

#include "infofilefixture.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/programsettings.h"
#include "storage/archivefiles.h"
#include "storage/backups.h"
#include "storage/infofile.h"

using namespace infofile_fixture;

// The ring of 100 rolling backups with its counter file.

namespace {
QString backup_file(const FixtureAlbum &album, int n)
{
    // Pads the number to two digits, so 5 gives Backup__05.klv and 99 gives Backup__99.klv.
    return album.library() + QStringLiteral("Backup/Backup__%1.klv").arg(n, 2, 10, QLatin1Char('0'));
}

QString counter_file(const FixtureAlbum &album)
{
    return album.library() + QStringLiteral("Backup/Backup_ind.txt");
}

// Clears the global archive before setting the paths, so that rows of an earlier case cannot leak
// in. The single row goes into list 7, where the cases below find it as lists[7].rows[0].
void fill_current_archive(const FixtureAlbum &album, const QString &title)
{
    VIC2_BASE &archive = current_archive();
    clear_current_archive();
    archive.root_dir = album.album();
    archive.info_file_path = album.info_file();
    archive.add_row(7, title, 1, 1);
}
} // namespace

class TestBackups : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        record_messages();
        program_settings().backups_enabled = 1;
    }

    void cleanup()
    {
        clear_current_archive();
        program_settings().backups_enabled = 1;
    }

    void counterGivesTheNextNumber_data()
    {
        QTest::addColumn<QByteArray>("counter");
        QTest::addColumn<int>("number");
        QTest::newRow("no counter file yet") << QByteArray() << 0;
        QTest::newRow("5") << QByteArray("5\n") << 6;
        QTest::newRow("5 with CRLF") << QByteArray("5\r\n") << 6;
        QTest::newRow("98") << QByteArray("98\n") << 99;
        QTest::newRow("99 wraps to 00") << QByteArray("99\n") << 0;
        // Text that is no number counts as 0, so the next slot is 1, not 0 as with a missing file.
        QTest::newRow("not a number") << QByteArray("abc\n") << 1;
        QTest::newRow("empty line") << QByteArray("\n") << 1;
        // 250 lies outside 00 to 99 and restarts at 0 instead of going on to 251; -7 likewise
        // gives 0, not -6.
        QTest::newRow("out of the ring") << QByteArray("250\n") << 0;
        QTest::newRow("negative") << QByteArray("-7\n") << 0;
    }

    void counterGivesTheNextNumber()
    {
        QFETCH(QByteArray, counter);
        QFETCH(int, number);
        FixtureAlbum album;
        fill_current_archive(album, QStringLiteral("Иванов"));
        // Only a null array means that no file is made; the "empty line" row holds a line feed and
        // does write one.
        if (!counter.isNull())
            QVERIFY(put_file(counter_file(album), counter));
        QString path;
        next_backup_path(path);
        QCOMPARE(path, backup_file(album, number));
        QCOMPARE(file_bytes(counter_file(album)), QByteArray::number(number) + '\n');
        QCOMPARE(backup_folder, album.library() + QStringLiteral("Backup/"));
    }

    void firstBackupIsNotOverwrittenBySecond()
    {
        FixtureAlbum album;
        QVERIFY(!QFileInfo::exists(album.library() + QStringLiteral("Backup")));
        fill_current_archive(album, QStringLiteral("Первая версия"));
        QCOMPARE(write_backup_copy(), 1);
        const QByteArray first = file_bytes(backup_file(album, 0));
        QVERIFY(!first.isEmpty());

        // The changed title makes the second copy differ, so unchanged bytes in slot 00 show that
        // the first copy was left alone.
        current_archive().lists[7].rows[0].title = QStringLiteral("Вторая версия");
        QCOMPARE(write_backup_copy(), 1);
        QCOMPARE(file_bytes(backup_file(album, 0)), first);
        QVERIFY(QFileInfo::exists(backup_file(album, 1)));
        QCOMPARE(file_bytes(counter_file(album)), QByteArray("1\n"));

        VIC2_BASE read;
        QCOMPARE(read_archive_file(read, backup_file(album, 1)), 1);
        QCOMPARE(read.lists[7].rows[0].title, QStringLiteral("Вторая версия"));
        // A backup read from the backup folder belongs to the Album that holds it.
        QCOMPARE(read.root_dir, album.album());
    }

    void backupIsNotASave()
    {
        FixtureAlbum album;
        fill_current_archive(album, QStringLiteral("Иванов"));
        VIC2_BASE &archive = current_archive();
        // The counts and the list that a real save would settle get non-empty values, so that a
        // backup resetting them would be seen.
        archive.small_photo_change_count = 1;
        const QStringList small_photos{album.library() + QStringLiteral("_SPH_/1.SPH")};
        written_small_photos = small_photos;
        const int changes = archive.change_count;
        QVERIFY(changes > 0);
        QCOMPARE(backup_current_archive(), 1);
        QCOMPARE(archive.info_file_path, album.info_file());
        QCOMPARE(archive.change_count, changes);
        QCOMPARE(archive.small_photo_change_count, 1);
        // Still the exit's to delete when the archive itself is not written.
        QCOMPARE(written_small_photos, small_photos);
        // The list is global and cleanup() does not touch it, so the case empties it itself.
        written_small_photos.clear();
        QVERIFY(!QFileInfo::exists(album.info_file()));
    }

    void fromNinetyNineTheRingStartsAgain()
    {
        FixtureAlbum album;
        fill_current_archive(album, QStringLiteral("Иванов"));
        QVERIFY(put_file(counter_file(album), QByteArray("99\n")));
        // Slot 00 is filled beforehand because 99 + 1 wraps there; the marker text must be gone
        // afterwards.
        QVERIFY(put_file(backup_file(album, 0), QByteArray("old backup 00")));
        QCOMPARE(write_backup_copy(), 1);
        QCOMPARE(file_bytes(counter_file(album)), QByteArray("0\n"));
        QVERIFY(file_bytes(backup_file(album, 0)) != QByteArray("old backup 00"));
    }

    void switchedOffOrWithoutAlbum()
    {
        FixtureAlbum album;
        fill_current_archive(album, QStringLiteral("Иванов"));
        program_settings().backups_enabled = 0;
        QCOMPARE(write_backup_copy(), 0);
        QVERIFY(!QFileInfo::exists(album.library() + QStringLiteral("Backup")));

        program_settings().backups_enabled = 1;
        current_archive().root_dir.clear();
        // Starts non-empty, so that the comparison shows the path being cleared when the archive
        // has no root folder.
        QString path = QStringLiteral("x");
        next_backup_path(path);
        QCOMPARE(path, QString());
        QCOMPARE(write_backup_copy(), 0);
        QCOMPARE(message_texts(), QStringList());
    }

    void existingBackupFolderOfAnotherCaseIsUsed()
    {
        FixtureAlbum album;
        // Where the file system tells case apart, a fixed spelling would make a second folder,
        // Backup, beside BACKUP; the listing at the end allows only one.
        QVERIFY(QDir().mkpath(album.library() + QStringLiteral("BACKUP")));
        fill_current_archive(album, QStringLiteral("Иванов"));
        QCOMPARE(write_backup_copy(), 1);
        QVERIFY(QFileInfo::exists(album.library() + QStringLiteral("BACKUP/Backup__00.klv")));
        QCOMPARE(QDir(album.library()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("BACKUP")});
    }
};

QTEST_GUILESS_MAIN(TestBackups)
#include "tst_backups.moc"
