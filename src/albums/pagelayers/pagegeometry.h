#pragma once

#include <QRect>
#include <QRectF>
#include <QSize>

struct LAYERS_SRC;

// The arithmetic of an album page, apart from any view. Positions of pictures are pixels of
// the background picture; positions of texts are units of a page 1024 units wide, shown at
// unit x scale. Real values are truncated toward zero unless said otherwise.

// A layer's place in whole pixels, each number rounded.
QRect rounded_rect(const QRectF &rect);

// The two fixed slots of a page, in background pixels: side by side with a margin, shortened
// below for captions when the album's layout flag is 0.
struct AlbumPageSlots
{
    QRect first;
    QRect second;
};
AlbumPageSlots album_page_slots(QSize background, int layout_flag);

// A picture without a size: 0.4 x 0.6 of the view, the n-th such picture offset by a tenth
// of the background picture from the corner.
QRect default_picture_rect(int n, QSize view, QSize bitmap);

// Where a picture layer stands, and its aspect (height / width).
struct PictureLayerPlace
{
    QRect rect;
    double aspect = 1.0;
};
// The layer of entry (its stored numbers) as the n-th picture of the page: slot codes and
// default sizes resolved, the height following the loaded picture's aspect (picture empty when it
// could not be loaded), off-page positions brought back to 20, a slot picture shrunk into its
// slot and centred in it.
PictureLayerPlace place_picture_layer(const LAYERS_SRC &entry, int n, const AlbumPageSlots &fixed, QSize view,
                                      QSize bitmap, QSize picture);

// What places the page's texts on the screen. The layout factors and the small-screen shift
// only move labels on the screen; stored positions never take them in.
struct TextPlacementFrame
{
    AlbumPageSlots fixed_slots;
    QSize view; // the view's pixels
    double scale = 1.0; // view width / 1024
    double horizontal_factor = 1.0; // the viewer's layout factors
    double vertical_factor = 1.0;
    bool small_screen = false;
    double screen_vertical_factor = 1.0; // work-area height / 768
};

struct TextPlacement
{
    int x = 0; // page units once slot codes and staggering are resolved
    int y = 0;
    int left = 0; // the label's place on the view
    int top = 0;
    int slot = 0; // 0 free, 1 first slot, 2 second slot
};
// A text block stored at (x, y) as the n-th label of the page, label_height pixels high:
// slot codes take the slot's corner (the label centred in the slot's height), any other negative
// position the staggered 50 x n + 50; positions past the view come back 10 pixels before it.
TextPlacement place_text(int x, int y, int n, int label_height, const TextPlacementFrame &frame);
// The stored position of a label the user put at (left, top): place_text undone, rounded, and
// never below 0.
QPoint stored_text_position(int left, int top, const TextPlacementFrame &frame);
