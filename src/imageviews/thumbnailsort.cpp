/*
 * Reorders a list widget's entries by title or date, or moves its current entry by one place or to
 * an end. The two sorts copy the entries into a list box, sort that into a second one and refill
 * the widget from it; single moves work on the widget directly.
 */
#include "imageviews/thumbnailsort.h"

#include <algorithm>

#include "imageviews/lbiemv/lbiemv.h"
#include "model/collateorder.h"
#include "model/listbox.h"

namespace {

void refill_in_order(LBIEMV &widget, const LIST_BOX &ordered, int list, int row, bool had_current)
{
    widget.clear();
    widget.fill_from_list_box(ordered, 0);
    if (had_current)
        widget.find_item(list, row, 1);
    else
        widget.select_none();
}

} // namespace

void sort_thumbnails_by_name(LBIEMV &widget, int descending)
{
    int list = 0;
    int row = -1;
    // The current entry has to be noted as list and row before the refill: its index means nothing
    // in the new order.
    const bool had_current = widget.current_item(list, row) != 0;
    LIST_BOX entries;
    widget.to_list_box(entries);
    LIST_BOX ordered;
    sort_list_box_by_title(entries, ordered, descending);
    refill_in_order(widget, ordered, list, row, had_current);
}

void sort_thumbnails_by_date(LBIEMV &widget, int descending, int undated_first)
{
    int list = 0;
    int row = -1;
    const bool had_current = widget.current_item(list, row) != 0;
    LIST_BOX entries;
    widget.to_list_box(entries);
    LIST_BOX ordered;
    sort_list_box_by_date(entries, ordered, descending, undated_first);
    refill_in_order(widget, ordered, list, row, had_current);
}

bool move_thumbnail(LBIEMV &widget, int where)
{
    const int index = widget.current_index();
    const int count = widget.count();
    if (index < 0 || index >= count)
        return false;
    switch (where) {
    case move_to_first:
        if (index == 0)
            return false;
        widget.move_entry(index, -1);
        return true;
    case move_to_last:
        if (index == count - 1)
            return false;
        widget.move_entry(index, -2);
        return true;
    default: {
        int target = index + (where < 0 ? -1 : 1);
        // At an end the clamp gives the index back, so nothing moves: index 0 with move_one_up
        // makes target -1, then 0.
        target = std::max(0, std::min(count - 1, target));
        if (target == index)
            return false;
        widget.swap_entries(index, target, 1, 0);
        return true;
    }
    }
}
