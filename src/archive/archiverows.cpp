/*
 * Deletes, copies, moves and reorders rows while keeping files and references in step with the
 * records. Deletions take the small photos off the disk first and then hand the records to the
 * model, because the file names are known only from the rows. A move is an append, a repointing of
 * what named the old row, and a deletion, in that order. Row numbers are plain places in a list,
 * so each deletion shifts the rows after it.
 */
#include "archive/archiverows.h"

#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/listoperations.h"
#include "model/listoperations_support.h"
#include "model/pathnames.h"
#include "model/rowsremoval.h"
#include "storage/derivedrepair.h"
#include "storage/filedeletion.h"
#include "storage/fileexistence.h"
#include "texts/catalogue_texts.h"

namespace {

// The small-photo file a photo row names, without drawing a new number and whatever the view
// permissions.
QString stored_small_photo_file(const VIC2_BASE &archive, const VIC2_ELEMENT &photo)
{
    // Without this check an empty name would give the path of the folder itself.
    if (photo.small_photo_name.isEmpty() || archive.small_photo_dir.isEmpty())
        return QString();
    return clean_path(archive.small_photo_dir + QLatin1Char('/') + photo.small_photo_name);
}

} // namespace

int delete_row(VIC2_BASE &archive, int list, int row)
{
    // The file name is read while the row still exists; remove_row then takes the record, and its
    // answer is the result.
    if (list == photo_list && archive.is_valid_row(list, row)) {
        const QString small_photo = stored_small_photo_file(archive, archive.lists[list].rows[row]);
        if (file_exists(small_photo))
            delete_file_with_companion(small_photo);
    }
    return archive.remove_row(list, row);
}

int delete_rows(VIC2_BASE &archive, int list, const QList<int> &rows)
{
    return delete_rows_of_lists(archive, {{list, rows}});
}

// With lists 2, 5, 2 the third entry repeats the first: lists 2 and 5 go in one pass, the last
// entry in a second, and the two counts are added.
int delete_rows_of_lists(VIC2_BASE &archive, const std::vector<std::pair<int, QList<int>>> &rows)
{
    // A list named again names its rows by their places once the lists before it have gone.
    for (std::size_t k = 1; k < rows.size(); ++k)
        for (std::size_t before = 0; before < k; ++before)
            if (rows[before].first == rows[k].first)
                return delete_rows_of_lists(archive, {rows.begin(), rows.begin() + qsizetype(k)})
                    + delete_rows_of_lists(archive, {rows.begin() + qsizetype(k), rows.end()});
    // All the files go before any record, since the given places hold only until the first row is
    // removed. A row named twice does no harm here: the second time its file no longer exists.
    for (const auto &[list, list_rows] : rows) {
        if (list != photo_list)
            continue;
        for (const int row : list_rows) {
            if (!archive.is_valid_row(list, row))
                continue;
            const QString small_photo = stored_small_photo_file(archive, archive.lists[list].rows[row]);
            if (file_exists(small_photo))
                delete_file_with_companion(small_photo);
        }
    }
    return remove_rows_of_lists(archive, rows);
}

int delete_archive_row(int list, int row)
{
    if (!archive_list(list))
        return 0;
    return delete_row(current_archive(), list, row);
}

int copy_or_move_row(bool copy, int list, int row, int target_list)
{
    VIC2_BASE &archive = current_archive();
    // Both ends are checked before anything changes, so a refusal leaves the archive as it was.
    const VIC2_ELEMENT *source = archive_row(list, row);
    if (!source || !archive_list(target_list))
        return -1;
    // Taken by value: appending to the same list may move its rows in memory, and source would
    // then point nowhere.
    VIC2_ELEMENT duplicate = *source;
    list_operations::drop_row_indexes(archive);
    ++archive.change_count;

    int new_row = archive.append_row(target_list, duplicate) - 1;

    if (copy) {
        VIC2_ELEMENT &made = archive.lists[target_list].rows[new_row];
        made.title += t_kopiya;
        // The copy brought the source's references with it; each row they name now gets a
        // reference back to the copy.
        for (int k = 0; k < made.references.size(); ++k) {
            // A copy: a back reference to the new row itself grows the list gone through.
            const std::vector<int> ids = archive.lists[target_list].rows[new_row].references.at(k).ids;
            for (const int id : ids)
                archive.add_reference(k, id, target_list, new_row);
        }
        return new_row;
    }

    // Map points and references are turned to the new row before the old one is deleted, because
    // the deletion removes every trace of a row.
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
    // Moving row 1 of five within its own list: the new row was appended at 5 and stands at 4
    // after this.
    delete_row(archive, list, row);
    // Within one list the new row moved down with the rows after the deleted one.
    if (target_list == list && new_row > row)
        --new_row;
    // Looked up only now, as the deletion may have shifted the row.
    VIC2_ELEMENT &moved = archive.lists[target_list].rows[new_row];
    if (moved.small_photo_name.isEmpty())
        moved.small_photo_name = small_photo;
    return new_row;
}

int reorder_list_rows(int list, const std::vector<int> &new_order)
{
    if (put_list_rows_in_order(list, new_order) == 0)
        return 0;
    refresh_derived_data(current_archive());
    return 1;
}
