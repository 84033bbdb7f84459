#pragma once

#include <QByteArray>

#include <grp.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include "childprocess.h"

// Work that must see what the program's users see, run as a user who is not root: root writes
// into and deletes from a folder whatever its mode. When the tests run as root, the work runs in a
// child process that gives up root first (to "nobody"); otherwise in a child as the tests' own
// user. The child's file-creation mask is 022.

constexpr uid_t plain_user = 65534; // nobody
// The child's exit code when it could not give up root.
constexpr int still_root = 125;

// The work's exit code in the child, or still_root, or one of run_in_child's values.
template<typename Work>
int run_as_plain_user(Work work, int seconds = 60)
{
    return run_in_child(
        [&] {
            if (::geteuid() == 0
                && (::setgroups(0, nullptr) != 0 || ::setgid(plain_user) != 0 || ::setuid(plain_user) != 0))
                return still_root;
            if (::geteuid() == 0)
                return still_root;
            ::umask(022);
            return work();
        },
        seconds);
}

// Gives the file or folder (not through a link) to the plain user when the tests run as root.
inline bool give_to_plain_user(const QByteArray &path)
{
    return ::geteuid() != 0 || ::lchown(path.constData(), plain_user, plain_user) == 0;
}
