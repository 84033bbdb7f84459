#include "storage/foldertransfer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "model/pathnames.h"
#include "storage/albumfolders.h"
#include "storage/filecopyworkers.h"
#include "storage/nativepaths.h"
#include "storage/openedfolders.h"
#include "storage/realfolders.h"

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
    dev_t device = 0;
    ino_t inode = 0;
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
        found.device = info.st_dev;
        found.inode = info.st_ino;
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

void collect_files(const QByteArray &folder, const AlbumLibraryFolder &library, QStringList &paths,
                   qint64 &bytes)
{
    std::vector<QByteArray> folders;
    for (const FolderEntry &entry : entries_of(folder)) {
        // A link is copied as a link: nothing of it is a connected file of the tree. The library
        // folder holds no file of the tree either.
        if (entry.kind == EntryKind::folder) {
            if (library.is_at(std::uint64_t(entry.device), std::uint64_t(entry.inode)))
                continue;
            folders.push_back(joined(folder, entry.name));
        } else if (entry.kind == EntryKind::file) {
            paths.append(QFile::decodeName(joined(folder, entry.name)));
            bytes += entry.size;
        }
    }
    for (const QByteArray &sub : folders)
        collect_files(sub, library, paths, bytes);
}

bool is_link(const QByteArray &path)
{
    struct stat info;
    return ::lstat(path.constData(), &info) == 0 && S_ISLNK(info.st_mode);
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

// Builds the copy of a tree in a hidden folder and, for a move, takes the sources away once the
// copy is named.
class TreeWalk
{
public:
    TreeWalk(bool move, TransferProgress *progress, TreeMoveRecord *record = nullptr)
        : move(move)
        , progress(progress)
        , record(move ? record : nullptr)
    {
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

    // Makes target (the folder of this level) and fills it from folder; false once anything
    // stopped the walk. Each folder is made as the program makes a folder, whatever its source's
    // mode (a CD's folders are read-only): the copy is the user's to fill, empty and delete. The
    // files keep their modes.
    bool walk(const QByteArray &folder, const QByteArray &target)
    {
        ++position;
        struct stat info;
        if (::stat(folder.constData(), &info) != 0
            || (target != premade && ::mkdir(target.constData(), made_folder_mode) != 0))
            return stop(errno == EEXIST ? TransferResult::exists : TransferResult::failed, folder, target);
        if (move)
            source_folders.push_back(folder);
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
        for (const QByteArray &sub : folders)
            if (!walk(joined(folder, sub), joined(target, sub)))
                return false;
        return true;
    }

    // After a move's copy was named new_folder (built as building): tells the record of the files,
    // a folder's files (or a bounded run of them) at a time, and takes each old file away once the
    // record has its new place; then the emptied old folders. False, with the outcome told, when
    // the record could not be written (the files not yet told stay in both places) or an old file
    // or emptied folder could not go (it stays beside its copy, named in kept_old).
    bool take_sources_away(const QByteArray &building, const QByteArray &new_folder)
    {
        bool whole = true;
        QByteArray batch_folder;
        for (const Placed &placed : placed_entries) {
            const QByteArray to = new_folder + placed.to.mid(building.size());
            if (!record || !placed.file) {
                keep_unless_gone(placed.from, to, take_away(placed.from), false, whole);
                continue;
            }
            const QByteArray folder = placed.from.left(placed.from.lastIndexOf('/'));
            if ((folder != batch_folder || qsizetype(arrived_from.size()) >= recorded_move_batch)
                && !flush_arrived(whole))
                return false;
            batch_folder = folder;
            arrived_from.push_back(placed.from);
            arrived_to.push_back(to);
        }
        if (!flush_arrived(whole))
            return false;
        // Deepest first; a folder stays when something could not be moved out of it.
        for (auto folder = source_folders.rbegin(); folder != source_folders.rend(); ++folder)
            keep_unless_gone(*folder, new_folder + folder->mid(source_folders.front().size()),
                             take_folder_away(*folder), true, whole);
        put_modes_back();
        return whole;
    }

    // The folders the removal of the old files opened get their modes back where they stay.
    void put_modes_back() { opened_folders.put_back(); }

    // The mode a folder of the walk is made with, as the program makes any folder (the
    // file-creation mask takes its part).
    static constexpr mode_t made_folder_mode = 0777;

private:
    // A file or link a move placed in the copy, under the copy's hidden name.
    struct Placed
    {
        QByteArray from;
        QByteArray to;
        bool file;
    };

    bool move;
    TransferProgress *progress;
    TreeMoveRecord *record;
    std::vector<Placed> placed_entries; // in the walk's order
    std::vector<QByteArray> source_folders; // a move's old folders, parents before their sub-folders
    // Read-only folders of the user's opened so that old entries can go; a move that leaves such
    // a folder changes no mode of it.
    OpenedFolders opened_folders;
    // Files of a recorded move that are whole in both places, the record not told yet.
    std::vector<QByteArray> arrived_from;
    std::vector<QByteArray> arrived_to;
    qint64 position = 0; // of the folder or entry the walk is at, in the walk's order
    qint64 stopped_at = -1;

    bool stop(TransferResult result, const QByteArray &from, const QByteArray &to)
    {
        stopped_at = position;
        outcome.result = result;
        outcome.failed_source = QFile::decodeName(from);
        outcome.failed_target = QFile::decodeName(to);
        return false;
    }

    // Tells the record of the files that arrived, then takes their old names away; false, with
    // both names left, when the record could not be written. whole turns false when an old name
    // could not go.
    bool flush_arrived(bool &whole)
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
            for (std::size_t i = 0; i < arrived_from.size(); ++i)
                keep_unless_gone(arrived_from[i], arrived_to[i], take_away(arrived_from[i]), false, whole);
        const QByteArray first_from = arrived_from.front();
        const QByteArray first_to = arrived_to.front();
        arrived_from.clear();
        arrived_to.clear();
        if (recorded)
            return true;
        put_modes_back();
        return stop(TransferResult::failed, first_from, first_to);
    }

    // Removes an old file or link of a move. A read-only folder of the user's is opened for it, as
    // a deletion clears a file's read-only attribute. 0 when it is gone, also when another program
    // took it meanwhile; else the error of the last removal tried.
    int take_away(const QByteArray &path)
    {
        if (::unlink(path.constData()) == 0 || errno == ENOENT)
            return 0;
        const int refused = errno;
        if ((refused != EACCES && refused != EPERM) || !opened_folders.open_native(parent_folder(path)))
            return refused;
        return ::unlink(path.constData()) == 0 || errno == ENOENT ? 0 : errno;
    }

    // Removes an emptied old folder of a move, its parent opened for it as for a file. 0 when it is
    // gone, or stays because something is left in it (an entry no move takes, or an old file that
    // could not go, named already); else the error of the last removal tried.
    int take_folder_away(const QByteArray &folder)
    {
        int error = ::rmdir(folder.constData()) == 0 ? 0 : errno;
        if ((error == EACCES || error == EPERM) && opened_folders.open_native(parent_folder(folder)))
            error = ::rmdir(folder.constData()) == 0 ? 0 : errno;
        return error == ENOTEMPTY || error == EEXIST || error == ENOENT ? 0 : error;
    }

    // An old entry that could not go (error not 0) stays beside its copy: named in the outcome,
    // the first of them as the move's failure.
    void keep_unless_gone(const QByteArray &from, const QByteArray &to, int error, bool folder, bool &whole)
    {
        if (error == 0)
            return;
        outcome.kept_old.push_back({from, to, error, folder});
        if (whole)
            whole = stop(TransferResult::failed, from, to);
    }

    static QByteArray parent_folder(const QByteArray &path)
    {
        return path.left(qMax<qsizetype>(path.lastIndexOf('/'), 1));
    }

    bool transfer_file(const QByteArray &from, qint64 size, const QByteArray &to)
    {
        if (workers && workers->failed())
            return false; // the failure is told with the workers' outcome
        if (progress && !progress->next_file(QFile::decodeName(from), size))
            return stop(TransferResult::broken_off, from, to);
        if (move)
            return place_moved_file(from, to);
        // A file of one piece never asks the progress: one of the workers copies it. A larger one
        // is copied here, asking the progress after each piece.
        if (workers && size <= transfer_piece_size && workers->add(position, from, size, to))
            return true;
        // A copy goes into a folder this walk made: no name there can be taken yet.
        const TransferResult result = copy_native_file_into_made_folder(from, to, progress);
        if (result != TransferResult::done)
            return stop(result == TransferResult::exists ? TransferResult::failed : result, from, to);
        ++outcome.files_done;
        return true;
    }

    // A moved file's second name on one file system, a copy checked against its source across two
    // or where the volume has no links; the old name stays until the copy is named.
    bool place_moved_file(const QByteArray &from, const QByteArray &to)
    {
        TransferResult result = TransferResult::done;
        if (::link(from.constData(), to.constData()) != 0)
            result = errno == EEXIST ? TransferResult::failed : copy_native_checked(from, to, progress);
        if (result != TransferResult::done)
            return stop(result == TransferResult::exists ? TransferResult::failed : result, from, to);
        ++outcome.files_done;
        placed_entries.push_back({from, to, true});
        return true;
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
            placed_entries.push_back({from, to, false});
        return true;
    }
};

// A folder given as a link is copied or moved as a link: what it leads to stays where it is. A
// link that names its folder relative to its own place is given the whole path when it goes to
// another folder, so that it still leads where it did.
TreeTransfer transfer_link(bool move, const QByteArray &link, const QByteArray &new_link)
{
    TreeTransfer outcome;
    const auto fail = [&](TransferResult result) {
        outcome.result = result;
        outcome.failed_source = QFile::decodeName(link);
        outcome.failed_target = QFile::decodeName(new_link);
        return outcome;
    };
    QByteArray points_to(4096, '\0');
    const ssize_t n = ::readlink(link.constData(), points_to.data(), size_t(points_to.size()));
    if (n < 0 || n >= points_to.size())
        return fail(TransferResult::failed);
    points_to.truncate(n);
    const QByteArray folder = link.left(link.lastIndexOf('/') + 1);
    const bool rewritten = !points_to.startsWith('/') && folder != new_link.left(new_link.lastIndexOf('/') + 1);
    if (rewritten)
        points_to.prepend(folder.isEmpty() ? QFile::encodeName(QDir::currentPath()) + '/' : folder);
    if (move && !rewritten) {
        const int error = rename_native_into_place(link, new_link);
        if (error == 0)
            return outcome;
        if (error != EXDEV)
            return fail(error == EEXIST ? TransferResult::exists : TransferResult::failed);
    }
    // Never over anything: a name taken meanwhile fails the link.
    if (::symlink(points_to.constData(), new_link.constData()) != 0)
        return fail(errno == EEXIST ? TransferResult::exists : TransferResult::failed);
    if (move && ::unlink(link.constData()) != 0 && errno != ENOENT) {
        ::unlink(new_link.constData());
        return fail(TransferResult::failed);
    }
    return outcome;
}

// The files (links not) of a tree below the folder open at folder_fd, in the order of a folder's
// listing elsewhere (by the names as text, the bytes breaking ties), a folder's files before its
// sub-folders: each by the folder it lies in below the tree (an index into folders, each ending
// with '/', the tree's own first and empty) and its name as text. Each name is read as text once,
// and the folders are read through one buffer for the whole tree.
struct TreeFiles
{
    QStringList folders{QString()};
    std::vector<std::pair<int, QString>> files;
    std::vector<char> buffer = std::vector<char>(64 * 1024);
};

void collect_tree_files(int folder_fd, int folder, TreeFiles &tree)
{
    struct Entry
    {
        std::string name;
        QString text;
        bool is_folder = false;
    };
    std::vector<Entry> entries;
    for (;;) {
        const ssize_t read = ::getdents64(folder_fd, tree.buffer.data(), tree.buffer.size());
        if (read <= 0)
            break;
        for (ssize_t at = 0; at < read;) {
            const auto *entry = reinterpret_cast<const dirent64 *>(tree.buffer.data() + at);
            at += entry->d_reclen;
            const char *name = entry->d_name;
            if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
                continue;
            // The listing tells most entries' kind; only one it leaves open is asked of the disk.
            unsigned char kind = entry->d_type;
            if (kind == DT_UNKNOWN) {
                struct stat info;
                if (::fstatat(folder_fd, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
                    continue;
                kind = S_ISDIR(info.st_mode) ? DT_DIR : S_ISREG(info.st_mode) ? DT_REG : DT_LNK;
            }
            if (kind != DT_DIR && kind != DT_REG)
                continue;
            const qsizetype length = qsizetype(std::strlen(name));
            entries.push_back({std::string(name, std::size_t(length)), QString::fromLocal8Bit(name, length),
                               kind == DT_DIR});
        }
    }
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        return a.text != b.text ? a.text < b.text : a.name < b.name;
    });
    for (Entry &entry : entries)
        if (!entry.is_folder)
            tree.files.emplace_back(folder, std::move(entry.text));
    for (const Entry &entry : entries) {
        if (!entry.is_folder)
            continue;
        const int sub_fd
            = ::openat(folder_fd, entry.name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
        if (sub_fd < 0)
            continue;
        tree.folders.append(tree.folders.at(folder) + entry.text + QLatin1Char('/'));
        collect_tree_files(sub_fd, int(tree.folders.size()) - 1, tree);
        ::close(sub_fd);
    }
}

// The files of a tree that took its new place, each by its old and new path in text. A path reads
// as the same text part by part: a '/' is never one of a letter's bytes.
void collect_moved_files(const QByteArray &from, const QByteArray &to, QStringList &old_paths,
                         QStringList &new_paths)
{
    const int fd = ::open(to.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    TreeFiles tree;
    collect_tree_files(fd, 0, tree);
    ::close(fd);
    const QString old_folder = QFile::decodeName(joined(from, QByteArray()));
    const QString new_folder = QFile::decodeName(joined(to, QByteArray()));
    old_paths.reserve(qsizetype(tree.files.size()));
    new_paths.reserve(qsizetype(tree.files.size()));
    // Each path made at its size at once.
    const auto path = [](const QString &top, const QString &below, const QString &name) {
        QString joined;
        joined.reserve(top.size() + below.size() + name.size());
        joined.append(top).append(below).append(name);
        return joined;
    };
    for (const auto &[folder, name] : tree.files) {
        const QString &below = tree.folders.at(folder);
        old_paths.append(path(old_folder, below, name));
        new_paths.append(path(new_folder, below, name));
    }
}

QByteArray parent_of(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash > 0 ? path.left(slash) : slash == 0 ? QByteArrayLiteral("/") : QByteArrayLiteral(".");
}

// A move within one file system: the folder renamed with everything in it, a read-only folder of
// the user's too (opened for it: its own place and the two folders around, given their modes back
// where they are then). A record is told of every file at once, and should it fail the folder
// goes back. Nothing when the folder lies on another file system than its new place.
std::optional<TreeTransfer> rename_tree(const QByteArray &from, const QByteArray &to, TreeMoveRecord *record)
{
    TreeTransfer outcome;
    const auto fail = [&](int error) {
        outcome.result = error == EEXIST ? TransferResult::exists : TransferResult::failed;
        return outcome;
    };
    OpenedFolders opened;
    int error = rename_native_into_place(from, to);
    if (error == EACCES || error == EPERM) {
        // Each one opened only when the rename needs it: a folder of another user's stays as it is.
        bool any = opened.open_native(parent_of(from));
        any = opened.open_native(parent_of(to)) || any;
        // A folder going to another one must let its ".." change.
        any = opened.open_native(from) || any;
        if (any)
            error = rename_native_into_place(from, to);
    }
    if (error == EXDEV)
        return std::nullopt;
    if (error != 0)
        return fail(error);
    opened.moved(from, to);
    if (!record) {
        outcome.files_done = -1; // the whole tree at once
        return outcome;
    }
    QStringList old_paths;
    QStringList new_paths;
    collect_moved_files(from, to, old_paths, new_paths);
    if (!old_paths.empty() && !record->files_arrived(old_paths, new_paths)) {
        opened.moved(to, from);
        rename_native_into_place(to, from);
        return fail(0);
    }
    outcome.files_done = int(old_paths.size());
    return outcome;
}

} // namespace

bool folder_would_hold_itself(const QString &folder, const QString &target)
{
    QByteArray source = native_path_of(clean_path(folder));
    while (source.size() > 1 && source.endsWith('/'))
        source.chop(1);
    struct stat own;
    // A folder given as a link goes as a link: nothing is copied into what it leads to.
    if (source.isEmpty() || ::lstat(source.constData(), &own) != 0 || !S_ISDIR(own.st_mode))
        return false;
    // The nearest folder of the target that is there, seen through every link on its way.
    QByteArray place = native_path_of(clean_path(target));
    while (place.size() > 1 && place.endsWith('/'))
        place.chop(1);
    struct stat info;
    while (!place.isEmpty() && ::stat(place.constData(), &info) != 0) {
        if (place == "/" || place == ".")
            return false;
        place = parent_of(place);
    }
    char *real = place.isEmpty() ? nullptr : ::realpath(place.constData(), nullptr);
    if (!real)
        return false;
    QByteArray up(real);
    ::free(real);
    for (;;) {
        if (::stat(up.constData(), &info) == 0 && info.st_dev == own.st_dev && info.st_ino == own.st_ino)
            return true;
        if (up == "/" || !up.startsWith('/'))
            return false;
        up = parent_of(up);
    }
}

QStringList tree_file_paths(const QString &folder, qint64 *total_bytes)
{
    QStringList paths;
    const QString start = clean_path(folder);
    QByteArray name = native_path_of(start);
    while (name.size() > 1 && name.endsWith('/'))
        name.chop(1);
    qint64 bytes = 0;
    // A start that is a link holds nothing of the tree, as a link below it does not; nor does a
    // start whose real folder lies in the library, whichever way its path leads there.
    struct stat info;
    const AlbumLibraryFolder library = AlbumLibraryFolder::of_current_album();
    if (::lstat(name.constData(), &info) == 0 && S_ISDIR(info.st_mode) && !real_place_is_in_library(library, start))
        collect_files(name, library, paths, bytes);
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
    // A folder cannot hold a copy of itself, nor take one through a link to it.
    if (lies_under_folder(source, target) || folder_would_hold_itself(source, target)) {
        outcome.result = TransferResult::failed;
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
    if (is_link(source_name))
        return transfer_link(move, source_name, final_name);
    if (move) {
        // Within one file system, whether rows follow or not.
        if (std::optional<TreeTransfer> renamed = rename_tree(source_name, final_name, record)) {
            if (renamed->result != TransferResult::done) {
                renamed->failed_source = source;
                renamed->failed_target = target;
            }
            return *renamed;
        }
    }
    TreeWalk walk(move, progress, record);
    // Built under a hidden name beside its place and named only once whole, a move too: one broken
    // off, even by the end of the program, never leaves a half folder under its name, and what it
    // left is cleared as a copy's part is. A move takes its old files away only once the new
    // folder has its name.
    const QByteArray parent = native_path_of(folder_part_of(target));
    remove_stale_parts_from(parent, false);
    int hold = -1;
    const QByteArray building = make_held_part_folder(parent, TreeWalk::made_folder_mode, hold);
    const auto release = qScopeGuard([hold] {
        if (hold >= 0)
            ::close(hold);
    });
    // A move's record names the part before anything goes into it: what an end of the program
    // leaves there is cleared by that name, also outside the Album.
    if (building.isEmpty() || (move && record && !record->building_in(QFile::decodeName(building)))) {
        if (!building.isEmpty())
            remove_tree(building);
        outcome.result = TransferResult::failed;
        outcome.failed_source = source;
        outcome.failed_target = target;
        return outcome;
    }
    walk.premade = building;
    // A move's files are placed and checked on this thread.
    const int threads = move ? 0 : FileCopyWorkers::threads_for_tree_copy();
    std::optional<FileCopyWorkers> workers;
    if (threads > 0) {
        workers.emplace(threads);
        walk.workers = &*workers;
    }
    // Every copy the workers have under way ends before anything is removed or named.
    if (!walk.take_workers_outcome(walk.walk(source_name, building))) {
        remove_tree(building); // an unfinished copy leaves nothing behind
        return walk.outcome;
    }
    const int error = rename_native_into_place(building, final_name);
    if (error != 0) {
        // Something took the name meanwhile.
        remove_tree(building);
        walk.outcome.result = error == EEXIST ? TransferResult::exists : TransferResult::failed;
        walk.outcome.failed_source = source;
        walk.outcome.failed_target = target;
        return walk.outcome;
    }
    if (move)
        walk.take_sources_away(building, final_name);
    return walk.outcome;
}

bool remove_stale_part_at(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return false;
    const QByteArray folder = slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
    const int folder_fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_fd < 0)
        return false;
    const bool removed = remove_stale_part(folder_fd, folder, path.mid(slash + 1).constData());
    ::close(folder_fd);
    return removed;
}

int remove_stale_parts(const QString &folder)
{
    return folder.isEmpty() ? 0 : remove_stale_parts_from(native_path_of(folder), false);
}

int remove_stale_parts_in_tree(const QString &folder)
{
    return folder.isEmpty() ? 0 : remove_stale_parts_from(native_path_of(folder), true);
}
