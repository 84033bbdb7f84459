/*
 * Checks the reading of mount tables and the matching of recorded places against them, mostly
 * without touching the real mounts. Most tests are pairs: a `_data` function fills rows of
 * mountinfo text and expected results, and its partner parses that text and compares. The text
 * comes from small helpers that build one mount per line, so each row adds to or replaces a shared
 * base table. The identity reader is global state, replaced before each test and put back after
 * it. The last test alone works on the running machine's mounts.
 */
#include <QtTest>

#include "storage/filesystemplaces.h"

// A place named by its file system and its path inside it, seen again only through a mount of the
// same file system: read from mount tables given as text, each file system named by the test's own
// reader (its source's text where that begins with "disk-").
namespace {

// An empty result stands for a file system whose identity can't be read: "disk-A" gives
// "uuid:disk-A", while "tmpfs" or "unread" gives nothing.
QByteArray identity_by_source(const MountOfFileSystem &mount)
{
    return mount.source.startsWith("disk-") ? "uuid:" + mount.source : QByteArray();
}

// One mountinfo line.
QByteArray line(int id, int parent, const char *root, const char *point, const char *type, const char *source)
{
    // The id doubles as the minor device number, so two mounts of one disk, such as 40 and 41,
    // carry different devices 0:40 and 0:41 and can be matched only by identity. "shared:1" is an
    // optional field, which the parser has to pass to reach the " - " before the type.
    return QByteArray::number(id) + ' ' + QByteArray::number(parent) + " 0:" + QByteArray::number(id) + ' '
        + root + ' ' + point + " rw,relatime shared:1 - " + type + ' ' + source + " rw\n";
}

// Parent 1 of the root mount has no line of its own. Mount 21 gives the rows a tmpfs that stays
// under /mnt when a disk is away.
const QByteArray system_lines = line(20, 1, "/", "/", "ext4", "/dev/vda") + line(21, 20, "/", "/mnt", "tmpfs", "tmpfs");

// The path counts from the root of the file system, not from the mount point; the two differ for
// bind mounts.
FileSystemPlace place(const char *identity, const char *point, const char *path)
{
    return {identity, point, path};
}

} // namespace

// Lets FileSystemPlace be a column type for addColumn and QFETCH. It has to stay at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(FileSystemPlace)

class TestFileSystemPlaces : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before every data row too, so a test that swaps the reader can't affect
    // the next.
    void init() { install_file_system_identity_reader(identity_by_source); }
    void cleanup() { install_file_system_identity_reader(nullptr); }

    void mountinfoFieldsAreUnescaped()
    {
        // The doubled backslash puts a literal \040 in the text, octal for a space. Fields are
        // split at spaces, so unescaping has to come after the split.
        const QList<MountOfFileSystem> mounts = parse_mounts_of_file_systems(
            line(20, 1, "/", "/", "ext4", "/dev/vda") + line(30, 20, "/a\\040b", "/media/x\\040y", "vfat", "/dev/sdb1"));
        // A failed QCOMPARE returns from the test, which keeps mounts[1] below within range.
        QCOMPARE(mounts.size(), 2);
        QCOMPARE(mounts[1].root, QByteArray("/a b"));
        QCOMPARE(mounts[1].point, QByteArray("/media/x y"));
        QCOMPARE(mounts[1].type, QByteArray("vfat"));
        QCOMPARE(mounts[1].source, QByteArray("/dev/sdb1"));
        QCOMPARE(mounts[1].parent, 20);
    }

    // The mount a path is reached through, as the kernel walks it.
    void theMountHoldingAPath_data()
    {
        QTest::addColumn<QByteArray>("mountinfo");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<int>("mount"); // its id; 0: none
        const QByteArray disk = line(40, 21, "/", "/mnt/disk", "tmpfs", "disk-A");
        QTest::newRow("the root") << system_lines << QByteArray("/home/a") << 20;
        QTest::newRow("a mount's own point") << system_lines << QByteArray("/mnt") << 21;
        QTest::newRow("below a mount") << system_lines + disk << QByteArray("/mnt/disk/2025/a.jpg") << 40;
        // A prefix counts only up to a slash: "/mnt/disk2" begins with "/mnt/disk", yet belongs to
        // mount 21.
        QTest::newRow("a name that only begins like a mount point")
            << system_lines + disk << QByteArray("/mnt/disk2/a.jpg") << 21;
        QTest::newRow("a mount stacked on another at the same point")
            << system_lines + disk + line(41, 40, "/", "/mnt/disk", "tmpfs", "disk-B") << QByteArray("/mnt/disk/a") << 41;
        // Mount 42 covers /mnt and with it mount 40 below, so the longest matching mount point
        // would be the wrong answer here.
        QTest::newRow("a mount hidden by one on a folder above it")
            << system_lines + disk + line(42, 20, "/", "/mnt", "tmpfs", "disk-C") << QByteArray("/mnt/disk/a") << 42;
        // Mount 21 does match the path, but its parent 20 is absent, so there is no root to walk
        // from.
        QTest::newRow("no root mount") << line(21, 20, "/", "/mnt", "tmpfs", "tmpfs") << QByteArray("/mnt") << 0;
    }
    void theMountHoldingAPath()
    {
        QFETCH(QByteArray, mountinfo);
        QFETCH(QByteArray, path);
        QFETCH(int, mount);
        const QList<MountOfFileSystem> mounts = parse_mounts_of_file_systems(mountinfo);
        const MountOfFileSystem *holding = mount_holding(path, mounts);
        QCOMPARE(holding ? holding->id : 0, mount);
    }

    // The place a journal named, looked for in the mount table of a later start.
    void aPlaceIsSeenOnlyThroughItsOwnFileSystem_data()
    {
        QTest::addColumn<QByteArray>("mountinfo");
        QTest::addColumn<FileSystemPlace>("place");
        QTest::addColumn<QByteArray>("seen");
        const FileSystemPlace at_root = place("uuid:disk-A", "/mnt/disk", "/2025");
        const FileSystemPlace deeper = place("uuid:disk-A", "/mnt/disk", "/Backup/TRIP");
        QTest::newRow("mounted where it was")
            << system_lines + line(40, 21, "/", "/mnt/disk", "tmpfs", "disk-A") << at_root << QByteArray("/mnt/disk/2025");
        // The folder /mnt/disk may still exist on mount 21; answering with it would send files to
        // the wrong file system.
        QTest::newRow("away, its empty mount point there") << system_lines << at_root << QByteArray();
        QTest::newRow("away, a deeper place") << system_lines << deeper << QByteArray();
        QTest::newRow("mounted at another point")
            << system_lines + line(40, 20, "/", "/srv/other", "tmpfs", "disk-A") << deeper
            << QByteArray("/srv/other/Backup/TRIP");
        QTest::newRow("another disk at the same point")
            << system_lines + line(40, 21, "/", "/mnt/disk", "tmpfs", "disk-B") << at_root << QByteArray();
        // The mount's root is cut from the place's path and the rest joined to its point:
        // "/Backup/TRIP" less "/Backup" leaves "/TRIP", giving "/mnt/b/TRIP".
        QTest::newRow("a bind mount of the folder holding it")
            << system_lines + line(40, 21, "/Backup", "/mnt/b", "tmpfs", "disk-A") << deeper
            << QByteArray("/mnt/b/TRIP");
        QTest::newRow("a bind mount of another folder of the disk")
            << system_lines + line(40, 21, "/Other", "/mnt/disk", "tmpfs", "disk-A") << deeper << QByteArray();
        // Nothing is left after cutting the root, so the answer is the bare mount point, without a
        // trailing slash.
        QTest::newRow("a bind mount of the place itself")
            << system_lines + line(40, 21, "/Backup/TRIP", "/mnt/t", "tmpfs", "disk-A") << deeper
            << QByteArray("/mnt/t");
        // The disk is mounted, but /mnt/disk/2025 now leads into mount 41, another file system.
        QTest::newRow("hidden by a mount on the place")
            << system_lines + line(40, 21, "/", "/mnt/disk", "tmpfs", "disk-A")
                + line(41, 40, "/", "/mnt/disk/2025", "tmpfs", "disk-B")
            << at_root << QByteArray();
        // Both mounts show the place; the recorded point wins although the other is listed first.
        QTest::newRow("the point it had before another one")
            << system_lines + line(40, 20, "/", "/srv/other", "tmpfs", "disk-A")
                + line(41, 21, "/", "/mnt/disk", "tmpfs", "disk-A")
            << at_root << QByteArray("/mnt/disk/2025");
        // Type and source alone don't tell one tmpfs from another, so such a place is accepted
        // only at its recorded mount point.
        const FileSystemPlace unnamed = place("mount:tmpfs:tmpfs", "/mnt/disk", "/2025");
        QTest::newRow("no identity: its mount point a mount of the same type and source")
            << system_lines + line(40, 21, "/", "/mnt/disk", "tmpfs", "tmpfs") << unnamed << QByteArray("/mnt/disk/2025");
        QTest::newRow("no identity: the same type and source elsewhere")
            << system_lines + line(40, 20, "/", "/srv/disk", "tmpfs", "tmpfs") << unnamed << QByteArray();
        QTest::newRow("no identity: another source at its mount point")
            << system_lines + line(40, 21, "/", "/mnt/disk", "tmpfs", "other") << unnamed << QByteArray();
        // Mount 21 holds the path and has the same type and source, but its point is /mnt, not
        // /mnt/disk.
        QTest::newRow("no identity: its mount point not a mount point") << system_lines << unnamed << QByteArray();
        const FileSystemPlace share = place("net:nfs4:server:/export", "/mnt/share", "/export/2025");
        // The test's reader gives nothing for this source, so the match rests on type and source.
        // The root "/export" is cut from "/export/2025" as for a bind mount.
        QTest::newRow("a network share, at another point")
            << system_lines + line(40, 20, "/export", "/srv/share", "nfs4", "server:/export") << share
            << QByteArray("/srv/share/2025");
        QTest::newRow("another share") << system_lines + line(40, 21, "/export", "/mnt/share", "nfs4", "other:/export")
                                       << share << QByteArray();
        // An unreadable identity is no match, even with the recorded type and mount point.
        QTest::newRow("an identity that cannot be read now")
            << system_lines + line(40, 21, "/", "/mnt/disk", "tmpfs", "unread") << at_root << QByteArray();
    }
    void aPlaceIsSeenOnlyThroughItsOwnFileSystem()
    {
        QFETCH(QByteArray, mountinfo);
        QFETCH(FileSystemPlace, place);
        QFETCH(QByteArray, seen);
        QCOMPARE(place_seen_now(place, parse_mounts_of_file_systems(mountinfo)), seen);
    }

    // The identity the program reads itself: a network share by its type and source, untouched;
    // xfs (whose f_fsid is its device number) and a tmpfs by nothing of theirs.
    void theIdentityReadIsNeverADeviceNumber_data()
    {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QByteArray>("identity");
        QTest::newRow("nfs4") << QByteArray("nfs4") << QByteArray("server:/export")
                              << QByteArray("net:nfs4:server:/export");
        QTest::newRow("cifs") << QByteArray("cifs") << QByteArray("//server/share")
                              << QByteArray("net:cifs://server/share");
        QTest::newRow("sshfs") << QByteArray("fuse.sshfs") << QByteArray("anna@host:/photos")
                               << QByteArray("net:fuse.sshfs:anna@host:/photos");
        // With no UUID to be found for this source, the answer must be empty rather than a value
        // built from the device number.
        QTest::newRow("xfs of no udev UUID") << QByteArray("xfs") << QByteArray("/dev/kelvara-no-such-disk")
                                             << QByteArray();
        QTest::newRow("tmpfs") << QByteArray("tmpfs") << QByteArray("tmpfs") << QByteArray();
    }
    void theIdentityReadIsNeverADeviceNumber()
    {
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, source);
        QFETCH(QByteArray, identity);
        MountOfFileSystem mount;
        mount.id = 99;
        // Filled in so that an identity derived from it would show up in the comparison.
        mount.device = "0:99";
        mount.root = "/";
        mount.point = "/kelvara-no-such-mount-point";
        mount.type = type;
        mount.source = source;
        QCOMPARE(read_file_system_identity(mount), identity);
    }

    // A place of this machine, named and found again: not by a device number.
    void aPlaceOfThisMachineIsFoundWhereItIs()
    {
        // Undoes init(), whose reader knows only sources beginning with "disk-", not real ones.
        install_file_system_identity_reader(nullptr);
        const QList<MountOfFileSystem> mounts = mounts_of_file_systems_now();
        if (mounts.isEmpty())
            QSKIP("no mount table to read");
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // Neither "not-yet" nor the file is created: a place can be named before it exists.
        const QByteArray path = QFile::encodeName(folder.path()) + "/not-yet/a.jpg";
        const FileSystemPlace named = file_system_place_of(path, mounts);
        QVERIFY(!named.is_empty());
        QVERIFY(named.path.endsWith("/not-yet/a.jpg"));
        // The temporary folder may be reached through a symbolic link, so the expected path is the
        // resolved one. Only the existing folder is resolved, since canonicalFilePath() is empty
        // for a missing file.
        QCOMPARE(place_seen_now(named, mounts), QFile::encodeName(QFileInfo(folder.path()).canonicalFilePath()) + "/not-yet/a.jpg");
    }
};

// Runs on QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestFileSystemPlaces)
#include "tst_filesystemplaces.moc"
