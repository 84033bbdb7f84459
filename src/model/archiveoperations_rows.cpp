// Adding and deleting rows: a deleted row takes every trace of itself along, and every index
// that pointed above it moves down by one.

#include "model/archiveoperations.h"
#include "model/archiveoperations_rowaccess.h"

#include <algorithm>

#include "model/archiveevents.h"
#include "model/commonutilities.h"

int document_links_changed = 1;
int small_photo_recount_pending = 0;
int full_check_mode = 0;

using namespace archive_access;

namespace {

// Row addresses kept in a selection follow the deletion of (list, row).
void drop_from_group_refs(GROUP_REF_LIST &groups, int list, int row)
{
    // Empty group references hold no rows: only the records can change.
    for (GROUP_REF &group : groups.records())
        group.members.drop_deleted_item(list, row);
}

} // namespace

void reset_archive_indexes(const VIC2_BASE &archive)
{
    emit archive_events().changed(&archive);
    clear_recent_references();
}

int verify_archive_references()
{
    return 1;
}

int remove_row_from_albums(VIC2_BASE &archive, int list, int row)
{
    return remove_source_from_albums(archive.albums, list, row);
}

// ---- Rows

bool VIC2_BASE::row_exists(int list, int row) const
{
    return list > 0 && list < list_count && is_valid_row(list, row);
}

bool VIC2_BASE::is_valid_row(int list, int row) const
{
    const VIC2_OBJECT *object = list_at(*this, list);
    return object && row >= 0 && row < object->cached_row_count && row < object->rows.size();
}

int VIC2_BASE::list_size(int list) const
{
    if (list == album_list)
        return album_count();
    return rows_in(*this, list);
}

int VIC2_BASE::add_row(int list, const QString &title, int kind, int shown_mark)
{
    VIC2_ELEMENT row;
    if (list == person_list && kind > 2)
        kind = 0;
    row.reset_as(title, kind);
    ++change_count;
    if (shown_mark != 0) {
        row.not_illustration = 1;
        row.status_passes = 1;
        row.shown = 1;
        row.illustration_only = 0;
    }
    return append_row(list, row);
}

int VIC2_BASE::append_row(int list, const VIC2_ELEMENT &row)
{
    VIC2_OBJECT *object = list_at(*this, list);
    if (!object)
        return 0;
    ++change_count;
    if (list == person_list)
        relation_add_person(relations);
    VIC2_ELEMENT copy = row;
    // A row prepared elsewhere may come from a time with fewer list slots.
    while (copy.references.size() < list_count)
        copy.references.append(VIC2_REFERENCE());
    const int count = object->append_row(copy);
    emit archive_events().index_attached_file(this, list, count - 1);
    return count;
}

int VIC2_BASE::remove_row(int list, int row)
{
    VIC2_OBJECT *object = list_at(*this, list);
    clear_recent_references();
    if (!object || !is_valid_row(list, row))
        return 0;

    if (list == photo_list)
        small_photo_recount_pending = 1;

    int result = list == album_list ? 0 : unlink_row(list, row);

    if (list < int(folders.size())) {
        for (FOLDER_V3 &folder : folders[std::size_t(list)].folders)
            std::erase(folder.items, row);
        shift_folder_items(list, row);
    }

    object->rows.removeAt(row);

    ++change_count;
    ++result;
    const int count = object->row_count();

    if (row < object->current_row)
        --object->current_row;
    if (object->current_row >= count)
        object->current_row = std::max(count - 1, 0);

    if (list == person_list)
        relation_delete_row(relations, row);

    for (ALBUM_3 &album : albums)
        album.forget_deleted_row(list, row);

    emit archive_events().invalidate_attached_file_index(this, list, row);

    // Every point a map holds on the deleted row goes, not only one of them.
    if (VIC2_OBJECT *maps = list_at(*this, map_list)) {
        for (VIC2_ELEMENT &map : maps->rows) {
            map.map_points.removeIf(
                [list, row](const MAP_POINT &p) { return p.list == list && p.row == row; });
            for (MAP_POINT &point : map.map_points) {
                if (point.list == list && point.row > row)
                    --point.row;
            }
        }
    }

    for (VIC2_OBJECT &other : lists) {
        for (VIC2_ELEMENT &element : other.rows) {
            if (!element.side())
                continue;
            drop_from_group_refs(element.group_refs.edit(), list, row);
            drop_from_group_refs(element.spare_group_refs.edit(), list, row);
        }
    }

    emit archive_events().row_deleted(this, list, row);
    return result;
}

int VIC2_BASE::unlink_row(int list, int row)
{
    if (!list_at(*this, list))
        return 0;

    // References to the row go; a photo that stood for a row is chosen again.
    for (int i = 0; i < lists.size(); ++i) {
        for (int j = 0; j < lists[i].rows.size(); ++j) {
            VIC2_ELEMENT &element = lists[i].rows[j];
            const std::vector<int> *ids = reference_ids(element, list);
            if (!ids)
                continue;
            const auto found = std::find(ids->begin(), ids->end(), row);
            if (found == ids->end())
                continue;
            const int pos = int(found - ids->begin());
            if (list == photo_list && i != photo_list && element.main_photo == row) {
                element.main_photo = -1;
                choose_main_photo(i, j);
            }
            element.remove_reference_at(list, pos);
        }
    }

    // References above the row move down.
    for (VIC2_OBJECT &other : lists) {
        for (VIC2_ELEMENT &element : other.rows) {
            VIC2_REFERENCE *reference
                = list < element.references.size() ? element.references.find(list) : nullptr;
            if (!reference)
                continue;
            for (int &id : reference->ids) {
                if (id > row)
                    --id;
            }
        }
    }

    int had_it_as_main_photo = 0;
    if (list == photo_list) {
        for (int i = 0; i < lists.size(); ++i) {
            for (int j = 0; j < lists[i].rows.size(); ++j) {
                VIC2_ELEMENT &element = lists[i].rows[j];
                if (element.main_photo == row) {
                    ++had_it_as_main_photo;
                    if (element.reference_count(photo_list) == 0)
                        element.main_photo = -1;
                    else
                        choose_main_photo(i, j);
                } else if (element.main_photo > row) {
                    --element.main_photo;
                }
            }
        }
    }

    remove_row_from_albums(*this, list, row);

    if (had_it_as_main_photo > 0)
        ++change_count;
    return had_it_as_main_photo;
}

// ---- Folders of a list

int VIC2_BASE::folder_item_count(int list, int folder) const
{
    if (list < 0 || list >= int(folders.size()))
        return 0;
    const VECTOR_FOLDER_V3 &set = folders[std::size_t(list)];
    if (folder < 0 || folder >= set.folders.size())
        return 0;
    return set.folders[folder].item_count();
}

void VIC2_BASE::delete_folder(int list, int folder)
{
    if (list < 0 || list >= int(folders.size()))
        return;
    VECTOR_FOLDER_V3 &set = folders[std::size_t(list)];
    if (folder < 0 || folder >= set.folders.size())
        return;
    set.folders.removeAt(folder);
    set.count = int(set.folders.size());
}

int VIC2_BASE::shift_folder_items(int list, int row)
{
    if (list < 0 || list >= int(folders.size()))
        return 0;
    VECTOR_FOLDER_V3 &set = folders[std::size_t(list)];
    for (FOLDER_V3 &folder : set.folders) {
        for (int &item : folder.items) {
            if (item > row)
                --item;
        }
    }
    set.count = int(set.folders.size());
    return set.count;
}
