#pragma once

#include <QList>
#include <QString>

// Drives are mounted volumes, named by their mount root ("/", "/media/anna/USB/": a folder text
// ending with '/'). The list is read from the kernel's mount table only: nothing here touches a
// volume itself, so a slow or hung mount never blocks the caller.

struct MountedVolume
{
    QString root; // mount point, ending with '/'
    QString device; // "/dev/sdb1", "tmpfs", ...
    QString fs_type; // "ext4", "vfat", ...

    bool operator==(const MountedVolume &) const = default;
};

// One entry of the file connection editor's drive list; kind 2 marks a removable drive.
struct DriveTableEntry
{
    QString root;
    int kind = 0;
};

extern QList<DriveTableEntry> drive_table;

QList<MountedVolume> mounted_volumes();
// Parses the text of /proc/self/mountinfo; pseudo file systems (proc, sysfs, cgroups ...) are left out.
QList<MountedVolume> parse_mount_info(const QByteArray &mountinfo);
// The root of the volume whose mount point is the longest whole-component prefix of the path.
QString volume_root_of(const QString &path, const QList<MountedVolume> &volumes);
// Removable: the block device's "removable" flag under sys_block_root is 1, it is an optical
// drive, or it is mounted under /media or /run/media.
bool volume_is_removable(const MountedVolume &volume,
                         const QString &sys_block_root = QStringLiteral("/sys/class/block"));

bool drive_marked_removable(const QString &root);
int drive_kind(const QString &root); // 2 removable or optical, else 0
int drive_kind_relative_to_archive(const QString &root); // 2 becomes 1 for the Album's own volume
bool drive_ready(const QString &root); // the volume is mounted
