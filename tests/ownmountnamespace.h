#pragma once

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <unistd.h>

// Tests that mount, take away and bring back file systems do it in a mount namespace of their own,
// which a process enters only while it has one thread: the test program forks a child before any
// thread is made and runs its tests there. As root that child takes a mount namespace; as a plain
// user a user namespace too, in which it is root of its own files. Where neither is allowed the
// tests say why and are skipped.
//
// A file system taken away keeps its files: the mount is cloned (open_tree) and the clone held
// while the mount goes, and the clone is brought back (move_mount) at the same point or another,
// as a disk taken out and plugged in again.

#ifndef OPEN_TREE_CLONE
#define OPEN_TREE_CLONE 1
#endif
#ifndef OPEN_TREE_CLOEXEC
#define OPEN_TREE_CLOEXEC O_CLOEXEC
#endif
#ifndef MOVE_MOUNT_F_EMPTY_PATH
#define MOVE_MOUNT_F_EMPTY_PATH 0x00000004
#endif

namespace own_mount_namespace_detail {

inline bool write_text(const char *path, const QByteArray &text)
{
    QFile file(QString::fromLatin1(path));
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

inline QByteArray failed(const char *what)
{
    return QByteArray(what) + ": " + std::strerror(errno);
}

} // namespace own_mount_namespace_detail

// Enters a mount namespace of its own (and, not as root, a user namespace): true when the process
// may now mount; else why_not says why.
inline bool enter_own_mount_namespace(QByteArray &why_not)
{
    using namespace own_mount_namespace_detail;
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (uid != 0) {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            why_not = failed("neither root nor a user namespace here");
            return false;
        }
        if (!write_text("/proc/self/setgroups", "deny")
            || !write_text("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1")
            || !write_text("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1")) {
            why_not = failed("the user namespace's ids could not be mapped");
            return false;
        }
    } else if (::unshare(CLONE_NEWNS) != 0) {
        why_not = failed("no mount namespace of its own here");
        return false;
    }
    // What is mounted here stays here.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        why_not = failed("the mounts could not be made private");
        return false;
    }
    return true;
}

// A tmpfs whose source text names it (the tests' own identity reader names it by that).
inline bool mount_tmpfs(const QByteArray &source, const QByteArray &point)
{
    return ::mount(source.constData(), point.constData(), "tmpfs", 0, "mode=0755") == 0;
}

// The mount at the point taken away, its files kept: a descriptor of its clone, or -1.
inline int take_mount_away(const QByteArray &point)
{
    const int clone = int(::syscall(SYS_open_tree, AT_FDCWD, point.constData(), OPEN_TREE_CLONE | OPEN_TREE_CLOEXEC));
    if (clone < 0)
        return -1;
    if (::umount2(point.constData(), MNT_DETACH) != 0) {
        ::close(clone);
        return -1;
    }
    return clone;
}

// A folder of a mount as a mount of its own (a bind mount), not yet anywhere: a descriptor, or -1.
inline int clone_of_folder(const QByteArray &folder)
{
    return int(::syscall(SYS_open_tree, AT_FDCWD, folder.constData(), OPEN_TREE_CLONE | OPEN_TREE_CLOEXEC));
}

// The clone mounted at the point; the descriptor is closed.
inline bool bring_mount_back(int clone, const QByteArray &point)
{
    const bool moved
        = ::syscall(SYS_move_mount, clone, "", AT_FDCWD, point.constData(), MOVE_MOUNT_F_EMPTY_PATH) == 0;
    ::close(clone);
    return moved;
}
