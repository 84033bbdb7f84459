#include "fileservicefakes.h"

#include <QDir>
#include <QFile>

QList<MountedVolume> FakeMountTable::volumes()
{
    ++reads;
    return parse_mount_info(mountinfo);
}

void FakeMountTable::add(const QString &root, const QString &type, const QString &device)
{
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

bool make_files(const QString &folder, const QString &name, const QString &extension, int count)
{
    if (!QDir().mkpath(folder))
        return false;
    for (int i = 1; i <= count; ++i) {
        QFile file(QDir(folder).filePath(QStringLiteral("%1%2.%3").arg(name).arg(i).arg(extension)));
        if (!file.open(QIODevice::WriteOnly) || file.write("kelvara") != 7)
            return false;
    }
    return true;
}
