/*
 * Empties a view that holds a picture; an already empty view keeps its load error.
 */
#include "imageviews/viewclear.h"

#include "imageviews/imageview.h"

void clear_image_view(ImageView *view)
{
    if (!view || view->is_empty())
        return;
    view->clear();
    view->set_load_error(PictureError::none);
}
