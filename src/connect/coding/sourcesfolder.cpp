#include "connect/coding/sourcesfolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <unistd.h>
#include <utility>

#include "storage/albumfolders.h"
#include "storage/filedeletion.h"
#include "storage/folderscan.h"
#include "storage/foldertransfer.h"
#include "storage/nativepaths.h"
#include "storage/realfolders.h"

namespace {

QString without_closing_separator(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

} // namespace

QStringList list_sources_folder(const QString &folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return {};
    // A link in the folder's place holds none of the folder's files, and the library is never a
    // sources folder, whichever way leads to it: nothing it holds is a plain copy to destroy.
    const AlbumLibraryFolder library = AlbumLibraryFolder::of_current_album();
    if (path_is_link(without_closing_separator(folder)) || real_place_is_in_library(library, folder))
        return {};
    QStringList found;
    for (const QString &path : tree_file_paths(folder))
        if (!real_place_is_in_library(library, path))
            found.append(path);
    return found;
}

SourcesFolderState sources_folder_state(const QString &folder, const QStringList &found)
{
    if (found.isEmpty())
        return SourcesFolderState::no_files;
    if (!QFileInfo(folder).isDir())
        return SourcesFolderState::no_folder;
    QStringList unconnected;
    QStringList all;
    if (find_files_in_folders(folder, unconnected, unconnected_files)
        < find_files_in_folders(folder, all, all_files))
        return SourcesFolderState::connected_files;
    return SourcesFolderState::ready;
}

int delete_sources_files(const QString &folder, const QStringList &found)
{
    // A link in the folder's place goes as a link (remove_emptied_folder): what it leads to is
    // not the folder's to delete.
    if (path_is_link(without_closing_separator(folder)))
        return 0;
    const AlbumLibraryFolder library = AlbumLibraryFolder::of_current_album();
    int failed = 0;
    for (const QString &path : found) {
        if (!entry_exists_on_disk(path))
            continue;
        // A file that really lies in the library stays, reached through a link or not.
        if (!path_is_link(path) && real_place_is_in_library(library, path))
            continue;
        if (!delete_file_to_recycle_bin(path, false) && entry_exists_on_disk(path))
            ++failed;
    }
    return failed;
}

bool remove_emptied_folder(const QString &folder)
{
    const QString place = without_closing_separator(folder);
    if (path_is_link(place)) {
        ::unlink(native_path_of(place).constData());
        return !entry_exists_on_disk(place);
    }
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries.append(it.next());
    // Deepest first, so that each folder is empty when its turn comes.
    std::sort(entries.begin(), entries.end(), [](const QString &a, const QString &b) {
        return a.count(QLatin1Char('/')) > b.count(QLatin1Char('/'));
    });
    for (const QString &entry : std::as_const(entries)) {
        const QFileInfo info(entry);
        if (info.isSymLink())
            QFile::remove(entry);
        else if (info.isDir())
            QDir().rmdir(entry);
    }
    QDir().rmdir(folder);
    return !QFileInfo::exists(folder);
}
