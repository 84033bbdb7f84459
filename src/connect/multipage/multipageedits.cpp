/*
 * Changes the links between a main photo and its pages in the current archive. A link is kept on
 * both rows, so adding, removing and changing the main photo go through set_mutual_reference,
 * while reordering touches the main row's own references alone. After a link change
 * check_multipage_row runs on the main row, the illustration flags are set to match, and
 * count_archive_change records the edit. A refused call returns before it changes anything.
 */
#include "connect/multipage/multipageedits.h"

#include <algorithm>

#include "model/accessors.h"
#include "model/archiveoperations.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/rowrecords.h"

namespace {

VIC2_ELEMENT *photo_row(int row)
{
    return archive_row(photo_list, row);
}

// A page keeps illustration flag 2 while some multipage photo still lists it.
bool is_page_of_some_multipage(int row)
{
    VIC2_ELEMENT *page = photo_row(row);
    if (!page)
        return false;
    // A link is held by both rows, so the candidates come from the page's own references, and each
    // is then checked for listing the page.
    for (int other : main_photos_of_page(row)) {
        VIC2_ELEMENT *main = photo_row(other);
        if (main && main->find_reference(photo_list, row) >= 0)
            return true;
    }
    return false;
}

} // namespace

std::vector<int> multipage_pages(int main_row)
{
    const VIC2_ELEMENT *main = photo_row(main_row);
    if (!main)
        return {};
    return main->references[photo_list].ids;
}

bool add_multipage_page(int main_row, int page)
{
    VIC2_ELEMENT *main = photo_row(main_row);
    VIC2_ELEMENT *added = photo_row(page);
    if (!main || !added || main_row == page)
        return false;
    current_archive().set_mutual_reference(photo_list, main_row, photo_list, page, true);
    check_multipage_row(photo_list, main_row);
    if (!added->is_multipage())
        added->illustration_only = 2;
    count_archive_change(0);
    return true;
}

bool remove_multipage_page(int main_row, int page)
{
    VIC2_ELEMENT *removed = photo_row(page);
    if (!photo_row(main_row) || !removed)
        return false;
    current_archive().set_mutual_reference(photo_list, main_row, photo_list, page, false);
    check_multipage_row(photo_list, main_row);
    // The link is already gone here, so the main row just left no longer counts among the photos
    // that use the page.
    if (!removed->is_multipage() && !is_page_of_some_multipage(page))
        removed->illustration_only = 0;
    count_archive_change(0);
    return true;
}

void set_multipage_order(int main_row, const std::vector<int> &pages)
{
    VIC2_ELEMENT *main = photo_row(main_row);
    if (!main)
        return;
    std::vector<int> &ids = main->references[photo_list].ids;
    std::vector<int> ordered;
    ordered.reserve(ids.size());
    // With references 4, 7, 9 and a wanted order 9, 4, 4, 12 this yields 9, 4: the second 4 is a
    // repeat and 12 is no page. The 7 follows below.
    for (int page : pages)
        if (std::find(ids.begin(), ids.end(), page) != ids.end()
            && std::find(ordered.begin(), ordered.end(), page) == ordered.end())
            ordered.push_back(page);
    // References the order does not name keep their places after the named ones.
    for (int id : ids)
        if (std::find(ordered.begin(), ordered.end(), id) == ordered.end())
            ordered.push_back(id);
    if (ordered == ids)
        return;
    ids = ordered;
    main->references[photo_list].count();
    count_archive_change(0);
}

void set_multipage_placement(int main_row, int placement)
{
    VIC2_ELEMENT *main = photo_row(main_row);
    // Without two settings there is no placement to write. A value out of range is clamped, so 5
    // becomes 2.
    if (!main || main->pages.size() < 2)
        return;
    main->pages.edit()[1] = std::clamp(placement, 0, 2);
    count_archive_change(0);
}

bool make_page_main(int main_row, int page)
{
    VIC2_ELEMENT *old_main = photo_row(main_row);
    VIC2_ELEMENT *new_main = photo_row(page);
    if (!old_main || !new_main || main_row == page || old_main->find_reference(photo_list, page) < 0)
        return false;
    const std::vector<int> settings = old_main->pages.get();
    VIC2_BASE &archive = current_archive();
    // Loops over a copy, since the links change meanwhile. With main 5, pages 7, 8, 9 and 8 as the
    // new main, 7 and 9 move from 5 to 8; 8 is skipped, or it would be linked to itself.
    for (int other : multipage_pages(main_row)) {
        if (other == page)
            continue;
        archive.set_mutual_reference(photo_list, main_row, photo_list, other, false);
        archive.set_mutual_reference(photo_list, page, photo_list, other, true);
    }
    archive.set_mutual_reference(photo_list, page, photo_list, main_row, true);
    old_main = photo_row(main_row);
    new_main = photo_row(page);
    old_main->pages.clear();
    old_main->illustration_only = 2;
    new_main->illustration_only = 0;
    new_main->pages = settings;
    check_multipage_row(photo_list, page);
    count_archive_change(0);
    return true;
}

std::vector<int> main_photos_of_page(int row)
{
    std::vector<int> mains;
    for (int other : multipage_pages(row)) {
        const VIC2_ELEMENT *candidate = photo_row(other);
        if (other != row && candidate && candidate->is_multipage())
            mains.push_back(other);
    }
    return mains;
}
