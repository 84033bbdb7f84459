/*
 * Does edge arithmetic on rectangles whose right and bottom are left + width and top + height, one
 * past the last pixel. Nothing is clamped or reordered, so large insets can put right before left.
 */
#include "services/controlrects.h"

#include <QWidget>

ControlRect inset_rect(int left, int top, int right, int bottom, int dx, int dy)
{
    // The result is relative to the given corner: 10, 10, 110, 60 with dx 5 and dy 3 gives 5, 3,
    // 95, 47.
    return {dx, dy, right - left - dx, bottom - top - dy};
}

ControlRect inset_client_rect(const QWidget *form, int dx, int dy)
{
    if (!form)
        return {};
    return inset_rect(0, 0, form->width(), form->height(), dx, dy);
}

ControlRect zero_origin_rect(int left, int top, int right, int bottom)
{
    return {0, 0, right - left, bottom - top};
}

ControlRect rect_extend_right_bottom(int left, int top, int right, int bottom, int dr, int db)
{
    return {left, top, right + dr, bottom + db};
}

ControlRect rect_offset(int left, int top, int right, int bottom, int dx, int dy)
{
    return {left + dx, top + dy, right + dx, bottom + dy};
}

ControlRect rect_of_bevel(const QWidget *bevel)
{
    if (!bevel)
        return {};
    return {bevel->x(), bevel->y(), bevel->x() + bevel->width(), bevel->y() + bevel->height()};
}

bool rect_inside(const ControlRect &a_given, const ControlRect &b_given, bool sizes_only)
{
    ControlRect a = a_given;
    ControlRect b = b_given;
    // Moving both to the origin leaves just the sizes to compare.
    if (sizes_only) {
        a = zero_origin_rect(a.left, a.top, a.right, a.bottom);
        b = zero_origin_rect(b.left, b.top, b.right, b.bottom);
    }
    // Shared edges count as inside, so a rectangle is inside itself.
    return a.left >= b.left && b.right >= a.right && a.top >= b.top && b.bottom >= a.bottom;
}
