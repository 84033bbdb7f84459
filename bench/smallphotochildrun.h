#pragma once

// The work of the small-photo benchmark's children: the small photos of every photo of a folder,
// made on the program's pool of workers and written by the calling thread in the order of the
// photos, as the program writes rows.

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include "imageviews/smallphotos/smallphotoimage.h"
#include "imageviews/smallphotos/smallphotopool.h"

// The folder's photos (*.jpg) by name.
inline QStringList small_photo_sources(const QString &folder)
{
    QStringList paths;
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
    for (const QString &name : names)
        paths << folder + QLatin1Char('/') + name;
    return paths;
}

// 0 when every small photo was made and written as OUT_FOLDER/<n>.SPH; 2 a photo not read, 3 a
// file not written. workers receives the pool's number of workers.
inline int write_small_photos_on_pool(const QStringList &paths, const QString &out_folder, int *workers = nullptr)
{
    SmallPhotoPool pool;
    if (workers)
        *workers = pool.workers();
    qsizetype next = 0;
    for (qsizetype n = 0; n < paths.size(); ++n) {
        while (next < paths.size() && !pool.full()) {
            pool.add(SmallPhotoWork{int(next), paths[next], ResampleFilter::lanczos3});
            ++next;
        }
        const SmallPhotoWorked made = pool.take();
        if (!made.read() || made.small.isNull())
            return 2;
        QFile out(QStringLiteral("%1/%2.SPH").arg(out_folder).arg(n + 1));
        if (!out.open(QIODevice::WriteOnly) || out.write(made.content) != made.content.size())
            return 3;
    }
    return 0;
}
