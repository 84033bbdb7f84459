#pragma once

class QWidget;

// Rectangles as left, top, right and bottom edges, the right and bottom edges lying just
// outside (a control at left 10 with width 5 has right 15).
struct ControlRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const ControlRect &) const = default;
};

ControlRect inset_rect(int left, int top, int right, int bottom, int dx, int dy);
ControlRect inset_client_rect(const QWidget *form, int dx, int dy);
ControlRect zero_origin_rect(int left, int top, int right, int bottom);
ControlRect rect_extend_right_bottom(int left, int top, int right, int bottom, int dr, int db);
ControlRect rect_offset(int left, int top, int right, int bottom, int dx, int dy);
ControlRect rect_of_bevel(const QWidget *bevel);
// True when a lies inside b; with sizes_only both are first moved to the origin.
bool rect_inside(const ControlRect &a, const ControlRect &b, bool sizes_only);
