#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

// A child that is to end at a given removal of a file below a given folder: the test program's own
// unlink() stands ahead of the C library's, so every removal of the program passes here. Include
// this header in the test's own source alone (it defines unlink for the whole test program), and
// arm it in the child, as run_in_child starts it, before the work.

namespace killed_at_unlink_detail {
// Set in a child that is to be killed just before a removal below this folder (its native path).
inline QByteArray killed_below;
inline int removals_left = 0;
} // namespace killed_at_unlink_detail

// The nth removal (1 the first) of a file whose path starts with the given one kills this process
// with SIGKILL just before it. End the folder with '/' to name the files below it alone.
inline void kill_at_unlink_below(const QString &folder, int nth)
{
    killed_at_unlink_detail::killed_below = QFile::encodeName(folder);
    killed_at_unlink_detail::removals_left = nth;
}

extern "C" int unlink(const char *path) noexcept
{
    using namespace killed_at_unlink_detail;
    if (!killed_below.isEmpty()
        && std::strncmp(path, killed_below.constData(), std::size_t(killed_below.size())) == 0
        && --removals_left == 0)
        ::kill(::getpid(), SIGKILL);
    return int(::syscall(SYS_unlinkat, AT_FDCWD, path, 0));
}
