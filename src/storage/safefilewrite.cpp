#include "storage/safefilewrite.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "storage/filetransfer.h"

namespace {

// The largest piece handed to one write(2); the system may take less.
constexpr qint64 largest_write_piece = qint64(1) << 30;
// Links followed from a target before it counts as a loop, as the system's own limit.
constexpr int link_steps = 40;
// Hidden names tried before a part counts as impossible to make.
constexpr int part_name_attempts = 100;

QByteArray folder_of(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash > 0 ? path.left(slash) : slash == 0 ? QByteArrayLiteral("/") : QByteArrayLiteral(".");
}

// The file a link leads to, through further links; the path itself when it is no link. Empty
// when the links go round.
QByteArray file_behind_links(QByteArray path)
{
    for (int step = 0; step < link_steps; ++step) {
        struct stat info;
        if (::lstat(path.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        QByteArray points_to(4096, '\0');
        const ssize_t n = ::readlink(path.constData(), points_to.data(), size_t(points_to.size()));
        if (n < 0 || n >= points_to.size())
            return path;
        points_to.truncate(n);
        path = points_to.startsWith('/') ? points_to : folder_of(path) + '/' + points_to;
    }
    return QByteArray();
}

// Syncs the folder holding the path (its entries: a rename into it). 0 or the errno; a file
// system that cannot sync a folder counts as synced.
int sync_folder_of(const QByteArray &path)
{
    const int folder = ::open(folder_of(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return 0;
    int error = 0;
    if (::fsync(folder) != 0 && errno != EINVAL && errno != EROFS && errno != EBADF)
        error = errno;
    ::close(folder);
    return error;
}

} // namespace

SafeFile::SafeFile(const QString &path, ExistingFile existing)
    : path(path)
    , existing(existing)
{
}

SafeFile::~SafeFile()
{
    cancel();
}

FileWriteResult SafeFile::open()
{
    cancel();
    if (path.isEmpty())
        return {};
    target = QFile::encodeName(path);
    mode_t mode = 0;
    bool keeps_mode = false;
    struct stat info;
    if (existing == ExistingFile::kept) {
        if (::lstat(target.constData(), &info) == 0)
            return {false, EEXIST};
    } else {
        target = file_behind_links(target);
        if (target.isEmpty())
            return {false, ELOOP};
        if (::stat(target.constData(), &info) == 0) {
            if (S_ISDIR(info.st_mode))
                return {false, EISDIR};
            if (::access(target.constData(), W_OK) != 0)
                return {false, EACCES};
            mode = info.st_mode & 07777;
            keeps_mode = true;
        }
    }
    const QByteArray folder = folder_of(target);
    for (int attempt = 0; attempt < part_name_attempts; ++attempt) {
        part = hidden_name_in(folder);
        // A new file gets the mode any new file gets (the file-creation mask takes its part).
        fd = ::open(part.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            break;
    }
    if (fd < 0) {
        const int error = errno;
        part.clear();
        return {false, error};
    }
    // Held while it is written: a clearing of parts leaves it alone until the program ends.
    ::flock(fd, LOCK_EX | LOCK_NB);
    if (keeps_mode && ::fchmod(fd, mode) != 0)
        return failed(errno);
    return {true, 0};
}

FileWriteResult SafeFile::write(const char *bytes, qint64 count)
{
    if (fd < 0)
        return {false, EBADF};
    for (qint64 done = 0; done < count;) {
        const ssize_t n = ::write(fd, bytes + done, size_t(std::min(count - done, largest_write_piece)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return failed(n < 0 ? errno : ENOSPC);
        done += n;
    }
    return {true, 0};
}

FileWriteResult SafeFile::commit()
{
    if (fd < 0)
        return {false, 0};
    // Some file systems (network ones, those that allocate late) refuse the bytes only now.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        return failed(errno);
    const int error = existing == ExistingFile::kept
        ? rename_native_into_place(part, target)
        : (::rename(part.constData(), target.constData()) == 0 ? 0 : errno);
    if (error != 0)
        return failed(error);
    ::close(fd);
    fd = -1;
    part.clear();
    // The new name on the disk too before anything that counts on it (the journal of the change
    // goes next): a file system that keeps no order between changes of names (a FAT stick) could
    // else keep a later removal and lose this rename at a power cut.
    const int synced = sync_folder_of(target);
    if (synced != 0)
        return {false, synced};
    return {true, 0};
}

void SafeFile::cancel()
{
    if (fd < 0)
        return;
    ::unlink(part.constData());
    ::close(fd);
    fd = -1;
    part.clear();
}

FileWriteResult SafeFile::failed(int error)
{
    cancel();
    return {false, error};
}

FileWriteResult write_file_safely(const QString &path, const QByteArray &bytes, ExistingFile existing)
{
    SafeFile file(path, existing);
    FileWriteResult result = file.open();
    if (result)
        result = file.write(bytes.constData(), bytes.size());
    if (result)
        result = file.commit();
    return result;
}
