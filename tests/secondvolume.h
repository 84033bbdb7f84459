#pragma once

#include <QFileInfo>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include "storage/drives.h"

// A second volume of this machine, writable and other than the one the Album lies on, that can
// stand for a removable card; empty when there is none. Its root ends with '/'.
inline QString second_volume(const QString &album)
{
    const QList<MountedVolume> volumes = mounted_volumes();
    const QString album_root = volume_root_of(album, volumes);
    for (const MountedVolume &v : volumes) {
        if (v.root == QLatin1String("/") || v.root == album_root || !QFileInfo(v.root).isWritable())
            continue;
        QTemporaryDir probe(v.root + QStringLiteral("kelvara-XXXXXX"));
        if (probe.isValid() && volume_root_of(probe.path(), volumes) == v.root)
            return v.root;
    }
    return QString();
}
