/*
 * Tells which removable volume holds a path and finds a relative path again on one of them.
 * RemovableVolumes reads the mount table at its first question that needs it and answers from that
 * reading afterwards, so a volume mounted later stays unknown to the same object. The free
 * functions keep nothing between calls.
 */
#include "storage/removablevolumes.h"

#include <QFileInfo>

#include "storage/pathtexts.h"

namespace {
bool volume_counts_as_removable(const MountedVolume &volume)
{
    return drive_marked_removable(volume.root) || volume_is_removable(volume);
}
} // namespace

QString other_removable_volume_of(const QString &path, const QString &reference_folder)
{
    RemovableVolumes volumes;
    return volumes.other_volume_of(path, reference_folder);
}

const QList<MountedVolume> &RemovableVolumes::volumes()
{
    if (!table)
        table = mounted_volumes();
    return *table;
}

bool RemovableVolumes::counts_as_removable(const MountedVolume &volume)
{
    const auto known = removable_by_root.constFind(volume.root);
    if (known != removable_by_root.constEnd())
        return known.value();
    const bool removable = volume_counts_as_removable(volume);
    removable_by_root.insert(volume.root, removable);
    return removable;
}

QString RemovableVolumes::other_volume_of(const QString &path, const QString &reference_folder)
{
    if (!path.startsWith(QLatin1Char('/')))
        return QString();
    const QList<MountedVolume> &mounted = volumes();
    const QString root = volume_root_of(path, mounted);
    if (!reference_folder.isEmpty()) {
        // An empty root is looked up again at the next question, even for the same folder; a root
        // once found is kept until another reference folder comes.
        if (reference_folder != reference || reference_root.isEmpty()) {
            reference = reference_folder;
            reference_root = volume_root_of(reference_folder, mounted);
        }
        if (reference_root == root)
            return QString();
    }
    for (const MountedVolume &volume : mounted) {
        if (volume.root == root)
            return counts_as_removable(volume) ? root : QString();
    }
    return QString();
}

QString find_on_removable_volumes(const QString &relative_path)
{
    QString relative = clean_path(relative_path);
    while (relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);
    if (relative.isEmpty())
        return QString();
    for (const MountedVolume &volume : mounted_volumes()) {
        if (!volume_counts_as_removable(volume))
            continue;
        // Joined as they stand: the root has to bring the separator, since those leading the
        // relative path were taken off above.
        const QString candidate = volume.root + relative;
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return QString();
}
