#include "editing/drives/drivewatch.h"

#include "editing/drives/mounttable.h"

DriveWatch::DriveWatch(MountTable &mounts)
    : mounts(&mounts)
{
}

bool DriveWatch::drives_changed()
{
    QList<MountedVolume> now = mounts->volumes();
    // The first look has nothing to compare with: whoever asks then lists the drives anyway.
    const bool changed = !looked || now != seen;
    looked = true;
    seen = std::move(now);
    return changed;
}

QList<MountedVolume> DriveWatch::volumes()
{
    return mounts->volumes();
}
