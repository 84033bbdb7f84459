/*
 * Loads the picture unfitted and lets fit_view_capped size it; the closing set_shown has the last
 * word on visibility, also when nothing was loaded.
 */
#include "imageviews/rowmainphoto.h"

#include "imageviews/imageview.h"
#include "imageviews/rowpictures.h"
#include "imageviews/viewfit.h"
#include "model/accessors.h"

bool show_row_main_photo(int list, int row, ImageView *view)
{
    bool shown = false;
    if (list != 0 && row >= 0 && row < row_count(list) && row_main_photo(list, row) >= 0) {
        shown = show_item_image(list, row, view, fit_none);
        if (shown)
            fit_view_capped(view);
    }
    view->set_shown(shown);
    return shown;
}
