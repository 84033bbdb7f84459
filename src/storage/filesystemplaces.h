#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>

#include <optional>

// Where a path lies by the file system that holds it, not by the folder that names it: a place
// outside the Album is there only where that file system is mounted, at whatever mount point,
// never because an empty mount point or another disk's folder of the same name is there. A file
// system is named by its own identity, never by its device number (which changes when a disk is
// mounted again). Read from the kernel's mount table; a network mount is never touched.

// One mount as /proc/self/mountinfo gives it (paths unescaped, native bytes).
struct MountOfFileSystem
{
    int id = 0;
    int parent = 0;
    QByteArray device; // "major:minor" (to ask udev about it, never to name the file system)
    QByteArray root; // the folder of the file system mounted here ("/" for all of it)
    QByteArray point; // the mount point
    QByteArray type;
    QByteArray source;
};

// Every mount of the text of /proc/self/mountinfo, in its order.
QList<MountOfFileSystem> parse_mounts_of_file_systems(const QByteArray &mountinfo);
QList<MountOfFileSystem> mounts_of_file_systems_now();

// The mount a real path (links resolved, ".." gone) is reached through: the kernel's walk from the
// root mount, a mount on top of another at the same point hiding it. Null when there is none.
const MountOfFileSystem *mount_holding(const QByteArray &real_path, const QList<MountOfFileSystem> &mounts);

// The identity of the file system of a mount: "uuid:<UUID>" (udev's, through /dev/disk/by-uuid
// or udev's data of the device), else "fsid:<f_fsid>" for ext4 and btrfs (whose f_fsid comes
// from their UUID; xfs's is its device number), else "net:<type>:<source>" for a network file
// system; empty when none can be read.
QByteArray read_file_system_identity(const MountOfFileSystem &mount);

// The identity as the program reads it: read_file_system_identity, or the reader a test put in
// its place (as drive_table lets tests mark a folder removable). Null gives the real one back.
using FileSystemIdentityReader = QByteArray (*)(const MountOfFileSystem &mount);
void install_file_system_identity_reader(FileSystemIdentityReader reader);
QByteArray file_system_identity(const MountOfFileSystem &mount);

// A place named by its file system. Without an identity ("mount:<type>:<source>" then) the place
// is known only at its mount point, a mount of the same type and source there.
struct FileSystemPlace
{
    QByteArray identity; // "uuid:…", "fsid:…", "net:<type>:<source>" or "mount:<type>:<source>"
    QByteArray mount_point; // where it was mounted when the place was named
    QByteArray path; // the place's path inside the file system (the mount's root, then below it)

    bool is_empty() const { return identity.isEmpty(); }
    bool operator==(const FileSystemPlace &) const = default;
};

// The place of a path (there or not yet: the nearest folder above it that is there is read, links
// resolved); empty when no mount holds it.
FileSystemPlace file_system_place_of(const QByteArray &path, const QList<MountOfFileSystem> &mounts);

// Where the place can be seen now: through a mount of the same file system, at whatever mount
// point (the one it had first), whose root holds the place's path and that is not hidden there by
// another mount; empty when none shows it. An identity that cannot be read now is not seen.
QByteArray place_seen_now(const FileSystemPlace &place, const QList<MountOfFileSystem> &mounts);

// The same questions over one reading of the mount table, each mount's identity read once: a
// change names many places, a settling looks for many.
class FileSystemTable
{
public:
    FileSystemTable() = default;
    explicit FileSystemTable(const QList<MountOfFileSystem> &mounts)
        : table(mounts)
    {
    }

    const QList<MountOfFileSystem> &mounts();
    FileSystemPlace place_of(const QByteArray &path);
    QByteArray seen_now(const FileSystemPlace &place);

private:
    QByteArray identity_of(const MountOfFileSystem &mount);

    std::optional<QList<MountOfFileSystem>> table;
    QHash<int, QByteArray> identities; // by mount id
};
