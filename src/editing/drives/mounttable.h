#pragma once

#include <QList>
#include <QString>

#include "storage/drives.h"

// Where the file service learns which volumes are mounted: the kernel's mount table
// (/proc/self/mountinfo), read as text. Reading it never touches a volume, so a slow or hung
// mount cannot hold the window up. Tests put a table of their own in its place.
class MountTable
{
public:
    virtual ~MountTable() = default;
    virtual QList<MountedVolume> volumes() = 0;
    // Where the block devices tell whether they are removable.
    virtual QString sys_block_root() const { return QStringLiteral("/sys/class/block"); }
};

class SystemMountTable final : public MountTable
{
public:
    QList<MountedVolume> volumes() override { return mounted_volumes(); }
};
