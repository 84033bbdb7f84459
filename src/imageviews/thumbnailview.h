#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QString>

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

    ThumbnailLook look;
    StoreType store_type = StoreType::thumb;
    bool multi_selection = false;

    // Pictures
    int image_count() const { return int(thumbs.size()); }
    int append_image(); // shows the placeholder; returns its index
    void remove_image(int index);
    void swap_images(int a, int b);
    void clear(); // every slot and the selection gone; scrolled to the top
    void set_image(int index, const QImage &picture); // a null picture empties the slot
    void show_placeholder(int index);
    QImage image(int index) const; // null for an empty slot and for the placeholder
    bool shows_placeholder(int index) const;
    bool is_empty_slot(int index) const;
    QString image_file_name(int index) const;
    void set_image_file_name(int index, const QString &name);
    QString top_text(int index) const;
    void set_top_text(int index, const QString &text);
    QString info_text(int index) const;
    void set_info_text(int index, const QString &text);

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
    enum class SlotState { placeholder, picture, empty };
    struct Thumb
    {
        QImage picture;
        SlotState state = SlotState::placeholder;
        bool selected = false;
        QString file_name;
        QString top_text;
        QString info_text;
        mutable QPixmap scaled; // the picture at its drawn size
    };

    std::vector<Thumb> thumbs;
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
};

// The picture that empty thumbnails show until their own is loaded; the main window gives its
// own. Without it a plain frame is drawn.
void set_thumbnail_placeholder_picture(const QImage &picture);
QImage thumbnail_placeholder_picture();
