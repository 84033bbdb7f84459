/*
 * Tells whether a file inside one folder tree has an archive row, asking the index first and then,
 * for files outside the Album folder alone, the place where the file lies.
 */
#include "archive/treeconnections.h"

#include "model/pathnames.h"
#include "storage/albumfolders.h"

TreeConnections::TreeConnections(const QString &folder)
{
    lookup.names.set_album(indexed_album_place());
    tree_key = folder_key(lookup.names.folder(folder));
}

bool TreeConnections::find(const QString &path, int kind, int &list, int &row)
{
    Q_UNUSED(kind); // a row of any list follows its file
    list = 0;
    row = 0;
    const QString key = attached_file_key(lookup.names.of(path));
    // Both keys come from the same lookup names, which makes the prefix comparable.
    if (!key.startsWith(tree_key))
        return false;
    if (find_attached_file(path, any_file_kind, list, row, false, lookup) != 0)
        return true;
    return !key_is_inside_archive_folder(key) && places.find(path, list, row);
}
