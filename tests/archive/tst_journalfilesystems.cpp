#include <QtTest>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "archive/filejournal.h"
#include "archive/filejournalformat.h"
#include "archive/filestofolder.h"
#include "archive/rowsfollowingmove.h"
#include "childprocess.h"
#include "fakeuserinterface.h"
#include "filebytes.h"
#include "fixturealbum.h"
#include "journalalbum.h"
#include "killedatunlink.h"
#include "model/accessors.h"
#include "model/archiveoperations_rowaccess.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "outsiderows.h"
#include "ownmountnamespace.h"
#include "rowsondisk.h"
#include "storage/archivefiles.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/filesystemplaces.h"

using namespace fixture;

namespace {

// The tests' disks are tmpfs mounts whose source names them ("kelvara-disk-A"): the identity
// udev would give a disk. Every other file system is named as the program names it.
QByteArray identity_of_test_disks(const MountOfFileSystem &mount)
{
    if (mount.type == "tmpfs" && mount.source.startsWith("kelvara-disk-"))
        return "uuid:" + mount.source;
    if (mount.type == "tmpfs" && mount.source.startsWith("kelvara-"))
        return QByteArray(); // a file system of no identity
    return read_file_system_identity(mount);
}

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

} // namespace

// A folder moved to another file system mounted on a folder that stays when it is not mounted (a
// second disk, a share, a bind mount under /mnt), the move ended as it removed its old files, and
// that file system taken away before the next read: the empty mount point is not the place. The
// move waits, the user is told the place, and nothing changes; brought back, at the same mount
// point or another, the next read ends the move: each file lies in one place, its row naming it.
// Another file system at the same point, holding a folder of the same name, is not the place.
class TestJournalFileSystems : public QObject
{
    Q_OBJECT

    const bool own_namespace;
    const QByteArray why_not;
    std::unique_ptr<FixtureAlbum> album;
    QStringList mounted; // mount points to unmount at the end, the last first

    QString tree() const { return album->album() + QStringLiteral("photos/TRIP/"); }
    QString point() const { return album->base() + QStringLiteral("mnt/disk"); }
    QString other_point() const { return album->base() + QStringLiteral("srv/other"); }

    // The rows of the information file on disk.
    QStringList rows_on_disk() { return photo_rows_on_disk(album->info_file()); }

    // The tree's files with their rows, each of its own bytes.
    std::vector<FileToFolder> make_tree()
    {
        std::vector<FileToFolder> files;
        for (int f = 0; f < 2; ++f)
            for (int i = 0; i < 6; ++i) {
                const QString path = tree() + QStringLiteral("D%1/P%2.JPG").arg(f).arg(i);
                write_file_bytes(path, "photo " + QByteArray::number(f * 10 + i));
                files.push_back({path, photo_list, connect_outside_file(path)});
            }
        drop_attached_file_index();
        save_current_archive();
        return files;
    }

    // The move to the target ended at the fourth removal of an old file: 9 old files left.
    bool move_killed_at_unlink(const std::vector<FileToFolder> &files, const QString &target)
    {
        const int ended = run_in_child(
            [&]() -> int {
                kill_at_unlink_below(tree(), 4);
                transfer_folder_taking_rows(true, tree(), target, files, nullptr, QString());
                return 1;
            },
            60);
        return ended == -SIGKILL;
    }

    static int old_files_there(const std::vector<FileToFolder> &files)
    {
        int there = 0;
        for (const FileToFolder &file : files)
            there += QFileInfo(file.path).isFile() ? 1 : 0;
        return there;
    }

    void mount_disk(const QByteArray &source, const QString &at)
    {
        QVERIFY(QDir().mkpath(at));
        QVERIFY2(mount_tmpfs(source, native(at)), std::strerror(errno));
        mounted.append(at);
    }

    // The disk at the point taken out, kept to be brought back; the mount point stays.
    int take_disk_away()
    {
        const int disk = take_mount_away(native(point()));
        if (disk >= 0)
            mounted.removeAll(point());
        return disk;
    }

    // A disk taken out, mounted again at a point.
    bool bring_disk_back(int disk, const QString &at)
    {
        if (!QDir().mkpath(at) || !bring_mount_back(disk, native(at)))
            return false;
        mounted.append(at);
        return true;
    }

    bool unmount(const QString &at)
    {
        if (::umount2(native(at).constData(), MNT_DETACH) != 0)
            return false;
        mounted.removeAll(at);
        return true;
    }

    // Each file in one place, its row naming it there.
    void each_file_lies_in_one_place(const std::vector<FileToFolder> &files, const QString &now_at)
    {
        QVERIFY2(!QFileInfo::exists(tree()), qPrintable(tree()));
        const QStringList rows = rows_on_disk();
        QCOMPARE(rows.size(), int(files.size()));
        for (const FileToFolder &file : files) {
            const QString there = now_at + QLatin1Char('/') + file.path.mid(tree().size());
            QVERIFY2(QFileInfo(there).isFile(), qPrintable(there));
            QCOMPARE(rows.count(there), 1);
            QVERIFY(!QFileInfo::exists(file.path));
        }
    }

public:
    TestJournalFileSystems(bool own_namespace, const QByteArray &why_not)
        : own_namespace(own_namespace)
        , why_not(why_not)
    {
    }

private slots:
    void initTestCase()
    {
        install_file_journal_settling();
        install_file_system_identity_reader(identity_of_test_disks);
    }
    void init()
    {
        if (!own_namespace)
            QSKIP(why_not.constData());
        album = album_with_archive();
        QVERIFY(album->is_valid());
    }
    void cleanup()
    {
        for (auto at = mounted.crbegin(); at != mounted.crend(); ++at)
            ::umount2(native(*at).constData(), MNT_DETACH);
        mounted.clear();
        album.reset();
        drop_attached_file_index();
    }
    void cleanupTestCase() { install_file_system_identity_reader(nullptr); }

    void aMoveWaitsForItsFileSystem_data()
    {
        QTest::addColumn<bool>("bind"); // the mount is a bind mount of a folder of the disk
        QTest::addColumn<QString>("target"); // below the mount point
        QTest::addColumn<bool>("elsewhere"); // brought back at another mount point
        for (const bool bind : {false, true})
            for (const char *target : {"2025", "Backup/TRIP"})
                for (const bool elsewhere : {false, true})
                    QTest::newRow(qPrintable(QString::fromLatin1(bind ? "a bind mount of a folder" : "a tmpfs")
                                             + QStringLiteral(", the target ") + QString::fromLatin1(target)
                                             + (elsewhere ? QStringLiteral(", back at another point")
                                                          : QStringLiteral(", back at the same point"))))
                        << bind << QString::fromLatin1(target) << elsewhere;
    }
    void aMoveWaitsForItsFileSystem()
    {
        QFETCH(bool, bind);
        QFETCH(QString, target);
        QFETCH(bool, elsewhere);
        if (bind) {
            // The disk's folder "shared" mounted at the point; the disk itself nowhere else.
            const QString store = album->base() + QStringLiteral("store");
            mount_disk("kelvara-disk-A", store);
            QVERIFY(QDir().mkpath(store + QStringLiteral("/shared")));
            const int folder = clone_of_folder(native(store + QStringLiteral("/shared")));
            QVERIFY2(folder >= 0, std::strerror(errno));
            QVERIFY(unmount(store));
            QVERIFY2(bring_disk_back(folder, point()), std::strerror(errno));
        } else {
            mount_disk("kelvara-disk-A", point());
        }
        if (target.contains(QLatin1Char('/')))
            QVERIFY(QDir().mkpath(point() + QLatin1Char('/') + QFileInfo(target).path()));
        const std::vector<FileToFolder> files = make_tree();
        const QString moved_to = point() + QLatin1Char('/') + target;
        QVERIFY(move_killed_at_unlink(files, moved_to));
        const int old_files = old_files_there(files);
        QCOMPARE(old_files, int(files.size()) - 3);
        const QByteArray journal = bytes_of(file_journal_path());
        QVERIFY(journal.startsWith("kelvara-journal\t2\t"));
        QVERIFY(journal.contains("\nsystem\t" + QUrl::toPercentEncoding(moved_to, "/") + "\tuuid%3Akelvara-disk-A\t"));

        // The disk taken out: its mount point stays, empty.
        int disk = take_disk_away();
        QVERIFY2(disk >= 0, std::strerror(errno));
        QVERIFY(QFileInfo(point()).isDir());
        const QByteArray information = bytes_of(album->info_file());
        FakeUserInterface ui;
        read_at_start(album->info_file());
        QVERIFY(!QFileInfo::exists(file_journal_path()));
        QVERIFY(QFileInfo::exists(file_journal_path() + QStringLiteral(".waiting1")));
        QCOMPARE(ui.message_texts().size(), 1);
        QVERIFY2(ui.message_texts().first().contains(moved_to), qPrintable(ui.message_texts().first()));
        QCOMPARE(old_files_there(files), old_files);
        QCOMPARE(bytes_of(album->info_file()), information);
        QCOMPARE(QDir(point()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        // Work on what the move waits for is refused.
        ui.clear();
        QCOMPARE(rename_folder_taking_rows(tree(), album->album() + QStringLiteral("photos/TRIP9"), {}), -1);
        QVERIFY(QFileInfo(tree()).isDir());
        QCOMPARE(ui.message_texts().size(), 1);
        // Read again while it is away: it still waits.
        ui.clear();
        read_at_start(album->info_file());
        QCOMPARE(ui.message_texts().size(), 1);
        QCOMPARE(old_files_there(files), old_files);
        QCOMPARE(bytes_of(album->info_file()), information);

        // The disk back.
        const QString now_point = elsewhere ? other_point() : point();
        QVERIFY2(bring_disk_back(disk, now_point), std::strerror(errno));
        ui.clear();
        read_at_start(album->info_file());
        QCOMPARE(ui.message_texts(), QStringList());
        QVERIFY(!QFileInfo::exists(file_journal_path() + QStringLiteral(".waiting1")));
        each_file_lies_in_one_place(files, now_point + QLatin1Char('/') + target);
    }

    // Another disk at the mount point while the one the files went to is away, holding the same
    // first folder: empty, or with files of the same names and other bytes. Nothing is settled
    // there and no row is bound to its files; the move waits until its own disk is back.
    void anotherFileSystemAtThePointIsNotThePlace_data()
    {
        QTest::addColumn<bool>("with_files");
        QTest::addColumn<QString>("identity"); // the other disk's source
        QTest::newRow("an empty folder of the same name") << false << QStringLiteral("kelvara-disk-B");
        QTest::newRow("files of other bytes") << true << QStringLiteral("kelvara-disk-B");
        QTest::newRow("a disk of no identity, files of other bytes") << true << QStringLiteral("kelvara-plain");
    }
    void anotherFileSystemAtThePointIsNotThePlace()
    {
        QFETCH(bool, with_files);
        QFETCH(QString, identity);
        mount_disk("kelvara-disk-A", point());
        QVERIFY(QDir().mkpath(point() + QStringLiteral("/Backup")));
        const std::vector<FileToFolder> files = make_tree();
        const QString moved_to = point() + QStringLiteral("/Backup/TRIP");
        QVERIFY(move_killed_at_unlink(files, moved_to));
        const int old_files = old_files_there(files);
        const int disk = take_disk_away();
        QVERIFY(disk >= 0);

        mount_disk(identity.toLatin1(), point());
        QVERIFY(QDir().mkpath(moved_to));
        QStringList others;
        for (const FileToFolder &file : files) {
            const QString there = moved_to + QLatin1Char('/') + file.path.mid(tree().size());
            if (with_files) {
                QVERIFY(write_file_bytes(there, "not the same"));
                others.append(there);
            }
        }
        const QStringList rows = rows_on_disk();
        const QByteArray information = bytes_of(album->info_file());
        FakeUserInterface ui;
        read_at_start(album->info_file());
        QCOMPARE(ui.message_texts().size(), 1);
        QVERIFY2(ui.message_texts().first().contains(moved_to), qPrintable(ui.message_texts().first()));
        QVERIFY(QFileInfo::exists(file_journal_path() + QStringLiteral(".waiting1")));
        QCOMPARE(old_files_there(files), old_files);
        QCOMPARE(bytes_of(album->info_file()), information);
        QCOMPARE(rows_on_disk(), rows);
        for (const QString &there : std::as_const(others)) {
            QCOMPARE(bytes_of(there), QByteArray("not the same"));
            QVERIFY(!rows_on_disk().contains(there));
        }

        // The other disk out, the disk of the move back: the move ends there.
        QVERIFY(unmount(point()));
        QVERIFY(bring_disk_back(disk, point()));
        ui.clear();
        read_at_start(album->info_file());
        QCOMPARE(ui.message_texts(), QStringList());
        each_file_lies_in_one_place(files, moved_to);
    }

    // A read-only folder of the user's on a disk, opened by a deletion ended before it gave the
    // folder its mode back: the mode line names the folder by its file system too. With the disk
    // away and another one at its mount point holding a folder of the same name, nothing is given
    // that folder; with the disk back, its own folder gets the mode.
    void aModeLineWaitsForTheFileSystemOfItsFolder()
    {
        mount_disk("kelvara-disk-A", point());
        const QString folder = point() + QStringLiteral("/Photos");
        QVERIFY(write_file_bytes(folder + QStringLiteral("/x.jpg"), "x"));
        const int row = connect_outside_file(folder + QStringLiteral("/x.jpg"));
        QVERIFY(row >= 0);
        drop_attached_file_index();
        QCOMPARE(save_current_archive(), 1);
        QCOMPARE(::chmod(native(folder).constData(), 0555), 0);
        QVERIFY(journal_file_deletions({folder + QStringLiteral("/x.jpg")}));
        QVERIFY(bytes_of(file_journal_path()).contains("\nsystem\t" + QUrl::toPercentEncoding(folder, "/") + '\t'));
        // Opened by the deletion, then the end of the program.
        QCOMPARE(::chmod(native(folder).constData(), 0755), 0);

        const int disk = take_disk_away();
        QVERIFY(disk >= 0);
        mount_disk("kelvara-disk-B", point());
        QVERIFY(QDir().mkpath(folder));
        FakeUserInterface ui;
        read_at_start(album->info_file());
        QCOMPARE(ui.message_texts().size(), 1);
        struct stat info;
        QCOMPARE(::stat(native(folder).constData(), &info), 0);
        QCOMPARE(info.st_mode & 07777, mode_t(0755));
        QCOMPARE(row_count(photo_list), 1);

        QVERIFY(unmount(point()));
        QVERIFY(bring_disk_back(disk, point()));
        ui.clear();
        read_at_start(album->info_file());
        QCOMPARE(ui.message_texts(), QStringList());
        QCOMPARE(::stat(native(folder).constData(), &info), 0);
        QCOMPARE(info.st_mode & 07777, mode_t(0555));
        QVERIFY(!QFileInfo::exists(file_journal_path() + QStringLiteral(".waiting1")));
        QCOMPARE(::chmod(native(folder).constData(), 0755), 0);
    }

    // A rename journalled and ended before it was done, in a folder holding a row at a file that
    // was missing before: a rename loses no file, so its new side missing is no sign of files
    // gone. Nothing is done and nothing told.
    void aRenameEndedBeforeItIsNoMoveWithItsFilesGone()
    {
        const QString folder = album->album() + QStringLiteral("photos/2019");
        QVERIFY(write_file_bytes(folder + QStringLiteral("/a.jpg"), "a"));
        album->add_file_row(photo_list, QStringLiteral("a"), QStringLiteral("photos/2019/a.jpg"));
        album->add_file_row(photo_list, QStringLiteral("lost"), QStringLiteral("photos/2019/lost.jpg"));
        QFile::remove(folder + QStringLiteral("/lost.jpg"));
        drop_attached_file_index();
        QCOMPARE(save_current_archive(), 1);
        FileJournalBatch batch;
        batch.move(folder, album->album() + QStringLiteral("photos/2020"));
        QVERIFY(write_file_journal(batch));
        const QStringList rows = rows_on_disk();
        FakeUserInterface ui;
        read_at_start(album->info_file());
        QCOMPARE(ui.message_texts(), QStringList());
        QVERIFY(!QFileInfo::exists(file_journal_path()));
        QVERIFY(!QFileInfo::exists(file_journal_path() + QStringLiteral(".aside")));
        QCOMPARE(rows_on_disk(), rows);
    }

    // A journal the build before this one wrote (form 1, no file systems named): a move whose new
    // side is missing while old files of it are gone is never taken as done; it waits, told, until
    // the new side is there.
    void anEarlierJournalsMoveWithItsNewSideMissingWaits()
    {
        mount_disk("kelvara-disk-A", point());
        const std::vector<FileToFolder> files = make_tree();
        const QString moved_to = point() + QStringLiteral("/2025");
        QVERIFY(move_killed_at_unlink(files, moved_to));
        const int old_files = old_files_there(files);
        // The same journal as the build before wrote it.
        QByteArray earlier = "kelvara-journal\t1\t" + QUrl::toPercentEncoding(QFileInfo(album->album()).canonicalFilePath(), "/") + '\n';
        const QList<QByteArray> journal_lines = bytes_of(file_journal_path()).split('\n');
        QList<QByteArray> batch;
        for (qsizetype i = 1; i < journal_lines.size(); ++i) {
            const QByteArray &line = journal_lines[i];
            if (line.startsWith("whole\t")) {
                earlier += journal_batch_text(batch);
                batch.clear();
            } else if (!line.isEmpty() && !line.startsWith("system\t")) {
                QList<QByteArray> fields = line.split('\t');
                batch.append(fields.mid(0, fields.first() == "mode" ? 3 : fields.size()).join('\t'));
            }
        }
        QVERIFY(write_file_bytes(file_journal_path(), earlier));
        const int disk = take_disk_away();
        QVERIFY(disk >= 0);
        const QByteArray information = bytes_of(album->info_file());
        FakeUserInterface ui;
        read_at_start(album->info_file());
        QCOMPARE(ui.message_texts().size(), 1);
        QVERIFY2(ui.message_texts().first().contains(moved_to), qPrintable(ui.message_texts().first()));
        QVERIFY(QFileInfo::exists(file_journal_path() + QStringLiteral(".waiting1")));
        QVERIFY(bytes_of(file_journal_path() + QStringLiteral(".waiting1")).startsWith("kelvara-journal\t1\t"));
        QCOMPARE(old_files_there(files), old_files);
        QCOMPARE(bytes_of(album->info_file()), information);

        QVERIFY(bring_disk_back(disk, point()));
        ui.clear();
        read_at_start(album->info_file());
        QCOMPARE(ui.message_texts(), QStringList());
        each_file_lies_in_one_place(files, moved_to);
    }
};

// Before any thread: the tests run in a child with a mount namespace of its own.
int main(int argc, char **argv)
{
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        QByteArray why_not;
        const bool own = enter_own_mount_namespace(why_not);
        QCoreApplication app(argc, argv);
        TestJournalFileSystems test(own, why_not);
        const int result = QTest::qExec(&test, argc, argv);
        std::fflush(nullptr);
        ::_exit(result);
    }
    if (child < 0)
        return 1;
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

#include "tst_journalfilesystems.moc"
