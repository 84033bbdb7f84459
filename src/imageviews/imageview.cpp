/*
 * Shows a picture in a widget at a zoom given in percent, lets the mouse scroll it, zoom into it
 * or select a part of it, and paints the result. The picture, zoom_percent and the scroll position
 * are the shared state, and picture_offset turns them into the place of the picture's top left
 * corner in the view. Painting and both coordinate conversions go through that offset, so they
 * agree on where a pixel lies. Whatever changes the picture, the zoom or the position must then
 * call update_scroll_bars, which brings the position back into range and sets the bars to it, and
 * update for a repaint.
 */
#include "imageviews/imageview.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "imageviews/videoframes.h"

namespace {

// Both limits are percentages, so 10000 shows a picture pixel a hundred view pixels wide. The
// lower one keeps zoom_percent above zero, as view_to_picture and paintEvent divide by it.
constexpr double min_zoom = 0.01;
constexpr double max_zoom = 10000.0;
// A drag shorter than this (in view pixels, either way) is a click, not a zoom rectangle.
constexpr int min_zoom_drag = 3;

} // namespace

ImageView::ImageView(QWidget *parent)
    : QWidget(parent)
{
}

ImageView::~ImageView() = default;

void ImageView::set_image(const QImage &image)
{
    // Read before the selection is reset below; the signal goes out last, when listeners already
    // find the new picture and no selection.
    const bool had_selection = has_selection();
    picture = image;
    zoom_percent = 100.0;
    scroll_x = scroll_y = 0;
    selection = SelectionShape::none;
    selected = QRect();
    dragging = false;
    update_scroll_bars();
    update();
    if (had_selection)
        emit selection_changed();
}

void ImageView::set_image_keeping_zoom(const QImage &image)
{
    // set_image puts the zoom back to 100, so the old value has to be saved first.
    const double zoom = zoom_percent;
    set_image(image);
    set_zoom(zoom);
}

void ImageView::clear()
{
    set_image(QImage());
}

QSizeF ImageView::zoomed_size() const
{
    return {picture.width() * zoom_percent / 100.0, picture.height() * zoom_percent / 100.0};
}

QSize ImageView::client_size() const
{
    // The bars are asked for isHidden and not isVisible, because a child of a view that is not on
    // screen itself is never visible, yet its room must be counted.
    int w = width();
    int h = height();
    if (vertical_bar && !vertical_bar->isHidden())
        w -= vertical_bar->width();
    if (horizontal_bar && !horizontal_bar->isHidden())
        h -= horizontal_bar->height();
    return {std::max(w, 0), std::max(h, 0)};
}

void ImageView::set_zoom(double percent)
{
    const QSize client = client_size();
    zoom_keeping(percent, QPointF(client.width() / 2.0, client.height() / 2.0));
}

void ImageView::zoom_keeping(double percent, const QPointF &view_point)
{
    const double old_zoom = zoom_percent;
    // Must be taken before zoom_percent changes, since the conversion uses the old zoom and
    // offset. Example: at 100 percent with scroll_x 50, view x 100 lies over picture x 150; at 200
    // percent scroll_x becomes 300 - 100 = 200, and the same pixel is under the point again.
    const QPointF kept = view_to_picture(view_point);
    zoom_percent = std::clamp(percent, min_zoom, max_zoom);
    update_scroll_bars();
    scroll_x = int(std::lround(kept.x() * zoom_percent / 100.0 - view_point.x()));
    scroll_y = int(std::lround(kept.y() * zoom_percent / 100.0 - view_point.y()));
    // The position just computed can be negative or past the end, as after zooming out near an
    // edge; this call clamps it and moves the bars along.
    update_scroll_bars();
    update();
    if (zoom_percent != old_zoom)
        emit zoom_changed(zoom_percent);
}

void ImageView::fit()
{
    if (picture.isNull() || width() <= 0 || height() <= 0)
        return;
    // A fitted picture needs no scroll bar, so the whole widget is the client area.
    const double zx = 100.0 * width() / picture.width();
    // The smaller of the two ratios lets both sides fit: a 2000 x 1000 picture in a 500 x 500
    // widget gives 25 and 50, so it is shown at 25 percent as 500 x 250.
    const double zy = 100.0 * height() / picture.height();
    const double old_zoom = zoom_percent;
    zoom_percent = std::clamp(std::min(zx, zy), min_zoom, max_zoom);
    scroll_x = scroll_y = 0;
    update_scroll_bars();
    update();
    if (zoom_percent != old_zoom)
        emit zoom_changed(zoom_percent);
}

QPoint ImageView::picture_offset() const
{
    const QSize client = client_size();
    const QSizeF size = zoomed_size();
    // Each direction is decided on its own: a picture that fits is centred and its scroll value
    // ignored, a larger one is moved back by it. In a client 300 wide, a zoomed width of 200 gives
    // 50, and a width of 500 with scroll_x 120 gives -120.
    const int x
        = size.width() <= client.width() ? int(std::lround((client.width() - size.width()) / 2)) : -scroll_x;
    const int y = size.height() <= client.height() ? int(std::lround((client.height() - size.height()) / 2))
                                                   : -scroll_y;
    return {x, y};
}

void ImageView::set_view_position(int x, int y)
{
    // Callers may pass any position, as mouseMoveEvent does with a drag beyond the edge;
    // update_scroll_bars clamps it.
    scroll_x = x;
    scroll_y = y;
    update_scroll_bars();
    update();
}

void ImageView::clamp_position()
{
    const QSize client = client_size();
    const QSizeF size = zoomed_size();
    // Rounded up so that a last fraction of a pixel can still be scrolled into view: a width of
    // 250.4 in a client of 200 allows positions up to 51.
    const int max_x = std::max(0, int(std::ceil(size.width())) - client.width());
    const int max_y = std::max(0, int(std::ceil(size.height())) - client.height());
    scroll_x = std::clamp(scroll_x, 0, max_x);
    scroll_y = std::clamp(scroll_y, 0, max_y);
}

QPointF ImageView::view_to_picture(const QPointF &point) const
{
    // The inverse of picture_to_view. Points over the margin give positions outside the picture,
    // negative or beyond its size, so callers that need pixels must clip.
    const QPoint origin = picture_offset();
    return {(point.x() - origin.x()) * 100.0 / zoom_percent, (point.y() - origin.y()) * 100.0 / zoom_percent};
}

QPointF ImageView::picture_to_view(const QPointF &point) const
{
    const QPoint origin = picture_offset();
    return {point.x() * zoom_percent / 100.0 + origin.x(), point.y() * zoom_percent / 100.0 + origin.y()};
}

void ImageView::set_mouse_interact(MouseInteract mode)
{
    interact = mode;
    // A drag begun in the old mode is dropped, so that its release is not carried out as an action
    // of the new one.
    dragging = false;
    update();
}

void ImageView::set_scroll_bars(ScrollBarSetting setting)
{
    scroll_bar_setting = setting;
    update_scroll_bars();
    update();
}

void ImageView::set_zoom_filter(ZoomFilter zoom_filter)
{
    filter = zoom_filter;
    update();
}

QColor ImageView::background() const
{
    return palette().color(QPalette::Window);
}

void ImageView::set_background(const QColor &colour)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colour);
    setPalette(colours);
    update();
}

void ImageView::set_selection(SelectionShape shape, const QRect &picture_rect)
{
    // The selection stays within the picture: in one of 100 x 80, a rectangle of 30 x 30 at (90,
    // 70) is cut to 10 x 10. One wholly outside, or any rectangle on a null picture, ends up empty
    // and removes the selection.
    const QRect inside = picture_rect.intersected(picture.rect());
    if (shape == SelectionShape::none || inside.isEmpty()) {
        deselect();
        return;
    }
    selection = shape;
    selected = inside;
    update();
    emit selection_changed();
}

void ImageView::deselect()
{
    const bool had_selection = has_selection();
    selection = SelectionShape::none;
    selected = QRect();
    update();
    if (had_selection)
        emit selection_changed();
}

void ImageView::set_shown(bool on)
{
    shown = on;
    // Without a parent, making the widget visible would open it as a window of its own, so only
    // the wish is recorded.
    if (parentWidget())
        setVisible(on);
}

bool ImageView::is_shown() const
{
    // isVisibleTo tells whether the view would show once its parent does, so a parent still hidden
    // does not make the answer false.
    return parentWidget() ? isVisibleTo(parentWidget()) : shown;
}

void ImageView::set_media_file(std::unique_ptr<VideoFile> file)
{
    media = std::move(file);
}

void ImageView::update_scroll_bars()
{
    // The setting limits only which bars may appear. A direction without a bar can still be
    // scrolled by dragging, since clamp_position does not look at the setting.
    const bool allow_h
        = scroll_bar_setting == ScrollBarSetting::horizontal || scroll_bar_setting == ScrollBarSetting::both;
    const bool allow_v
        = scroll_bar_setting == ScrollBarSetting::vertical || scroll_bar_setting == ScrollBarSetting::both;
    bool need_h = false;
    bool need_v = false;
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    if (!picture.isNull()) {
        const QSizeF size = zoomed_size();
        // The half pixel of tolerance keeps rounding in the zoom from bringing up a bar for a
        // picture that was just fitted.
        need_h = allow_h && size.width() > width() + 0.5;
        need_v = allow_v && size.height() > height() + 0.5;
        // One bar takes room from the other direction and may make its bar needed too.
        if (need_h && allow_v && !need_v)
            need_v = size.height() > height() - extent + 0.5;
        // With a widget of 300 x 300 and bars 16 wide, a zoomed picture of 290 x 400 needs the
        // upright bar; that leaves 284 across, so the level bar is needed too.
        if (need_v && allow_h && !need_h)
            need_h = size.width() > width() - extent + 0.5;
    }
    // A bar is made when first needed, belongs to this widget as its child, and is afterwards only
    // hidden or shown.
    if (need_h && !horizontal_bar) {
        horizontal_bar = new QScrollBar(Qt::Horizontal, this);
        connect(horizontal_bar, &QScrollBar::valueChanged, this, &ImageView::scroll_bar_moved);
    }
    if (need_v && !vertical_bar) {
        vertical_bar = new QScrollBar(Qt::Vertical, this);
        connect(vertical_bar, &QScrollBar::valueChanged, this, &ImageView::scroll_bar_moved);
    }
    // setRange and setValue can emit valueChanged, which runs scroll_bar_moved. Without this flag,
    // a change of the level bar would copy the upright bar's old value into scroll_y before the
    // new one is set below.
    updating_bars = true;
    if (horizontal_bar) {
        horizontal_bar->setGeometry(0, height() - extent, width() - (need_v ? extent : 0), extent);
        horizontal_bar->setVisible(need_h);
    }
    if (vertical_bar) {
        vertical_bar->setGeometry(width() - extent, 0, extent, height() - (need_h ? extent : 0));
        vertical_bar->setVisible(need_v);
    }
    // Has to follow the setVisible calls, because client_size subtracts the bars that are not
    // hidden, and to precede setValue, which takes the clamped position.
    clamp_position();
    const QSize client = client_size();
    const QSizeF size = zoomed_size();
    if (horizontal_bar) {
        horizontal_bar->setRange(0, std::max(0, int(std::ceil(size.width())) - client.width()));
        horizontal_bar->setPageStep(std::max(1, client.width()));
        horizontal_bar->setValue(scroll_x);
    }
    if (vertical_bar) {
        vertical_bar->setRange(0, std::max(0, int(std::ceil(size.height())) - client.height()));
        vertical_bar->setPageStep(std::max(1, client.height()));
        vertical_bar->setValue(scroll_y);
    }
    updating_bars = false;
}

void ImageView::scroll_bar_moved()
{
    if (updating_bars)
        return;
    // A direction whose bar is missing or hidden keeps its present position.
    scroll_x = horizontal_bar && !horizontal_bar->isHidden() ? horizontal_bar->value() : scroll_x;
    scroll_y = vertical_bar && !vertical_bar->isHidden() ? vertical_bar->value() : scroll_y;
    clamp_position();
    update();
}

void ImageView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    update_scroll_bars();
}

QRect ImageView::drag_picture_rect() const
{
    // The corners may come in any order. Both ends are rounded down and the right and bottom ones
    // left out: a drag from x 10.2 to 14.7 selects pixels 10 to 13. A drag within one pixel column
    // or row is therefore empty.
    const QPointF a = view_to_picture(drag_start);
    const QPointF b = view_to_picture(drag_now);
    const int left = int(std::floor(std::min(a.x(), b.x())));
    const int top = int(std::floor(std::min(a.y(), b.y())));
    const int right = int(std::floor(std::max(a.x(), b.x())));
    const int bottom = int(std::floor(std::max(a.y(), b.y())));
    return QRect(left, top, right - left, bottom - top).intersected(picture.rect());
}

void ImageView::zoom_to_view_rect(const QPointF &corner, const QPointF &other_corner)
{
    const QSize client = client_size();
    const QPointF a = view_to_picture(corner);
    const QPointF b = view_to_picture(other_corner);
    const double w = qAbs(b.x() - a.x());
    const double h = qAbs(b.y() - a.y());
    if (w <= 0 || h <= 0 || client.isEmpty())
        return;
    const QPointF centre((a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
    const double old_zoom = zoom_percent;
    // The smaller ratio makes the whole rectangle fit: 100 x 50 picture pixels in a client of 400
    // x 300 give 4 and 6, so the zoom becomes 400 percent.
    zoom_percent = std::clamp(100.0 * std::min(client.width() / w, client.height() / h), min_zoom, max_zoom);
    // Called here to settle which bars show at the new zoom, as the centring below needs the
    // client size they leave; the second call clamps the centred position.
    update_scroll_bars();
    const QSize new_client = client_size();
    scroll_x = int(std::lround(centre.x() * zoom_percent / 100.0 - new_client.width() / 2.0));
    scroll_y = int(std::lround(centre.y() * zoom_percent / 100.0 - new_client.height() / 2.0));
    update_scroll_bars();
    update();
    if (zoom_percent != old_zoom)
        emit zoom_changed(zoom_percent);
}

void ImageView::mousePressEvent(QMouseEvent *event)
{
    emit mouse_pressed(event->button(), event->modifiers(), event->position().toPoint());
    if (event->button() != Qt::LeftButton || interact == MouseInteract::none || picture.isNull()) {
        QWidget::mousePressEvent(event);
        return;
    }
    dragging = true;
    drag_start = drag_now = event->position().toPoint();
    // Moves are measured from the position at the press, not from the last move, so clamping at an
    // edge does not add up to a shift between pointer and picture.
    drag_start_position = QPoint(scroll_x, scroll_y);
    event->accept();
}

void ImageView::mouseMoveEvent(QMouseEvent *event)
{
    if (!dragging) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    drag_now = event->position().toPoint();
    if (interact == MouseInteract::scroll) {
        const QPoint moved = drag_now - drag_start;
        set_view_position(drag_start_position.x() - moved.x(), drag_start_position.y() - moved.y());
    } else {
        update();
    }
    event->accept();
}

void ImageView::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing another button during a drag lets the drag go on.
    if (!dragging || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        emit mouse_released(event->button());
        return;
    }
    dragging = false;
    drag_now = event->position().toPoint();
    switch (interact) {
    case MouseInteract::select_zoom: {
        const QPoint dragged = drag_now - drag_start;
        if (qAbs(dragged.x()) >= min_zoom_drag && qAbs(dragged.y()) >= min_zoom_drag)
            zoom_to_view_rect(drag_start, drag_now);
        break;
    }
    case MouseInteract::select_rectangle:
    case MouseInteract::select_ellipse: {
        const QRect rect = drag_picture_rect();
        const SelectionShape shape = interact == MouseInteract::select_rectangle ? SelectionShape::rectangle
                                                                                 : SelectionShape::ellipse;
        // An empty rectangle, as from a plain click, removes the selection.
        if (rect.isEmpty())
            deselect();
        else
            set_selection(shape, rect);
        break;
    }
    case MouseInteract::scroll:
    case MouseInteract::none:
        break;
    }
    update();
    event->accept();
    // Sent last, so that listeners find the new zoom or selection already in place.
    emit mouse_released(event->button());
}

void ImageView::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit double_clicked();
    // The base class handles a double click as a press by calling mousePressEvent, so
    // mouse_pressed follows double_clicked and a drag can start from it.
    QWidget::mouseDoubleClickEvent(event);
}

void ImageView::wheelEvent(QWheelEvent *event)
{
    const int delta = event->angleDelta().y();
    if (!wheel.zoom || picture.isNull() || delta == 0) {
        QWidget::wheelEvent(event);
        return;
    }
    // A usual wheel notch is a delta of 120. With a step of 10 percent, two notches give 1.1 * 1.1
    // = 1.21 and one notch back divides by 1.1, so equal turns up and down cancel out; finer
    // deltas give the matching fraction of a step.
    const double factor = std::pow(1.0 + wheel.step_percent / 100.0, delta / 120.0);
    const QSize client = client_size();
    const QPointF anchor
        = wheel.zoom_at_mouse ? event->position() : QPointF(client.width() / 2.0, client.height() / 2.0);
    zoom_keeping(zoom_percent * factor, anchor);
    event->accept();
}

namespace {

void draw_outline(QPainter &painter, SelectionShape shape, const QRectF &rect)
{
    // White under black dashes: the outline shows over light and dark pictures alike.
    for (int pass = 0; pass < 2; ++pass) {
        QPen pen(pass == 0 ? Qt::white : Qt::black, 1, pass == 0 ? Qt::SolidLine : Qt::DashLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        if (shape == SelectionShape::ellipse)
            painter.drawEllipse(rect);
        else
            painter.drawRect(rect);
    }
}

} // namespace

void ImageView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), background());
    if (picture.isNull())
        return;
    const QSize client = client_size();
    const QPoint origin = picture_offset();
    const QRectF whole(origin, zoomed_size());
    const QRectF target = whole.intersected(QRectF(QPointF(0, 0), QSizeF(client)));
    if (!target.isEmpty()) {
        // Only the visible part is drawn: a large picture at a high zoom stays cheap.
        const double scale = 100.0 / zoom_percent;
        // The visible part traced back to picture pixels, with fractions kept so that partly
        // visible pixels stay in place: at 200 percent with origin x -100 and a client 300 wide,
        // it starts at 50 and is 150 wide.
        const QRectF source((target.x() - origin.x()) * scale, (target.y() - origin.y()) * scale,
                            target.width() * scale, target.height() * scale);
        // At 100 percent pixels map one to one, so there is nothing to smooth.
        painter.setRenderHint(QPainter::SmoothPixmapTransform,
                              filter != ZoomFilter::none && zoom_percent != 100.0);
        painter.drawImage(target, picture, source);
    }
    painter.setClipRect(QRect(QPoint(0, 0), client));
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (has_selection()) {
        // The far corner is built from position plus size, because QRect's own bottomRight lies
        // one pixel short of the outer edge.
        const QRectF shown(
            picture_to_view(selected.topLeft()),
            picture_to_view(QPointF(selected.x() + selected.width(), selected.y() + selected.height())));
        draw_outline(painter, selection, shown);
    }
    // The rectangle being dragged is drawn directly in view pixels; normalized lets it be drawn up
    // or to the left as well.
    if (dragging && interact != MouseInteract::scroll) {
        const SelectionShape shape
            = interact == MouseInteract::select_ellipse ? SelectionShape::ellipse : SelectionShape::rectangle;
        draw_outline(painter, shape, QRectF(QRect(drag_start, drag_now).normalized()));
    }
}
