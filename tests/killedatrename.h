#pragma once

#include <csignal>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

// A child that is to end the moment a written file would take its name: the test program's own
// rename() stands ahead of the C library's, so every rename of the program passes here. Include
// this header in the test's own source alone (it defines rename for the whole test program), and
// set the flag in the child, as run_in_child starts it, before the work.

namespace killed_at_rename_detail {
// Set in a child that is to be killed just before its next rename.
inline bool killed_at_rename = false;
} // namespace killed_at_rename_detail

// The next rename of this process kills it with SIGKILL instead.
inline void kill_at_next_rename()
{
    killed_at_rename_detail::killed_at_rename = true;
}

extern "C" int rename(const char *from, const char *to) noexcept
{
    if (killed_at_rename_detail::killed_at_rename)
        ::kill(::getpid(), SIGKILL);
    return int(::syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, 0));
}
