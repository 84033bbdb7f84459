#pragma once

// The bare work of deleting files, which the deletion benchmarks measure the program against:
// each file unlinked, or (to the trash) given an information entry in the trash and renamed into
// it, as a trash takes a file.

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <unistd.h>
#include <vector>

#include "manyrowsalbum.h"

inline bool delete_bare_files(const QString &folder, const std::vector<many_rows_album::ConnectedFile> &files,
                              bool to_trash, const QString &trash)
{
    const QByteArray info = QFile::encodeName(trash + QStringLiteral("/info/"));
    const QByteArray kept = QFile::encodeName(trash + QStringLiteral("/files/"));
    for (const many_rows_album::ConnectedFile &file : files) {
        const QByteArray path = QFile::encodeName(folder + file.below);
        if (to_trash) {
            const QByteArray name = path.mid(path.lastIndexOf('/') + 1) + "_bare";
            const int fd = ::open((info + name + ".trashinfo").constData(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd < 0)
                return false;
            const QByteArray text = "[Trash Info]\nPath=" + path
                + "\nDeletionDate=" + QDateTime::currentDateTime().toString(Qt::ISODate).toLatin1() + '\n';
            const bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size();
            if (::close(fd) != 0 || !written || ::rename(path.constData(), (kept + name).constData()) != 0)
                return false;
        } else if (::unlink(path.constData()) != 0) {
            return false;
        }
    }
    return true;
}
