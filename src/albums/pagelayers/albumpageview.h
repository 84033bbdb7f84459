#pragma once

#include <QGraphicsView>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

#include "albums/pagelayers/layerentries.h"
#include "albums/pagelayers/pagegeometry.h"
#include "albums/pagelayers/picturelayeritem.h"
#include "albums/pagelayers/textcolours.h"

class ImageView;
class QGraphicsPixmapItem;
class QGraphicsScene;
class QLabel;
struct ALBUM_3;
struct ALBUM_PAGE_3;
struct ALBUM_PAGE_TEXT_3;

// What set-up takes from the album for drawing its pages.
struct PageRenderSettings
{
    int font_size = 14;
    int shadow = 2; // radius of the pictures' soft shadow, 0 none
    int alignment = 0; // 0 left, 1 centred
    int layout_flag = 1; // 0 pages laid out for captions under the pictures
};

// The picture-layer interaction modes of set_page_layer_interaction.
constexpr int layers_move_and_resize = 1;
constexpr int layers_move_and_rotate = 2;
constexpr int layers_move_only = 3;
// Its layer arguments besides a layer index.
constexpr int layer_background = -3;
constexpr int layer_last = -2;
constexpr int layer_unchanged = -1;

// One album page drawn in layers: the album's background picture is layer 0, every picture
// source of the page one picture layer "Y" + n above it, every text block a transparent label
// "X" + n over the view. What the user does to the layers and labels is written back into the
// page record; a page drawn and written back with nothing done to it stays exactly as it was.
class AlbumPageView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit AlbumPageView(QWidget *parent = nullptr);
    ~AlbumPageView() override;

    // Layer 0: the background every page is drawn on; picture layers go.
    void set_background(const QImage &picture);
    QSize bitmap_size() const; // the background's pixels
    const QImage &background() const { return background_picture; }

    // Takes the album's settings and the view's geometry; before every render of another album's
    // page or after the view changed size. title_label (display mode only, may be null) shows the
    // page titles. 1.
    int set_up_album_page(QLabel *title_label, const ALBUM_3 &album, bool thumbnail_mode);
    // Draws the page; in thumbnail mode without texts and with the pictures merged into the
    // background (flat_page). The number of picture layers (0 in thumbnail mode).
    int render_album_page(ALBUM_PAGE_3 *page, bool thumbnail_mode, bool interactive);
    // A layer for the entry's picture; the caller appends the entry. Non-zero when the picture
    // was loaded.
    int add_picture_layer(LAYERS_SRC &entry, bool thumbnail_mode);
    void show_page_text_block(const ALBUM_PAGE_TEXT_3 &block, int number, bool interactive);
    // Places a label; 0 free position, 1 first slot, 2 second slot.
    int place_text_label(LAYERS_TXT &entry, const QList<QString> &lines, int x, int y, QLabel *label);
    // A caption under picture index + 1 (layout flag 0): 1 when one was placed.
    int add_picture_caption(int index);
    int add_picture_captions();
    // Mode: layers_move_and_resize, layers_move_and_rotate, layers_move_only, other none. Layer:
    // an index, or layer_background, layer_last, layer_unchanged. The current layer after it.
    int set_page_layer_interaction(int mode, int layer);
    // What the user did to the current picture: 5 selected, 4 moved, 1 resized, 2 turned (the
    // page then rebuilt), 0 nothing.
    int apply_page_layer_event(PageLayerEvent event);
    bool select_current_picture(); // a picture layer is current
    // Moves the current picture one place up (+1) or down (-1) in the stacking order; the index
    // of the neighbour, the current picture's own when nothing moved.
    int swap_picture_layer(int direction);
    // Dragging text labels with the mouse (positions relative to the label).
    void begin_text_drag(QLabel *label, QPoint at);
    void drag_text_label(QPoint at);
    void end_text_drag();
    // Writes the page shown back into its record.
    void rebuild_page_from_view();
    void remove_picture_layers();
    // The page's title in the title label, the same in the editor and the viewer: two blanks
    // and the title, at the top (or bottom) left corner inside the page's margin, or where it
    // lies on no picture (page_title_place); hidden when the title is empty.
    void show_page_title(const QString &title, bool bottom);
    // The title label at its place among the pictures now on the page, as high and as wide as
    // its text.
    void dock_title_label();
    // Where the title may stand: the page as shown, inside the margin its frame takes.
    QRect title_area() const;

    // ---- What the page editor changes on the page shown; each change is written into the page
    // record at once (the record is rebuilt from the view).
    // Appends a picture source to the page and its layer above the others. With take_place the
    // entry takes where its layer stands, and the record takes it at the next rebuild.
    void append_picture(LAYERS_SRC entry, bool take_place);
    void remove_picture(int layer); // layer 1..; no picture is current afterwards
    void turn_current_picture(int degrees); // by whole degrees, stored as a turn by the mouse is
    // The current picture shows another row: rotation 0, its width kept, its height following the
    // new picture's aspect. False when no picture is current or the picture is empty.
    bool replace_current_picture(int list, int row, const QImage &picture);
    // A text block appended to the page and shown as the next label "X" + n; the label.
    QLabel *append_text_block(const ALBUM_PAGE_TEXT_3 &block);
    // A caption under the current picture made a text block of the page; its label, or null.
    QLabel *add_caption_block();
    void set_text_lines(int number, const QList<QString> &lines);
    // The label goes; the later labels take the names of their new numbers.
    void remove_text_label(int number);
    void select_text(int number_plus_one) { selected_label = number_plus_one; } // 0 none
    QList<QLabel *> text_labels() const;

    // The background with the pictures merged, after a thumbnail-mode render.
    const QImage &flat_page() const { return flat_picture; }

    // ---- What the layers and the tests ask
    LayerInteraction layer_interaction() const { return interaction; }
    bool is_current_layer(const PictureLayerItem *item) const;
    void layer_event(PictureLayerItem *item, PageLayerEvent event);
    const std::vector<LAYERS_SRC> &picture_entries() const { return pictures; }
    const std::vector<LAYERS_TXT> &text_entries() const { return texts; }
    PictureLayerItem *picture_layer(int layer) const; // layer 1.. (entry layer - 1)
    int current_layer() const { return current; }
    const AlbumPageSlots &page_slots() const { return fixed_slots; }
    TextPlacementFrame text_frame() const;
    int selected_text() const { return selected_label; } // label number + 1, 0 none
    QSize shown_size() const { return view_size; } // the view's size at the last set-up

    // Set by the album editor's font settings; texts are drawn in it.
    unsigned text_colour = album_default_text_colour;
    // Set by the album viewer for its window; they move texts on the screen only.
    double horizontal_layout_factor = 1.0;
    double vertical_layout_factor = 1.0;
    int video_button_height = 35; // the viewer's, under video captions
    PageRenderSettings settings;

signals:
    // The page record was written back after something the user did.
    void page_changed();
    // What apply_page_layer_event made of an event of the current picture (5 selected, 4 moved,
    // 1 resized, 2 turned).
    void layer_notified(int code);
    // A mouse press on the view (not on a text label), after the layers took it.
    void view_pressed(Qt::MouseButton button, QPoint global);
    // The view changed its size: the page drawn no longer matches it.
    void view_resized();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fit_background();
    void clear_text_labels();
    QLabel *make_text_label(int number, bool interactive);
    // The picture at about the size shown; read_size is the picture's size as read, whose
    // aspect the layer takes.
    QImage load_layer_picture(const LAYERS_SRC &entry, QSize shown, bool thumbnail_mode, QSize &read_size);
    void restack_layers();

    QGraphicsScene *scene_ = nullptr;
    QGraphicsPixmapItem *base = nullptr;
    QImage background_picture;
    QImage flat_picture;
    std::unique_ptr<ImageView> buffer; // the picture read for a layer, for the small-photo maker
    QSize view_size;
    double scale = 1.0;
    AlbumPageSlots fixed_slots;
    ALBUM_PAGE_3 *page = nullptr;
    std::vector<LAYERS_SRC> pictures;
    std::vector<PictureLayerItem *> layers; // layers[i] is layer i + 1
    std::vector<LAYERS_TXT> texts;
    std::vector<QPointer<QLabel>> created_labels;
    QPointer<QLabel> title_label;
    QLabel *last_label = nullptr;
    LayerInteraction interaction = LayerInteraction::none;
    int current = 0;
    int selected_label = 0;
    bool dragging = false;
    int dragged_label = 0; // number + 1
    QPoint drag_start;
    std::vector<bool> dragged; // per text label: the user moved it
    bool small_screen_layout = false;
    double screen_vertical_factor = 1.0;
};
