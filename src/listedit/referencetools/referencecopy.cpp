/*
 * Adds to one row the references of another that it lacks, reading and writing the current archive
 * directly, and counts how many references a row has in the file lists or in the whole range that
 * can be copied.
 */
#include "listedit/referencetools/referencecopy.h"

#include <vector>

#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"

namespace {

constexpr int last_media_list = album_list;
constexpr int last_copied_list = map_list;

} // namespace

int copy_row_references(int list, int row, int target_list, int target_row, bool only_media)
{
    VIC2_BASE &archive = current_archive();
    // Both rows must exist before anything is read or added; otherwise the result is 0, the same
    // as when nothing was missing.
    if (!archive.row_exists(list, row) || !archive.row_exists(target_list, target_row))
        return 0;
    const int last = only_media ? last_media_list : last_copied_list;
    int added = 0;
    for (int k = first_file_list; k <= last; ++k) {
        // A copy of the ids: adding to the target may add to the source when both are one row.
        std::vector<int> ids;
        for (int i = 0; i < archive.reference_count(list, row, k); ++i)
            ids.push_back(archive.reference_at(list, row, k, i));
        for (const int m : ids) {
            if (k == target_list && m == target_row)
                continue; // no row references itself
            // Also catches repeats within the source: ids 4, 4, 7 add 4 and 7 and count 2, because
            // the second 4 is found in the target by then.
            if (archive.find_reference(target_list, target_row, k, m) >= 0)
                continue;
            archive.add_reference(target_list, target_row, k, m);
            ++added;
        }
    }
    return added;
}

int file_reference_count(int list, int row)
{
    int count = 0;
    for (int k = first_file_list; k <= last_file_list; ++k)
        count += row_reference_count(list, row, k);
    return count;
}

int all_reference_count(int list, int row)
{
    int count = 0;
    for (int k = first_file_list; k <= last_copied_list; ++k)
        count += row_reference_count(list, row, k);
    return count;
}
