/*
 * Copies or moves a whole folder tree to a path that must not exist yet, and lists a tree's files
 * and their total size. transfer_folder_tree first settles what needs no walk: a target inside the
 * source, a taken name, or a move that one rename can do. Otherwise a TreeWalk makes each folder
 * at the target, handles its links and files, then goes down into its subfolders; one outcome
 * serves all levels and records what stopped the walk. A stopped move keeps its partial target,
 * since files already moved may exist only there.
 */
#include "fileservice/copypage/foldertransfer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "model/pathnames.h"

namespace {

// Hidden and System bring in dot files and links that point nowhere; without them a copy would
// lack these and a moved folder could not be emptied.
constexpr QDir::Filters every_entry = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;

QFileInfoList entries_of(const QString &folder)
{
    return QDir(folder).entryInfoList(every_entry, QDir::Name);
}

// Appends a folder's own files before those of its subfolders, the order TreeWalk follows too:
// "b.jpg" comes before "a/c.jpg".
void collect_files(const QString &folder, QStringList &paths)
{
    const QFileInfoList entries = entries_of(folder);
    QStringList folders;
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink())
            continue; // a link is copied as a link; nothing of it is a connected file of the tree
        if (entry.isDir())
            folders.append(entry.filePath());
        else if (entry.isFile())
            paths.append(entry.filePath());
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
        // The mask drops the file type and keeps the permission bits: 040775 gives 0775, which
        // mkdir then narrows by the umask, to 0755 under 022.
        if (::stat(source_name.constData(), &info) != 0
            || ::mkdir(QFile::encodeName(target).constData(), info.st_mode & 07777) != 0) {
            // mkdir refuses a folder that is there, so the walk never merges into one made since
            // the caller's check.
            outcome.result = errno == EEXIST ? TransferResult::exists : TransferResult::failed;
            outcome.failed_source = folder;
            outcome.failed_target = target;
            return false;
        }
        const QFileInfoList entries = entries_of(folder);
        QFileInfoList folders;
        for (const QFileInfo &entry : entries) {
            const QString to = as_folder_text(target) + entry.fileName();
            // Asked before isDir and isFile, which follow links: a link to a folder above it would
            // otherwise send the walk round in circles.
            if (entry.isSymLink()) {
                if (!copy_link(entry.filePath(), to))
                    return false;
            } else if (entry.isDir()) {
                folders.append(entry);
            } else if (entry.isFile()) {
                if (!transfer_file(entry, to))
                    return false;
            }
        }
        for (const QFileInfo &sub : folders)
            if (!walk(sub.filePath(), as_folder_text(target) + sub.fileName()))
                return false;
        // Comes last because rmdir takes only an empty folder: files, links and subfolders must
        // have left first.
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

    bool transfer_file(const QFileInfo &entry, const QString &to)
    {
        const QString from = entry.filePath();
        // Only files ask the progress, so folders and links alone cannot break the walk off.
        if (progress && !progress->next_file(from, entry.size()))
            return stop(TransferResult::broken_off, from, to);
        const TransferResult result
            = move ? move_file_into_place(from, to, progress) : copy_file_into_place(from, to, progress);
        // exists is kept for a folder's name being taken; a clash on a single file counts as
        // failed, so that a copy's partial target is still removed.
        if (result != TransferResult::done)
            return stop(result == TransferResult::exists ? TransferResult::failed : result, from, to);
        ++outcome.files_done;
        return true;
    }

    bool copy_link(const QString &from, const QString &to)
    {
        const QByteArray name = QFile::encodeName(from);
        QByteArray points_to(4096, '\0');
        // readlink cuts a long text without an error, so a full buffer counts as failure: 4095
        // bytes pass, 4096 do not. The text is copied as it stands, and a relative link is then
        // read from its new place.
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

// Adds up the sizes as they are now; a path that has since vanished adds 0.
qint64 tree_file_size(const QStringList &paths)
{
    qint64 total = 0;
    for (const QString &path : paths)
        total += QFileInfo(path).size();
    return total;
}

TreeTransfer transfer_folder_tree(bool move, const QString &folder, const QString &new_folder,
                                  TransferProgress *progress)
{
    QString source = clean_path(folder);
    QString target = clean_path(new_folder);
    // The size check keeps the root "/" from becoming an empty path.
    while (source.size() > 1 && source.endsWith(QLatin1Char('/')))
        source.chop(1);
    while (target.size() > 1 && target.endsWith(QLatin1Char('/')))
        target.chop(1);

    TreeTransfer outcome;
    if (lies_under_folder(source, target)) {
        outcome.result = TransferResult::failed; // a folder cannot hold a copy of itself
        return outcome;
    }
    // exists follows links and reports false for one that points nowhere, yet such a link takes
    // the name too; isSymLink catches it.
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
        // Only EXDEV, source and target on different file systems, leads on to the file by file
        // walk; any other error ends the move with the source untouched.
        if (error != EXDEV) {
            outcome.result = error == EEXIST ? TransferResult::exists : TransferResult::failed;
            outcome.failed_source = source;
            outcome.failed_target = target;
            return outcome;
        }
    }
    TreeWalk walk(move, progress);
    const bool whole = walk.walk(source, target);
    // Not after exists: the folder in the way may belong to someone else, and removing it would
    // delete their files.
    if (!whole && !move && walk.outcome.result != TransferResult::exists)
        QDir(target).removeRecursively(); // an unfinished copy leaves nothing behind
    return walk.outcome;
}
