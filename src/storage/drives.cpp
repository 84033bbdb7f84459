/*
 * Turns the kernel's mount table into a list of volumes and answers which volume holds a path,
 * whether a root is mounted and whether it is removable. The table is read anew by each call of
 * mounted_volumes, so answers follow mounts and unmounts, and two calls may differ. Roots and
 * paths are brought to the as_folder_text form before they are compared, since the comparisons are
 * plain text ones. The drive kind comes first from the marks in drive_table, then from the mount
 * list and the disk's flag in sysfs.
 */
#include "storage/drives.h"

#include <QFile>
#include <QFileInfo>

#include "model/archivefolders.h"
#include "model/pathnames.h"
#include "storage/filesystemplaces.h"

QList<DriveTableEntry> drive_table;

namespace {
bool is_pseudo_file_system(const QString &type, const QString &root)
{
    static const QStringList pseudo = {QStringLiteral("proc"),        QStringLiteral("sysfs"),
                                       QStringLiteral("devtmpfs"),    QStringLiteral("devpts"),
                                       QStringLiteral("cgroup"),      QStringLiteral("cgroup2"),
                                       QStringLiteral("securityfs"),  QStringLiteral("pstore"),
                                       QStringLiteral("debugfs"),     QStringLiteral("tracefs"),
                                       QStringLiteral("configfs"),    QStringLiteral("fusectl"),
                                       QStringLiteral("mqueue"),      QStringLiteral("hugetlbfs"),
                                       QStringLiteral("bpf"),         QStringLiteral("autofs"),
                                       QStringLiteral("binfmt_misc"), QStringLiteral("rpc_pipefs"),
                                       QStringLiteral("nsfs"),        QStringLiteral("efivarfs"),
                                       QStringLiteral("selinuxfs"),   QStringLiteral("fuse.gvfsd-fuse"),
                                       QStringLiteral("fuse.portal")};
    if (pseudo.contains(type))
        return true;
    return root.startsWith(QLatin1String("/proc/")) || root.startsWith(QLatin1String("/sys/"))
        || root == QLatin1String("/proc/") || root == QLatin1String("/sys/");
}

QString read_small_file(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    // Sysfs values end with a line break, so "1\n" must be trimmed to compare equal to "1". A file
    // that cannot be opened gives a null string, which reads as "not removable" in the caller.
    return QString::fromLatin1(f.read(64)).trimmed();
}
} // namespace

QList<MountedVolume> parse_mount_info(const QByteArray &mountinfo)
{
    QList<MountedVolume> volumes;
    for (const MountOfFileSystem &mount : parse_mounts_of_file_systems(mountinfo)) {
        MountedVolume v;
        v.root = as_folder_text(QString::fromUtf8(mount.point));
        v.fs_type = QString::fromUtf8(mount.type);
        v.device = QString::fromUtf8(mount.source);
        // Skipped before the search for duplicates, so a pseudo mount never pushes out a real
        // volume listed for the same point.
        if (is_pseudo_file_system(v.fs_type, v.root))
            continue;
        // A later mount on the same point hides the earlier one.
        for (qsizetype i = 0; i < volumes.size(); ++i)
            if (volumes[i].root == v.root) {
                volumes.removeAt(i);
                // Each root is in the list at most once, so the first match is the only one.
                break;
            }
        volumes.append(v);
    }
    return volumes;
}

QList<MountedVolume> mounted_volumes()
{
    QFile f(QStringLiteral("/proc/self/mountinfo"));
    // Without the table the root still counts as mounted; its empty type and device make
    // volume_is_removable answer false.
    if (!f.open(QIODevice::ReadOnly))
        return {MountedVolume{QStringLiteral("/"), QString(), QString()}};
    return parse_mount_info(f.readAll());
}

QString volume_root_of(const QString &path, const QList<MountedVolume> &volumes)
{
    const QString p = as_folder_text(path);
    QString best = QStringLiteral("/");
    // The closing '/' on both sides keeps the match to whole components: "/media/usb2/" does not
    // start with "/media/usb/". For "/media/usb/a/" both "/" and "/media/usb/" match, and the
    // longer wins.
    for (const MountedVolume &v : volumes)
        if (p.startsWith(v.root) && v.root.size() > best.size())
            best = v.root;
    return best;
}

bool volume_is_removable(const MountedVolume &volume, const QString &sys_block_root)
{
    if (volume.root.startsWith(QLatin1String("/media/"))
        || volume.root.startsWith(QLatin1String("/run/media/")))
        return true;
    if (volume.fs_type == QLatin1String("iso9660") || volume.fs_type == QLatin1String("udf"))
        return true;
    // Sources such as "tmpfs" are no device node and have no block entry to ask.
    if (!volume.device.startsWith(QLatin1Char('/')))
        return false;
    // /dev/disk/by-label/... and /dev/mapper/... are links; the block name is the link's target.
    QString device = QFileInfo(volume.device).canonicalFilePath();
    if (device.isEmpty())
        device = volume.device;
    const QString name = name_part_of(device);
    if (name.isEmpty())
        return false;
    if (name.startsWith(QLatin1String("sr")))
        return true;
    // The link must be resolved before going one folder up: the parent of "/sys/class/block/sdb1"
    // is the class folder, while its target lies inside the folder of disk sdb. An unknown name
    // resolves to an empty path.
    QString block = QFileInfo(sys_block_root + QLatin1Char('/') + name).canonicalFilePath();
    if (block.isEmpty())
        return false;
    // A partition's flag is kept by its disk, one folder up.
    if (QFileInfo::exists(block + QStringLiteral("/partition")))
        block = folder_part_of(block);
    return read_small_file(as_folder_text(block) + QStringLiteral("removable")) == QLatin1String("1");
}

bool drive_marked_removable(const QString &root)
{
    const QString r = as_folder_text(root);
    for (const DriveTableEntry &e : drive_table)
        if (as_folder_text(e.root) == r && e.kind == 2)
            return true;
    return false;
}

// A mark in drive_table wins even when the root is not mounted. The root must be a mount point
// itself: a folder inside a volume gives 0, as does an unmounted root, so 0 alone does not prove a
// drive is there.
int drive_kind(const QString &root)
{
    if (drive_marked_removable(root))
        return 2;
    const QString r = as_folder_text(root);
    for (const MountedVolume &v : mounted_volumes())
        if (v.root == r)
            return volume_is_removable(v) ? 2 : 0;
    return 0;
}

int drive_kind_relative_to_archive(const QString &root)
{
    const int kind = drive_kind(root);
    // The kind is tested first, so the mount table is read again only for removable drives.
    if (kind == 2 && as_folder_text(root) == volume_root_of(archive_folders().album_folder, mounted_volumes()))
        return 1;
    return kind;
}

bool drive_ready(const QString &root)
{
    const QString r = as_folder_text(root);
    for (const MountedVolume &v : mounted_volumes())
        if (v.root == r)
            return true;
    return false;
}
