#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <sys/stat.h>

// Whether the folder lies on another file system than the given one, the tests' temporary folder
// unless named (a folder under /dev/shm as a rule): a move there copies its files rather than
// renaming them.
inline bool on_other_file_system(const QString &folder, const QString &than = QDir::tempPath())
{
    struct stat here;
    struct stat there;
    return ::stat(QFile::encodeName(than).constData(), &here) == 0
        && ::stat(QFile::encodeName(folder).constData(), &there) == 0 && here.st_dev != there.st_dev;
}
