#include "archive/treeconnections.h"

#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/pathnames.h"
#include "model/textutils.h"
#include "storage/attachedfileindex.h"
#include "storage/removablevolumes.h"

TreeConnections::TreeConnections(const QString &folder)
{
    const QString clean = as_folder_text(clean_path(folder));
    folder_key = attached_file_key(clean);
    volume = other_removable_volume_of(clean, current_archive().root_dir);
    const QString relative_folder_key
        = volume.isEmpty() ? QString() : attached_file_key(clean.mid(volume.size()));
    for (int list = first_file_list; list <= last_file_list; ++list) {
        const int rows = row_count(list);
        for (int row = 0; row < rows; ++row) {
            const QString key = attached_row_key(list, row);
            if (key.isEmpty())
                continue;
            if (row_file_location(list, row) == path_kind_other_removable) {
                if (!volume.isEmpty() && key.startsWith(relative_folder_key))
                    removable_keys.insert(key, 1);
            } else if (key.startsWith(folder_key) && !rows_by_key.contains(key)) {
                rows_by_key.insert(key, {list, row});
            }
        }
    }
}

bool TreeConnections::find(const QString &path, int kind, int &list, int &row)
{
    list = 0;
    row = 0;
    const QString clean = clean_path(path);
    const QString key = attached_file_key(clean);
    const auto found = rows_by_key.constFind(key);
    if (found != rows_by_key.constEnd()) {
        list = found->first;
        row = found->second;
        return true;
    }
    if (!volume.isEmpty() && removable_keys.contains(attached_file_key(clean.mid(volume.size()))))
        return find_attached_file(clean, kind, list, row, false) != 0;
    // Only a file of the tree is asked after.
    return key.startsWith(folder_key) && places.find(clean, list, row);
}
