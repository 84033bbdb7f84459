#include "albums/pagelayers/pagetitleplace.h"

#include <algorithm>

namespace {

// A title this close to a picture still reads as lying on it.
constexpr int title_clearance = 2;
// The steps of the search: fine enough to find a gap a title fits in, few enough to be quick.
constexpr int row_step = 2;
constexpr int column_step = 4;

bool lies_on_a_picture(const QRect &place, const QList<QRect> &pictures)
{
    const QRect kept = place.adjusted(-title_clearance, -title_clearance, title_clearance, title_clearance);
    return std::any_of(pictures.begin(), pictures.end(), [&](const QRect &picture) { return kept.intersects(picture); });
}

} // namespace

QRect page_title_place(const QRect &page, QSize title, const QList<QRect> &pictures, bool bottom)
{
    const int width = std::min(title.width(), page.width());
    const int height = title.height();
    const QRect own(page.left(), bottom ? page.bottom() + 1 - height : page.top(), width, height);
    if (!lies_on_a_picture(own, pictures) || height > page.height())
        return own;
    const int rows = (page.height() - height) / row_step;
    const int columns = (page.width() - width) / column_step;
    for (int row = 0; row <= rows; ++row) {
        const int top = bottom ? own.top() - row * row_step : own.top() + row * row_step;
        for (int column = 0; column <= columns; ++column) {
            const QRect place(page.left() + column * column_step, top, width, height);
            if (!lies_on_a_picture(place, pictures))
                return place;
        }
    }
    return own;
}
