#pragma once

// The arithmetic of the album editor's grid of all pages, apart from any widget. Integer
// division truncates toward zero.

// Cells of a grid panel: 180 x 135 (a page at 4/3), widened to share the panel's spare width
// when there is more of it than columns; the spare height spread between the rows.
struct PageGridShape
{
    int columns = 1;
    int rows = 1;
    int cell_width = 180;
    int cell_height = 135;
    int gap = 0; // above every row
    int cells() const { return columns * rows; }
};

constexpr int page_thumbnail_width = 180;
constexpr int page_thumbnail_height = 135;

// The shape of a panel width wide with usable_height for the cells. A panel narrower than one
// cell or lower than one row still has one column and one row.
PageGridShape page_grid_shape(int width, int usable_height);

// Where going to page target puts the grid: the first shown page (first when the grid stays),
// with target brought within the album's pages (page_count of them). relay_out is set when the
// grid must be laid out again from the new first page.
struct PageGridJump
{
    int first = 0;
    int page = 0;
    bool relay_out = false;
};
PageGridJump page_grid_jump(int target, int first, const PageGridShape &shape, int page_count);
