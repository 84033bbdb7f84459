/*
 * Describes a path by the file system it lies on and its path inside that file system, so that the
 * place can be found again when it is mounted elsewhere. The mount table is parsed from mountinfo,
 * mount_holding picks the mount a real path lies on, and an identity is read for that mount from
 * its network source, its UUID or its fsid. FileSystemTable ties these together: place_of turns a
 * path into a place, seen_now turns a place back into a path, and both share one mount table and
 * the identities read so far.
 */
#include "storage/filesystemplaces.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <cerrno>
#include <cstdlib>
#include <sys/statfs.h>

namespace {

// ext4 (and ext2, ext3) and btrfs: their f_fsid is made from the file system's UUID.
constexpr long fsid_from_uuid_types[] = {0xEF53, 0x9123683E};

// Holds the one reader for the whole program; null means that read_file_system_identity is used.
FileSystemIdentityReader &installed_identity_reader()
{
    static FileSystemIdentityReader reader = nullptr;
    return reader;
}

// mountinfo writes blanks, tabs, newlines and backslashes in its fields as octal escapes.
QByteArray unescaped_mount_field(const QByteArray &field)
{
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        // "\040" becomes a blank (octal 40 is 32). A backslash without three octal digits after
        // it, or with a value above 255, stays as it stands.
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int value = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok && value < 256) {
                out.append(char(value));
                i += 3;
                continue;
            }
        }
        out.append(field[i]);
    }
    return out;
}

// The types whose identity is their source text, so that no server has to answer for it.
bool is_network_type(const QByteArray &type)
{
    static const QByteArray types[] = {"nfs",  "nfs4",  "cifs",       "smb3",           "smbfs",
                                       "ncpfs", "afs",  "ceph",       "9p",             "lustre",
                                       "davfs", "fuse.sshfs", "fuse.glusterfs", "glusterfs", "fuse.rclone",
                                       "fuse.s3fs", "fuse.davfs2"};
    for (const QByteArray &known : types)
        if (type == known)
            return true;
    return false;
}

QByteArray real_path_text(const QByteArray &path)
{
    // realpath allocates the buffer, which free has to release. On failure errno is left for
    // real_place_or_above to read.
    char *real = ::realpath(path.constData(), nullptr);
    if (!real)
        return QByteArray();
    QByteArray result(real);
    std::free(real);
    return result;
}

// The real path of the path, or of the nearest folder above it that is there with the rest
// appended as it stands; empty when it cannot be read.
QByteArray real_place_or_above(QByteArray path)
{
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    QByteArray rest;
    // With /a a link to /x and nothing at /a/b, the path "/a/b/c" is cut to "/a/b" and then "/a",
    // and the result is "/x/b/c". A relative path never enters the loop and gives an empty result.
    while (path.startsWith('/')) {
        const QByteArray real = real_path_text(path);
        // The rest begins with a slash of its own, so the root's is dropped: "/" and "/new" give
        // "/new", not "//new".
        if (!real.isEmpty())
            return (real == "/" && !rest.isEmpty() ? QByteArray() : real) + rest;
        // Only a missing name lets the search go up. After another error, such as a folder that
        // may not be searched, the real path is unknown and a guess could name the wrong mount.
        if (errno != ENOENT && errno != ENOTDIR)
            return QByteArray();
        const qsizetype cut = path.lastIndexOf('/');
        rest.prepend(path.mid(cut));
        path.truncate(cut);
        if (path.isEmpty())
            path = "/";
    }
    return QByteArray();
}

bool root_holds(const QByteArray &root, const QByteArray &path)
{
    // The added slash keeps "/home" from holding "/home2".
    return root == "/" || path == root || path.startsWith(root + '/');
}

// udev's UUID of the mount's block device: a link of /dev/disk/by-uuid that leads to it, else
// the ID_FS_UUID of udev's data about the device.
QByteArray udev_uuid_of(const MountOfFileSystem &mount)
{
    if (mount.source.startsWith("/dev/")) {
        // Both ends are resolved before they are compared, as the source may itself be a link,
        // such as a /dev/mapper name.
        const QByteArray device = real_path_text(mount.source);
        const QString links = QStringLiteral("/dev/disk/by-uuid");
        if (!device.isEmpty())
            for (const QString &name : QDir(links).entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
                if (real_path_text(QFile::encodeName(links + QLatin1Char('/') + name)) == device)
                    return QFile::encodeName(name);
    }
    // Major number 0 marks mounts without a block device of their own, for which udev keeps no
    // such data.
    if (mount.device.isEmpty() || mount.device.startsWith("0:"))
        return QByteArray();
    QFile data(QStringLiteral("/run/udev/data/b") + QString::fromLatin1(mount.device));
    if (!data.open(QIODevice::ReadOnly))
        return QByteArray();
    for (const QByteArray &line : data.readAll().split('\n'))
        if (line.startsWith("E:ID_FS_UUID=") && line.size() > 13)
            return line.mid(13).trimmed();
    return QByteArray();
}

QByteArray fsid_of(const MountOfFileSystem &mount)
{
    bool from_uuid = false;
    // Other types are turned away by name, before statfs is called on their mount point.
    if (mount.type == "ext4" || mount.type == "ext3" || mount.type == "ext2" || mount.type == "btrfs")
        from_uuid = true;
    if (!from_uuid)
        return QByteArray();
    struct statfs system;
    if (::statfs(mount.point.constData(), &system) != 0)
        return QByteArray();
    // statfs answers for whatever lies at the point now, which may be a mount of another type
    // stacked on this one, so the type it reports is checked too.
    bool known = false;
    for (const long type : fsid_from_uuid_types)
        known = known || long(system.f_type) == type;
    const int *words = reinterpret_cast<const int *>(&system.f_fsid);
    // An fsid of zeros tells no file system from another and counts as none.
    if (!known || (words[0] == 0 && words[1] == 0))
        return QByteArray();
    return QByteArray::number(uint(words[0]), 16) + '.' + QByteArray::number(uint(words[1]), 16);
}


} // namespace

QList<MountOfFileSystem> parse_mounts_of_file_systems(const QByteArray &mountinfo)
{
    // id parent major:minor root mount-point options [optional fields] - type source super-options
    QList<MountOfFileSystem> mounts;
    for (const QByteArray &line : mountinfo.split('\n')) {
        // Split before unescaping: a blank inside a path is still "\040" here and does not break
        // the field.
        const QList<QByteArray> fields = line.split(' ');
        const qsizetype dash = fields.indexOf(QByteArray("-"));
        // Six fixed fields come first and the number of optional ones varies, so the dash is at
        // index 6 or later, with the type and source right after it. A line without a dash gives
        // -1 and is passed over as well.
        if (fields.size() < 6 || dash < 6 || dash + 2 >= fields.size())
            continue;
        MountOfFileSystem mount;
        bool id_read = false;
        bool parent_read = false;
        mount.id = fields[0].toInt(&id_read);
        mount.parent = fields[1].toInt(&parent_read);
        if (!id_read || !parent_read)
            continue;
        mount.device = fields[2];
        mount.root = unescaped_mount_field(fields[3]);
        mount.point = unescaped_mount_field(fields[4]);
        mount.type = unescaped_mount_field(fields[dash + 1]);
        mount.source = unescaped_mount_field(fields[dash + 2]);
        // Some mounts, as those of namespace files, have a root that is no path; no place could be
        // built on them.
        if (mount.root.startsWith('/') && mount.point.startsWith('/'))
            mounts.append(mount);
    }
    return mounts;
}

QList<MountOfFileSystem> mounts_of_file_systems_now()
{
    QFile file(QStringLiteral("/proc/self/mountinfo"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parse_mounts_of_file_systems(file.readAll());
}

// Follows parent links instead of taking the longest matching mount point: a mount at /a/b made
// before another was put on /a is hidden, and its parent is not the mount at /a, so it is not
// picked. The path has to be free of links. The result points into mounts and is good only while
// that list is unchanged.
const MountOfFileSystem *mount_holding(const QByteArray &real_path, const QList<MountOfFileSystem> &mounts)
{
    if (!real_path.startsWith('/'))
        return nullptr;
    QHash<int, qsizetype> by_id;
    QHash<QPair<int, QByteArray>, qsizetype> by_parent_and_point;
    for (qsizetype i = 0; i < mounts.size(); ++i) {
        by_id.insert(mounts[i].id, i);
        by_parent_and_point.insert({mounts[i].parent, mounts[i].point}, i);
    }
    qsizetype current = -1;
    // The walk starts at the mount on "/" whose parent is not in the table; the parent of the
    // topmost mount lies outside it.
    for (qsizetype i = 0; i < mounts.size() && current < 0; ++i)
        if (mounts[i].point == "/" && !by_id.contains(mounts[i].parent))
            current = i;
    if (current < 0)
        return nullptr;
    // Down the path, each mount on a folder of it (and each one stacked on that) taking over.
    const auto climb = [&](const QByteArray &point) {
        // Repeats for mounts stacked on the same point; the comparison with current stops a mount
        // that is its own parent from looping forever.
        for (auto above = by_parent_and_point.constFind({mounts[current].id, point});
             above != by_parent_and_point.constEnd() && *above != current;
             above = by_parent_and_point.constFind({mounts[current].id, point}))
            current = *above;
    };
    climb("/");
    // "/mnt/disk/a" is tried as "/mnt", "/mnt/disk" and "/mnt/disk/a", in that order, since each
    // step looks only among the children of the mount reached so far.
    for (qsizetype slash = 0;;) {
        slash = real_path.indexOf('/', slash + 1);
        climb(slash < 0 ? real_path : real_path.left(slash));
        if (slash < 0)
            break;
    }
    return &mounts[current];
}

// The prefix tells how the identity was found, and seen_now chooses its tests by it, so the two
// have to change together. Network mounts return first, before any disk or mount point is asked.
// Empty when nothing identifies the file system.
QByteArray read_file_system_identity(const MountOfFileSystem &mount)
{
    if (is_network_type(mount.type))
        return "net:" + mount.type + ':' + mount.source;
    const QByteArray uuid = udev_uuid_of(mount);
    if (!uuid.isEmpty())
        return "uuid:" + uuid;
    const QByteArray fsid = fsid_of(mount);
    if (!fsid.isEmpty())
        return "fsid:" + fsid;
    return QByteArray();
}

void install_file_system_identity_reader(FileSystemIdentityReader reader)
{
    installed_identity_reader() = reader;
}

QByteArray file_system_identity(const MountOfFileSystem &mount)
{
    const FileSystemIdentityReader reader = installed_identity_reader();
    return reader ? reader(mount) : read_file_system_identity(mount);
}

FileSystemPlace file_system_place_of(const QByteArray &path, const QList<MountOfFileSystem> &mounts)
{
    // The table lives for this one call, so identities are read afresh; for many paths, one
    // FileSystemTable saves the repeated reading.
    return FileSystemTable(mounts).place_of(path);
}

QByteArray place_seen_now(const FileSystemPlace &place, const QList<MountOfFileSystem> &mounts)
{
    return FileSystemTable(mounts).seen_now(place);
}

const QList<MountOfFileSystem> &FileSystemTable::mounts()
{
    // Read once at the first need: mounts made later are not seen by this table.
    if (!table)
        table = mounts_of_file_systems_now();
    return *table;
}

QByteArray FileSystemTable::identity_of(const MountOfFileSystem &mount)
{
    // An empty identity is kept too, so a mount that could not be identified is not asked again.
    const auto known = identities.constFind(mount.id);
    if (known != identities.constEnd())
        return *known;
    const QByteArray identity = file_system_identity(mount);
    identities.insert(mount.id, identity);
    return identity;
}

FileSystemPlace FileSystemTable::place_of(const QByteArray &path)
{
    FileSystemPlace place;
    // An unreadable or relative path comes back empty, finds no mount and yields an empty place.
    const QByteArray real = real_place_or_above(path);
    const MountOfFileSystem *mount = mount_holding(real, mounts());
    if (!mount)
        return place;
    const QByteArray below = mount->point == "/" ? real : real.mid(mount->point.size());
    const QByteArray identity = identity_of(*mount);
    // Type and source alone may fit several mounts, so for this fallback seen_now also requires
    // the same mount point.
    place.identity = identity.isEmpty() ? "mount:" + mount->type + ':' + mount->source : identity;
    place.mount_point = mount->point;
    // With the subtree "/@home" mounted at "/home", "/home/pics" leaves "/pics" below the point
    // and is kept as "/@home/pics".
    place.path = mount->root == "/" ? (below.isEmpty() ? QByteArray("/") : below) : mount->root + below;
    return place;
}

// Undoes place_of against the present mounts: "/@home/pics" with "/@home" now mounted at "/mnt/x"
// gives "/mnt/x/pics". Empty when no mount fits. The result is not looked up on disk, so the
// folder itself may be gone.
QByteArray FileSystemTable::seen_now(const FileSystemPlace &place)
{
    if (place.is_empty() || !place.path.startsWith('/'))
        return QByteArray();
    const bool by_mount_point = place.identity.startsWith("mount:");
    const bool by_text = place.identity.startsWith("net:");
    const QList<MountOfFileSystem> &all = mounts();
    QByteArray seen;
    // Taken by reference because mount_holding returns a pointer into this same list; the address
    // of a copy would never equal it.
    for (const MountOfFileSystem &mount : all) {
        if (!root_holds(mount.root, place.path) || (by_mount_point && mount.point != place.mount_point))
            continue;
        // Whether a network mount is the one is told by its text alone: it is never touched.
        if (by_text && "net:" + mount.type + ':' + mount.source != place.identity)
            continue;
        if (by_mount_point && "mount:" + mount.type + ':' + mount.source != place.identity)
            continue;
        const QByteArray rest = mount.root == "/" ? place.path : place.path.mid(mount.root.size());
        // A lone "/" on either side is dropped to avoid doubled slashes; when both are dropped the
        // place is the root itself, set just below.
        QByteArray now = (mount.point == "/" ? QByteArray() : mount.point) + (rest == "/" ? QByteArray() : rest);
        if (now.isEmpty())
            now = "/";
        // Not hidden there by another mount.
        if (mount_holding(now, all) != &mount)
            continue;
        // Comes last as it may read from disk, after the tests that need only the table.
        if (!by_text && !by_mount_point && identity_of(mount) != place.identity)
            continue;
        // The mount point the place was seen at wins at once; otherwise the first fitting mount in
        // table order is used.
        if (mount.point == place.mount_point)
            return now;
        if (seen.isEmpty())
            seen = now;
    }
    return seen;
}
