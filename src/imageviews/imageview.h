#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>

#include <memory>

#include "imageviews/picturefiles/pictureread.h"

class QScrollBar;
class VideoFile;

// What a press and drag of the left mouse button does in an image view.
enum class MouseInteract {
    none,
    scroll, // drag the picture around
    select_zoom, // drag a rectangle; the view then zooms so that it fills the view
    select_rectangle, // drag a rectangular selection
    select_ellipse, // drag an elliptic selection inside the dragged rectangle
};

// What a turn of the mouse wheel does.
struct MouseWheelParams
{
    bool zoom = false; // the wheel zooms; otherwise it does nothing
    bool zoom_at_mouse = true; // the picture point under the mouse stays put; else the view's centre
    double step_percent = 8.0; // one notch changes the zoom by this share of itself
};

// Which scroll bars appear when the zoomed picture does not fit.
enum class ScrollBarSetting {
    none,
    horizontal,
    vertical,
    both,
};

// How a zoomed picture is drawn: unfiltered (nearest pixels), or smoothed.
enum class ZoomFilter {
    none,
    fast_linear,
    smooth,
};

enum class SelectionShape {
    none,
    rectangle,
    ellipse,
};

// A view that shows one picture at a zoom over the background: centred when it is smaller than
// the view, scrolled otherwise. The loaders put pictures into it, hide and show it and note how
// the last load ended; the picture is a value that callers copy out and put back. The mouse
// scrolls, zooms or selects as the view's mouse tool says; a selection is kept in picture
// pixels.
//
// A view without a parent widget is a scratch view (the hidden buffers of windows): showing it
// only marks it shown and never opens a window of its own.
class ImageView : public QWidget
{
    Q_OBJECT
public:
    explicit ImageView(QWidget *parent = nullptr);
    ~ImageView() override;

    const QImage &image() const { return picture; }
    void set_image(const QImage &image); // also zoom 100, scrolled to the top-left, no selection
    // An edit of the picture shown: set_image, and then the zoom the view had.
    void set_image_keeping_zoom(const QImage &image);
    void clear(); // an empty picture, zoom 100; the view stays shown or hidden
    bool is_empty() const { return picture.isNull(); }

    double zoom() const { return zoom_percent; }
    // The picture point at the centre of the view stays there.
    void set_zoom(double percent);
    void fit(); // the zoom at which the whole picture fills the view (small pictures grow too)
    // The picture's top-left corner in the view at the current zoom and scroll position.
    QPoint picture_offset() const;

    // Scroll position: how far the zoomed picture is scrolled, in view pixels. Only a picture
    // wider (higher) than the view scrolls; the position is kept within the picture.
    int view_x() const { return scroll_x; }
    int view_y() const { return scroll_y; }
    void set_view_position(int x, int y);

    // The part of the widget the picture is shown in: the widget without its shown scroll bars.
    QSize client_size() const;

    // Conversions between view pixels and picture pixels at the current zoom and position.
    QPointF view_to_picture(const QPointF &point) const;
    QPointF picture_to_view(const QPointF &point) const;

    MouseInteract mouse_interact() const { return interact; }
    void set_mouse_interact(MouseInteract mode);
    MouseWheelParams &mouse_wheel_params() { return wheel; }
    const MouseWheelParams &mouse_wheel_params() const { return wheel; }

    ScrollBarSetting scroll_bars() const { return scroll_bar_setting; }
    void set_scroll_bars(ScrollBarSetting setting);

    ZoomFilter zoom_filter() const { return filter; }
    void set_zoom_filter(ZoomFilter zoom_filter);

    QColor background() const;
    void set_background(const QColor &colour);

    // The selection, in picture pixels and within the picture; none while nothing is selected.
    bool has_selection() const { return selection != SelectionShape::none; }
    SelectionShape selection_shape() const { return selection; }
    QRect selection_rect() const { return selected; }
    void set_selection(SelectionShape shape, const QRect &picture_rect);
    void deselect();

    void set_shown(bool shown);
    bool is_shown() const; // for a child: it would show when its window shows

    // How the last load into the view ended; an aborted load is one that produced no picture.
    PictureError load_error() const { return last_error; }
    bool load_aborted() const { return last_error != PictureError::none; }
    void set_load_error(PictureError error) { last_error = error; }

    // The media file opened by the video-frame operations, or none.
    VideoFile *media_file() const { return media.get(); }
    void set_media_file(std::unique_ptr<VideoFile> file);

signals:
    // A selection was finished with the mouse, set or removed.
    void selection_changed();
    void zoom_changed(double percent);
    // Every mouse press and double click, whatever the mouse tool, for the owner window.
    void mouse_pressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);
    // Every mouse release, once the view has finished what the press began (a zoom rectangle
    // has zoomed).
    void mouse_released(Qt::MouseButton button);
    void double_clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    QSizeF zoomed_size() const;
    void zoom_keeping(double percent, const QPointF &view_point);
    void zoom_to_view_rect(const QPointF &corner, const QPointF &other_corner);
    QRect drag_picture_rect() const;
    void clamp_position();
    void update_scroll_bars();
    void scroll_bar_moved();

    QImage picture;
    double zoom_percent = 100.0;
    int scroll_x = 0;
    int scroll_y = 0;
    MouseInteract interact = MouseInteract::none;
    MouseWheelParams wheel;
    ScrollBarSetting scroll_bar_setting = ScrollBarSetting::none;
    ZoomFilter filter = ZoomFilter::fast_linear;
    SelectionShape selection = SelectionShape::none;
    QRect selected;

    // A drag of the left button in progress.
    bool dragging = false;
    QPoint drag_start;
    QPoint drag_now;
    QPoint drag_start_position; // scroll position when a scroll drag began

    QScrollBar *horizontal_bar = nullptr;
    QScrollBar *vertical_bar = nullptr;
    bool updating_bars = false;

    bool shown = true; // the scratch view's own mark
    PictureError last_error = PictureError::none;
    std::unique_ptr<VideoFile> media;
};
