#include <QtTest>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <csignal>
#include <sys/stat.h>

#include "archive/filejournal.h"
#include "archive/filestofolder.h"
#include "archive/foldertreedeletion.h"
#include "archive/rowsfollowingmove.h"
#include "archive/rowsofgonefiles.h"
#include "childprocess.h"
#include "fakeuserinterface.h"
#include "filebytes.h"
#include "fixturealbum.h"
#include "journalalbum.h"
#include "otherfilesystem.h"
#include "model/archiveevents.h"
#include "model/archiveoperations_rowaccess.h"
#include "model/programsettings.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/pathnames.h"
#include "outsiderows.h"
#include "plainusertree.h"
#include "storage/archivefiles.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/filedeletion.h"
#include "storage/infofile.h"
#include "storage/windowrequests.h"
#include "texts/catalogue_texts.h"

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

QByteArray contents_of(int folder, int file)
{
    return QByteArray(file_bytes, char('a' + (folder * files_per_folder + file) % 26));
}

QString trash_files_folder()
{
    return QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + QStringLiteral("/Trash/files/");
}

[[noreturn]] void end_the_program()
{
    ::kill(::getpid(), SIGKILL);
    ::_exit(99);
}

// Ends the program once the given file of a run of files is in its new place (none: -1).
class KillAfterFiles final : public FilesToFolderSteps
{
public:
    explicit KillAfterFiles(int index)
        : last(index)
    {
    }
    void file_done(int index, const QString &) override
    {
        if (index == last)
            end_the_program();
    }

private:
    int last;
};

// Ends the program at the count-th wait window call ("show:" or "update:") whose text starts so.
class KillAtWait final : public FakeUserInterface
{
public:
    KillAtWait(const QString &call, int count)
        : call(call)
        , left(count)
    {
    }
    void show_wait(const QString &text) override
    {
        look(QStringLiteral("show:") + text);
        FakeUserInterface::show_wait(text);
    }
    int update_wait(const QString &text, int resize, int percent) override
    {
        look(QStringLiteral("update:") + text);
        return FakeUserInterface::update_wait(text, resize, percent);
    }

private:
    QString call;
    int left;
    void look(const QString &made)
    {
        if (!call.isEmpty() && made.startsWith(call) && --left == 0)
            end_the_program();
    }
};

// Ends the program just before the information file is written, or just after.
void end_the_program_at_the_save(bool after)
{
    if (after) {
        QObject::connect(&archive_events(), &ArchiveEvents::written, [](const VIC2_BASE *) { end_the_program(); });
        return;
    }
    program_settings().video_refresh_pending = 1;
    QObject::connect(&storage_window_requests(), &StorageWindowRequests::refresh_main_window,
                     [] { end_the_program(); });
}

// What lies below the folder (hidden entries too), each with its mode: two settlings compared.
QStringList listing_of(const QString &folder)
{
    QStringList lines;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        lines.append(path + QLatin1Char(' ') + QString::number(mode_of(path), 8));
    }
    lines.sort();
    return lines;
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

    // A fresh Album with a tree of connected files under root (the Album's folder when empty),
    // the rows written to disk.
    bool make_tree(const QString &root)
    {
        album.reset();
        drop_attached_file_index();
        album = album_with_archive();
        if (!album->is_valid())
            return false;
        // No root: in the Album's own folder.
        tree = (root.isEmpty() ? album->album() + QStringLiteral("photos/") : root) + QStringLiteral("TRIP/");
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
        read_at_start(album->info_file());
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
        read_at_start(album->info_file());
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

    // After a change settled: each file of the tree in one place (or gone, by a deletion), the row
    // of each file there naming it and no row at a file that is not, no second tree and no part
    // beside the new place, and the read-only folder with its mode back where it stays.
    void check_places(const QString &change, const QString &moved_to, const QString &where)
    {
        VIC2_BASE read;
        QCOMPARE(read_archive_file(read, album->info_file()), 1);
        const bool deletes = change.endsWith(QStringLiteral("delete"));
        const bool file_move = change == QStringLiteral("file move");
        QHash<QString, int> named;
        const int rows = archive_access::list_at(read, photo_list)->row_count();
        for (int row = 0; row < rows; ++row) {
            const QString path = full_file_path(read, photo_list, row);
            if (!path.startsWith(tree) && !path.startsWith(moved_to))
                continue;
            QVERIFY2(QFileInfo(path).isFile(), qPrintable(where + QStringLiteral(": a row at a missing ") + path));
            ++named[path];
        }
        for (std::size_t i = 0; i < files.size(); ++i) {
            const FileToFolder &file = files[i];
            const QString new_place = !file_move ? moved_to + file.path.mid(tree.size())
                : i < std::size_t(files_per_folder) ? moved_to + name_part_of(file.path)
                                                    : QString();
            const bool at_old = QFileInfo(file.path).isFile();
            const bool at_new = !new_place.isEmpty() && new_place != file.path && QFileInfo(new_place).isFile();
            QVERIFY2(!(at_old && at_new), qPrintable(where + QStringLiteral(": in two places ") + file.path));
            QVERIFY2(deletes || at_old || at_new, qPrintable(where + QStringLiteral(": lost ") + file.path));
            if (at_old || at_new)
                QVERIFY2(named.value(at_old ? file.path : new_place) == 1,
                         qPrintable(where + QStringLiteral(": no row for ") + file.path));
        }
        if (!file_move && !deletes)
            QVERIFY2(!QFileInfo(tree).isDir() || !QFileInfo(moved_to).isDir(), qPrintable(where + ": two trees"));
        const QString parent = folder_part_of(moved_to.chopped(1));
        const QStringList parts
            = QDir(parent).entryList({QStringLiteral(".~kelvara-*")}, QDir::AllEntries | QDir::Hidden);
        QVERIFY2(parts.isEmpty(), qPrintable(where + QStringLiteral(": left ") + parts.join(QLatin1Char(' '))));
        const QString closed = tree + QStringLiteral("D1");
        if (QFileInfo(closed).isDir())
            QCOMPARE(mode_of(closed), mode_t(0555));
        if (change == QStringLiteral("rename") && QFileInfo(moved_to + QStringLiteral("D1")).isDir())
            QCOMPARE(mode_of(moved_to + QStringLiteral("D1")), mode_t(0555));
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
    // The next read settles what a killed change left, as the program's start connects it.
    void initTestCase() { install_file_journal_settling(); }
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

    // A change on disk that rows name, ended by the end of the program at each of its steps: the
    // journal written and nothing done, part of the files moved or gone, all of them before the
    // information file is written, after it and before the journal goes, and (a deletion) before
    // the emptied folders go. The next read settles the journal: each file lies in one place and
    // its row names it, no second tree stays, a read-only folder of the user's has its mode back,
    // and settling the same journal again gives the same information file and the same disk.
    void aChangeKilledAtEachStepIsSettledAtTheNextRead_data()
    {
        // "rename", "move", "move across", "move out" (to another file system), "file move",
        // "file delete", "delete"
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("step"); // "journal", "work", "before save", "after save", "folders"
        const QList<std::pair<QString, QStringList>> changes{
            {QStringLiteral("rename"), {"journal", "before save", "after save"}},
            {QStringLiteral("move"), {"work", "before save", "after save"}},
            {QStringLiteral("move across"), {"journal", "work", "before save", "after save"}},
            {QStringLiteral("move out"), {"journal", "work", "before save", "after save"}},
            {QStringLiteral("file move"), {"journal", "work", "before save", "after save"}},
            {QStringLiteral("file delete"), {"journal", "work"}},
            {QStringLiteral("delete"), {"work", "after save", "folders"}},
        };
        for (const auto &[change, steps] : changes)
            for (const QString &step : steps)
                QTest::newRow(qPrintable(change + QStringLiteral(", ") + step)) << change << step;
    }
    void aChangeKilledAtEachStepIsSettledAtTheNextRead()
    {
        QFETCH(QString, change);
        QFETCH(QString, step);
        FakeUserInterface ui;
        program_settings().delete_to_recycle_bin = false;
        const auto trash_back = qScopeGuard([] { program_settings().delete_to_recycle_bin = true; });
        const bool out = change == QStringLiteral("move out");
        const bool across = out || change == QStringLiteral("move across") || change == QStringLiteral("file move");
        const bool outside = across || change == QStringLiteral("move");
        if (across && root_for(true).isEmpty())
            QSKIP("no second file system here");
        QVERIFY(make_tree(out ? QString() : across ? root_for(true) : outside ? root_for(false) : QString()));
        // Out of the Album: a file of the user's beside the new place stays whatever is cleared.
        const QString out_folder = root_for(true) + QStringLiteral("OUT/");
        const QString users_own = root_for(true) + QStringLiteral("keep.jpg");
        if (out) {
            QDir(out_folder).removeRecursively();
            FixtureAlbum::make_file(users_own);
        }
        // A read-only folder of the user's, as a copy from a CD leaves one.
        const QString closed = tree + QStringLiteral("D1");
        QCOMPARE(::chmod(QFile::encodeName(closed).constData(), 0555), 0);
        const auto open_again = qScopeGuard([this] {
            for (const QString &folder : {tree + QStringLiteral("D1"), new_folder() + QStringLiteral("D1"),
                                          album->album() + QStringLiteral("photos/TRIP2/D1")})
                ::chmod(QFile::encodeName(folder).constData(), 0755);
        });
        const QString renamed = album->album() + QStringLiteral("photos/TRIP2/");
        const QString moved_to = change == QStringLiteral("rename") ? renamed
            : out                                                  ? out_folder
            : change == QStringLiteral("file move")                ? album->album() + QStringLiteral("photos/")
                                                                   : new_folder();
        std::vector<FileToFolder> first_folder(files.begin(), files.begin() + files_per_folder);

        const int ended = run_in_child(
            [&]() -> int {
                KillAtWait kill_at_wait(step == QStringLiteral("journal") && change == QStringLiteral("file move")
                                            ? QStringLiteral("update:")
                                        : step == QStringLiteral("work") && change == QStringLiteral("delete")
                                            ? QStringLiteral("update:") + t_otklyuchenie_istochnikov_ot_alboma
                                        : step == QStringLiteral("folders") ? QStringLiteral("show:") + t_udalenie_papok
                                                                            : QString(),
                                        1);
                if (step == QStringLiteral("before save") || step == QStringLiteral("after save"))
                    end_the_program_at_the_save(step == QStringLiteral("after save"));
                if (change == QStringLiteral("rename")) {
                    if (step == QStringLiteral("journal")) {
                        // What the rename writes before the folder is renamed.
                        FileJournalBatch batch;
                        batch.move(tree, renamed);
                        if (write_file_journal(batch))
                            end_the_program();
                        return 3;
                    }
                    return rename_folder_taking_rows(tree, renamed, files);
                }
                if (change.startsWith(QStringLiteral("move"))) {
                    KillAtStep kill(step == QStringLiteral("journal") ? 1 : int(files.size()) / 2);
                    const bool by_step = step == QStringLiteral("journal") || step == QStringLiteral("work");
                    return move_tree(tree, moved_to, files, by_step ? &kill : nullptr);
                }
                if (change == QStringLiteral("file move")) {
                    KillAfterFiles kill(step == QStringLiteral("work") ? 2 : -1);
                    return transfer_files_to_folder(true, first_folder, moved_to, &kill).copied
                            == files_per_folder
                        ? 0
                        : 1;
                }
                if (change == QStringLiteral("file delete")) {
                    // As the connection editor's «Удалить файл»: journalled, the file deleted,
                    // the end of the program before the rows leave and are written.
                    const QString path = files.front().path;
                    if (!journal_file_deletions({path}))
                        return 3;
                    if (step == QStringLiteral("work") && !delete_file_with_companion(path))
                        return 4;
                    end_the_program();
                }
                FolderTreeDeletion deletion;
                if (!deletion.FolderSummary(0, tree))
                    return 2;
                return deletion.DeleteFolderTree() ? 0 : 1;
            },
            120);
        QVERIFY2(ended == -SIGKILL || ended == 0, qPrintable(QString::number(ended)));
        const QString journal = file_journal_path();
        const QByteArray journal_left = bytes_of(journal);

        read_at_start(album->info_file());
        QVERIFY2(!QFileInfo::exists(journal), qPrintable(journal));
        const QString where = change + QStringLiteral(", ") + step;
        check_places(change, moved_to, where);
        if (out)
            QVERIFY(QFileInfo(users_own).isFile());
        if (QTest::currentTestFailed())
            return;

        // The same journal settled once more changes nothing.
        if (journal_left.isEmpty())
            return;
        const QByteArray information = bytes_of(album->info_file());
        const QStringList disk = listing_of(album->album()) + listing_of(tree) + listing_of(moved_to);
        QFile again(journal);
        QVERIFY(again.open(QIODevice::WriteOnly) && again.write(journal_left) == journal_left.size());
        again.close();
        read_at_start(album->info_file());
        QVERIFY(!QFileInfo::exists(journal));
        QCOMPARE(bytes_of(album->info_file()), information);
        QCOMPARE(listing_of(album->album()) + listing_of(tree) + listing_of(moved_to), disk);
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
