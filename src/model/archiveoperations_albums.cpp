// The albums and their rows in list 6: album i belongs to row i of the list.

#include "model/archiveoperations.h"
#include "model/archiveoperations_rowaccess.h"

using namespace archive_access;

int VIC2_BASE::album_count() const
{
    return int(albums.size());
}

int VIC2_BASE::delete_album(int index)
{
    if (index < 0 || index >= albums.size())
        return album_count();
    albums.removeAt(index);
    if (VIC2_OBJECT *rows = list_at(*this, album_list)) {
        if (index < rows->rows.size())
            rows->rows.removeAt(index);
        // Counted at once, so that no test of a row can reach past the list meanwhile.
        rows->row_count();
    }
    return album_count();
}

void VIC2_BASE::rebuild_album_rows()
{
    VIC2_OBJECT *rows = list_at(*this, album_list);
    if (!rows)
        return;
    const QString name = rows->name;
    rows->clear();
    rows->name = name;
    for (ALBUM_3 &album : albums) {
        album.choose_main_photo(-1);
        album.trim_empty_pages();
        VIC2_ELEMENT row;
        row.main_photo = album.main_photo;
        row.title = album.title;
        row.status_passes = 1;
        row.shown = 1;
        row.secret_passes = 1;
        row.not_illustration = 1;
        append_row(album_list, row);
    }
}

bool VIC2_BASE::is_album_source(int list, int row) const
{
    int page = -1;
    int position = -1;
    for (const ALBUM_3 &album : albums) {
        if (album.find_source(list, row, page, position))
            return true;
    }
    return false;
}
