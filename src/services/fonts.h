#pragma once

#include <QFont>
#include <QString>
#include <array>

// Font sizes and heights. A height follows the classic convention: negative, the character
// height in pixels (the em); positive, the cell height (ascent plus descent).

// The program's faces: Liberation Sans stands for Arial, Liberation Sans Narrow for Arial Narrow.
extern const QString program_font_family;
extern const QString program_narrow_font_family;

// Pixel heights for the point sizes 0..71: round(s * 4 / 3); entries 0 and 1 hold 1 and 2.
extern const std::array<int, 72> pixel_table;

// The font height for a point size: |size| clamped to 5..71, negative for a positive size
// (a character height), positive for a negative size (a cell height).
int font_height_for_size(int size);

// The size each nominal size 0..72 gets after the program's font step, clamped to 5..18,
// and its height. Filled for step 0 before anything runs.
extern std::array<int, 73> font_size_table;
extern std::array<int, 73> font_height_table;
void init_font_tables(); // sizes i at index i, then font step 0
void apply_font_step(int step); // adds the step to the sizes 5..72 and recomputes heights
int font_height_table_entry(int size); // sizes outside 0..72 read the nearest end of the table

// Reading and writing a QFont by the conventions above.
void set_font_height(QFont &font, int height);
int font_point_size(const QFont &font);
void set_font_point_size(QFont &font, int size);

// Arial Narrow shrinks by this many points when no narrow face is installed; decided on the
// first form scaling.
extern int narrow_font_step;

// The font adjustment of form scaling: the face becomes the program's face (a narrow face
// stays narrow when one is installed, else it becomes the normal face, smaller by the step);
// with full adjustment only bold is kept and the height comes from the font height table.
void adjust_form_font(QFont &font, int step, bool full);
