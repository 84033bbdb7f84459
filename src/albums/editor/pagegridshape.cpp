#include "albums/editor/pagegridshape.h"

#include <algorithm>

PageGridShape page_grid_shape(int width, int usable_height)
{
    PageGridShape shape;
    int w = page_thumbnail_width;
    int h = page_thumbnail_height;
    // At least one column and one row: a narrow or low panel would otherwise divide by zero.
    shape.columns = std::max(1, width / w);
    const int spare_width = width - shape.columns * w;
    if (spare_width > 0 && shape.columns < spare_width) {
        w += spare_width / shape.columns;
        h = int(w * 0.75);
    }
    shape.rows = std::max(1, usable_height / h);
    shape.gap = std::max(0, usable_height - shape.rows * h) / shape.columns;
    shape.cell_width = w;
    shape.cell_height = h;
    return shape;
}

PageGridJump page_grid_jump(int target, int first, const PageGridShape &shape, int page_count)
{
    const int cells = shape.cells();
    const int rows = shape.rows;
    PageGridJump jump;
    jump.first = first;
    // A number beyond the album goes to its last page, which the grid then shows.
    jump.page = std::clamp(target, 0, std::max(page_count - 1, 0));
    const int t = jump.page;
    const int q = t / cells;
    if (t < first) {
        jump.first = first - t < rows ? first - rows : cells * q;
        jump.first = std::max(jump.first, 0);
        jump.relay_out = true;
    } else if (t >= first + cells) {
        const int k = (t - first - cells) / rows;
        jump.first = k == 0 ? first + rows : k == 1 ? first + 2 * rows : cells * q;
        jump.relay_out = true;
    }
    return jump;
}
