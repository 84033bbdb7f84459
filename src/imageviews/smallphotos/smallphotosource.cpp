/*
 * Decides whether a worker may read a photo row's file, giving the main photo's path only when the
 * secrecy, guard and drive checks all pass.
 */
#include "imageviews/smallphotos/smallphotosource.h"

#include "imageviews/rowpictures.h"
#include "model/accessors.h"
#include "model/listnumbers.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"

QString worker_readable_photo_file(int photo_row)
{
    if (row_photo_is_secret(photo_list, photo_row) != 0)
        return {};
    const int main = row_main_photo(photo_list, photo_row);
    if (main < 0 || photo_is_secret(main) || photo_row_is_guarded(main))
        return {};
    making_small_photo = 1; // the other-drive date question answers "show" meanwhile
    const int drive_check = check_other_drive_file(photo_list, main, true);
    // Set back before either return below, so the flag covers this one check only.
    making_small_photo = 0;
    if (drive_check != 0 && drive_check != 1)
        return {};
    return row_file_path(photo_list, main);
}
