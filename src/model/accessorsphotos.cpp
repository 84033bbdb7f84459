/*
 * Answers which photo stands for a row, whether that photo is secret and whether a row marked as
 * illustration is in use. The stored main photo is the row's own field, while row_main_photo asks
 * the archive to work it out. Setting a main photo also keeps the references between row and photo
 * paired and passes the choice on to the album.
 */
#include "model/accessors.h"

#include "model/currentarchive.h"

int stored_main_photo(int list, int row)
{
    const VIC2_ELEMENT *element = archive_row(list, row);
    return element ? element->main_photo : -1;
}

bool row_has_main_photo(int list, int row)
{
    return stored_main_photo(list, row) >= 0;
}

int row_main_photo(int list, int row)
{
    // Only the list is checked here; the row number goes to the archive unchecked.
    if (!archive_list(list))
        return -1;
    return current_archive().main_photo(list, row);
}

void set_row_main_photo(int list, int row, int photo)
{
    VIC2_ELEMENT *element = archive_row(list, row);
    if (!element)
        return;
    VIC2_BASE &archive = current_archive();
    // Counted for every existing row, even when the photo is the one already stored.
    mark_archive_changed();
    element->main_photo = photo;
    // Only a photo of the archive can be referenced: a cleared main photo (a negative value)
    // or a stale index must not become a reference.
    if (archive_row(1, photo) && archive.find_reference(list, row, 1, photo) < 0) {
        // References are held on both sides, so the row gets the photo and the photo gets the row.
        // Adding only one would leave the link invisible from the other end.
        archive.add_reference(list, row, 1, photo);
        archive.add_reference(1, photo, list, row);
    }
    // The album chooses among the photos on its own pages: one that lies on none of them gives way
    // to the first photo there.
    if (list == 6 && row < archive.albums.size())
        archive.albums[row].choose_main_photo(photo);
}

bool photo_is_secret(int photo)
{
    const VIC2_ELEMENT *element = archive_row(1, photo);
    return element && element->coded != 0;
}

int row_photo_is_secret(int list, int row)
{
    if (!archive_row(list, row))
        return 0;
    return current_archive().photo_is_coded(list, row);
}

int photo_page_count(int list, int row)
{
    if (!archive_row(list, row))
        return 0;
    return current_archive().multipage_page_count(list, row);
}

int illustration_is_used(int list, int row)
{
    VIC2_ELEMENT *element = archive_row(list, row);
    if (!element)
        return 0;
    // Only the value 1 is the plain illustration mark; any other value, not just 0, gives -1.
    if (element->illustration_only != 1)
        return -1;
    VIC2_BASE &archive = current_archive();

    if (list == 1) {
        // A photo that stands for a row it illustrates.
        for (int target = 2; target < list_count && target < element->references.size(); ++target) {
            // The loop starts at list 2, so photos referring to photos are not looked at. A
            // reference alone is not enough: the row must have this photo as its main one.
            const int total = element->reference_count(target);
            for (int i = 0; i < total; ++i) {
                const int referenced = element->reference_at(target, i);
                if (archive_row(target, referenced) && archive.main_photo(target, referenced) == row)
                    return 1;
            }
        }
    } else if (list == 3) {
        // A sound that accompanies a photo: the photo's first sound.
        const int total = element->reference_count(1);
        for (int i = 0; i < total; ++i) {
            VIC2_ELEMENT *photo = archive_row(1, element->reference_at(1, i));
            // Only the first sound counts. If a photo refers to sounds 4 and 9, sound 4 is used,
            // while sound 9 needs another photo or one of the checks below.
            if (photo && photo->reference_count(3) > 0 && photo->reference_at(3, 0) == row)
                return 1;
        }
    }

    // The remaining checks hold for every list: a place on an album page, or a reference to a
    // photo that has multipage pages.
    if (archive.is_album_source(list, row))
        return 1;
    const int photos = element->reference_count(1);
    for (int i = 0; i < photos; ++i) {
        const int photo = element->reference_at(1, i);
        if (archive_row(1, photo) && archive.multipage_page_count(1, photo) != 0)
            return 1;
    }
    return 0;
}
