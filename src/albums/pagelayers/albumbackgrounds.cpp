/*
 * Maps a background number to its file through a small name table, testing the range before
 * indexing; number 1, for instance, gives A1.frv in the folder.
 */
#include "albums/pagelayers/albumbackgrounds.h"

#include <QDir>

#include <array>

#include "storage/userfolders.h"

QString album_background_path(int n)
{
    static const std::array<const char *, album_background_count> names{"A", "A1", "A2", "", "", "", ""};
    if (n < 0 || n >= album_background_count || !*names[size_t(n)])
        return {};
    const QString folder = std_folder_path();
    if (folder.isEmpty())
        return {};
    return QDir(folder).filePath(QLatin1String(names[size_t(n)]) + QStringLiteral(".frv"));
}
