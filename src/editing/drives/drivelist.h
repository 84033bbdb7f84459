#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

#include "storage/drives.h"

class DriveProbe;
class MonotonicClock;
class MountTable;

// The drives of the file service: the mounted volumes, each named by its mount root, in five
// groups. Fixed disks, CD/DVD discs, removable media (shown as "FLASH") and every other volume
// (network shares, memory disks); the floppy group of old machines stays empty. The system's own
// mounts (under /proc, /sys, /dev, /run, /boot, /snap) hold no files of a user and are left out.
enum class DriveGroup { floppy, fixed, cd_dvd, removable, other, left_out };

DriveGroup drive_group_of(const MountedVolume &volume, const QString &sys_block_root);

struct DriveGroups
{
    QStringList floppy;
    QStringList fixed;
    QStringList cd_dvd;
    QStringList removable;
    QStringList other;
};

// The lines of the all-drives menu: group by group (floppy, fixed, CD/DVD, removable, other), a
// volume's root followed by its group's mark, and "-" after each group that has a volume.
QStringList drive_lines_of(const DriveGroups &groups);

// The nine drive buttons: three for fixed disks, two for CD/DVD discs, four for removable media.
constexpr int drive_button_count = 9;
constexpr int fixed_drive_buttons = 3;
constexpr int cd_drive_buttons = 2;
constexpr int removable_drive_buttons = 4;
// The platform's drive-type codes a button position records.
constexpr int drive_type_removable = 2;
constexpr int drive_type_fixed = 3;
constexpr int drive_type_cd = 5;

struct DriveButtonPosition
{
    int type = 0; // 0: the button is not used
    QString root;
};
using DriveButtonPositions = std::array<DriveButtonPosition, drive_button_count>;

// The buttons' volumes, in group order, as many of each group as it has buttons; the number of
// buttons used.
int assign_drive_buttons(const DriveGroups &groups, DriveButtonPositions &positions);

// A drive button's caption: the volume's name ("/" for the root of the file system), cut to fit.
QString drive_button_caption(const QString &root);

// The drive list and the probing of removable volumes. The volumes come from the mount table; a
// removable volume is listed once its probe answered that it is ready. A probe that takes 11
// seconds or more (or never returns) switches probing off for the rest of the run: every
// removable volume is then listed without one. Nothing here waits for a probe.
class DriveList
{
public:
    static constexpr qint64 slow_probe_milliseconds = 11000;

    DriveList(MountTable &mounts, DriveProbe &probe, MonotonicClock &clock);

    // Rebuilds the groups and lines. True when a probe was found slow in doing so (probing is then
    // off and the listing has every removable volume).
    bool list();
    // Whether the list should be built again: the mount table changed since the last look, a
    // probe answered, or a probe is overdue.
    bool changed();

    // The volume whose root is the longest whole-component start of the path, from the last
    // look at the mount table ("/" when there is none).
    QString volume_of(const QString &path) const;
    bool is_mounted(const QString &root); // in the mount table as it is now

    DriveGroups groups;
    QStringList lines;
    bool probing_on = true;
    QList<MountedVolume> seen_volumes;

    void set_mount_table(MountTable &table) { mounts = &table; }
    void set_probe(DriveProbe &new_probe) { probe = &new_probe; }
    void set_clock(MonotonicClock &new_clock) { clock = &new_clock; }

private:
    struct RunningProbe
    {
        QString root;
        qint64 started = 0;
    };
    bool overdue(const RunningProbe &running);
    void take_mount_table(const QList<MountedVolume> &volumes);

    MountTable *mounts;
    DriveProbe *probe;
    MonotonicClock *clock;
    std::vector<RunningProbe> running;
};
