#include "fileservice/connect/filetrash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "model/pathnames.h"
#include "storage/albumfolders.h"
#include "storage/filedeletion.h"

bool move_file_to_trash(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return false;
    // The home trash lives in the user's data folder, which a new account may not have yet.
    const QString data_home = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!data_home.isEmpty())
        QDir().mkpath(data_home);
    // Qt 6.4 reports success when it cannot set up the trash folder, having moved the file into
    // "files" under the current folder instead: the call runs with a scratch folder beside the
    // file as the current folder, and such a move is undone.
    QTemporaryDir scratch(folder_part_of(info.absoluteFilePath()) + QStringLiteral(".kelvara-trash-XXXXXX"));
    const QString saved = QDir::currentPath();
    const bool guarded = scratch.isValid() && QDir::setCurrent(scratch.path());
    QString where;
    const bool moved = QFile::moveToTrash(path, &where);
    if (guarded)
        QDir::setCurrent(saved);
    if (!moved)
        return false;
    if (QDir::isAbsolutePath(where) && !(guarded && where.startsWith(scratch.path() + QLatin1Char('/'))))
        return true;
    const QString stray = QDir::isAbsolutePath(where) ? where : QDir(scratch.path()).filePath(where);
    QFile::rename(stray, path);
    return false;
}

bool trash_file_with_companion(const QString &path)
{
    if (path_is_inside_standard_folder(path))
        return false;
    const QString companion = companion_file_of(path);
    if (!move_file_to_trash(path))
        return false;
    if (!companion.isEmpty())
        move_file_to_trash(companion);
    return true;
}
