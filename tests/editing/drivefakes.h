#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include "editing/drives/driveprobe.h"
#include "editing/drives/mounttable.h"

// What the drive list reads the machine through, made up by a test.

// A mount table given as the text of /proc/self/mountinfo; removable flags are read under a
// block folder of the test's own (none by default: only /media and /run/media count).
class FakeMountTable final : public MountTable
{
public:
    QByteArray mountinfo;
    QString block_root = QStringLiteral("/nonexistent-block-root");
    int reads = 0;

    QList<MountedVolume> volumes() override;
    QString sys_block_root() const override { return block_root; }

    // One line of mountinfo: a mount point, its file system and its device.
    void add(const QString &root, const QString &type, const QString &device);
};

// Probes whose answers the test gives: a root without an answer stays pending for ever.
class FakeDriveProbe final : public DriveProbe
{
public:
    QHash<QString, int> answers; // DriveProbe::ready or not_ready
    QHash<QString, qint64> taken; // milliseconds a probe took
    QStringList started;

    void start(const QString &root) override;
    int answer(const QString &root) override;
    qint64 milliseconds_taken(const QString &root) override { return taken.value(root, 5); }
    void forget(const QString &root) override { running.removeAll(root); }

    QStringList running;
};

class FakeClock final : public MonotonicClock
{
public:
    qint64 now = 1000;
    qint64 milliseconds() override { return now; }
};
