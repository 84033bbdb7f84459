/*
 * Converts between point sizes and font heights and applies the program's faces and font step.
 * pixel_table is the fixed base; font_size_table and font_height_table are derived from it, filled
 * at start-up and changed together by apply_font_step. Heights go into a QFont through
 * set_font_height, where the sign chooses between em and cell height.
 */
#include "services/fonts.h"

#include <QFontMetricsF>
#include <cmath>

const QString program_font_family = QStringLiteral("Liberation Sans");
const QString program_narrow_font_family = QStringLiteral("Liberation Sans Narrow");

namespace {

constexpr std::array<int, 72> make_pixel_table()
{
    std::array<int, 72> table{};
    table[0] = 1;
    table[1] = 2;
    for (int s = 2; s < 72; ++s)
        table[size_t(s)] = (s * 4 + 1) / 3; // nearest integer to s * 4 / 3 (never a half)
    return table;
}

constexpr int clamp_size(int size)
{
    return size < 5 ? 5 : (size > 18 ? 18 : size);
}

bool is_narrow_family(const QString &family)
{
    return family == program_narrow_font_family || family == QStringLiteral("Arial Narrow");
}

} // namespace

// Built by a constexpr function, so its values are there before the start-up fill of the other
// tables reads them.
const std::array<int, 72> pixel_table = make_pixel_table();

// Size 12 gives -16 and size -12 gives 16. Size 0 is raised to 5 but counts as not positive, so it
// gives 7, a cell height.
int font_height_for_size(int size)
{
    int s = size < 0 ? -size : size;
    s = s < 5 ? 5 : (s > 71 ? 71 : s);
    const int pixels = pixel_table[size_t(s)];
    return size > 0 ? -pixels : pixels;
}

std::array<int, 73> font_size_table{};
std::array<int, 73> font_height_table{};

void init_font_tables()
{
    for (int i = 0; i < 73; ++i)
        font_size_table[size_t(i)] = i;
    for (int i = 0; i < 73; ++i) {
        font_size_table[size_t(i)] = clamp_size(font_size_table[size_t(i)]);
        font_height_table[size_t(i)] = font_height_for_size(font_size_table[size_t(i)]);
    }
}

// Steps add up on the already clamped sizes, so a step back need not undo one: 18 with +2 stays
// 18, and -2 then makes it 16. Entries 0 to 4 keep size 5.
void apply_font_step(int step)
{
    for (int i = 5; i < 73; ++i) {
        font_size_table[size_t(i)] = clamp_size(font_size_table[size_t(i)] + step);
        font_height_table[size_t(i)] = font_height_for_size(font_size_table[size_t(i)]);
    }
}

namespace {
// The tables hold their step-0 values before any code runs.
const bool font_tables_ready = (init_font_tables(), true);
} // namespace

int font_height_table_entry(int size)
{
    (void)font_tables_ready;
    const int index = size < 0 ? 0 : (size > 72 ? 72 : size);
    return font_height_table[size_t(index)];
}

void set_font_height(QFont &font, int height)
{
    if (height == 0)
        return;
    if (height < 0) {
        font.setPixelSize(-height);
        return;
    }
    // A cell height: find the em that gives this ascent plus descent in this face.
    QFont probe = font;
    probe.setPixelSize(100);
    // Measured at 100 pixels and scaled: if ascent plus descent is 115, a cell height of 23 gives
    // an em of 20.
    const qreal cell = QFontMetricsF(probe).ascent() + QFontMetricsF(probe).descent();
    const int em = cell > 0 ? int(std::lround(height * 100.0 / cell)) : height;
    font.setPixelSize(qMax(1, em));
}

int font_point_size(const QFont &font)
{
    if (font.pointSizeF() > 0)
        return int(std::lround(font.pointSizeF()));
    // A font set in pixels has no point size, so it is converted at 96 dots per inch: 16 pixels
    // are 12 points.
    if (font.pixelSize() > 0)
        return int(std::lround(font.pixelSize() * 72.0 / 96.0));
    return 0;
}

void set_font_point_size(QFont &font, int size)
{
    font.setPointSize(qMax(1, size));
}

int narrow_font_step = 3;

void adjust_form_font(QFont &font, int step, bool full)
{
    if (!is_narrow_family(font.family())) {
        font.setFamily(program_font_family);
    } else if (step != 0) {
        // A non-zero step means the normal face stands in for the narrow one, made smaller to make
        // up for its wider letters: 12 points with step 3 become 9.
        font.setFamily(program_font_family);
        set_font_point_size(font, font_point_size(font) - step);
    } else {
        font.setFamily(program_narrow_font_family);
    }
    if (full) {
        const bool bold = font.bold();
        font.setItalic(false);
        font.setUnderline(false);
        font.setStrikeOut(false);
        font.setBold(bold);
        // Sizes outside the table (above 72, or none) read its nearest end.
        set_font_height(font, font_height_for_size(font_height_table_entry(font_point_size(font))));
    }
}
