#include "storage/safefilewrite.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <unistd.h>

#include "storage/filetransfer.h"

namespace {

// The largest piece handed to one write(2); the system may take less.
constexpr qint64 largest_write_piece = qint64(1) << 30;

FileWriteResult failed_save(QSaveFile &file, int error)
{
    // The save file drops its temporary file at once, and a later commit fails.
    if (file.isOpen()) {
        file.cancelWriting();
        file.commit();
    }
    return {false, error};
}

// A new file that never replaces one: written whole under a hidden name of the folder, then
// given its own name by a rename that fails rather than replace.
FileWriteResult write_new_file_safely(const QString &path, const QByteArray &bytes)
{
    const QFileInfo target(path);
    if (target.exists() || target.isSymLink())
        return {false, EEXIST};
    const QByteArray hidden = hidden_name_in(QFile::encodeName(target.absolutePath()));
    const FileWriteResult written = write_file_safely(QFile::decodeName(hidden), bytes);
    if (!written)
        return written;
    const int error = rename_native_into_place(hidden, QFile::encodeName(target.absoluteFilePath()));
    if (error != 0) {
        ::unlink(hidden.constData());
        return {false, error};
    }
    return {true, 0};
}

} // namespace

FileWriteResult write_file_safely(const QString &path, const QByteArray &bytes, ExistingFile existing)
{
    if (path.isEmpty())
        return {};
    if (existing == ExistingFile::kept)
        return write_new_file_safely(path, bytes);
    QSaveFile file(path);
    FileWriteResult result = open_save_file(file);
    if (result)
        result = write_to_save_file(file, bytes.constData(), bytes.size());
    if (result)
        result = commit_save_file(file);
    return result;
}

FileWriteResult open_save_file(QSaveFile &file)
{
    errno = 0;
    // Unbuffered: a piece is on its way to the disk when its write returns, and a write that
    // fails says so there, not in a flush whose failure the commit would not see.
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {true, 0};
    int error = errno;
    // The save file refuses an existing read-only file itself, without a system call.
    const QFileInfo existing(file.fileName());
    if (error == 0 && existing.exists() && !existing.isWritable())
        error = EACCES;
    return {false, error};
}

FileWriteResult write_to_save_file(QSaveFile &file, const char *bytes, qint64 count)
{
    const int fd = file.handle();
    if (!file.isOpen() || fd < 0)
        return failed_save(file, EBADF);
    for (qint64 done = 0; done < count;) {
        const ssize_t n = ::write(fd, bytes + done, size_t(std::min(count - done, largest_write_piece)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return failed_save(file, n < 0 ? errno : ENOSPC);
        done += n;
    }
    return {true, 0};
}

FileWriteResult commit_save_file(QSaveFile &file)
{
    if (!file.isOpen())
        return {false, 0};
    // Whatever Qt still holds goes to the file first: its failure would not stop the commit.
    errno = 0;
    if (!file.flush() || file.error() != QFileDevice::NoError)
        return failed_save(file, errno);
    // Some file systems (network ones, those that allocate late) refuse the bytes only now; the
    // commit's own sync would not say so.
    const int fd = file.handle();
    if (fd >= 0 && ::fdatasync(fd) != 0 && errno != EINVAL && errno != EROFS)
        return failed_save(file, errno);
    errno = 0;
    if (!file.commit())
        return {false, errno};
    return {true, 0};
}
