#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

// A child that is to end at a given removal of a file below a given folder: the test program's own
// unlink() stands ahead of the C library's, so every removal of the program passes here. Include
// this header in the test's own source alone (it defines unlink, unlinkat and rmdir for the whole
// test program), and arm it in the child, as run_in_child starts it, before the work.
// The same removals can be refused instead, as the system refuses a busy file, a file on a disk
// mounted read-only since or a file it protects, whoever runs the test.

namespace killed_at_unlink_detail {
// Set in a child that is to be killed just before a removal below this folder (its native path).
inline QByteArray killed_below;
inline int removals_left = 0;
// Removals of this path (or below it, when it ends with '/') fail with refused_error.
inline QByteArray refused_place;
inline int refused_error = 0;

// The path of name in the folder open as dir (AT_FDCWD: name as given): a name in an open folder
// is named by the folder's real path. Empty where the folder's path cannot be read.
inline QByteArray path_of(int dir, const char *name)
{
    QByteArray path(name);
    if (dir != AT_FDCWD && !path.startsWith('/')) {
        char folder[4096];
        const QByteArray link = "/proc/self/fd/" + QByteArray::number(dir);
        const ssize_t n = ::readlink(link.constData(), folder, sizeof folder);
        if (n <= 0)
            return QByteArray();
        path = QByteArray(folder, int(n)) + '/' + path;
    }
    return path;
}

// Kills this process just before the armed removal of a file below killed_below.
inline void kill_if_armed(int dir, const char *name)
{
    if (killed_below.isEmpty())
        return;
    const QByteArray path = dir == AT_FDCWD ? QByteArray(name) : path_of(dir, name);
    if (path.startsWith(killed_below) && --removals_left == 0)
        ::kill(::getpid(), SIGKILL);
}

// Whether the removal of name in the folder open as dir is refused.
inline bool refused(int dir, const char *name)
{
    if (refused_place.isEmpty())
        return false;
    const QByteArray path = path_of(dir, name);
    if (path.isEmpty())
        return false;
    return refused_place.endsWith('/') ? path.startsWith(refused_place) : path == refused_place;
}
} // namespace killed_at_unlink_detail

// The nth removal (1 the first) of a file whose path starts with the given one, by its path or by
// its name in an open folder, kills this process with SIGKILL just before it. End the folder with '/' to name the files below it alone.
inline void kill_at_unlink_below(const QString &folder, int nth)
{
    killed_at_unlink_detail::killed_below = QFile::encodeName(folder);
    killed_at_unlink_detail::removals_left = nth;
}

// Every removal of the file at path (its native path, as the program names it), or of every file
// and folder below it when it ends with '/', fails with the error number from now on; an empty
// path ends the refusals. The work armed so may run on any thread.
inline void refuse_removals_of(const QString &path, int error)
{
    killed_at_unlink_detail::refused_place = QFile::encodeName(path);
    killed_at_unlink_detail::refused_error = error;
}

extern "C" int unlink(const char *path) noexcept
{
    using namespace killed_at_unlink_detail;
    kill_if_armed(AT_FDCWD, path);
    if (refused(AT_FDCWD, path)) {
        errno = refused_error;
        return -1;
    }
    return int(::syscall(SYS_unlinkat, AT_FDCWD, path, 0));
}

extern "C" int unlinkat(int dir, const char *path, int flags) noexcept
{
    using namespace killed_at_unlink_detail;
    if ((flags & AT_REMOVEDIR) == 0)
        kill_if_armed(dir, path);
    if (refused(dir, path)) {
        errno = refused_error;
        return -1;
    }
    return int(::syscall(SYS_unlinkat, dir, path, flags));
}

extern "C" int rmdir(const char *path) noexcept
{
    using namespace killed_at_unlink_detail;
    if (refused(AT_FDCWD, path)) {
        errno = refused_error;
        return -1;
    }
    return int(::syscall(SYS_unlinkat, AT_FDCWD, path, AT_REMOVEDIR));
}
