// References of rows as the editors handle them: both ways, in order, counted, and checked
// across the whole archive.

#include "model/listoperations.h"

#include <algorithm>

#include "model/accessors.h"
#include "model/archiveoperations.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/secretview.h"
#include "model/waitwindow.h"

namespace {

// Returns a pointer into the archive's own id list, not a copy, or null when the row is missing or
// has no slot for target_list. Callers must test for null and drop the pointer before anything
// changes the row's references.
const std::vector<int> *references_into(int list, int row, int target_list)
{
    const VIC2_ELEMENT *element = archive_row(list, row);
    if (!element || target_list < 0 || target_list >= element->references.size())
        return nullptr;
    return &element->references.at(target_list).ids;
}

const QString cross_reference_wait_text = QStringLiteral("Проверка перекрестных ссылок...");

} // namespace

int add_row_reference(int list, int row, int list2, int row2)
{
    return current_archive().add_reference(list, row, list2, row2);
}

bool has_reference(int list, int row, int list2, int row2)
{
    return current_archive().find_reference(list, row, list2, row2) >= 0;
}

// The two directions are tested one by one, so a link that exists one way gets just its missing
// half and no second entry for the half it has.
void link_rows(int list, int row, int list2, int row2)
{
    if (!has_reference(list, row, list2, row2))
        add_row_reference(list, row, list2, row2);
    if (!has_reference(list2, row2, list, row))
        add_row_reference(list2, row2, list, row);
    // Applies to the first row alone: a photo passed as row2 becomes its main photo if it has none
    // yet (a negative index). An existing choice is kept.
    if (list2 == photo_list && row_main_photo(list, row) < 0)
        set_row_main_photo(list, row, row2);
}

// Entries that cannot be read from the box are skipped but still count in the result, which is the
// size of the box and not the number of references added.
int add_references_both_ways(int list, int row, const LIST_BOX &rows)
{
    VIC2_BASE &archive = current_archive();
    for (int i = 0; i < rows.count(); ++i) {
        int list2 = 0;
        int row2 = 0;
        if (!rows.get_at(i, list2, row2))
            continue;
        archive.add_reference(list, row, list2, row2);
        archive.add_reference(list2, row2, list, row);
    }
    return rows.count();
}

int set_references_to_set(int list, int row, const LIST_BOX &rows)
{
    VIC2_BASE &archive = current_archive();
    int result = rows.count();
    for (int i = 0; i < rows.count(); ++i) {
        int list2 = 0;
        int row2 = 0;
        rows.get_at(i, list2, row2);
        result = archive.set_mutual_reference(list, row, list2, row2, true) ? 1 : 0;
    }
    return result;
}

// Moves one id within the stored order by taking it out and putting it back. The place "to" is
// counted in the list without the moved id: {5, 7, 9} with from 0 and to 1 becomes {7, 9}, then
// {7, 5, 9}. A bad "from" changes nothing and gives false.
bool move_row_reference(int list, int row, int target_list, int from, int to)
{
    VIC2_ELEMENT *element = archive_row(list, row);
    if (!element || target_list < 0 || target_list >= element->references.size())
        return false;
    std::vector<int> ids = element->references[target_list].ids;
    if (from < 0 || from >= int(ids.size()))
        return false;
    const int taken = ids[std::size_t(from)];
    ids.erase(ids.begin() + from);
    // The upper bound is the size after the removal, which is the place behind the last id, so a
    // "to" that is too large moves the id to the end and a negative one to the front.
    const int place = std::clamp(to, 0, int(ids.size()));
    ids.insert(ids.begin() + place, taken);
    element->references[target_list].ids = ids;
    element->references[target_list].count();
    ++current_archive().change_count;
    return true;
}

// Besides filling "out", this rewrites the stored order: shown ids first, hidden ones behind them,
// each group in its former order. With 8 hidden, {4, 8, 6} is stored as {4, 6, 8}, and "out"
// receives 4 and 6. The shown ids thus stand at the front of the stored list, in the order they
// were added to "out".
int row_references_in_order(int list, int row, int target_list, LIST_BOX &out)
{
    out.clear();
    VIC2_ELEMENT *element = archive_row(list, row);
    if (!element || target_list < 0 || target_list >= element->references.size())
        return 0;
    std::vector<int> shown;
    std::vector<int> hidden;
    for (const int id : element->references[target_list].ids) {
        if (row_is_shown(target_list, id)) {
            out.add(target_list, id);
            shown.push_back(id);
        } else {
            hidden.push_back(id);
        }
    }
    // Hidden ids must be put back here, otherwise the assignment below would delete those
    // references from the row.
    shown.insert(shown.end(), hidden.begin(), hidden.end());
    element->references[target_list].ids = shown;
    return out.count();
}

// Leaves out targets that exist for illustration only, so the result can be smaller than the
// length of the stored list. A missing row or slot counts as 0.
int count_real_references(int list, int row, int target_list)
{
    const std::vector<int> *ids = references_into(list, row, target_list);
    if (!ids)
        return 0;
    const VIC2_BASE &archive = current_archive();
    return int(std::count_if(ids->begin(), ids->end(),
                             [&](int id) { return !archive.is_illustration_only(target_list, id); }));
}

// Stops at the first non-empty list from first_subject_list to map_list, both included. Without
// one, being an album source also counts as a link.
bool row_has_reference_links(int list, int row)
{
    for (int target = first_subject_list; target <= map_list; ++target) {
        const std::vector<int> *ids = references_into(list, row, target);
        if (ids && !ids->empty())
            return true;
    }
    // The row test comes first, so is_album_source is not asked about a row that does not exist.
    return archive_row(list, row) && current_archive().is_album_source(list, row);
}

// Tests one direction: whatever row a refers to, row b must refer to as well, while extras in b do
// not matter. With a {3, 5} and b {5, 3, 9} the answer is true, with the rows swapped false. List
// 0 and the album list are not compared, and a row a without references is included in everything.
bool references_included_in(int list_a, int row_a, int list_b, int row_b)
{
    for (int target = 1; target < list_count; ++target) {
        if (target == album_list)
            continue;
        const std::vector<int> *a = references_into(list_a, row_a, target);
        if (!a)
            continue;
        const std::vector<int> *b = references_into(list_b, row_b, target);
        for (const int id : *a) {
            // A missing list in b fails only once a has an id to look for; an empty list in a
            // passes.
            if (!b || std::find(b->begin(), b->end(), id) == b->end())
                return false;
        }
    }
    return true;
}

// Takes the first referenced photo, in stored order, that is not a document copy. Returns true
// only if it set one; a row that already has a main photo is left alone.
bool set_main_photo_from_references(int list, int row)
{
    VIC2_ELEMENT *element = archive_row(list, row);
    if (!element || element->main_photo >= 0)
        return false;
    const std::vector<int> *photos = references_into(list, row, photo_list);
    if (!photos)
        return false;
    const VIC2_BASE &archive = current_archive();
    for (const int photo : *photos) {
        if (!archive.is_document_copy(photo_list, photo)) {
            element->main_photo = photo;
            return true;
        }
    }
    return false;
}

// The list is cleared before the first test, so the early returns leave it empty instead of
// holding the pages of an earlier row.
int collect_photo_pages(int list, int row, bool with_self, std::vector<int> &pages)
{
    pages.clear();
    if (photo_page_count(list, row) == 0)
        return 0;
    const VIC2_ELEMENT *element = archive_row(list, row);
    if (!element)
        return 0;
    // The first entry of the stored pages is compared with the number of photo references; a
    // mismatch has the row checked before its photos are read.
    if (!element->pages.empty() && element->pages.front() != row_reference_count(list, row, photo_list))
        check_multipage_row(list, row);
    if (with_self)
        pages.push_back(row);
    // Looked up after the check above, so that a reference list changed by it is read in its new
    // state. The row itself, if asked for, stays in front of its photos.
    if (const std::vector<int> *photos = references_into(list, row, photo_list))
        pages.insert(pages.end(), photos->begin(), photos->end());
    return int(pages.size());
}

// Walks the archive and adds the missing back references; none are removed. If row 4 of list 1
// names row 7 of list 2 but not the other way round, row 7 receives a reference to row 4 of list
// 1. The argument tells whether the caller already had the wait window open, in which case it
// stays open.
void check_cross_references(bool wait_window_was_showing)
{
    VIC2_BASE &archive = current_archive();
    show_wait(cross_reference_wait_text);
    for (int list = 0; list < archive.lists.size(); ++list) {
        // The smaller of the cached count and the real size, so a cached count that is too high
        // cannot lead past the end of the rows.
        const int rows
            = std::min<int>(archive.lists[list].cached_row_count, int(archive.lists[list].rows.size()));
        for (int row = 0; row < rows; ++row) {
            if (archive.is_illustration_only(list, row))
                continue;
            const int targets = int(archive.lists[list].rows[row].references.size());
            for (int target = 0; target < targets; ++target) {
                // A copy: adding a back reference to a row of the same list may grow this one.
                const std::vector<int> ids = archive.lists[list].rows[row].references.at(target).ids;
                for (const int id : ids) {
                    // References to missing rows or to illustration-only rows stay as they are and
                    // get no counterpart.
                    if (!archive.row_exists(target, id) || archive.is_illustration_only(target, id))
                        continue;
                    if (archive.find_reference(target, id, list, row) < 0)
                        archive.add_reference(target, id, list, row);
                }
            }
        }
    }
    if (!wait_window_was_showing)
        close_wait();
}
