#include "connect/coding/sourcesfolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "storage/folderscan.h"
#include "storage/foldertransfer.h"

QStringList list_sources_folder(const QString &folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return {};
    return tree_file_paths(folder);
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

int delete_sources_files(const QStringList &found)
{
    int failed = 0;
    for (const QString &path : found) {
        if (!QFile::remove(path) && QFileInfo(path).isSymLink() == false && QFileInfo::exists(path))
            ++failed;
    }
    return failed;
}

bool remove_emptied_folder(const QString &folder)
{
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
