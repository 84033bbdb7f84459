/*
 * Runs DriveList against a made-up mount table, probe and clock, so that no real drive and no real
 * waiting decides a result. A listing of removable volumes takes two steps: the first list()
 * starts their probes, and a later list() reads the answers, with changed() telling in between
 * whether a new listing is worth making. Time moves only when a test adds to the clock. list()
 * returns true in the one call that gives up probing, and false before and after it.
 */
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "drivefakes.h"
#include "editing/drives/drivelist.h"

namespace {

// A line of a made-up mount table.
struct Volume
{
    // None of the three may hold a space: FakeMountTable::add writes them unescaped into a line
    // whose fields are split at spaces.
    const char *root;
    const char *type;
    const char *device;
};

} // namespace

// Makes QList<Volume> a metatype, as the type of a test data column must be; the macro has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<Volume>)

// The drives the file service lists, over made-up mount tables: the groups and lines, the buttons, and
// the probing of removable volumes, which never waits and gives up on a slow probe.
class TestDriveList : public QObject
{
    Q_OBJECT

    static void fill(FakeMountTable &table, const QList<Volume> &volumes)
    {
        // Lines are appended to what the table holds, so a later call adds mounts and keeps the
        // earlier ones.
        for (const Volume &v : volumes)
            table.add(QString::fromUtf8(v.root), QString::fromUtf8(v.type), QString::fromUtf8(v.device));
    }

    // Every probe of the table's removable volumes answered "ready".
    static void answer_all(FakeMountTable &table, FakeDriveProbe &probe)
    {
        // The roots come from the parsed table, not from the Volume list, so that the keys are
        // spelled as DriveList asks for them: /media/cd1 is probed as /media/cd1/. The table must
        // therefore be filled first.
        for (const MountedVolume &volume : table.volumes())
            probe.answers[volume.root] = DriveProbe::ready;
    }

private slots:
    // Each group that has a volume closes with a "-" line, and an empty group leaves none. The
    // lines are compared character by character: three spaces stand before [HD], four before
    // [CD/DVD] and [FLASH].
    void groupsAndLines_data()
    {
        QTest::addColumn<QList<Volume>>("volumes");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("buttons");
        QTest::newRow("the system disk")
            << QList<Volume>{{"/", "ext4", "/dev/sda1"}} << QStringList{"/   [HD]", "-"} << 1;
        QTest::newRow("a container's root")
            << QList<Volume>{{"/", "overlay", "overlay"}} << QStringList{"/   [HD]", "-"} << 1;
        // Two fixed disks, one disc and one stick make the 4 buttons; the network share gets a
        // line without a tag and no button.
        QTest::newRow("every group") << QList<Volume>{{"/", "ext4", "/dev/sda1"},
                                                      {"/home", "ext4", "/dev/sda2"},
                                                      {"/media/anna/DVD", "udf", "/dev/sr0"},
                                                      {"/run/media/anna/STICK", "exfat", "/dev/sdb1"},
                                                      {"/mnt/share", "nfs", "server:/photos"}}
                                     << QStringList{"/   [HD]", "/home/   [HD]",
                                                    "-",        "/media/anna/DVD/    [CD/DVD]",
                                                    "-",        "/run/media/anna/STICK/    [FLASH]",
                                                    "-",        "/mnt/share/",
                                                    "-"}
                                     << 4;
        QTest::newRow("the system's own mounts are left out")
            << QList<Volume>{{"/", "ext4", "/dev/sda1"},
                             {"/boot/efi", "vfat", "/dev/sda3"},
                             {"/run/user/1000", "tmpfs", "tmpfs"},
                             {"/dev/shm", "tmpfs", "tmpfs"},
                             {"/snap/core/1", "squashfs", "/dev/loop0"}}
            << QStringList{"/   [HD]", "-"} << 1;
        QTest::newRow("three CD/DVD drives, two buttons")
            << QList<Volume>{{"/", "ext4", "/dev/sda1"},
                             {"/media/cd1", "iso9660", "/dev/sr0"},
                             {"/media/cd2", "iso9660", "/dev/sr1"},
                             {"/media/cd3", "udf", "/dev/sr2"}}
            << QStringList{"/   [HD]",
                           "-",
                           "/media/cd1/    [CD/DVD]",
                           "/media/cd2/    [CD/DVD]",
                           "/media/cd3/    [CD/DVD]",
                           "-"}
            << 3;
        // With no fixed disk in the table the lines begin at the removable group, and the free
        // fixed and CD/DVD positions do not go to the two volumes left over.
        QTest::newRow("six removable volumes, four buttons")
            << QList<Volume>{{"/media/u/A", "vfat", "/dev/sdb1"}, {"/media/u/B", "vfat", "/dev/sdc1"},
                             {"/media/u/C", "vfat", "/dev/sdd1"}, {"/media/u/D", "vfat", "/dev/sde1"},
                             {"/media/u/E", "vfat", "/dev/sdf1"}, {"/media/u/F", "vfat", "/dev/sdg1"}}
            << QStringList{"/media/u/A/    [FLASH]",
                           "/media/u/B/    [FLASH]",
                           "/media/u/C/    [FLASH]",
                           "/media/u/D/    [FLASH]",
                           "/media/u/E/    [FLASH]",
                           "/media/u/F/    [FLASH]",
                           "-"}
            << 4;
        QTest::newRow("four fixed disks, three buttons")
            << QList<Volume>{{"/", "ext4", "/dev/sda1"},
                             {"/home", "ext4", "/dev/sda2"},
                             {"/data", "xfs", "/dev/sdb1"},
                             {"/srv", "ext4", "/dev/sdc1"}}
            << QStringList{"/   [HD]", "/home/   [HD]", "/data/   [HD]", "/srv/   [HD]", "-"} << 3;
    }
    void groupsAndLines()
    {
        QFETCH(QList<Volume>, volumes);
        QFETCH(QStringList, lines);
        QFETCH(int, buttons);
        FakeMountTable table;
        fill(table, volumes);
        FakeDriveProbe probe;
        answer_all(table, probe);
        FakeClock clock;
        DriveList drives(table, probe, clock);
        drives.list(); // the removable volumes' probes start
        drives.list(); // and have answered
        QCOMPARE(drives.lines, lines);
        DriveButtonPositions positions;
        QCOMPARE(assign_drive_buttons(drives.groups, positions), buttons);
        // Fixed disks take the first three buttons, CD/DVD the next two, removable the last four.
        for (int i = 0; i < drive_button_count; ++i) {
            // Type 0 is a position without a drive; with only the system disk listed, the loop
            // checks one position and passes over the others.
            if (positions[size_t(i)].type == 0)
                continue;
            const int expected = i < 3 ? drive_type_fixed : i < 5 ? drive_type_cd : drive_type_removable;
            QCOMPARE(positions[size_t(i)].type, expected);
        }
    }

    // A block device is removable when its disk says so.
    void removableByTheBlockDevice()
    {
        // A small copy of the sysfs layout: class/sdx1 is a link to devices/sdx/sdx1, and the
        // removable flag lies one level above the link's target. The class folder holds no flag
        // itself, so the flag is found only by following the link and going up to the whole disk.
        QTemporaryDir sys;
        QVERIFY(QDir(sys.path()).mkpath(QStringLiteral("devices/sdx/sdx1")));
        QFile flag(sys.filePath(QStringLiteral("devices/sdx/removable")));
        QVERIFY(flag.open(QIODevice::WriteOnly));
        flag.write("1\n");
        flag.close();
        QFile partition(sys.filePath(QStringLiteral("devices/sdx/sdx1/partition")));
        QVERIFY(partition.open(QIODevice::WriteOnly));
        partition.close();
        QVERIFY(QDir(sys.path()).mkpath(QStringLiteral("class")));
        QVERIFY(QFile::link(sys.filePath(QStringLiteral("devices/sdx/sdx1")),
                            sys.filePath(QStringLiteral("class/sdx1"))));
        const QString block_root = sys.filePath(QStringLiteral("class"));
        // The mount point is outside /media and /run/media, so the answer can come only from the
        // disk's flag.
        QCOMPARE(drive_group_of(
                     {QStringLiteral("/mnt/stick/"), QStringLiteral("/dev/sdx1"), QStringLiteral("vfat")},
                     block_root),
                 DriveGroup::removable);
        // No sdy1 stands in the made-up tree, and a device without an entry counts as fixed.
        QCOMPARE(drive_group_of(
                     {QStringLiteral("/mnt/disk/"), QStringLiteral("/dev/sdy1"), QStringLiteral("ext4")},
                     block_root),
                 DriveGroup::fixed);
    }

    void buttonCaptions_data()
    {
        // The caption is the last name in the path, with or without a closing slash; the root has
        // no name and keeps its slash.
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("caption");
        QTest::newRow("the root") << "/"
                                  << "/";
        QTest::newRow("a card") << "/media/anna/CARD 2/"
                                << "CARD 2";
        QTest::newRow("a share") << "/mnt/share"
                                 << "share";
    }
    void buttonCaptions()
    {
        QFETCH(QString, root);
        QFETCH(QString, caption);
        QCOMPARE(drive_button_caption(root), caption);
    }

    // A removable volume is listed once its probe answered that it is ready; a probe that takes
    // 11 seconds or more, or never answers, switches probing off once, with one report.
    void probing_data()
    {
        QTest::addColumn<int>("answer"); // -1: never
        QTest::addColumn<int>("taken");
        QTest::addColumn<int>("waited"); // clock milliseconds before the second listing
        QTest::addColumn<bool>("listed");
        QTest::addColumn<bool>("slow");
        QTest::newRow("ready at once") << int(DriveProbe::ready) << 5 << 100 << true << false;
        QTest::newRow("no medium") << int(DriveProbe::not_ready) << 5 << 100 << false << false;
        // Once an answer is there, the probe's own time decides, not the clock: 10999 ms is under
        // the limit of 11000, although the clock has moved on by 11000.
        QTest::newRow("ready after 10 seconds") << int(DriveProbe::ready) << 10999 << 11000 << true << false;
        QTest::newRow("ready after 12 seconds") << int(DriveProbe::ready) << 12000 << 12000 << true << true;
        // One millisecond short of the limit the probe still counts as running, so nothing is
        // listed or reported.
        QTest::newRow("never, 10 seconds on") << -1 << 0 << 10999 << false << false;
        // Exactly 11000 ms is already too long: probing goes off, and the card is listed although
        // no answer came.
        QTest::newRow("never, 11 seconds on") << -1 << 0 << 11000 << true << true;
    }
    void probing()
    {
        QFETCH(int, answer);
        QFETCH(int, taken);
        QFETCH(int, waited);
        QFETCH(bool, listed);
        QFETCH(bool, slow);
        FakeMountTable table;
        fill(table, {{"/", "ext4", "/dev/sda1"}, {"/media/u/CARD", "vfat", "/dev/sdb1"}});
        FakeDriveProbe probe;
        FakeClock clock;
        const QString card = QStringLiteral("/media/u/CARD/");
        // With -1 nothing is stored, so the fake keeps answering pending and the taken column is
        // not used.
        if (answer >= 0) {
            probe.answers[card] = answer;
            probe.taken[card] = taken;
        }
        DriveList drives(table, probe, clock);
        QVERIFY(!drives.list());
        QCOMPARE(probe.started, QStringList{card});
        QVERIFY(drives.groups.removable.isEmpty()); // not before its answer
        clock.now += waited;
        QCOMPARE(drives.changed(), answer >= 0 || slow);
        QCOMPARE(drives.list(), slow);
        QCOMPARE(drives.groups.removable.contains(card), listed);
        QCOMPARE(drives.probing_on, !slow);
        // Nothing changes any more: no listing is asked for, no second report.
        QVERIFY(!drives.changed());
        QVERIFY(!drives.list());
        QCOMPARE(probe.started.size(), 1);
    }

    // After a slow probe every removable volume is listed without one, also one that cannot be
    // read.
    void unprobedAfterASlowProbe()
    {
        FakeMountTable table;
        fill(table, {{"/media/u/SLOW", "vfat", "/dev/sdb1"}});
        FakeDriveProbe probe;
        FakeClock clock;
        DriveList drives(table, probe, clock);
        drives.list();
        clock.now += 11000;
        QVERIFY(drives.list());
        fill(table, {{"/media/u/EMPTY", "vfat", "/dev/sdc1"}});
        // This volume would stay unlisted if it were asked, since its answer is not_ready. It
        // appears beside SLOW, and started does not gain it, because probing is already off.
        probe.answers[QStringLiteral("/media/u/EMPTY/")] = DriveProbe::not_ready;
        QVERIFY(drives.changed());
        QVERIFY(!drives.list());
        QCOMPARE(drives.groups.removable, (QStringList{"/media/u/SLOW/", "/media/u/EMPTY/"}));
        QCOMPARE(probe.started, QStringList{"/media/u/SLOW/"});
    }

    // The poll notices a changed mount table, and only then.
    void changesOfTheMountTable()
    {
        FakeMountTable table;
        fill(table, {{"/", "ext4", "/dev/sda1"}});
        FakeDriveProbe probe;
        FakeClock clock;
        DriveList drives(table, probe, clock);
        QVERIFY(drives.changed()); // never listed
        drives.list();
        QVERIFY(!drives.changed());
        fill(table, {{"/home", "ext4", "/dev/sda2"}});
        QVERIFY(drives.changed());
        drives.list();
        QVERIFY(!drives.changed());
        // Both /home/ and / hold this path; the deeper mount wins.
        QCOMPARE(drives.volume_of(QStringLiteral("/home/anna/Фото/a.jpg")), QStringLiteral("/home/"));
        // The path begins with the letters of /home, but a mount matches only whole folder names,
        // so the root holds it.
        QCOMPARE(drives.volume_of(QStringLiteral("/homework/")), QStringLiteral("/"));
        QVERIFY(drives.is_mounted(QStringLiteral("/home")));
        QVERIFY(!drives.is_mounted(QStringLiteral("/media/gone/")));
    }
};

QTEST_GUILESS_MAIN(TestDriveList)
#include "tst_drivelist.moc"
