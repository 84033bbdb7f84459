/*
 * Keeps up to 33 distinct folders, with remember checking each candidate through find before
 * adding it.
 */
#include "fileservice/folderhistory.h"

#include "model/pathnames.h"
#include "model/textutils.h"

void FolderHistory::remember(const QString &path)
{
    const QString folder = folder_part_of(clean_path(path));
    if (folder.isEmpty() || find(folder) >= 0)
        return;
    // Dropping the oldest entry moves every other one down by one, so an index kept from before no
    // longer fits.
    if (size() >= limit)
        folders.erase(folders.begin());
    folders.push_back(folder);
}

int FolderHistory::find(const QString &folder) const
{
    const QString key = normalize_path(as_folder_text(folder));
    for (int i = 0; i < size(); ++i)
        if (normalize_path(folders[size_t(i)]) == key)
            return i;
    return -1;
}
