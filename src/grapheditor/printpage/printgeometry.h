#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>

// The geometry of the print page: an A4 landscape sheet, 3508 by 2480 pixels at 300 dots per
// inch (297 by 210 millimetres), its scaled preview on the screen and the pictures on it.

constexpr int a4_width_at_300 = 3508;
constexpr int a4_height_at_300 = 2480;
constexpr double a4_width_inches = 11.69;
constexpr double a4_width_millimetres = 297.0;
constexpr int first_page_dpi_default = 300;
constexpr int smallest_print_scale = 5; // percent

// The page resolutions offered, and a ninth slot for one that is none of them.
constexpr std::array<int, 8> page_dpi_table{96, 150, 200, 300, 400, 600, 800, 1200};

// The page's size in pixels at a resolution: d x 3508 / 300 + 0.5 by d x 2480 / 300 + 0.5.
int page_width_pixels(int dpi);
int page_height_pixels(int dpi);
QSize page_size_pixels(int dpi);

// The resolution an empty page takes from its first picture: the picture's own, raised to 300
// (or 600) when a picture of less than 150 dpi is wider than the page, and to 300 below 96.
int first_picture_page_dpi(int picture_dpi, int picture_width);

// The preview's place in the area between the page's top bar (ending at top) and its tool bar:
// the area's width less 10 with the page's shape, or, when that is too tall, the free height
// less 5 and the width from it, centred; centred vertically in the free height below top.
QRect print_preview_rect(int area_width, int top, int free_height);

// The size of a picture's view on the preview: its width at the scale (percent) on a page
// page_width pixels wide shown preview_width wide, the height from the picture's aspect; a
// quarter turn exchanges them.
QSize print_view_size(int picture_width, int picture_height, int scale, int angle, int preview_width,
                      int page_width);

// The scale (percent) at which a view of view_size fits the preview: by the heights when the
// view is relatively taller than the preview, else by the widths.
int fitting_print_scale(QSize view_size, QSize preview_size);

// Where a view at `at` goes when aligned: 0 to the top, 1 bottom, 2 left or 3 right margin of
// margin_mm, 4 the centre of the preview (integer halves). The margin in preview pixels keeps its
// fraction until the whole place is known: only the result drops it.
enum class PrintAlignment { top = 0, bottom = 1, left = 2, right = 3, centre = 4 };
QPoint aligned_print_position(PrintAlignment where, QPoint at, QSize view_size, QSize preview_size,
                              double preview_pixels_per_mm, int margin_mm);

// The top-left corner of the n-th picture placed (n pictures already on the page): 20 n + 20 on
// each axis where the view leaves room, else 0.
QPoint cascade_position(int placed, QSize view_size, QSize preview_size);
