/*
 * Sorts the mounted volumes into groups and turns these into menu lines and drive buttons.
 * DriveList remembers the last mount table it listed; changed() compares the present table and the
 * running probes with that memory, and list() takes the new table over and rebuilds everything. A
 * removable volume passes through two listings: the first starts its probe and leaves it out, a
 * later one adds it once the probe says ready. One slow probe ends probing, after which removable
 * volumes are listed unprobed.
 */
#include "editing/drives/drivelist.h"

#include <algorithm>

#include "editing/drives/driveprobe.h"
#include "editing/drives/mounttable.h"
#include "model/pathnames.h"

namespace {

// Mount points of the system itself: its runtime, kernel and boot file systems and packaged
// images. /run/media is where removable media appear, so it stays.
bool is_system_mount(const QString &root)
{
    // Must come before the loop, whose "/run/" would otherwise take removable media out too.
    if (root.startsWith(QLatin1String("/run/media/")))
        return false;
    // The closing slashes keep the match to whole folder names: "/boot/efi/" is a system mount,
    // "/bootdata/" is not. The root has to carry its own closing slash for "/boot/" to match.
    static const char *const system_roots[]
        = {"/proc/", "/sys/", "/dev/", "/run/", "/boot/", "/snap/", "/var/snap/", "/var/lib/"};
    for (const char *system : system_roots)
        if (root.startsWith(QLatin1String(system)))
            return true;
    return false;
}

bool is_optical(const MountedVolume &volume)
{
    if (volume.fs_type == QLatin1String("iso9660") || volume.fs_type == QLatin1String("udf"))
        return true;
    // Catches a disc with another file system by its device name, such as /dev/sr0.
    return name_part_of(volume.device).startsWith(QLatin1String("sr"));
}

void add_group_lines(QStringList &lines, const QStringList &roots, const QString &mark)
{
    for (const QString &root : roots)
        lines.append(root + mark);
    if (!roots.isEmpty())
        lines.append(QStringLiteral("-"));
}

} // namespace

// The first test that fits decides. Optical is asked before removable, so a disc whose drive also
// counts as removable still lands among the CD/DVD volumes.
DriveGroup drive_group_of(const MountedVolume &volume, const QString &sys_block_root)
{
    if (is_system_mount(volume.root))
        return DriveGroup::left_out;
    if (is_optical(volume))
        return DriveGroup::cd_dvd;
    if (volume_is_removable(volume, sys_block_root))
        return DriveGroup::removable;
    // The root of the file system is the system's disk, also when it is an overlay of a
    // container.
    if (volume.device.startsWith(QLatin1String("/dev/")) || volume.root == QLatin1String("/"))
        return DriveGroup::fixed;
    return DriveGroup::other;
}

QStringList drive_lines_of(const DriveGroups &groups)
{
    QStringList lines;
    for (const QString &letter : groups.floppy)
        lines.append(letter + QStringLiteral(":    [FLOPPY]"));
    if (!groups.floppy.isEmpty())
        lines.append(QStringLiteral("-"));
    add_group_lines(lines, groups.fixed, QStringLiteral("   [HD]"));
    add_group_lines(lines, groups.cd_dvd, QStringLiteral("    [CD/DVD]"));
    add_group_lines(lines, groups.removable, QStringLiteral("    [FLASH]"));
    add_group_lines(lines, groups.other, QString());
    return lines;
}

// Each group has a fixed range of positions: 0 to 2 fixed, 3 and 4 CD/DVD, 5 to 8 removable.
// Unused ones keep type 0 from the reset. One fixed disk, one disc and five removable volumes fill
// 0, 3 and 5 to 8, and 6 is returned; the fifth removable volume gets no button.
int assign_drive_buttons(const DriveGroups &groups, DriveButtonPositions &positions)
{
    positions = DriveButtonPositions();
    int used = 0;
    const auto take = [&](const QStringList &roots, int first, int buttons, int type) {
        for (int i = 0; i < buttons && i < int(roots.size()); ++i) {
            positions[size_t(first + i)] = {type, roots[i]};
            ++used;
        }
    };
    take(groups.fixed, 0, fixed_drive_buttons, drive_type_fixed);
    take(groups.cd_dvd, fixed_drive_buttons, cd_drive_buttons, drive_type_cd);
    take(groups.removable, fixed_drive_buttons + cd_drive_buttons, removable_drive_buttons,
         drive_type_removable);
    return used;
}

QString drive_button_caption(const QString &root)
{
    QString name = clean_path(root);
    // A closing slash would leave no last name part. The size test keeps the lone "/" whole.
    while (name.size() > 1 && name.endsWith(QLatin1Char('/')))
        name.chop(1);
    return name == QLatin1String("/") ? name : name_part_of(name);
}

// ---- The list

DriveList::DriveList(MountTable &mounts, DriveProbe &probe, MonotonicClock &clock)
    : mounts(&mounts)
    , probe(&probe)
    , clock(&clock)
{
}

// An answered probe is judged by the time it took itself, a pending one by the clock since its
// start. An answer that came after 2 seconds is therefore not slow, even when it is first looked
// at after 20.
bool DriveList::overdue(const RunningProbe &probe_run)
{
    if (probe->answer(probe_run.root) != DriveProbe::pending)
        return probe->milliseconds_taken(probe_run.root) >= slow_probe_milliseconds;
    return clock->milliseconds() - probe_run.started >= slow_probe_milliseconds;
}

// Any difference in the table forgets the probes of all volumes seen before, not just of the
// changed one. The running entries go with them, since their start times belong to forgotten
// probes.
void DriveList::take_mount_table(const QList<MountedVolume> &volumes)
{
    if (volumes == seen_volumes)
        return;
    // Volumes that changed are probed anew on the next listing.
    for (const MountedVolume &volume : std::as_const(seen_volumes))
        probe->forget(volume.root);
    running.clear();
    seen_volumes = volumes;
}

// Remembers nothing, so it keeps returning true for the same change until list() has run.
bool DriveList::changed()
{
    const QList<MountedVolume> volumes = mounts->volumes();
    bool any = volumes != seen_volumes;
    for (const RunningProbe &probe_run : running)
        if (probe->answer(probe_run.root) != DriveProbe::pending || overdue(probe_run))
            any = true;
    return any;
}

bool DriveList::list()
{
    take_mount_table(mounts->volumes());
    groups = DriveGroups();

    // Probes that answered late or not at all switch probing off for the rest of the run.
    bool slow = false;
    for (auto it = running.begin(); it != running.end();) {
        const int answer = probe->answer(it->root);
        if (overdue(*it))
            slow = true;
        if (answer != DriveProbe::pending || slow)
            it = running.erase(it);
        else
            ++it;
    }
    // Happens once a run: later listings find probing off and return false. Clearing the running
    // probes also keeps changed() from reporting them again.
    if (slow && probing_on) {
        probing_on = false;
        running.clear();
    } else {
        slow = false;
    }

    for (const MountedVolume &volume : std::as_const(seen_volumes)) {
        switch (drive_group_of(volume, mounts->sys_block_root())) {
        case DriveGroup::fixed:
            groups.fixed.append(volume.root);
            break;
        case DriveGroup::cd_dvd:
            groups.cd_dvd.append(volume.root);
            break;
        case DriveGroup::other:
            groups.other.append(volume.root);
            break;
        case DriveGroup::removable:
            if (probing_on) {
                const int answer = probe->answer(volume.root);
                if (answer == DriveProbe::pending) {
                    // A probe still under way keeps its first start time; a second entry would
                    // begin its 11 seconds anew.
                    const bool started
                        = std::any_of(running.begin(), running.end(),
                                      [&](const RunningProbe &r) { return r.root == volume.root; });
                    if (!started) {
                        probe->start(volume.root);
                        running.push_back({volume.root, clock->milliseconds()});
                    }
                    // Left out for now. Once the probe answers, changed() turns true and the next
                    // listing decides about the volume.
                    break;
                }
                if (answer != DriveProbe::ready)
                    break;
            }
            // Reached with probing off, or with a ready answer, which the probe keeps until it is
            // forgotten.
            groups.removable.append(volume.root);
            break;
        case DriveGroup::floppy:
        case DriveGroup::left_out:
            break;
        }
    }
    lines = drive_lines_of(groups);
    return slow;
}

QString DriveList::volume_of(const QString &path) const
{
    return volume_root_of(path, seen_volumes);
}

// Reads the table afresh, unlike volume_of, and brings the root into folder form because the
// comparison is exact.
bool DriveList::is_mounted(const QString &root)
{
    const QString wanted = as_folder_text(root);
    for (const MountedVolume &volume : mounts->volumes())
        if (volume.root == wanted)
            return true;
    return false;
}
