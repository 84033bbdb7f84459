#include "storage/filetrash.h"

#include <QFileInfo>

#include "storage/albumfolders.h"
#include "storage/filedeletion.h"

namespace {

bool move_file_to_trash(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return false;
    return move_to_trash(path);
}

} // namespace

bool trash_file_with_companion(const QString &path)
{
    if (path_is_inside_standard_folder(path))
        return false;
    const QString companion = companion_file_of(path);
    if (!move_file_to_trash(path))
        return false;
    if (!companion.isEmpty())
        move_file_to_trash(companion);
    return true;
}
