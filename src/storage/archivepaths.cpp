/*
 * Turns the stored path of a row into a full path and back. set_file_path stores a text together
 * with a path_kind that says what the text is relative to, and full_file_path reads the two
 * together, so neither may be changed alone. Rows outside the file lists have no file of their own
 * and are sent through main_photo_path, which comes back to full_file_path for the photo it finds.
 * The row_ functions do the same for the current archive after checking that the row exists.
 */
#include "storage/archivepaths.h"

#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/pathnames.h"
#include "model/waitwindow.h"
#include "storage/attachedfileindex.h"
#include "storage/holdablepaths.h"
#include "storage/realfolders.h"
#include "storage/removablevolumes.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr int source_list_first = 1;
constexpr int source_list_last = 5;

// The pointer leads into the archive's own list, so writes through it change the archive; it must
// not be kept across a change to that list's rows.
VIC2_ELEMENT *row_of(VIC2_BASE &archive, int list, int row)
{
    if (list < 0 || list >= archive.lists.size())
        return nullptr;
    QList<VIC2_ELEMENT> &rows = archive.lists[list].rows;
    return row >= 0 && row < rows.size() ? &rows[row] : nullptr;
}

} // namespace

QString set_file_path(VIC2_BASE &archive, int list, int row, const QString &path)
{
    // These names last for one call only, so nothing read about the folders is reused for the next
    // row.
    AlbumNamedPaths names;
    return set_file_path(archive, list, row, path, names);
}

QString set_file_path(VIC2_BASE &archive, int list, int row, const QString &path, AlbumNamedPaths &names)
{
    VIC2_ELEMENT *element = row_of(archive, list, row);
    if (!element)
        return QString();
    // The index of connected files follows the row here, so that no caller can leave it behind.
    const IndexedRowPath indexed = indexed_row_path(archive, list, row);
    // The kind starts as "in the Album" and goes to stored_path_text along with the path; what it
    // holds afterwards is stored beside the text.
    int path_kind = path_kind_in_album;
    element->file_path = stored_path_text(archive, path, path_kind, names);
    element->path_kind = path_kind;
    // Counted even when the new text equals the old one. The index is moved last, from the entry
    // taken before the row changed.
    ++archive.change_count;
    follow_row_path(indexed, list, row);
    return element->file_path;
}

QString full_file_path(VIC2_BASE &archive, int list, int row)
{
    if (list < source_list_first || list > source_list_last || row < 0)
        return main_photo_path(archive, list, row);
    const VIC2_ELEMENT *element = row_of(archive, list, row);
    if (!element)
        return QString();
    // The same text "a/b.jpg" leads below root_dir, below root_parent_dir or to a removable
    // volume, depending on the kind. Other kinds hold a path that is used as it stands.
    switch (element->path_kind) {
    case path_kind_in_album:
        return joined_path(archive.root_dir, element->file_path);
    case path_kind_in_album_parent:
        return joined_path(archive.root_parent_dir, element->file_path);
    case path_kind_other_removable:
        // Kept relative to its volume; a path stored whole is taken as it stands.
        if (element->file_path.startsWith(QLatin1Char('/')))
            return element->file_path;
        return find_on_removable_volumes(element->file_path);
    default:
        return element->file_path;
    }
}

QString main_photo_path(VIC2_BASE &archive, int list, int row)
{
    const int m = archive.main_photo(list, row);
    // No main photo gives the placeholder, but a main photo that may not be shown gives "", so the
    // two cases stay apart.
    if (m < 0)
        return archive.placeholder_path(list, row);
    if (archive.photo_viewable(m))
        return full_file_path(archive, photo_list, m);
    return QString();
}

// ---- Rows of the current archive

QString row_file_path(int list, int row)
{
    // Without this test a missing row of a list outside 1..5 would go on to main_photo_path and
    // its placeholder.
    if (!archive_row(list, row))
        return QString();
    return full_file_path(current_archive(), list, row);
}

QString photo_file_path(int row)
{
    return row_file_path(1, row);
}

QString row_main_photo_path(int list, int row)
{
    if (!archive_row(list, row))
        return QString();
    return main_photo_path(current_archive(), list, row);
}

bool row_sound_file_path(int list, int row, QString &path)
{
    if (list == 2 || list == 3)
        return false;
    VIC2_ELEMENT *element = archive_row(list, row);
    if (!element || element->reference_count(3) == 0)
        return false;
    int sound = -1;
    if (list == 1 || list == 5) {
        // Photos and documents take their first sound whatever its illustration_only says; the
        // loop below accepts only sounds marked 1 and stops at the first.
        sound = element->reference_at(3, 0);
    } else {
        const int total = element->reference_count(3);
        for (int i = 0; i < total && sound < 0; ++i) {
            const int candidate = element->reference_at(3, i);
            const VIC2_ELEMENT *target = archive_row(3, candidate);
            if (target && target->illustration_only == 1)
                sound = candidate;
        }
    }
    // Catches both a search that found nothing, where sound is still -1, and a reference to a row
    // that does not exist. path is left untouched whenever the result is false.
    if (!archive_row(3, sound))
        return false;
    path = row_file_path(3, sound);
    return true;
}

int recheck_file_location(int list, int row)
{
    VIC2_ELEMENT *element = archive_row(list, row);
    if (!element || element->path_kind != path_kind_in_album_parent)
        return 1;
    // A copy, because set_file_path overwrites the row's own text while it still holds a reference
    // to the path given. "D:/x.jpg" and "/mnt/x.jpg" count as naming a drive; "Photos/x.jpg" does
    // not and stays as stored.
    const QString stored = element->file_path;
    // A path that names its drive (a drive letter, or the root of the file system) is a whole
    // path kept by mistake as one under the Album's parent folder.
    const bool names_drive
        = (stored.size() > 1 && stored[1] == QLatin1Char(':')) || stored.startsWith(QLatin1Char('/'));
    if (!names_drive)
        return 1;
    set_file_path(current_archive(), list, row, stored);
    return 0;
}

int check_file_locations()
{
    show_wait(t_test_fajlovoj_sistemy);
    int relocated = 0;
    for (int list = 1; list <= 5; ++list) {
        const int rows = row_count(list);
        for (int row = 0; row < rows; ++row) {
            // 0 means the row was stored again; a missing row or one of another kind answers 1 and
            // is not counted.
            if (recheck_file_location(list, row) == 0)
                ++relocated;
        }
    }
    close_wait();
    // The total is also left in shared state, for readers that did not make this call.
    relocated_file_rows = relocated;
    return relocated;
}
