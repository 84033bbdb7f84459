/*
 * Works out where pictures and texts stand, from arguments alone and without keeping any state.
 * For pictures, the slots from album_page_slots are handed to place_picture_layer, which falls
 * back on default_picture_rect when no usable size is stored. Texts go to the screen through
 * place_text and come back through stored_text_position; both use the same small-screen shift, so
 * a change to one needs its counterpart in the other.
 */
#include "albums/pagelayers/pagegeometry.h"

#include <QPoint>

#include <algorithm>
#include <cmath>

#include "albums/pagelayers/layerentries.h"
#include "model/albumrecords.h"

namespace {

// The small screen shifts labels right by 25 and back left by 42 rows of the screen's height.
int small_screen_shift(const TextPlacementFrame &frame)
{
    // At a factor of 1.0 the shift is 25 - 42 = -17, so labels move left; at 0.5 it is 25 - 21 =
    // 4, to the right.
    return frame.small_screen ? 25 - int(42 * frame.screen_vertical_factor) : 0;
}

} // namespace

QRect rounded_rect(const QRectF &rect)
{
    // Width and height are rounded on their own, not from the edges: x 10.4 with width 20.4 gives
    // 10 and 20, although the right edge lies at 30.8.
    return QRect(int(std::lround(rect.x())), int(std::lround(rect.y())), int(std::lround(rect.width())),
                 int(std::lround(rect.height())));
}

AlbumPageSlots album_page_slots(QSize background, int layout_flag)
{
    // A 1024 x 768 background gives slots 481 x 732 at x 21 and x 522, leaving 20 pixels between
    // them. With layout flag 0 they start at y 39 and are 612 high.
    const int width = background.width() / 2 - 31;
    const int height = background.height() - 36;
    AlbumPageSlots made{QRect(21, 18, width, height), QRect(background.width() / 2 + 10, 18, width, height)};
    if (layout_flag == 0) {
        // Room for the captions under the pictures.
        for (QRect *slot : {&made.first, &made.second})
            *slot = QRect(slot->x(), 39, slot->width(), slot->height() - 120);
    }
    return made;
}

QRect default_picture_rect(int n, QSize view, QSize bitmap)
{
    return QRect(int(n * bitmap.width() * 0.1 + 10), int(n * bitmap.height() * 0.1 + 10), int(0.4 * view.width()),
                 int(0.6 * view.height()));
}

PictureLayerPlace place_picture_layer(const LAYERS_SRC &entry, int n, const AlbumPageSlots &fixed, QSize view,
                                      QSize bitmap, QSize picture)
{
    QRect rect(entry.x, entry.y, entry.width, entry.height);
    const QRect *slot = nullptr;
    if (entry.x == album_first_slot)
        slot = &fixed.first;
    else if (entry.x == album_second_slot)
        slot = &fixed.second;
    if (slot)
        rect = *slot;
    // One missing side is enough to replace the whole rectangle, stored position included.
    if (rect.width() <= 0 || rect.height() <= 0)
        rect = default_picture_rect(n, view, bitmap);
    double aspect = rect.width() > 0 ? double(rect.height()) / rect.width() : 1.0;
    if (picture.width() > 0 && picture.height() > 0) {
        const double picture_aspect = double(picture.height()) / picture.width();
        if (picture_aspect != aspect) {
            aspect = picture_aspect;
            rect.setHeight(int(rect.width() * aspect));
        }
    }
    // Layers are placed in background pixels, so a picture off the page is judged by the
    // background, not by the (possibly smaller) view.
    if (rect.x() >= bitmap.width())
        rect.moveLeft(20);
    if (rect.y() >= bitmap.height())
        rect.moveTop(20);
    if (slot) {
        int width = rect.width();
        int height = rect.height();
        if (width > slot->width()) {
            width = slot->width();
            height = int(width * aspect);
        }
        // Checked after the width, so the height has the last word. A picture of aspect 2 in a 481
        // x 732 slot at x 21 would be 962 high; it becomes 366 x 732 and is centred at x 21 + 57 =
        // 78.
        if (height > slot->height()) {
            height = slot->height();
            width = int(height / aspect);
        }
        rect = QRect(slot->x() + (slot->width() - width) / 2, slot->y() + (slot->height() - height) / 2, width,
                     height);
    }
    return {rect, aspect};
}

TextPlacement place_text(int x, int y, int n, int label_height, const TextPlacementFrame &frame)
{
    TextPlacement placed;
    // Slot codes are tested first, because the next branch would take a negative code for a
    // staggered position.
    if (x == album_first_slot || x == album_second_slot) {
        placed.slot = x == album_first_slot ? 1 : 2;
        const QRect &slot = placed.slot == 1 ? frame.fixed_slots.first : frame.fixed_slots.second;
        x = slot.x();
        y = slot.y();
    } else if (x < 0 || y < 0) {
        x = 50 * n + 50;
        y = x;
    }
    // Taken before the factors, centring and limits below, which therefore affect only left and
    // top.
    placed.x = x;
    placed.y = y;
    if (frame.horizontal_factor != 1.0 || frame.vertical_factor != 1.0) {
        x = int(x * frame.horizontal_factor);
        y = int(y * frame.vertical_factor);
    }
    if (x >= frame.view.width())
        x = frame.view.width() - 10;
    int left = int(x * frame.scale);
    if (placed.slot) {
        const QRect &slot = placed.slot == 1 ? frame.fixed_slots.first : frame.fixed_slots.second;
        y += (slot.height() - label_height) / 2;
    }
    // The shift is in screen pixels, so it is added after scaling.
    if (frame.small_screen)
        left = std::max(left + small_screen_shift(frame), 5);
    if (y >= frame.view.height())
        y = frame.view.height() - 10;
    placed.left = left;
    placed.top = int(y * frame.scale);
    return placed;
}

QPoint stored_text_position(int left, int top, const TextPlacementFrame &frame)
{
    // Undoes the shift first, then the scaling: at scale 0.5 with a shift of -17, left 183 becomes
    // 200 and then 400 units. Slot centring is not undone, so a label from a slot comes back as a
    // free position. With a factor of 0 or less the pixel value is kept instead of being divided.
    const double across = frame.scale * frame.horizontal_factor;
    const double down = frame.scale * frame.vertical_factor;
    // Clamped at 0: a negative position would be taken for the staggered place of a new text.
    return QPoint(std::max(across > 0 ? int(std::lround((left - small_screen_shift(frame)) / across)) : left, 0),
                  std::max(down > 0 ? int(std::lround(top / down)) : top, 0));
}
