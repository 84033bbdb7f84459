#include "storage/foldertransfer.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "model/pathnames.h"
#include "storage/filecopyworkers.h"
#include "storage/nativepaths.h"

namespace {

enum class EntryKind { file, folder, link, other };

// Files a recorded move holds in both places at most before the record is told of them.
constexpr qsizetype recorded_move_batch = 64;

// Names are kept as the file system spells them: a name that is no valid text (a camera's or an
// old system's) would not survive a QString, and one such name must not stop the whole tree.
struct FolderEntry
{
    QByteArray name;
    QString text; // the name as shown, a replacement character for each byte that is no text
    EntryKind kind = EntryKind::other;
    qint64 size = 0; // files only
};

QByteArray joined(const QByteArray &folder, const QByteArray &name)
{
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

// The entries of a folder by name, links not followed. Read straight from the directory: a tree
// of thousands of files is listed without a file-information object per entry.
std::vector<FolderEntry> entries_of(const QByteArray &folder)
{
    std::vector<FolderEntry> entries;
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return entries;
    while (const dirent *entry = ::readdir(dir)) {
        const char *name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        struct stat info;
        if (::fstatat(::dirfd(dir), name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        FolderEntry found;
        found.name = QByteArray(name);
        found.text = QFile::decodeName(found.name);
        if (S_ISLNK(info.st_mode)) {
            found.kind = EntryKind::link;
        } else if (S_ISDIR(info.st_mode)) {
            found.kind = EntryKind::folder;
        } else if (S_ISREG(info.st_mode)) {
            found.kind = EntryKind::file;
            found.size = info.st_size;
        }
        entries.push_back(found);
    }
    ::closedir(dir);
    // By the names as text, as the files tab shows them; the bytes break ties.
    std::sort(entries.begin(), entries.end(), [](const FolderEntry &a, const FolderEntry &b) {
        return a.text != b.text ? a.text < b.text : a.name < b.name;
    });
    return entries;
}

void collect_files(const QByteArray &folder, QStringList &paths, qint64 &bytes)
{
    std::vector<QByteArray> folders;
    for (const FolderEntry &entry : entries_of(folder)) {
        // A link is copied as a link: nothing of it is a connected file of the tree.
        if (entry.kind == EntryKind::folder) {
            folders.push_back(joined(folder, entry.name));
        } else if (entry.kind == EntryKind::file) {
            paths.append(QFile::decodeName(joined(folder, entry.name)));
            bytes += entry.size;
        }
    }
    for (const QByteArray &sub : folders)
        collect_files(sub, paths, bytes);
}

// Removes a tree that holds nothing but folders (bottom up); true when the folder is gone.
bool remove_empty_tree(const QByteArray &folder)
{
    for (const FolderEntry &entry : entries_of(folder))
        if (entry.kind == EntryKind::folder)
            remove_empty_tree(joined(folder, entry.name));
    return ::rmdir(folder.constData()) == 0;
}

// Removes a tree the walk made, links not followed.
void remove_tree(const QByteArray &folder)
{
    // A folder already given a read-only source's mode is opened up first, or nothing in it could go.
    struct stat info;
    if (::lstat(folder.constData(), &info) == 0 && S_ISDIR(info.st_mode)
        && (info.st_mode & S_IRWXU) != S_IRWXU)
        ::chmod(folder.constData(), (info.st_mode & 07777) | S_IRWXU);
    for (const FolderEntry &entry : entries_of(folder)) {
        const QByteArray path = joined(folder, entry.name);
        if (entry.kind == EntryKind::folder)
            remove_tree(path);
        else
            ::unlink(path.constData());
    }
    ::rmdir(folder.constData());
}

// The new folder's path as the file system spells it. Named as its source reads (a name that is
// no valid text shows a replacement character), it keeps the source's own name bytes, as a rename
// keeps what the user typed: the bytes of the shown text would make another name.
QByteArray new_folder_path(const QByteArray &source_name, const QString &target)
{
    const QString name = name_part_of(target);
    const QByteArray source_own = source_name.mid(source_name.lastIndexOf('/') + 1);
    if (!path_shows_undecodable_name(name) || QFile::decodeName(source_own) != name)
        return native_path_of(target);
    const QString folder = folder_part_of(target);
    const QByteArray parent = folder.isEmpty() ? QByteArrayLiteral(".") : native_path_of(folder);
    return parent.isEmpty() ? QByteArray() : joined(parent, source_own);
}

// The hidden folder a copy is built in, made and held (the hold ends with the program); an empty
// name when none could be made.
QByteArray make_held_part_folder(const QByteArray &folder, mode_t mode, int &hold)
{
    hold = -1;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = hidden_name_in(folder);
        if (::mkdir(name.constData(), mode) != 0) {
            if (errno == EEXIST)
                continue;
            return QByteArray();
        }
        hold = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (hold >= 0)
            ::flock(hold, LOCK_EX | LOCK_NB);
        return name;
    }
    return QByteArray();
}

// Exactly the names hidden_name_in makes: ".~kelvara-", sixteen small hex digits, ".part".
bool is_part_name(const char *name)
{
    static constexpr char head[] = ".~kelvara-";
    static constexpr char tail[] = ".part";
    constexpr std::size_t head_length = sizeof head - 1;
    constexpr std::size_t digits = 16;
    constexpr std::size_t tail_length = sizeof tail - 1;
    if (std::strlen(name) != head_length + digits + tail_length || std::strncmp(name, head, head_length) != 0
        || std::strcmp(name + head_length + digits, tail) != 0)
        return false;
    return std::all_of(name + head_length, name + head_length + digits,
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Removes the part of the folder, open in folder_fd, when it is one a copy of ours left: its name
// is a part's, it is a file or a folder of the running user (never followed through a link), and
// no running copy holds it. True when it went.
bool remove_stale_part(int folder_fd, const QByteArray &folder, const char *name)
{
    if (!is_part_name(name))
        return false;
    const int fd = ::openat(folder_fd, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    bool removed = false;
    struct stat info;
    // A part a running copy holds is left alone.
    if (::fstat(fd, &info) == 0 && info.st_uid == ::geteuid() && (S_ISREG(info.st_mode) || S_ISDIR(info.st_mode))
        && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        const QByteArray part = joined(folder, name);
        if (S_ISDIR(info.st_mode))
            remove_tree(part);
        else
            ::unlinkat(folder_fd, name, 0);
        removed = true;
    }
    ::close(fd);
    return removed;
}

// The stale parts of the folder, and with below of every folder under it (links not followed,
// parts not entered).
int remove_stale_parts_from(const QByteArray &folder, bool below)
{
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return 0;
    int removed = 0;
    std::vector<QByteArray> folders;
    while (const dirent *entry = ::readdir(dir)) {
        const char *name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        if (remove_stale_part(::dirfd(dir), folder, name)) {
            ++removed;
            continue;
        }
        if (!below || is_part_name(name))
            continue;
        bool is_folder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat info;
            is_folder = ::fstatat(::dirfd(dir), name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode);
        }
        if (is_folder)
            folders.push_back(joined(folder, name));
    }
    ::closedir(dir);
    for (const QByteArray &sub : folders)
        removed += remove_stale_parts_from(sub, true);
    return removed;
}

class TreeWalk
{
public:
    TreeWalk(bool move, TransferProgress *progress, TreeMoveRecord *record = nullptr)
        : move(move)
        , progress(progress)
        , record(move ? record : nullptr)
    {
    }

    // Tells the record of the files that arrived, then takes their old names away; false, with
    // both names left, when the record could not be written.
    bool flush_arrived()
    {
        if (arrived_from.empty())
            return true;
        QStringList old_paths;
        QStringList new_paths;
        for (std::size_t i = 0; i < arrived_from.size(); ++i) {
            old_paths.append(QFile::decodeName(arrived_from[i]));
            new_paths.append(QFile::decodeName(arrived_to[i]));
        }
        const bool recorded = record->files_arrived(old_paths, new_paths);
        if (recorded)
            for (const QByteArray &from : arrived_from)
                ::unlink(from.constData());
        const QByteArray first_from = arrived_from.front();
        const QByteArray first_to = arrived_to.front();
        arrived_from.clear();
        arrived_to.clear();
        return recorded || stop(TransferResult::failed, first_from, first_to);
    }

    TreeTransfer outcome;
    QByteArray premade; // a folder made already, not to be made again
    // Where a copy's files of one piece go, when it has threads for them; the walk goes on meanwhile.
    FileCopyWorkers *workers = nullptr;

    // Waits for the files handed to the workers and takes their part of the outcome: a failure
    // among them comes first when it lies before where the walk itself stopped, as it would have
    // stopped the walk there. True when the walk and every copy were whole.
    bool take_workers_outcome(bool whole)
    {
        if (!workers)
            return whole;
        // Also after a stop: the few files handed over lie before it and may have failed.
        workers->finish();
        outcome.files_done += workers->files_copied();
        const FileCopyWorkers::Failure &failure = workers->first_failure();
        if (failure.position < 0 || (!whole && stopped_at >= 0 && stopped_at < failure.position))
            return whole;
        outcome.result
            = failure.result == TransferResult::exists ? TransferResult::failed : failure.result;
        outcome.failed_source = QFile::decodeName(failure.source);
        outcome.failed_target = QFile::decodeName(failure.target);
        return false;
    }

    // Gives the folders of a copy the modes of their sources, now that every file is in them;
    // false, with the outcome told, when one cannot be given.
    bool give_held_modes()
    {
        for (const auto &[target, mode] : held_modes)
            if (!give_mode(target, mode))
                return stop(TransferResult::failed, QByteArray(), target);
        held_modes.clear();
        return true;
    }

    // Makes target (the folder of this level) and fills it from folder; false once anything
    // stopped the walk.
    bool walk(const QByteArray &folder, const QByteArray &target)
    {
        ++position;
        struct stat info;
        // Made writable for the walk whatever the source's mode (a CD's folders are read-only);
        // the source's own mode is given once the folder is whole.
        if (::stat(folder.constData(), &info) != 0
            || (target != premade && ::mkdir(target.constData(), walk_mode(info.st_mode)) != 0))
            return stop(errno == EEXIST ? TransferResult::exists : TransferResult::failed, folder, target);
        const mode_t mode = info.st_mode & 0777;
        std::vector<QByteArray> folders;
        for (const FolderEntry &entry : entries_of(folder)) {
            const QByteArray from = joined(folder, entry.name);
            const QByteArray to = joined(target, entry.name);
            ++position;
            if (entry.kind == EntryKind::link) {
                if (!copy_link(from, to))
                    return false;
            } else if (entry.kind == EntryKind::folder) {
                folders.push_back(entry.name);
            } else if (entry.kind == EntryKind::file) {
                if (!transfer_file(from, entry.size, to))
                    return false;
            }
        }
        if (record && !flush_arrived()) // this folder's files, before the walk goes deeper
            return false;
        for (const QByteArray &sub : folders)
            if (!walk(joined(folder, sub), joined(target, sub)))
                return false;
        // A move's folder is whole now; a copy's files may still be on their way on the workers,
        // and its folders get their modes all at once before the copy is named (deepest first, as
        // they are held here).
        if ((mode & S_IRWXU) != S_IRWXU) {
            if (move && !give_mode(target, mode))
                return stop(TransferResult::failed, folder, target);
            if (!move)
                held_modes.emplace_back(target, mode);
        }
        if (move)
            ::rmdir(folder.constData()); // stays when something could not be moved out
        return true;
    }

    // The mode a folder of the walk is made with: its source's, with the owner's rights to fill it.
    static mode_t walk_mode(mode_t source_mode) { return (source_mode & 0777) | S_IRWXU; }

private:
    bool move;
    TransferProgress *progress;
    TreeMoveRecord *record;
    // Files of a recorded move that are whole in both places, the record not told yet.
    std::vector<QByteArray> arrived_from;
    std::vector<QByteArray> arrived_to;
    qint64 position = 0; // of the folder or entry the walk is at, in the walk's order
    qint64 stopped_at = -1;
    // The copy's folders made writable for the walk and the modes of their sources.
    std::vector<std::pair<QByteArray, mode_t>> held_modes;

    // The source's mode, as mkdir would have given it: the bits the folder was made with that the
    // source has too, so that the file-creation mask still holds.
    static bool give_mode(const QByteArray &target, mode_t mode)
    {
        struct stat made;
        return ::stat(target.constData(), &made) == 0
            && ::chmod(target.constData(), made.st_mode & mode) == 0;
    }

    bool stop(TransferResult result, const QByteArray &from, const QByteArray &to)
    {
        stopped_at = position;
        outcome.result = result;
        outcome.failed_source = QFile::decodeName(from);
        outcome.failed_target = QFile::decodeName(to);
        return false;
    }

    bool transfer_file(const QByteArray &from, qint64 size, const QByteArray &to)
    {
        if (workers && workers->failed())
            return false; // the failure is told with the workers' outcome
        if (progress && !progress->next_file(QFile::decodeName(from), size))
            return stop(TransferResult::broken_off, from, to);
        // A file of one piece never asks the progress: one of the workers copies it. A larger one
        // is copied here, asking the progress after each piece.
        if (workers && size <= transfer_piece_size && workers->add(position, from, size, to))
            return true;
        if (record)
            return place_recorded_file(from, to);
        // A copy goes into a folder this walk made: no name there can be taken yet.
        const TransferResult result = move ? move_native_file_into_place(from, to, progress)
                                           : copy_native_file_into_made_folder(from, to, progress);
        if (result != TransferResult::done)
            return stop(result == TransferResult::exists ? TransferResult::failed : result, from, to);
        ++outcome.files_done;
        return true;
    }

    // A second name on one file system, a checked copy across two or where the volume has no
    // links; the old name stays until the record is told.
    bool place_recorded_file(const QByteArray &from, const QByteArray &to)
    {
        TransferResult result = TransferResult::done;
        if (::link(from.constData(), to.constData()) != 0)
            result = errno == EEXIST ? TransferResult::failed : copy_native_checked(from, to, progress);
        if (result != TransferResult::done)
            return stop(result == TransferResult::exists ? TransferResult::failed : result, from, to);
        ++outcome.files_done;
        arrived_from.push_back(from);
        arrived_to.push_back(to);
        return qsizetype(arrived_from.size()) < recorded_move_batch || flush_arrived();
    }

    bool copy_link(const QByteArray &from, const QByteArray &to)
    {
        QByteArray points_to(4096, '\0');
        const ssize_t n = ::readlink(from.constData(), points_to.data(), size_t(points_to.size()));
        if (n < 0 || n >= points_to.size())
            return stop(TransferResult::failed, from, to);
        points_to.truncate(n);
        if (::symlink(points_to.constData(), to.constData()) != 0)
            return stop(TransferResult::failed, from, to);
        if (move)
            ::unlink(from.constData());
        return true;
    }
};

} // namespace

QStringList tree_file_paths(const QString &folder, qint64 *total_bytes)
{
    QStringList paths;
    QByteArray name = native_path_of(clean_path(folder));
    while (name.size() > 1 && name.endsWith('/'))
        name.chop(1);
    qint64 bytes = 0;
    collect_files(name, paths, bytes);
    if (total_bytes)
        *total_bytes = bytes;
    return paths;
}

qint64 tree_file_size(const QStringList &paths)
{
    qint64 total = 0;
    struct stat info;
    for (const QString &path : paths)
        if (::lstat(native_path_of(path).constData(), &info) == 0)
            total += info.st_size;
    return total;
}

TreeTransfer transfer_folder_tree(bool move, const QString &folder, const QString &new_folder,
                                  TransferProgress *progress, TreeMoveRecord *record)
{
    QString source = clean_path(folder);
    QString target = clean_path(new_folder);
    while (source.size() > 1 && source.endsWith(QLatin1Char('/')))
        source.chop(1);
    while (target.size() > 1 && target.endsWith(QLatin1Char('/')))
        target.chop(1);

    TreeTransfer outcome;
    if (lies_under_folder(source, target)) {
        outcome.result = TransferResult::failed; // a folder cannot hold a copy of itself
        return outcome;
    }
    // Folders whose shown names are no valid text are reached by their real names.
    const QByteArray source_name = native_path_of(source);
    const QByteArray final_name = new_folder_path(source_name, target);
    struct stat there;
    if (entry_exists_on_disk(target) || ::lstat(final_name.constData(), &there) == 0) {
        outcome.result = TransferResult::exists;
        return outcome;
    }
    if (move && !record) {
        const int error = rename_native_into_place(source_name, final_name);
        if (error == 0) {
            outcome.files_done = -1; // the whole tree at once
            return outcome;
        }
        if (error != EXDEV) {
            outcome.result = error == EEXIST ? TransferResult::exists : TransferResult::failed;
            outcome.failed_source = source;
            outcome.failed_target = target;
            return outcome;
        }
    }
    TreeWalk walk(move, progress, record);
    if (move) {
        // Straight into its place, each file as it goes: a move that stops half way leaves every
        // file in sight, in one place or the other. One that moved nothing leaves no folder.
        bool whole = walk.walk(source_name, final_name);
        if (record && !walk.flush_arrived()) // what arrived before a stop is moved as well
            whole = false;
        if (!whole && walk.outcome.result != TransferResult::exists)
            remove_empty_tree(final_name);
        return walk.outcome;
    }
    // A copy is built under a hidden name beside its place and named only once whole: a copy
    // broken off, even by the end of the program, never leaves a half folder under its name.
    const QByteArray parent = native_path_of(folder_part_of(target));
    remove_stale_parts_from(parent, false);
    struct stat info;
    int hold = -1;
    const QByteArray building = ::stat(source_name.constData(), &info) == 0
        ? make_held_part_folder(parent, TreeWalk::walk_mode(info.st_mode), hold)
        : QByteArray();
    const auto release = qScopeGuard([hold] {
        if (hold >= 0)
            ::close(hold);
    });
    if (building.isEmpty()) {
        outcome.result = TransferResult::failed;
        outcome.failed_source = source;
        outcome.failed_target = target;
        return outcome;
    }
    walk.premade = building;
    const int threads = FileCopyWorkers::threads_for_tree_copy();
    std::optional<FileCopyWorkers> workers;
    if (threads > 0) {
        workers.emplace(threads);
        walk.workers = &*workers;
    }
    // Every copy the workers have under way ends before anything is removed or named. A copy
    // ended with the program after its folders got their modes is still cleared as a part.
    if (!walk.take_workers_outcome(walk.walk(source_name, building)) || !walk.give_held_modes()) {
        remove_tree(building); // an unfinished copy leaves nothing behind
        return walk.outcome;
    }
    const int error = rename_native_into_place(building, final_name);
    if (error == 0)
        return walk.outcome;
    // Something took the name meanwhile.
    remove_tree(building);
    walk.outcome.result = error == EEXIST ? TransferResult::exists : TransferResult::failed;
    walk.outcome.failed_source = source;
    walk.outcome.failed_target = target;
    return walk.outcome;
}

int remove_stale_parts(const QString &folder)
{
    return folder.isEmpty() ? 0 : remove_stale_parts_from(native_path_of(folder), false);
}

int remove_stale_parts_in_tree(const QString &folder)
{
    return folder.isEmpty() ? 0 : remove_stale_parts_from(native_path_of(folder), true);
}
