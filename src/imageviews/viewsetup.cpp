/*
 * Sets up image views and their cursors, and works out zooms and selection modes for them. A view
 * set up here fills its parent through an event filter that follows the parent's resizing. The
 * zoom functions start from the view's own fit and correct the result from the margins it leaves.
 */
#include "imageviews/viewsetup.h"

#include <QCursor>
#include <QEvent>
#include <QLayout>
#include <QPainter>
#include <QPixmap>

#include <cmath>

#include "imageviews/viewfit.h"
#include "services/controlkind.h"
#include "services/programstyle.h"

namespace {

// Keeps a control filling its parent, as a client-aligned control does; a parent with a layout
// places its children itself.
class ClientFill : public QObject
{
public:
    // The control must already have a parent. It owns this object, so the filter goes away
    // together with the control.
    explicit ClientFill(QWidget *control)
        : QObject(control)
        , control(control)
    {
        // align_to_client() looks for this name to avoid installing a second filter on the same
        // control.
        setObjectName(QStringLiteral("kelvara_client_fill"));
        control->parentWidget()->installEventFilter(this);
        fill();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == control->parentWidget() && event->type() == QEvent::Resize)
            fill();
        // The event is passed on, so the parent still handles its own resize.
        return false;
    }

private:
    void fill()
    {
        QWidget *parent = control->parentWidget();
        if (parent && !parent->layout())
            control->setGeometry(parent->rect());
    }

    QWidget *control;
};

void align_to_client(QWidget *control)
{
    // The alignment is recorded even for a control without a parent, which gets no filter.
    set_control_align(control, ControlAlign::client);
    if (!control->parentWidget()
        || control->findChild<QObject *>(QStringLiteral("kelvara_client_fill"), Qt::FindDirectChildrenOnly))
        return;
    new ClientFill(control);
}

int rounded(double value)
{
    return int(std::lround(value));
}

} // namespace

void setup_image_view_interaction(ImageView *view)
{
    if (!view)
        return;
    view->set_mouse_interact(MouseInteract::scroll);
    view->mouse_wheel_params().zoom = true;
    view->mouse_wheel_params().zoom_at_mouse = true;
    view->set_scroll_bars(ScrollBarSetting::none);
    view->setCursor(Qt::PointingHandCursor);
}

void setup_image_view(ImageView *view)
{
    if (!view)
        return;
    setup_image_view_interaction(view);
    align_to_client(view);
    view->set_background(common_background_color);
}

ZoomFilter zoom_filter_for_picture(const QImage &picture)
{
    // The product is taken in 64 bits, since 50000 by 50000 pixels would overflow an int. A
    // picture exactly at the limit still gets the linear filter.
    const qint64 pixels = qint64(picture.width()) * picture.height();
    return pixels > zoom_filter_pixel_limit ? ZoomFilter::none : ZoomFilter::fast_linear;
}

void apply_zoom_filter_setting(ImageView *view)
{
    // The choice depends on the current picture, so this has to be called again after the picture
    // changes.
    if (view)
        view->set_zoom_filter(zoom_filter_for_picture(view->image()));
}

int zoom_view_by_mode(ImageView *view, int mode)
{
    if (!view)
        return 0;
    switch (mode) {
    case zoom_mode_fit:
        view->fit();
        return rounded(view->zoom());
    case zoom_mode_fit_capped:
        fit_view_capped(view);
        return rounded(view->zoom());
    case zoom_mode_fill_height:
    case zoom_mode_fill_width:
        break;
    default:
        return rounded(view->zoom());
    }
    if (view->image().width() <= 0)
        return rounded(view->zoom());
    // The fill modes start from the whole-picture fit, whose margin shows how much of the side is
    // still free.
    view->fit();
    const bool width_mode = mode == zoom_mode_fill_width;
    const QPoint margins = view->picture_offset();
    const int margin = width_mode ? margins.x() : margins.y();
    const int extent = width_mode ? view->width() : view->height();
    // A picture that already fills that side, or nearly, keeps its fitted zoom.
    if (margin <= 0 || margin < 0.02 * extent)
        return rounded(view->zoom());
    const ScrollBarSetting bars = view->scroll_bars();
    // Filling the width can make the picture taller than the view, so a vertical bar may take some
    // of that width; for the height it is the horizontal bar.
    const bool bar_appears = bars == ScrollBarSetting::both
        || (width_mode ? bars == ScrollBarSetting::vertical : bars == ScrollBarSetting::horizontal);
    const int allowance = bar_appears ? fill_scroll_bar_allowance : 0;
    // The extent less both margins is the picture's drawn size, taking the margins as equal. A
    // view 800 wide with margins of 100 at zoom 50 and no bar gives 50 * 799 / 600, about 66.6,
    // returned as 67. The one pixel held back keeps the picture just inside the view.
    view->set_zoom(view->zoom() * (extent - allowance - 1) / double(extent - 2 * margin));
    return rounded(view->zoom());
}

QCursor zoom_selection_cursor()
{
    // A magnifier with a plus, hot spot at the lens centre.
    QPixmap glass(32, 32);
    glass.fill(Qt::transparent);
    QPainter painter(&glass);
    painter.setRenderHint(QPainter::Antialiasing);
    // The wide white pass lies under the narrow black one and leaves a light outline, so the
    // cursor shows on dark and bright pictures alike.
    for (int pass = 0; pass < 2; ++pass) {
        painter.setPen(QPen(pass == 0 ? Qt::white : Qt::black, pass == 0 ? 4 : 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(12, 12), 8, 8);
        painter.drawLine(QPointF(18, 18), QPointF(28, 28));
        painter.drawLine(QPointF(8, 12), QPointF(16, 12));
        painter.drawLine(QPointF(12, 8), QPointF(12, 16));
    }
    // Painting must end before the pixmap is handed to the cursor.
    painter.end();
    return QCursor(glass, 12, 12);
}

QCursor shape_selection_cursor()
{
    return QCursor(Qt::CrossCursor);
}

void set_view_selection_mode(ImageView *view, int mode)
{
    if (!view)
        return;
    // An old selection is removed first, whatever the new mode is.
    view->deselect();
    switch (mode) {
    case selection_mode_zoom:
        view->set_mouse_interact(MouseInteract::select_zoom);
        view->setCursor(zoom_selection_cursor());
        break;
    case selection_mode_rectangle:
        view->set_mouse_interact(MouseInteract::select_rectangle);
        view->setCursor(shape_selection_cursor());
        break;
    case selection_mode_ellipse:
        view->set_mouse_interact(MouseInteract::select_ellipse);
        view->setCursor(shape_selection_cursor());
        break;
    // Other modes switch mouse handling off altogether; the scrolling set by
    // setup_image_view_interaction() does not come back by itself.
    default:
        view->set_mouse_interact(MouseInteract::none);
        view->setCursor(Qt::ArrowCursor);
        break;
    }
}

void set_control_bounds_scaled(QWidget *control, int left, int top, int width, int height, double x, double y)
{
    // Left and width scale by x, top and height by y, each rounded on its own: 5 at 1.25 is 6.25
    // and becomes 6.
    if (control)
        control->setGeometry(rounded(left * x), rounded(top * y), rounded(width * x), rounded(height * y));
}
