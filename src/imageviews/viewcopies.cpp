/*
 * Copies, converts and combines the pictures of image views, leaving the views untouched when a
 * needed view is null or empty.
 */
#include "imageviews/viewcopies.h"

#include "imageviews/imageops/basicops.h"
#include "imageviews/imageview.h"

void copy_view_image(const ImageView *source, ImageView *target)
{
    if (!source || !target || source->is_empty())
        return;
    target->set_image(source->image());
}

void convert_view_to_24bit(ImageView *view)
{
    if (!view || view->is_empty())
        return;
    // The zoom is kept because the picture's size on screen should not jump when just its format
    // changes.
    view->set_image_keeping_zoom(to_24bit(view->image()));
}

void copy_view_image_to_point(const ImageView *source, ImageView *target, int x, int y)
{
    if (!source || !target || source->is_empty() || target->is_empty())
        return;
    target->set_image_keeping_zoom(pasted_at(target->image(), source->image(), x, y));
}
