// A new order of a list's rows, and everything that follows the rows to their new places.

#include "model/listoperations.h"
#include "model/listoperations_support.h"

#include <algorithm>

#include "model/archiverecords.h"
#include "model/commonutilities.h"
#include "model/currentarchive.h"
#include "model/kinship.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/waitcursor.h"

namespace {

constexpr int references_outside_order_error = 43;
constexpr int album_count_error = 44;

// The order names every row of a list of count rows exactly once.
bool is_order_of(const std::vector<int> &order, int count)
{
    if (int(order.size()) != count)
        return false;
    std::vector<bool> seen(std::size_t(count), false);
    for (const int old_index : order) {
        if (old_index < 0 || old_index >= count || seen[std::size_t(old_index)])
            return false;
        seen[std::size_t(old_index)] = true;
    }
    return true;
}

int new_position(const std::vector<int> &positions, int old_index)
{
    if (old_index < 0 || old_index >= int(positions.size()))
        return -1;
    return positions[std::size_t(old_index)];
}

// Entries of a selection that name the list follow their rows.
void renumber_selection(LIST_BOX &box, int list, const std::vector<int> &positions)
{
    for (int i = 0; i < box.count(); ++i) {
        if (box.list_at(i) != list)
            continue;
        const int position = new_position(positions, box.item_at(i));
        if (position >= 0)
            box.set_at(i, list, position);
    }
}

// The photo list's rows stand for other rows as main photos and as the albums' main photos.
void renumber_main_photos(VIC2_BASE &archive, const std::vector<int> &positions)
{
    for (int list = 0; list < archive.lists.size(); ++list) {
        if (list == photo_list)
            continue; // a photo is its own main photo; the refresh sets it
        for (VIC2_ELEMENT &element : archive.lists[list].rows) {
            const int position = new_position(positions, element.main_photo);
            if (position >= 0)
                element.main_photo = position;
        }
    }
    for (ALBUM_3 &album : archive.albums) {
        const int position = new_position(positions, album.main_photo);
        if (position >= 0)
            album.main_photo = position;
    }
}

} // namespace

int renumber_references_after_reorder(VIC2_BASE &archive, int list, const std::vector<int> &new_positions)
{
    int outside = 0;
    for (VIC2_OBJECT &object : archive.lists) {
        for (VIC2_ELEMENT &element : object.rows) {
            VIC2_REFERENCE *reference
                = list >= 0 && list < element.references.size() ? element.references.find(list) : nullptr;
            if (!reference)
                continue;
            for (int &id : reference->ids) {
                const int position = new_position(new_positions, id);
                if (position < 0)
                    ++outside;
                else
                    id = position;
            }
        }
    }
    return outside;
}

void reorder_relation_matrix(TOTAL_RELATIONS &matrix, const std::vector<int> &new_order)
{
    // Cell (i, j) becomes the old cell (new_order[i], new_order[j]): the kept cells of each old
    // row move to their new columns, so the work grows with the relations, not with n x n.
    const int n = int(new_order.size());
    const TOTAL_RELATIONS old = matrix;
    std::vector<int> new_column(std::size_t(n), -1);
    for (int position = 0; position < n; ++position) {
        const int from = new_order[std::size_t(position)];
        if (from >= 0 && from < n)
            new_column[std::size_t(from)] = position;
    }
    for (int i = 0; i < n && i < matrix.rows.size(); ++i) {
        RELATION_CELLS &cells = matrix.rows[i].cells;
        cells.assign(std::size_t(n), 0);
        const int from = new_order[std::size_t(i)];
        if (from < 0 || from >= old.rows.size())
            continue;
        for (const auto &[column, code] : old.rows[from].cells.kept())
            if (column >= 0 && column < n && new_column[std::size_t(column)] >= 0)
                cells.set(std::size_t(new_column[std::size_t(column)]), code);
    }
}

int put_list_rows_in_order(int list, const std::vector<int> &new_order)
{
    if (list < 0)
        return 0;
    VIC2_BASE &archive = current_archive();
    VIC2_OBJECT *object = archive_list(list);
    if (!object)
        return 0;
    const int count = int(object->rows.size());
    // A broken order would lose some rows and double others.
    if (!is_order_of(new_order, count))
        return 0;

    const CursorWait cursor;
    list_operations::drop_row_indexes(archive);
    const VIC2_OBJECT copy = *object;
    ++archive.change_count;
    clear_recent_references();

    std::vector<int> positions(std::size_t(count), 0);
    for (int position = count - 1; position >= 0; --position)
        positions[std::size_t(new_order[std::size_t(position)])] = position;

    if (list < int(archive.folders.size())) {
        for (FOLDER_V3 &folder : archive.folders[std::size_t(list)].folders) {
            for (int &item : folder.items)
                item = new_position(positions, item);
        }
    }

    object->rows.clear();
    for (int position = 0; position < count; ++position) {
        const int old_index = new_order[std::size_t(position)];
        object->rows.append(copy.rows[old_index]);
        if (old_index == copy.current_row)
            object->current_row = position;
    }
    object->row_count();

    if (list == album_list) {
        if (archive.albums.size() == qsizetype(count)) {
            const QList<ALBUM_3> albums = archive.albums;
            for (int position = 0; position < count; ++position)
                archive.albums[position] = albums[new_order[std::size_t(position)]];
            archive.rebuild_album_rows();
        } else {
            show_internal_error(album_count_error);
        }
    }

    if (renumber_references_after_reorder(archive, list, positions) > 0)
        show_internal_error(references_outside_order_error);

    // A matrix of another size is left to the refresh below, which repairs it.
    if (list == person_list && archive.relations.rows.size() == qsizetype(count) && count >= 1)
        reorder_relation_matrix(archive.relations, new_order);

    if (list >= first_file_list && list <= last_file_list) {
        for (ALBUM_3 &album : archive.albums)
            album.remap_source_rows(list, positions);
    }
    if (list == photo_list)
        renumber_main_photos(archive, positions);

    if (VIC2_OBJECT *maps = archive_list(map_list)) {
        for (VIC2_ELEMENT &map : maps->rows) {
            for (MAP_POINT &point : map.map_points) {
                const int position = point.list == list ? new_position(positions, point.row) : -1;
                if (position >= 0)
                    point.row = position;
            }
        }
    }

    for (VIC2_OBJECT &other : archive.lists) {
        for (VIC2_ELEMENT &element : other.rows) {
            // Empty group references hold no rows; only the records can change.
            if (element.group_refs.get().records().isEmpty())
                continue;
            for (GROUP_REF &group : element.group_refs.edit().records())
                renumber_selection(group.members, list, positions);
        }
    }
    renumber_selection(possible_references, list, positions);
    return 1;
}
