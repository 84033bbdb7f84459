/*
 * Fills a folder with small numbered files and stops at the first that cannot be written, leaving
 * the earlier ones in place.
 */
#include "fileservicefakes.h"

#include <QDir>
#include <QFile>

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
