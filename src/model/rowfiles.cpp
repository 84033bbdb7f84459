/*
 * Turns a row's references into sets or counts of file rows. The collectors clear the caller's
 * LIST_BOX first, so an early return leaves it empty, then walk the chosen file lists one after
 * another and each list's references in stored order. A reference may name a row that does not
 * exist, so row_exists() is tested before anything else is asked about the target row.
 */
#include "model/rowfiles.h"

#include <QList>

#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/secretview.h"

namespace {

// document_copy decides only for photo_list, so a photo belongs to exactly one of the two named
// kinds: with the flag set it fails row_files_pictures and passes row_files_documents.
bool kind_takes(int kind, int file_list, bool document_copy)
{
    switch (kind) {
    case row_files_pictures:
        return file_list == 2 || file_list == 3 || (file_list == photo_list && !document_copy);
    case row_files_documents:
        return file_list == 4 || file_list == 5 || (file_list == photo_list && document_copy);
    default:
        return true;
    }
}

// The order given here is the order in which files reach the set. A selector that matches neither
// test, such as 0 or 9, selects all five lists.
QList<int> selected_lists(int selector)
{
    if (selector == row_files_document_lists)
        return {1, 5, 4};
    if (selector >= photo_list && selector <= last_file_list)
        return {selector};
    return {1, 2, 3, 4, 5};
}

} // namespace

int collect_files_of_row(int only_list, int list, int row, LIST_BOX &set, bool shown_only)
{
    set.clear();
    // This branch ignores row and only_list, and its 0 does not mean an empty set: the caller has
    // to look at the set itself.
    if (is_file_list(list)) {
        for (int r = 0; r < row_count(list); ++r)
            if (!shown_only || row_is_shown(list, r))
                set.add(list, r);
        return 0;
    }
    if (!row_exists(list, row))
        return 0;
    for (int target = photo_list; target <= last_file_list; ++target) {
        if (only_list != 0 && only_list != target)
            continue;
        const int n = row_reference_count(list, row, target);
        for (int i = 0; i < n; ++i) {
            const int r = referenced_row(list, row, target, i);
            if (!row_exists(target, r) || (shown_only && !row_is_shown(target, r)))
                continue;
            set.add(target, r);
        }
    }
    return set.count();
}

int collect_visible_files_of_row(int only_list, int list, int row, LIST_BOX &set)
{
    return collect_files_of_row(only_list, list, row, set, true);
}

// Unlike collect_files_of_row(), this gives a row of a file list no special treatment: its own
// references are followed too.
int collect_viewable_files_of_row(int list, int row, int kind, int selector, LIST_BOX &set)
{
    set.clear();
    if (!row_exists(list, row))
        return 0;
    VIC2_BASE &archive = current_archive();
    for (int target : selected_lists(selector)) {
        const int n = row_reference_count(list, row, target);
        for (int i = 0; i < n; ++i) {
            const int r = referenced_row(list, row, target, i);
            if (!row_exists(target, r) || !row_is_shown(target, r))
                continue;
            if (kind_takes(kind, target, target == photo_list && archive.is_document_copy(target, r)))
                set.add(target, r);
        }
    }
    return set.count();
}

int count_document_files_of_row(int list, int row)
{
    if (!row_exists(list, row))
        return 0;
    VIC2_BASE &archive = current_archive();
    int count = 0;
    // Just two lists are walked, so list 4 adds nothing. A row with three photos, one of them a
    // document copy, and two rows of list 5 gives 3 when all are viewable and shown.
    for (int target : {photo_list, last_file_list}) {
        const int n = row_reference_count(list, row, target);
        for (int i = 0; i < n; ++i) {
            const int r = referenced_row(list, row, target, i);
            if (!row_exists(target, r) || !row_viewable(target, r) || !row_is_shown(target, r))
                continue;
            if (target == last_file_list || archive.is_document_copy(target, r))
                ++count;
        }
    }
    return count;
}
