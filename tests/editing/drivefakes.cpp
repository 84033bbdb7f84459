/*
 * Answers the drive code from text and tables a test fills in, with no real mount or disk read.
 */
#include "drivefakes.h"

QList<MountedVolume> FakeMountTable::volumes()
{
    ++reads;
    return parse_mount_info(mountinfo);
}

void FakeMountTable::add(const QString &root, const QString &type, const QString &device)
{
    // Static, so the ids rise across all tables: the first line added gets 21, whichever table it
    // joins.
    static int id = 20;
    ++id;
    mountinfo += QStringLiteral("%1 1 8:%1 / %2 rw,relatime shared:1 - %3 %4 rw\n")
                     .arg(id)
                     .arg(root, type, device)
                     .toUtf8();
}

void FakeDriveProbe::start(const QString &root)
{
    if (running.contains(root))
        return;
    running.append(root);
    started.append(root);
}

int FakeDriveProbe::answer(const QString &root)
{
    if (!running.contains(root))
        return pending;
    return answers.value(root, pending);
}
