/*
 * A symbolic link whose target is gone counts as absent.
 */
#include "storage/fileexistence.h"

#include <QFileInfo>

bool file_exists(const QString &path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}
