#include "shell/viewer/photovideoviewer.h"

#include <QCursor>
#include <QLayout>

#include "imageviews/imageview.h"
#include "imageviews/viewfit.h"
#include "imageviews/viewsetup.h"

namespace {

constexpr double most_fitted_zoom = 300.0;
constexpr double zoom_in_factor = 1.1;
constexpr double zoom_out_factor = 0.9;

} // namespace

void TFormVP_24::zoom_main_view(int command)
{
    ImageView *view = ImageEnViewVP_main;
    view->set_mouse_interact(MouseInteract::scroll);
    scroll_interaction = 1;
    apply_zoom_filter_setting(view);
    view->deselect();
    // The view is shown exactly when it holds a picture; a fit needs the size it is shown at.
    view->setVisible(!view->is_empty());
    if (view->isVisible() && view->parentWidget() && view->parentWidget()->layout())
        view->parentWidget()->layout()->activate();
    switch (command) {
    case viewer_zoom_fit:
        if (current_is_photo())
            view->fit();
        else
            fit_view_capped(view);
        if (view->zoom() > most_fitted_zoom)
            view->set_zoom(most_fitted_zoom);
        break;
    case viewer_zoom_100:
        view->set_zoom(100.0);
        break;
    case viewer_zoom_rectangle:
        view->fit();
        set_view_selection_mode(view, selection_mode_zoom);
        scroll_interaction = 0;
        break;
    case viewer_zoom_in:
        view->set_zoom(view->zoom() * zoom_in_factor);
        break;
    case viewer_zoom_out:
        view->set_zoom(view->zoom() * zoom_out_factor);
        break;
    default:
        break;
    }
    update_main_view_cursor();
}

void TFormVP_24::update_main_view_cursor()
{
    ImageView *view = ImageEnViewVP_main;
    if (!scroll_interaction) {
        view->setCursor(zoom_selection_cursor());
        return;
    }
    const QImage &picture = view->image();
    const double zoom = view->zoom() / 100.0;
    const bool larger = picture.width() * zoom > view->width() || picture.height() * zoom > view->height();
    view->setCursor(larger ? Qt::SizeAllCursor : Qt::PointingHandCursor);
}

void TFormVP_24::restore_scroll_interaction()
{
    scroll_interaction = 1;
    ImageEnViewVP_main->set_mouse_interact(MouseInteract::scroll);
    update_main_view_cursor();
}

void TFormVP_24::main_view_mouse_up()
{
    // A zoom rectangle has done its zoom by now; dragging scrolls again, unless the picture is
    // larger than the view and is being moved anyway.
    update_main_view_cursor();
    if (ImageEnViewVP_main->cursor().shape() != Qt::SizeAllCursor)
        restore_scroll_interaction();
}
