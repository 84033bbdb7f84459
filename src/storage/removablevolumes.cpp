#include "storage/removablevolumes.h"

#include <QFileInfo>

#include "storage/drives.h"
#include "storage/pathtexts.h"

namespace {
bool counts_as_removable(const MountedVolume &volume)
{
    return drive_marked_removable(volume.root) || volume_is_removable(volume);
}
} // namespace

QString other_removable_volume_of(const QString &path, const QString &reference_folder)
{
    if (!path.startsWith(QLatin1Char('/')))
        return QString();
    const QList<MountedVolume> volumes = mounted_volumes();
    const QString root = volume_root_of(path, volumes);
    if (!reference_folder.isEmpty() && volume_root_of(reference_folder, volumes) == root)
        return QString();
    for (const MountedVolume &volume : volumes) {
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
        if (!counts_as_removable(volume))
            continue;
        const QString candidate = volume.root + relative;
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return QString();
}
