/*
 * Pure calculations that tie together the A4 page in pixels, its preview on the screen and the
 * pictures' views on that preview. Page sizes scale from the 300 dpi constants, and the preview
 * keeps the same proportions. Results are whole pixels or percents, and several functions return
 * an empty size or rectangle, or a default, for unusable input.
 */
#include "grapheditor/printpage/printgeometry.h"

namespace {

constexpr int preview_side_margin = 5;
constexpr int cascade_step = 20;

} // namespace

int page_width_pixels(int dpi)
{
    return int(dpi * double(a4_width_at_300) / 300.0 + 0.5);
}

int page_height_pixels(int dpi)
{
    return int(dpi * double(a4_height_at_300) / 300.0 + 0.5);
}

QSize page_size_pixels(int dpi)
{
    return {page_width_pixels(dpi), page_height_pixels(dpi)};
}

int first_picture_page_dpi(int picture_dpi, int picture_width)
{
    int dpi = picture_dpi;
    if (dpi < 150) {
        if (picture_width > page_width_pixels(dpi))
            dpi = 300;
        // Tests again at the resolution just chosen. A picture 4000 wide at 96 dpi exceeds 1123,
        // goes to 300, still exceeds 3508 and ends at 600; one 2000 wide stops at 300.
        if (picture_width > page_width_pixels(dpi))
            dpi = 600;
    }
    if (dpi < 96)
        dpi = first_page_dpi_default;
    return dpi;
}

QRect print_preview_rect(int area_width, int top, int free_height)
{
    int width = area_width - 2 * preview_side_margin;
    int height = int(width * double(a4_height_at_300) / a4_width_at_300 + 0.5);
    int left = preview_side_margin;
    // With an area 1010 wide the height is first 707. If only 505 is free, the height becomes 500,
    // the width 707 and the left edge 151.
    if (height > free_height) {
        height = free_height - preview_side_margin;
        width = int(height * double(a4_width_at_300) / a4_height_at_300 + 0.5);
        left = (area_width - width) / 2;
    }
    if (width < 1 || height < 1)
        return {};
    return {left, top + (free_height - height) / 2, width, height};
}

QSize print_view_size(int picture_width, int picture_height, int scale, int angle, int preview_width,
                      int page_width)
{
    if (picture_width <= 0 || page_width <= 0)
        return {};
    // A picture 1754 wide at 50 percent, on a page of 3508 shown 1000 wide, gets a view 250 wide.
    const int w = int(double(preview_width) * scale * picture_width / (double(page_width) * 100) + 0.5);
    const int h = int(double(picture_height) / picture_width * w + 0.5);
    const bool quarter = angle % 180 != 0;
    return quarter ? QSize(h, w) : QSize(w, h);
}

int fitting_print_scale(QSize view_size, QSize preview_size)
{
    if (view_size.isEmpty() || preview_size.isEmpty())
        return 100;
    // The tighter side decides: a 250 by 125 view in a 1000 by 707 preview is relatively flatter,
    // so the widths give 400. The percentage is relative to the view size passed in.
    const double view_ratio = double(view_size.height()) / view_size.width();
    const double preview_ratio = double(preview_size.height()) / preview_size.width();
    if (view_ratio > preview_ratio)
        return int(preview_size.height() * 100.0 / view_size.height() + 0.5);
    return int(preview_size.width() * 100.0 / view_size.width() + 0.5);
}

QPoint aligned_print_position(PrintAlignment where, QPoint at, QSize view_size, QSize preview_size,
                              double preview_pixels_per_mm, int margin_mm)
{
    const double margin = margin_mm * preview_pixels_per_mm;
    switch (where) {
    case PrintAlignment::top:
        at.setY(int(margin));
        break;
    case PrintAlignment::bottom:
        // Truncated once at the end: 707 - 125 - 16.85 gives 565, while a margin cut to 16
        // beforehand would give 566.
        at.setY(int(preview_size.height() - view_size.height() - margin));
        break;
    case PrintAlignment::left:
        at.setX(int(margin));
        break;
    case PrintAlignment::right:
        at.setX(int(preview_size.width() - view_size.width() - margin));
        break;
    case PrintAlignment::centre:
        at = QPoint((preview_size.width() - view_size.width()) / 2, (preview_size.height() - view_size.height()) / 2);
        break;
    }
    return at;
}

QPoint cascade_position(int placed, QSize view_size, QSize preview_size)
{
    // With two pictures placed the step is 60. Each axis is tested separately, so a view nearly as
    // wide as the preview starts at 0 across but can still step down.
    const int step = cascade_step * placed + cascade_step;
    return {view_size.width() < preview_size.width() - cascade_step ? step : 0,
            view_size.height() < preview_size.height() - cascade_step ? step : 0};
}
