/*
 * Fills sets of row addresses from the current archive, either with a whole list or with the rows
 * one row refers to, and checks addresses against the archive's present size. The fillers append
 * in archive order and do not look for duplicates. Removal keeps a text control and its set in
 * step, since line n and entry n stand for the same row.
 */
#include "model/listboxfill.h"

#include "model/accessors.h"
#include "model/archiveevents.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/secretview.h"
#include "model/textlinescontrol.h"

int main_current_list = -1;
int main_current_row = -1;

namespace {

constexpr int list_slots = 21;

} // namespace

int fill_list_rows(int list, bool skip_illustrations, bool skip_document_copies, LIST_BOX &box,
                   bool clear_first)
{
    // Cleared before the list is checked, so an unknown list leaves an empty set instead of the
    // old entries.
    if (clear_first)
        box.clear();
    const VIC2_OBJECT *object = archive_list(list);
    if (!object || list <= 0)
        return 0;
    int added = 0;
    for (int row = 0; row < object->rows.size(); ++row) {
        // Both marks are the row's own: a row of another list is never judged by the photo of
        // the same index.
        const VIC2_ELEMENT &element = object->rows[row];
        if (skip_illustrations && element.illustration_only == 1)
            continue;
        if (skip_document_copies && element.document_copy != 0)
            continue;
        box.add(list, row);
        ++added;
    }
    return added;
}

int fill_visible_list_rows(int list, LIST_BOX &box)
{
    return fill_list_rows(list, true, true, box, true);
}

int collect_linked_rows(int list, int row, LIST_BOX &box, int target)
{
    box.clear();
    const VIC2_ELEMENT *element = archive_row(list, row);
    if (!element)
        return 0;
    int first = target;
    int last = target;
    if (target == -1) {
        first = first_subject_list;
        last = last_list;
    } else if (target == 0) {
        first = 1;
        last = last_list;
    }
    // List 0 is never visited. A target below -1 starts at 1 with its end still negative, so the
    // loop does not run and the result is 0.
    first = std::max(first, 1);
    for (int referenced_list = first; referenced_list <= last && referenced_list < element->references.size();
         ++referenced_list) {
        for (const int id : element->references.at(referenced_list).ids) {
            if (row_is_shown(referenced_list, id))
                box.add(referenced_list, id);
        }
    }
    return box.count();
}

int remove_list_box_row(TextLinesControl &control, LIST_BOX &box, int mode, int n)
{
    const int selected = control.selected_line();
    control.remove_line(n);
    box.remove_at(n);
    if (mode == -1)
        control.select_line(-1);
    else if (mode == 0)
        control.select_line(control.line_count() > 0 ? 0 : -1);
    else if (selected >= 0 && selected < control.line_count())
        control.select_line(selected);
    else
        control.select_line(control.line_count() - 1);
    return box.count();
}

bool reference_valid(int list, int row)
{
    // The list is checked first, so row_count is asked only for lists 1 to 20; the starting value
    // -1 fails at once.
    return list > 0 && list < list_slots && row >= 0 && row < row_count(list);
}

bool current_reference_valid()
{
    return reference_valid(main_current_list, main_current_row);
}
