#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <sys/stat.h>

#include "plainuser.h"

// A tree of read-only folders that the plain user (plainuser.h) owns: its modes read and set by
// path, links never followed.

inline mode_t mode_of(const QString &path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : mode_t(0);
}

inline bool set_mode(const QString &path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// The folder and everything in it given to the plain user (links not followed).
inline bool give_tree_to_plain_user(const QString &folder)
{
    bool given = give_to_plain_user(QFile::encodeName(folder));
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext())
        given = give_to_plain_user(QFile::encodeName(entries.next())) && given;
    return given;
}

// The folder and everything in it given to the plain user, the folder and every folder above it
// opened for every user to read and pass, so that the plain user reaches the tree.
inline bool give_reachable_tree_to_plain_user(const QString &folder)
{
    for (QString way = QDir::cleanPath(folder); way.size() > 1; way = QFileInfo(way).path())
        ::chmod(QFile::encodeName(way).constData(), mode_of(way) | 0755);
    return give_tree_to_plain_user(folder);
}
