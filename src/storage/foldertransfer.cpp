#include "storage/foldertransfer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "model/pathnames.h"

namespace {

enum class EntryKind { file, folder, link, other };

struct FolderEntry
{
    QString name;
    EntryKind kind = EntryKind::other;
    qint64 size = 0; // files only
};

// The entries of a folder by name, links not followed. Read straight from the directory: a tree
// of thousands of files is listed without a file-information object per entry.
std::vector<FolderEntry> entries_of(const QString &folder)
{
    std::vector<FolderEntry> entries;
    const QByteArray folder_name = QFile::encodeName(as_folder_text(folder));
    DIR *dir = ::opendir(folder_name.constData());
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
        found.name = QFile::decodeName(name);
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
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry &a, const FolderEntry &b) { return a.name < b.name; });
    return entries;
}

void collect_files(const QString &folder, QStringList &paths)
{
    const QString prefix = as_folder_text(folder);
    QStringList folders;
    for (const FolderEntry &entry : entries_of(folder)) {
        // A link is copied as a link: nothing of it is a connected file of the tree.
        if (entry.kind == EntryKind::folder)
            folders.append(prefix + entry.name);
        else if (entry.kind == EntryKind::file)
            paths.append(prefix + entry.name);
    }
    for (const QString &sub : folders)
        collect_files(sub, paths);
}

class TreeWalk
{
public:
    TreeWalk(bool move, TransferProgress *progress)
        : move(move)
        , progress(progress)
    {
    }

    TreeTransfer outcome;

    // Makes target (the folder of this level) and fills it from folder; false once anything
    // stopped the walk.
    bool walk(const QString &folder, const QString &target)
    {
        struct stat info;
        const QByteArray source_name = QFile::encodeName(folder);
        if (::stat(source_name.constData(), &info) != 0
            || ::mkdir(QFile::encodeName(target).constData(), info.st_mode & 0777) != 0) {
            outcome.result = errno == EEXIST ? TransferResult::exists : TransferResult::failed;
            outcome.failed_source = folder;
            outcome.failed_target = target;
            return false;
        }
        const QString from_prefix = as_folder_text(folder);
        const QString to_prefix = as_folder_text(target);
        QStringList folders;
        for (const FolderEntry &entry : entries_of(folder)) {
            const QString from = from_prefix + entry.name;
            const QString to = to_prefix + entry.name;
            if (entry.kind == EntryKind::link) {
                if (!copy_link(from, to))
                    return false;
            } else if (entry.kind == EntryKind::folder) {
                folders.append(entry.name);
            } else if (entry.kind == EntryKind::file) {
                if (!transfer_file(from, entry.size, to))
                    return false;
            }
        }
        for (const QString &sub : folders)
            if (!walk(from_prefix + sub, to_prefix + sub))
                return false;
        if (move)
            ::rmdir(source_name.constData()); // stays when something could not be moved out
        return true;
    }

private:
    bool move;
    TransferProgress *progress;

    bool stop(TransferResult result, const QString &from, const QString &to)
    {
        outcome.result = result;
        outcome.failed_source = from;
        outcome.failed_target = to;
        return false;
    }

    bool transfer_file(const QString &from, qint64 size, const QString &to)
    {
        if (progress && !progress->next_file(from, size))
            return stop(TransferResult::broken_off, from, to);
        const TransferResult result
            = move ? move_file_into_place(from, to, progress) : copy_file_into_place(from, to, progress);
        if (result != TransferResult::done)
            return stop(result == TransferResult::exists ? TransferResult::failed : result, from, to);
        ++outcome.files_done;
        return true;
    }

    bool copy_link(const QString &from, const QString &to)
    {
        const QByteArray name = QFile::encodeName(from);
        QByteArray points_to(4096, '\0');
        const ssize_t n = ::readlink(name.constData(), points_to.data(), size_t(points_to.size()));
        if (n < 0 || n >= points_to.size())
            return stop(TransferResult::failed, from, to);
        points_to.truncate(n);
        if (::symlink(points_to.constData(), QFile::encodeName(to).constData()) != 0)
            return stop(TransferResult::failed, from, to);
        if (move)
            ::unlink(name.constData());
        return true;
    }
};

} // namespace

QStringList tree_file_paths(const QString &folder)
{
    QStringList paths;
    collect_files(clean_path(folder), paths);
    return paths;
}

qint64 tree_file_size(const QStringList &paths)
{
    qint64 total = 0;
    struct stat info;
    for (const QString &path : paths)
        if (::lstat(QFile::encodeName(path).constData(), &info) == 0)
            total += info.st_size;
    return total;
}

TreeTransfer transfer_folder_tree(bool move, const QString &folder, const QString &new_folder,
                                  TransferProgress *progress)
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
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
        outcome.result = TransferResult::exists;
        return outcome;
    }
    if (move) {
        const int error = rename_into_place(source, target);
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
    TreeWalk walk(move, progress);
    const bool whole = walk.walk(source, target);
    if (!whole && !move && walk.outcome.result != TransferResult::exists)
        QDir(target).removeRecursively(); // an unfinished copy leaves nothing behind
    return walk.outcome;
}
