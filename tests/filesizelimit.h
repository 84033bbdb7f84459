#pragma once

#include <csignal>
#include <sys/resource.h>

#include "childprocess.h"

// A write cut short in a child process by a limit on the size of the files it writes: the system
// kills the child at the write that passes the limit (the program killed in the middle of a
// write), or, with that signal ignored, the write fails with EFBIG part way, as on a full disk.

enum class CutShort { killed, failed };

constexpr int file_size_limit_not_set = 99;

// What ended the child, as run_in_child gives it: -SIGXFSZ when it was killed.
template<typename Work>
int run_with_file_size_limit(CutShort how, rlim_t limit, Work work)
{
    return run_in_child(
        [&] {
            const rlimit no_core{0, 0};
            ::setrlimit(RLIMIT_CORE, &no_core);
            std::signal(SIGXFSZ, how == CutShort::failed ? SIG_IGN : SIG_DFL);
            rlimit size{};
            if (::getrlimit(RLIMIT_FSIZE, &size) != 0)
                return file_size_limit_not_set;
            size.rlim_cur = limit;
            if (::setrlimit(RLIMIT_FSIZE, &size) != 0)
                return file_size_limit_not_set;
            return work();
        },
        120);
}
