#include <QtTest>

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <memory>
#include <sys/syscall.h>
#include <unistd.h>

#include "archive/filejournal.h"
#include "fakeuserinterface.h"
#include "fixturealbum.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "storage/archivefiles.h"
#include "storage/attachedfileindex.h"

// What reaches the disk, in order: the test program's own fsync, renameat2, rename and unlink
// stand ahead of the C library's and note each call (a sync by the path its descriptor names).
namespace {

QStringList *disk_calls = nullptr;

QString path_of_descriptor(int fd)
{
    char target[4096];
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    const ssize_t n = ::readlink(link.constData(), target, sizeof target - 1);
    return n > 0 ? QFile::decodeName(QByteArray(target, int(n))) : QString();
}

void note(const QString &call)
{
    if (disk_calls)
        disk_calls->append(call);
}

} // namespace

extern "C" int fsync(int fd) noexcept
{
    note(QStringLiteral("sync ") + path_of_descriptor(fd));
    return int(::syscall(SYS_fsync, fd));
}

extern "C" int renameat2(int from_dir, const char *from, int to_dir, const char *to,
                         unsigned int flags) noexcept
{
    note(QStringLiteral("rename ") + QFile::decodeName(to));
    return int(::syscall(SYS_renameat2, from_dir, from, to_dir, to, flags));
}

extern "C" int rename(const char *from, const char *to) noexcept
{
    note(QStringLiteral("rename ") + QFile::decodeName(to));
    return int(::syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, 0));
}

extern "C" int unlink(const char *path) noexcept
{
    note(QStringLiteral("unlink ") + QFile::decodeName(path));
    return int(::syscall(SYS_unlinkat, AT_FDCWD, path, 0));
}

using namespace fixture;

// The journal of a change goes only once the information file's new name is on the disk: on a
// file system that keeps no order between changes of names (a FAT stick), a power cut could keep
// the journal's removal and lose the rename, and the old rows would come back with no journal.
class TestJournalDiskOrder : public QObject
{
    Q_OBJECT

private slots:
    void theInformationFileIsNamedOnTheDiskBeforeTheJournalGoes()
    {
        FakeUserInterface ui;
        AlbumOptions options;
        options.archive = true;
        FixtureAlbum album(options);
        QVERIFY(album.is_valid());
        album.add_file_row(photo_list, QStringLiteral("a"), QStringLiteral("photos/a.jpg"));
        drop_attached_file_index();
        QCOMPARE(save_current_archive(), 1);
        FileJournalBatch batch;
        batch.deletion(album.album() + QStringLiteral("photos/a.jpg"));
        QVERIFY(write_file_journal(batch));

        QStringList calls;
        disk_calls = &calls;
        const bool saved = save_and_end_file_journal(true);
        disk_calls = nullptr;
        QVERIFY(saved);
        QVERIFY(!QFileInfo::exists(file_journal_path()));
        const QString library = QFileInfo(album.library()).canonicalFilePath();
        const qsizetype renamed = calls.indexOf(QStringLiteral("rename ") + album.info_file());
        const qsizetype synced = calls.indexOf(QStringLiteral("sync ") + library, renamed);
        const qsizetype ended = calls.indexOf(QStringLiteral("unlink ") + file_journal_path());
        const QString seen = calls.join(QLatin1Char('\n'));
        QVERIFY2(renamed >= 0 && ended > renamed, qPrintable(seen));
        QVERIFY2(synced > renamed && synced < ended, qPrintable(seen));
    }
};

QTEST_GUILESS_MAIN(TestJournalDiskOrder)
#include "tst_journaldiskorder.moc"
