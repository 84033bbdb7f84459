/*
 * Reads the picture of an archive row and, on request, puts it into a view. read_item_image
 * settles which file stands for the row and passes a row with a main photo to
 * read_photo_row_image, which checks secrecy and the other drive before decoding. The show
 * functions clear the view, read under a wait cursor and hand the result, good or failed, to
 * put_read_into_view.
 */
#include "imageviews/rowpictures.h"

#include "imageviews/coded/accesskey.h"
#include "imageviews/imageview.h"
#include "imageviews/pictureloading.h"
#include "imageviews/viewfit.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/programsettings.h"
#include "model/secretview.h"
#include "model/waitcursor.h"
#include "storage/archivepaths.h"
#include "texts/catalogue_texts.h"

bool photo_row_is_guarded(int photo_row)
{
    const VIC2_ELEMENT *element = archive_row(photo_list, photo_row);
    return photo_is_secret(photo_row) || (element && element->secret != 0);
}

PictureRead read_photo_row_image(int photo_row, int decode_box)
{
    if (photo_row < 0)
        return picture_failure(PictureError::missing);
    if (photo_row_is_guarded(photo_row) && !program_settings().show_secret_files)
        return picture_failure(PictureError::secret_hidden);
    // A row only marked secret is guarded above but still read as a plain file: decoding with the
    // key depends on photo_is_secret alone.
    const bool coded = photo_is_secret(photo_row);
    // A second try only after the file-system test has stored the row's path again.
    for (int attempt = 0;; ++attempt) {
        // Fetched anew on each attempt, because the file-system test may have stored another path.
        const QString path = row_file_path(photo_list, photo_row);
        const int drive_check = check_other_drive_file(photo_list, photo_row, true);
        if (drive_check == 2)
            return picture_failure(PictureError::other_disk);
        if (drive_check == 10)
            return picture_failure(PictureError::missing);
        PictureRead read = read_image_file(path, coded, access_code_key(), decode_box);
        if (read.ok())
            return read;
        // There are at most two reads: the second returns whatever it got, and so does the first
        // when the recheck gives anything but 0.
        if (attempt > 0 || recheck_file_location(photo_list, photo_row) != 0)
            return read;
        show_message(t_oshibka_imeni_fajla_zapuskaetsya_test_fajlovoj_sistemy);
        check_file_locations();
    }
}

PictureRead read_item_image(int list, int row, int decode_box)
{
    const int main = row_main_photo(list, row);
    if (main < 0 && list > photo_list)
        return read_image_by_kind(row_main_photo_path(list, row), access_code_key(), decode_box);
    if (list <= 0 || row < 0)
        return picture_failure(PictureError::missing);
    // Only a row of photo_list itself can arrive here without a main photo; the lists after it
    // were served above.
    if (main < 0)
        return read_image(row_main_photo_path(list, row), access_code_key(), decode_box);
    return read_photo_row_image(main, decode_box);
}

bool show_photo_row_image(int photo_row, ImageView *view, int fit_mode)
{
    if (!view)
        return false;
    view->clear();
    CursorWait wait;
    put_read_into_view(view, read_photo_row_image(photo_row), fit_mode, ViewShowing::show_or_hide);
    return !view->load_aborted();
}

bool show_item_image(int list, int row, ImageView *view, int fit_mode)
{
    if (!view)
        return false;
    view->clear();
    CursorWait wait;
    put_read_into_view(view, read_item_image(list, row), fit_mode, ViewShowing::show_or_hide);
    return !view->load_aborted();
}

bool show_element_main_photo(const VIC2_ELEMENT &row, ImageView *view)
{
    return show_photo_row_image(row.main_photo, view, fit_whole);
}
