#pragma once

#include <QList>

#include "storage/drives.h"

class MountTable;

// The one remembered mount list that the drive polls of the heartbeat share (the file service,
// the connection editor, the graphic editor): a change of the mounted volumes is reported to
// the first poll that asks after it. It reads the mount table only, never a volume, so a hung
// mount cannot hold the heartbeat up.
class DriveWatch
{
public:
    explicit DriveWatch(MountTable &mounts);

    // True when the mount list differs from the one seen at the previous call of any poll; the
    // list seen now is remembered.
    bool drives_changed();
    // The mounted volumes as the table has them now.
    QList<MountedVolume> volumes();
    MountTable &mount_table() const { return *mounts; }
    // Tests put a table of their own in place of the system's.
    void set_mount_table(MountTable &table) { mounts = &table; }

private:
    MountTable *mounts;
    QList<MountedVolume> seen;
    bool looked = false;
};
