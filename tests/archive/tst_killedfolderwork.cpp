#include <QtTest>

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <csignal>
#include <sys/stat.h>

#include "archive/foldertreedeletion.h"
#include "archive/rowsfollowingmove.h"
#include "childprocess.h"
#include "fakeuserinterface.h"
#include "fixturealbum.h"
#include "model/archiveoperations_rowaccess.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "outsiderows.h"
#include "storage/archivefiles.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/infofile.h"

using namespace fixture;

namespace {

constexpr int tree_folders = 4;
constexpr int files_per_folder = 12;
constexpr int file_bytes = 96 * 1024;
// Kill points per case; the same seed gives the same points on every run.
constexpr int kill_points = 6;
constexpr quint32 seed = 20261215;

// Ends the program (SIGKILL) at the given call of the move's progress: before a file, or between
// the pieces of one.
class KillAtStep final : public TransferProgress
{
public:
    explicit KillAtStep(int step)
        : step(step)
    {
    }
    bool next_file(const QString &, qint64) override { return count(); }
    bool keep_going(qint64) override { return count(); }

private:
    int step;
    int calls = 0;
    bool count()
    {
        if (++calls == step)
            ::kill(::getpid(), SIGKILL);
        return true;
    }
};

bool on_other_file_system(const QString &folder)
{
    struct stat here;
    struct stat there;
    return ::stat(QFile::encodeName(QDir::tempPath()).constData(), &here) == 0
        && ::stat(QFile::encodeName(folder).constData(), &there) == 0 && here.st_dev != there.st_dev;
}

QByteArray contents_of(int folder, int file)
{
    return QByteArray(file_bytes, char('a' + (folder * files_per_folder + file) % 26));
}

QString trash_files_folder()
{
    return QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + QStringLiteral("/Trash/files/");
}

} // namespace

// Moving a folder tree with connected files, and deleting one, ended by the end of the program
// (SIGKILL) at a seeded set of moments: read again, the information file has every row at a file
// that is there, none at a file gone to the trash or left behind by the move, and no file of the
// user's is lost.
class TestKilledFolderWork : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureAlbum> album;
    QTemporaryDir near; // beside the Album, on its file system
    std::unique_ptr<QTemporaryDir> other;
    std::vector<FileToFolder> files; // every file of the tree, connected
    QString tree; // the tree's folder, ends with '/'

    // A fresh Album with a tree of connected files under root, the rows written to disk.
    bool make_tree(const QString &root)
    {
        album.reset();
        drop_attached_file_index();
        AlbumOptions options;
        options.archive = true;
        album = std::make_unique<FixtureAlbum>(options);
        if (!album->is_valid())
            return false;
        tree = root + QStringLiteral("TRIP/");
        QDir(tree).removeRecursively();
        files.clear();
        for (int f = 0; f < tree_folders; ++f)
            for (int i = 0; i < files_per_folder; ++i) {
                const QString path = tree + QStringLiteral("D%1/P%2.JPG").arg(f).arg(i);
                QDir().mkpath(QFileInfo(path).path());
                QFile file(path);
                if (!file.open(QIODevice::WriteOnly) || file.write(contents_of(f, i)) != file_bytes)
                    return false;
                file.close();
                const int row = connect_outside_file(path);
                files.push_back({path, photo_list, row});
            }
        drop_attached_file_index();
        return save_current_archive() == 1;
    }

    QString root_for(bool across)
    {
        if (!across)
            return near.isValid() ? near.path() + QLatin1Char('/') : QString();
        if (!other)
            other = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/kelvara-kill-XXXXXX"));
        return other->isValid() && on_other_file_system(other->path()) ? other->path() + QLatin1Char('/') : QString();
    }

    QString new_folder() const { return album->album() + QStringLiteral("photos/TRIP/"); }

    // Every row of the information file read afresh names a file that is there; every file of
    // the tree is in one of the places it may be.
    void check_after_move(const QString &where)
    {
        VIC2_BASE read;
        QCOMPARE(read_archive_file(read, album->info_file()), 1);
        QCOMPARE(archive_access::list_at(read, photo_list)->row_count(), int(files.size()));
        for (const FileToFolder &file : files) {
            const QString path = full_file_path(read, photo_list, file.row);
            const QString moved_to = new_folder() + file.path.mid(tree.size());
            QVERIFY2(QFileInfo(path).isFile(), qPrintable(where + QStringLiteral(": row at a missing ") + path));
            QVERIFY2(path == file.path || path == moved_to, qPrintable(path));
            QVERIFY2(QFileInfo(file.path).isFile() || QFileInfo(moved_to).isFile(), qPrintable(file.path));
        }
    }

    void check_after_deletion(const QString &where)
    {
        VIC2_BASE read;
        QCOMPARE(read_archive_file(read, album->info_file()), 1);
        const int rows = archive_access::list_at(read, photo_list)->row_count();
        for (int row = 0; row < rows; ++row) {
            const QString path = full_file_path(read, photo_list, row);
            if (!path.startsWith(tree))
                continue; // the fixture's own rows
            QVERIFY2(QFileInfo(path).isFile(), qPrintable(where + QStringLiteral(": row at a trashed ") + path));
        }
        // What left the tree is in the trash.
        const int left = int(QDir(trash_files_folder()).entryList(QDir::Files).size());
        int there = 0;
        for (const FileToFolder &file : files)
            there += QFileInfo(file.path).isFile() ? 1 : 0;
        QVERIFY2(there + left >= int(files.size()), qPrintable(where));
    }

    static int move_tree(const QString &from, const QString &to, const std::vector<FileToFolder> &rows,
                         TransferProgress *progress)
    {
        const TreeTransfer done = transfer_folder_taking_rows(true, from, to, rows, progress, QString());
        return done.result == TransferResult::done ? 0 : 1;
    }

    // How long an uncut run of the work takes in a child, in microseconds.
    template<typename Work>
    qint64 uncut_run(Work work)
    {
        QElapsedTimer clock;
        clock.start();
        const int ended = run_in_child(work, 120);
        return ended == 0 ? clock.nsecsElapsed() / 1000 : -1;
    }

private slots:
    void init() { drop_attached_file_index(); }
    void cleanup()
    {
        drop_attached_file_index();
        album.reset();
        QDir(trash_files_folder()).removeRecursively();
    }
    void cleanupTestCase() { other.reset(); }

    void aMoveKilledAnywhereLeavesEveryRowAtItsFile_data()
    {
        QTest::addColumn<bool>("across");
        QTest::addColumn<bool>("by_time"); // killed from outside after a while, else at a step
        QTest::newRow("one file system, at a step") << false << false;
        QTest::newRow("one file system, at a moment") << false << true;
        QTest::newRow("across file systems, at a step") << true << false;
        QTest::newRow("across file systems, at a moment") << true << true;
    }
    void aMoveKilledAnywhereLeavesEveryRowAtItsFile()
    {
        QFETCH(bool, across);
        QFETCH(bool, by_time);
        FakeUserInterface ui;
        if (root_for(across).isEmpty())
            QSKIP("no second file system here");
        QRandomGenerator random(seed + (across ? 1 : 0) + (by_time ? 2 : 0));
        qint64 uncut = 0;
        if (by_time) {
            QVERIFY(make_tree(root_for(across)));
            uncut = uncut_run([&] { return move_tree(tree, new_folder(), files, nullptr); });
            QVERIFY(uncut > 0);
        }
        for (int point = 0; point < kill_points; ++point) {
            QVERIFY(make_tree(root_for(across)));
            int ended = 0;
            QString where;
            if (by_time) {
                const qint64 after = qint64(random.bounded(quint32(uncut)));
                where = QStringLiteral("killed after %1 us of %2").arg(after).arg(uncut);
                ended = run_in_child_killed_after([&] { return move_tree(tree, new_folder(), files, nullptr); }, after);
            } else {
                const int step = 1 + int(random.bounded(quint32(files.size())));
                where = QStringLiteral("killed at step %1").arg(step);
                ended = run_in_child(
                    [&] {
                        KillAtStep kill(step);
                        return move_tree(tree, new_folder(), files, &kill);
                    },
                    120);
            }
            QVERIFY2(ended == -SIGKILL || ended == 0, qPrintable(where));
            check_after_move(where);
            if (QTest::currentTestFailed())
                return;
        }
    }

    void aDeletionKilledAnywhereLeavesNoRowAtATrashedFile()
    {
        FakeUserInterface ui;
        QVERIFY(make_tree(root_for(false)));
        const auto delete_tree = [this] {
            FolderTreeDeletion deletion;
            if (!deletion.FolderSummary(0, tree))
                return 2;
            return deletion.DeleteFolderTree() ? 0 : 1;
        };
        const qint64 uncut = uncut_run(delete_tree);
        QVERIFY(uncut > 0);
        QRandomGenerator random(seed + 7);
        for (int point = 0; point < kill_points; ++point) {
            QDir(trash_files_folder()).removeRecursively();
            QVERIFY(make_tree(root_for(false)));
            const qint64 after = qint64(random.bounded(quint32(uncut)));
            const QString where = QStringLiteral("killed after %1 us of %2").arg(after).arg(uncut);
            const int ended = run_in_child_killed_after(delete_tree, after);
            QVERIFY2(ended == -SIGKILL || ended == 0, qPrintable(where));
            check_after_deletion(where);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // A copy of the tree into the Album, its rows following the copy and written at once after
    // it, the program ended at a seeded set of moments: every row is at a file that is there, the
    // tree is whole where it was, the copy is whole or not there under its name, and what a copy
    // cut short left behind is cleared by the next copy into that folder.
    void aCopyKilledAnywhereLeavesEveryRowAtAWholeFile()
    {
        FakeUserInterface ui;
        QVERIFY(make_tree(root_for(false)));
        const auto copy_tree = [this] {
            const TreeTransfer done = transfer_folder_taking_rows(false, tree, new_folder(), files, nullptr, QString());
            if (done.result != TransferResult::done)
                return 1;
            repoint_rows_to_folder(files, tree, new_folder(), false);
            return save_current_archive() == 1 ? 0 : 2;
        };
        const qint64 uncut = uncut_run(copy_tree);
        QVERIFY(uncut > 0);
        QRandomGenerator random(seed + 11);
        for (int point = 0; point < kill_points; ++point) {
            QVERIFY(make_tree(root_for(false)));
            const qint64 after = qint64(random.bounded(quint32(uncut)));
            const QString where = QStringLiteral("killed after %1 us of %2").arg(after).arg(uncut);
            const int ended = run_in_child_killed_after(copy_tree, after);
            QVERIFY2(ended == -SIGKILL || ended == 0, qPrintable(where));
            check_after_move(where);
            for (int f = 0; f < tree_folders; ++f)
                for (int i = 0; i < files_per_folder; ++i) {
                    QFile original(tree + QStringLiteral("D%1/P%2.JPG").arg(f).arg(i));
                    QVERIFY2(original.open(QIODevice::ReadOnly) && original.readAll() == contents_of(f, i),
                             qPrintable(where));
                    if (QFileInfo::exists(new_folder())) {
                        QFile copy(new_folder() + QStringLiteral("D%1/P%2.JPG").arg(f).arg(i));
                        QVERIFY2(copy.open(QIODevice::ReadOnly) && copy.readAll() == contents_of(f, i),
                                 qPrintable(where));
                    }
                }
            if (QTest::currentTestFailed())
                return;
            // The next copy into the folder clears what this one left.
            const QString parent = album->album() + QStringLiteral("photos/");
            QDir(new_folder()).removeRecursively();
            QCOMPARE(transfer_folder_tree(false, tree, new_folder(), nullptr).result, TransferResult::done);
            const QStringList left = QDir(parent).entryList({QStringLiteral(".~kelvara-*")},
                                                            QDir::AllEntries | QDir::Hidden);
            QVERIFY2(left.isEmpty(), qPrintable(where + left.join(QLatin1Char(' '))));
        }
    }

    // An uncut deletion leaves neither the files nor their rows, and the trash has every file once.
    void anUncutDeletionTakesFilesAndRows()
    {
        FakeUserInterface ui;
        QVERIFY(make_tree(root_for(false)));
        FolderTreeDeletion deletion;
        QVERIFY(deletion.FolderSummary(0, tree));
        QVERIFY(deletion.DeleteFolderTree());
        QCOMPARE(deletion.rows_deleted, int(files.size()));
        QVERIFY(!QFileInfo::exists(tree));
        QCOMPARE(int(QDir(trash_files_folder()).entryList(QDir::Files).size()), int(files.size()));
        check_after_deletion(QStringLiteral("uncut"));
    }
};

QTEST_GUILESS_MAIN(TestKilledFolderWork)
#include "tst_killedfolderwork.moc"
