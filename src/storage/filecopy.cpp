#include "storage/filecopy.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "model/messagebox.h"
#include "model/textutils.h"
#include "storage/foldercreation.h"
#include "storage/pathtexts.h"
#include "texts/catalogue_texts.h"

namespace {
constexpr qint64 chunk_size = 1 << 20;

bool same_contents(const QString &a, const QString &b)
{
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    while (!fa.atEnd()) {
        const QByteArray ca = fa.read(chunk_size);
        if (ca.isEmpty() || ca != fb.read(chunk_size))
            return false;
    }
    return true;
}

// rename(2) that fails rather than replace an existing target.
int rename_no_replace(const QString &source, const QString &target)
{
    const QByteArray from = QFile::encodeName(source);
    const QByteArray to = QFile::encodeName(target);
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
#endif
    // The file system cannot refuse for us: a hard link can (it never replaces), then the old
    // name goes.
    if (::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
        return 0;
    }
    if (errno != EPERM && errno != EOPNOTSUPP)
        return errno;
    // No hard links either (FAT): the target was checked free just before.
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}
} // namespace

QString compose_target_path(const QString &folder, const QString &source, bool make_unique)
{
    const QString name = name_part_of(source);
    const QString ext = upper_extension_of_path(source);
    QString target = clean_path(as_folder_text(folder) + file_name_of_path(source));
    if (name.contains(QLatin1Char('.')))
        target += QLatin1Char('.') + (ext == QLatin1String(".") ? QString() : ext);
    if (make_unique)
        target = unique_file_name(target, true);
    return target;
}

bool copy_file_keeping_time(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QFileInfo info(source);
    if (info.isDir())
        return false;
    if (QFileInfo(source).canonicalFilePath() == QFileInfo(target).canonicalFilePath())
        return true; // a file copied onto itself is already there
    // The old target stays whole until the copy is complete.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(chunk_size);
        if (chunk.isEmpty() && !in.atEnd()) {
            out.cancelWriting();
            return false;
        }
        if (out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            return false;
        }
    }
    if (in.error() != QFileDevice::NoError) {
        out.cancelWriting();
        return false;
    }
    if (!out.commit())
        return false;
    QFile::setPermissions(target, info.permissions());
    QFile written(target);
    if (written.open(QIODevice::ReadWrite))
        written.setFileTime(info.fileTime(QFileDevice::FileModificationTime),
                            QFileDevice::FileModificationTime);
    return true;
}

bool move_file_no_replace(const QString &source, const QString &target)
{
    const QFileInfo info(source);
    if (!info.exists() && !info.isSymLink())
        return false;
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        return false;
    const int error = rename_no_replace(source, target);
    if (error == 0)
        return true;
    if (error != EXDEV || info.isDir())
        return false;
    return move_by_copy(source, target);
}

bool move_by_copy(const QString &source, const QString &target)
{
    // Another file system: copy, make sure the copy is whole, and only then remove the source.
    if (QFileInfo::exists(target) || !copy_file_keeping_time(source, target))
        return false;
    if (!same_contents(source, target)) {
        QFile::remove(target);
        return false;
    }
    if (!QFile::remove(source)) {
        QFile::remove(target);
        return false;
    }
    return true;
}

bool copy_or_move_file_to_folder(bool move, const QString &file, const QString &folder, bool unique,
                                 bool create, QString &target)
{
    if (folder.isEmpty()) {
        show_message(t_ne_zadana_papka_dlya_kopirovaniya);
        return false;
    }
    if (create && !create_folder_for_writing(folder))
        return false;
    target = compose_target_path(folder, file, unique);
    return move ? move_file_no_replace(file, target) : copy_file_keeping_time(file, target);
}

bool copy_file_to_folder(bool move, const QString &file, const QString &folder, QString &target)
{
    return copy_or_move_file_to_folder(move, file, folder, true, true, target);
}

bool copy_file_creating_folder(const QString &file, const QString &folder, bool unique, bool create,
                               const QString &ignored, const QString &caller_text, QString &target)
{
    if (folder.isEmpty()) {
        show_message(t_ne_zadana_papka_dlya_kopirovaniya);
        return false;
    }
    if (create && !create_folder_with_message(folder, ignored, caller_text))
        return false;
    target = compose_target_path(folder, file, unique);
    return copy_file_keeping_time(file, target);
}

bool copy_file_to_new_folder(const QString &file, const QString &folder, bool unique, QString &target)
{
    return copy_file_creating_folder(file, folder, unique, false, QString(), QString(), target);
}
