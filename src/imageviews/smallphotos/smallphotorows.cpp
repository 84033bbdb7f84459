/*
 * Chooses which picture stands for an archive row in a view, loads it and reports what was shown.
 * A photo row tries its small-photo file and may fall back to the photo itself. A row of another
 * list goes through its main photo or, without one, loads its own small-photo path.
 */
#include "imageviews/smallphotos/smallphotorows.h"

#include "imageviews/imageview.h"
#include "imageviews/pictureloading.h"
#include "imageviews/rowpictures.h"
#include "imageviews/smallphotos/smallphotofiles.h"
#include "imageviews/viewfit.h"
#include "model/accessors.h"
#include "model/listnumbers.h"
#include "model/programsettings.h"
#include "model/secretview.h"

namespace {
}

int show_photo_row_small_photo(int photo_row, ImageView *view, bool fallback)
{
    if (!view)
        return small_photo_not_shown;
    const bool coded = photo_is_secret(photo_row);
    // Cleared before the secret check, so that a hidden row does not leave the previous picture in
    // the view.
    view->clear();
    if (coded && !program_settings().show_secret_files) {
        view->set_load_error(PictureError::secret_hidden);
        return small_photo_not_shown;
    }
    const QString path = row_small_photo_path(photo_list, photo_row);
    const bool shown = load_small_photo_into_view(path, view, coded);
    if (!shown && fallback && show_photo_row_image(photo_row, view, fit_whole))
        return full_picture_shown;
    return shown ? small_photo_shown : small_photo_not_shown;
}

int show_small_photo_or_image(int photo_row, ImageView *view)
{
    return show_photo_row_small_photo(photo_row, view, true);
}

int show_item_small_photo(int list, int row, ImageView *view)
{
    if (!view)
        return small_photo_not_shown;
    // A photo row stands for itself here; a negative number means the row has no main photo.
    const int main = list == photo_list ? row : row_main_photo(list, row);
    int result = small_photo_not_shown;
    if (main < 0)
        result = load_image_into_view(row_small_photo_path(list, row), view) ? small_photo_shown
                                                                             : small_photo_not_shown;
    else
        result = show_small_photo_or_image(main, view);
    // A full picture shown as fallback (100) makes the view visible too; only 0 hides it.
    view->set_shown(result != small_photo_not_shown);
    return result;
}
