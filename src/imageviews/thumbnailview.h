#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <memory>
#include <vector>

#include "imageviews/clicktracker.h"
#include "imageviews/thumbnailslots.h"

// How a thumbnail view draws its cells. Change the fields, then call update_view().
struct ThumbnailLook
{
    int thumb_width = 140;
    int thumb_height = 140;
    int horizontal_border = 5; // space between cells and around them
    int vertical_border = 5;
    int selection_width = 4; // the frame of a selected cell
    int upper_gap = 0; // room above the picture for the top text
    int bottom_gap = 0; // room below the picture; without it the info text lies over the picture
    int grid_width = -1; // columns; -1 as many as fit
    QColor background = QColor(214, 214, 214);
    QColor selected_background = Qt::white;
    QColor selection_colour = Qt::red;
    QColor thumbnail_border_colour = QColor(214, 214, 214);
    QColor top_text_colour = Qt::black;
    QColor info_text_colour = Qt::gray;
    QFont top_text_font;
    QFont info_text_font;
};

// A scrolling grid of thumbnails, one picture per slot, each with a file name, a text above it
// and an information text. Slots start out showing the shared placeholder picture until a
// picture is put into them; a slot can also be empty. One slot is the selected item (the one
// the keys move); with multi-selection further slots can be selected beside it.
//
// By default every slot keeps its picture. A view with a bounded hold keeps decoded only the
// pictures of the slots in sight and of the nearest others, up to picture_limit(); the pictures
// further away are let go. A let-go picture keeps the compressed bytes it was read from (or,
// when it had none, a JPEG of itself) while all such bytes fit in the packed budget, and is then
// drawn again at once when it comes back in sight; otherwise only where it was read from is
// kept, and its owner reads it again (needs_reading) when it comes back in sight. Pictures
// that were not read from a file are never let go.
//
// Mouse and key handling: a left press selects the slot under the mouse (Ctrl adds or removes
// it, Shift takes the range from the selected item when multi-selection is on); the arrow,
// Home, End and page keys move the selected item. The view reports presses, releases, clicks,
// double clicks and moves in viewport coordinates; a double click gives no second click.
class ThumbnailView : public QAbstractScrollArea, public ThumbnailSlots
{
    Q_OBJECT

public:
    enum class StoreType {
        thumb, // pictures are kept reduced to the thumbnail size
        normal, // pictures are kept as they come (small photos are small already)
    };
    enum class ScrollBarMode { as_needed, always, never };

    explicit ThumbnailView(QWidget *parent = nullptr);

    // Compressed bytes a bounded hold keeps by default.
    static constexpr qint64 default_packed_budget = qint64(48) << 20;
    // Decoded pictures a bounded hold keeps at least (and three screens' worth of cells when
    // that is more).
    static constexpr int least_picture_limit = 200;

    ThumbnailLook look;
    StoreType store_type = StoreType::thumb;
    bool multi_selection = false;

    // Pictures
    int image_count() const { return int(thumbs.size()); }
    int append_image(); // shows the placeholder; returns its index
    int append_images(int count); // count placeholders at once; returns the first new index
    void reserve_images(int count); // room for count slots in all, so that appending does not copy
    void remove_image(int index);
    // The pictures at the indexes (ascending, each once), laid out once.
    void remove_images(const std::vector<int> &indexes);
    void swap_images(int a, int b);
    void clear(); // every slot and the selection gone; scrolled to the top
    void set_image(int index, const QImage &picture); // a null picture empties the slot
    void show_placeholder(int index);
    // Null for an empty slot, for the placeholder and for a let-go picture that needs reading.
    QImage image(int index) const;
    bool shows_placeholder(int index) const;
    bool is_empty_slot(int index) const;
    QString image_file_name(int index) const;
    void set_image_file_name(int index, const QString &name);
    QString top_text(int index) const;
    void set_top_text(int index, const QString &text);
    QString info_text(int index) const;
    void set_info_text(int index, const QString &text);

    // Holding pictures (see above)
    void set_bounded_hold(bool bounded, qint64 packed_budget = default_packed_budget);
    bool bounded_hold() const { return bounded; }
    int picture_limit() const; // 0: no limit
    int held_picture_count() const { return held; }
    qint64 packed_byte_count() const { return packed_total; }
    bool is_let_go(int index) const;
    // A let-go picture with nothing in memory to draw it again: its source must be read.
    bool needs_reading(int index) const;
    ThumbnailSource image_source(int index) const; // where the slot's picture was read from

    // Selection
    int selected_item() const { return selected; } // -1 none
    void select_item(int index); // the slot alone; -1 deselects all
    void add_to_selection(int index); // it also becomes the selected item
    void remove_from_selection(int index);
    void deselect_all();
    bool is_selected(int index) const;
    std::vector<int> selected_items() const; // ascending
    int selection_count() const;

    // Geometry, in viewport coordinates
    int column_count() const;
    QRect image_rect(int index) const; // the whole cell, texts included
    int image_at(const QPoint &point) const; // -1 when no cell lies under the point
    int image_visibility(int index) const; // 0 hidden, 1 partly, 2 wholly visible
    // The slots at least partly inside the area, ascending (the view's own visibility aside).
    std::vector<int> indexes_in_sight() const;
    void center_image(int index);
    void center_selected();
    ScrollBarMode scroll_bar_mode() const { return bar_mode; }
    void set_scroll_bar_mode(ScrollBarMode mode);
    bool vertical_bar_shown() const { return bar_shown; }
    QSize area_size() const; // the part that shows cells

    // Lays the cells out again after a change of the look or of the size, and repaints.
    void update_view();

    // ThumbnailSlots
    int slot_count() const override { return image_count(); }
    void set_slot_image(int slot, const QImage &picture) override;
    int slot_picture_side() const override;
    void set_slot_read_image(int slot, const QImage &picture, const ThumbnailSource &source,
                             const QByteArray &packed) override;
    bool keeps_packed_pictures() const override { return bounded; }

signals:
    void mouse_pressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);
    void mouse_released(Qt::MouseButton button, QPoint position);
    void clicked();
    void double_clicked();
    void mouse_moved(QPoint position);
    void selection_moved_by_key();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    enum class SlotState {
        placeholder,
        picture,
        let_go, // a picture was there: drawn again from its packed bytes, or read again by the owner
        empty,
    };
    struct Thumb
    {
        QImage picture;
        SlotState state = SlotState::placeholder;
        bool selected = false;
        QString file_name;
        QString top_text;
        QString info_text;
        ThumbnailSource source; // where the picture was read from; unset: not from a file
        QByteArray packed; // the compressed picture, kept while a bounded hold has room for it
        // The picture at its drawn size, made when it is first drawn (a slot that was never drawn
        // costs no pixmap at all).
        mutable std::unique_ptr<QPixmap> scaled;
    };

    std::vector<Thumb> thumbs;
    bool bounded = false;
    qint64 packed_budget = 0;
    int held = 0; // slots holding a decoded picture
    qint64 packed_total = 0;
    int selected = -1;
    ScrollBarMode bar_mode = ScrollBarMode::as_needed;
    bool bar_shown = false;
    ClickTracker clicks;

    bool valid(int index) const { return index >= 0 && index < image_count(); }
    int columns_for(int width) const;
    int cell_height() const;
    int content_height(int columns) const;
    int scroll_offset() const;
    void relayout();
    void draw_cell(QPainter &painter, int index, const QRect &cell) const;
    void move_selection_to(int index, bool extend);

    // The bookkeeping of the bounded hold: every change of a slot's picture or bytes goes
    // through these, so that the counts stay right.
    void put_picture(Thumb &thumb, const QImage &picture, SlotState state);
    void put_packed(Thumb &thumb, const QByteArray &packed);
    void forget(Thumb &thumb); // picture and bytes gone (the slot is refilled or removed)
    void let_go(Thumb &thumb);
    bool bring_back(Thumb &thumb); // a let-go picture from its bytes; false without them
    // Lets go of the pictures and drops the bytes furthest from the slots in sight until both
    // are within their limits again; slots in sight keep their pictures.
    void trim_hold();
    std::vector<int> slots_by_distance(const std::vector<int> &candidates) const;
};

// The picture that empty thumbnails show until their own is loaded; the main window gives its
// own. Without it a plain frame is drawn.
void set_thumbnail_placeholder_picture(const QImage &picture);
QImage thumbnail_placeholder_picture();
