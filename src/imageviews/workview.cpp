#include "imageviews/workview.h"

#include "imageviews/imageview.h"

ImageView *image_work_view = nullptr;

ImageView *work_view()
{
    if (image_work_view)
        return image_work_view;
    // Made on first use (a widget needs the application) and kept for the run.
    static ImageView *own_buffer = new ImageView;
    return own_buffer;
}
