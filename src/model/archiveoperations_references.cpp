// References between rows, kept mutual, with the main photos they decide.

#include "model/archiveoperations.h"
#include "model/archiveoperations_rowaccess.h"

#include <algorithm>

using namespace archive_access;

namespace {

// The first of a row's photo references that is not the given photo; -1 when there is none.
int first_other_photo(const VIC2_ELEMENT &row, int photo)
{
    const std::vector<int> *ids = reference_ids(row, photo_list);
    if (!ids)
        return -1;
    for (int id : *ids) {
        if (id != photo)
            return id;
    }
    return -1;
}

} // namespace

// Stores one direction only; set_mutual_reference calls it once for each side. The main photo is
// settled before the reference is stored, because the test for a first photo needs the count from
// before the addition.
int VIC2_BASE::add_reference(int list, int row, int list2, int row2)
{
    VIC2_ELEMENT *from = row_at(*this, list, row);
    if (!from || !list_at(*this, list2))
        return 0;
    ++change_count;
    // A photo linked to a row that has no photos yet becomes that row's main photo, even before
    // the row refers back.
    if (list == photo_list && list2 != photo_list) {
        VIC2_ELEMENT *to = row_at(*this, list2, row2);
        if (to && to->reference_count(photo_list) == 0)
            to->main_photo = row;
    }
    if (list2 == photo_list && list != photo_list && from->reference_count(photo_list) == 0)
        from->main_photo = row2;
    return from->add_reference(list2, row2);
}

// Removes one direction, first replacing a main photo on either side that rested on this link.
int VIC2_BASE::remove_reference_at(int list, int row, int list2, int pos)
{
    VIC2_ELEMENT *from = row_at(*this, list, row);
    if (!from || list2 < 0 || list2 >= from->references.size())
        return 0;
    ++change_count;
    // A bad position is reported once, by the removal itself, and repairs no main photo.
    if (pos >= 0 && pos < from->reference_count(list2)) {
        const int referenced = from->reference_at(list2, pos);
        if (VIC2_ELEMENT *to = row_at(*this, list2, referenced)) {
            if (list == photo_list && list2 != photo_list && to->main_photo == row) {
                // The reference back may still be in place here, so the search skips the photo by
                // its number. With photos {5, 8} and 5 going, 8 takes over; with 5 alone, the main
                // photo becomes -list2.
                const int next = first_other_photo(*to, row);
                to->main_photo = next >= 0 ? next : -list2;
            }
            if (list2 == photo_list && list != photo_list && from->main_photo == referenced) {
                const int next = first_other_photo(*from, referenced);
                from->main_photo = next >= 0 ? next : -list;
            }
        }
    }
    return from->remove_reference_at(list2, pos);
}

// Each direction is checked and changed separately, so a half-made link is completed or cleared as
// well. Returns true only when at least one side changed, and false with nothing touched when
// either row is missing.
bool VIC2_BASE::set_mutual_reference(int list, int row, int list2, int row2, bool on)
{
    if (!row_at(*this, list, row) || !row_at(*this, list2, row2))
        return false;
    bool changed = false;
    const int a = find_reference(list, row, list2, row2);
    if (on) {
        if (a == -1) {
            add_reference(list, row, list2, row2);
            changed = true;
        }
    } else if (a >= 0) {
        remove_reference_at(list, row, list2, a);
        changed = true;
    }
    // Looked up after the first direction, so that a row referencing itself is handled once.
    const int b = find_reference(list2, row2, list, row);
    if (on) {
        // An illustration-only row gets no reference back, which leaves the link one-sided.
        // Switching off has no such test and removes a back reference wherever one is found.
        if (b == -1 && !is_illustration_only(list2, row2)) {
            add_reference(list2, row2, list, row);
            changed = true;
        }
    } else if (b >= 0) {
        remove_reference_at(list2, row2, list, b);
        changed = true;
    }
    if (changed) {
        // Comes on top of the counts made by each addition or removal: linking two ordinary rows
        // raises change_count by 3, so it tells that something changed, not how many links did.
        ++change_count;
        if (row_at(*this, list2, row2)->document_copy != 0)
            document_links_changed = 1;
    }
    return changed;
}

// Gives a position within the list2 references, not a row; with ids {9, 4, 4}, row 4 is found at
// 1. A removal can shift positions, so look it up again afterwards.
int VIC2_BASE::find_reference(int list, int row, int list2, int row2) const
{
    const VIC2_ELEMENT *from = row_at(*this, list, row);
    if (!from)
        return -1;
    const std::vector<int> *ids = reference_ids(*from, list2);
    if (!ids)
        return -1;
    const auto found = std::find(ids->begin(), ids->end(), row2);
    return found == ids->end() ? -1 : int(found - ids->begin());
}

// A missing row gives 0, which is also a possible row number, so check reference_count before
// relying on the result.
int VIC2_BASE::reference_at(int list, int row, int list2, int pos)
{
    VIC2_ELEMENT *from = row_at(*this, list, row);
    return from ? from->reference_at(list2, pos) : 0;
}

int VIC2_BASE::reference_count(int list, int row, int list2) const
{
    const VIC2_ELEMENT *from = row_at(*this, list, row);
    if (!from || !is_valid_row(list, row))
        return 0;
    const std::vector<int> *ids = reference_ids(*from, list2);
    return ids ? int(ids->size()) : 0;
}

bool VIC2_BASE::is_illustration_only(int list, int row) const
{
    const VIC2_ELEMENT *element = row_at(*this, list, row);
    return element && element->illustration_only == 1;
}

// List 5 answers true before the row is looked up, so even a row number that does not exist counts
// there. In other lists a missing row is no copy.
bool VIC2_BASE::is_document_copy(int list, int row) const
{
    if (list == 5)
        return true;
    const VIC2_ELEMENT *element = row_at(*this, list, row);
    return element && element->document_copy != 0;
}
