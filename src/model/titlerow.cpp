/*
 * Keeps row 0 of the title list and the archive's name equal and ties that row to the rows of the
 * subject lists. The row is made first if the list is empty, then its title is read back, then the
 * links are completed, so a repeated call adds no second link.
 */
#include "model/titlerow.h"

#include "model/accessors.h"
#include "model/albumkind.h"
#include "model/mainviewrequests.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"

const std::array<int, 5> title_row_lists = {7, 8, 10, 11, 12};

namespace {

// References both ways, each added only when missing, so that linking twice links once.
void link_with_title_row(VIC2_BASE &archive, int list, int row)
{
    // Each direction is checked by itself, so a link present one way only gains just its missing
    // half.
    if (archive.find_reference(title_list, 0, list, row) < 0)
        archive.add_reference(title_list, 0, list, row);
    if (archive.find_reference(list, row, title_list, 0) < 0)
        archive.add_reference(list, row, title_list, 0);
}

} // namespace

QString title_row_text()
{
    return row_title(title_list, 0);
}

void ensure_title_row()
{
    VIC2_BASE &archive = current_archive();
    if (!archive_list(title_list))
        return;
    if (row_count(title_list) == 0) {
        const QString title = archive.name.isEmpty() ? album_kind_title(current_album_kind) : archive.name;
        archive.add_row(title_list, title, title_list, 1);
    }

    // The row's title wins over the archive's name: in a row that already existed it overwrites
    // the name.
    const QString title = title_row_text();
    archive_row(title_list, 0)->title = title;
    archive.name = title;

    for (const int list : title_row_lists) {
        const int rows = row_count(list);
        for (int row = 0; row < rows; ++row)
            link_with_title_row(archive, list, row);
    }

    VIC2_ELEMENT *title_row = archive_row(title_list, 0);
    // -1 stands for no main photo; list 1 holds the photos.
    if (title_row->reference_count(1) == 0)
        title_row->main_photo = -1;

    emit main_view_requests().show_main_home_view();
}

bool photo_linked_to_album_list(int list, int row)
{
    return list == 1 && row_reference_count(1, row, 16) > 0;
}
