// Copying a row to a list, moving it there, and re-pointing the references to a row.

#include "model/listoperations.h"
#include "model/listoperations_support.h"

#include "model/accessors.h"
#include "model/archiverecords.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/programconstants.h"
#include "texts/catalogue_texts.h"

namespace {
} // namespace

int repoint_row_references(VIC2_BASE &archive, int list, int row, int from_list, int from_row, int to_list,
                           int to_row)
{
    if (list < 0 || list >= archive.lists.size() || row < 0 || row >= archive.lists[list].rows.size())
        return 0;
    VIC2_ELEMENT &element = archive.lists[list].rows[row];
    if (from_list < 0 || from_list >= element.references.size() || to_list < 0
        || to_list >= element.references.size())
        return 0;
    std::vector<int> &from_ids = element.references[from_list].ids;
    const auto at = std::find(from_ids.begin(), from_ids.end(), from_row);
    if (at == from_ids.end())
        return 0;
    std::vector<int> &to_ids = element.references[to_list].ids;
    const bool already = std::find(to_ids.begin(), to_ids.end(), to_row) != to_ids.end();
    if (from_list != to_list || already) {
        // A reference the row already has is not made twice.
        from_ids.erase(at);
        if (!already)
            to_ids.push_back(to_row);
    } else {
        *at = to_row;
    }
    element.references[from_list].count();
    element.references[to_list].count();
    return 1;
}

int repoint_references(VIC2_BASE &archive, int from_list, int from_row, int to_list, int to_row)
{
    int changed = 0;
    for (int list = 0; list < archive.lists.size(); ++list) {
        for (int row = 0; row < archive.lists[list].rows.size(); ++row)
            changed += repoint_row_references(archive, list, row, from_list, from_row, to_list, to_row);
    }
    return changed;
}

int copy_or_move_row(bool copy, int list, int row, int target_list)
{
    VIC2_BASE &archive = current_archive();
    const VIC2_ELEMENT *source = archive_row(list, row);
    if (!source || !archive_list(target_list))
        return -1;
    VIC2_ELEMENT duplicate = *source;
    list_operations::drop_row_indexes(archive);
    ++archive.change_count;

    int new_row = archive.append_row(target_list, duplicate) - 1;

    if (copy) {
        VIC2_ELEMENT &made = archive.lists[target_list].rows[new_row];
        made.title += t_kopiya;
        for (int k = 0; k < made.references.size(); ++k) {
            for (const int id : made.references[k].ids)
                archive.add_reference(k, id, target_list, new_row);
        }
        return new_row;
    }

    if (VIC2_OBJECT *maps = archive_list(map_list)) {
        for (VIC2_ELEMENT &map : maps->rows) {
            for (MAP_POINT &point : map.map_points) {
                if (point.list == list && point.row == row) {
                    point.list = target_list;
                    point.row = new_row;
                    break;
                }
            }
        }
    }
    repoint_references(archive, list, row, target_list, new_row);
    const QString small_photo = row_small_photo_path(list, row);
    archive.delete_row(list, row);
    // Within one list the new row moved down with the rows after the deleted one.
    if (target_list == list && new_row > row)
        --new_row;
    VIC2_ELEMENT &moved = archive.lists[target_list].rows[new_row];
    if (moved.small_photo_name.isEmpty())
        moved.small_photo_name = small_photo;
    return new_row;
}
