/*
 * Fits pictures to views with a cap on enlargement.
 */
#include "imageviews/viewfit.h"

#include "imageviews/imageview.h"

int fit_view_capped(ImageView *view)
{
    if (!view)
        return 1;
    // The view is hidden meanwhile so that the uncapped fit does not flash up.
    view->set_shown(false);
    refit_view_capped(view);
    view->set_shown(true);
    return view->zoom() == 100.0 ? 100 : 1;
}

void refit_view_capped(ImageView *view)
{
    if (!view)
        return;
    view->fit();
    // A fitted zoom of 250 becomes 200, 150 becomes 100, and 80 stays.
    if (view->zoom() > 100.0)
        view->set_zoom(view->zoom() > 200.0 ? 200.0 : 100.0);
}

void fit_view_by_mode(ImageView *view, int fit_mode)
{
    if (!view)
        return;
    if (fit_mode == fit_whole)
        view->fit();
    else if (fit_mode == fit_capped)
        fit_view_capped(view);
}
