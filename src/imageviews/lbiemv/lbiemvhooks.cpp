/*
 * Keeps one shared set of eight pixmaps and hands them out by index, drawing a plain 16 by 16
 * picture for a slot that is null.
 */
#include "imageviews/lbiemv/lbiemvhooks.h"

#include <QPainter>

namespace {

// The static inside the function is built at the first call, so no pixmap exists during static
// initialization, before the application object that QPixmap needs.
std::array<QPixmap, 8> &picture_store()
{
    static std::array<QPixmap, 8> pictures;
    return pictures;
}

QPixmap drawn_picture(int i)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(QColor(40, 60, 80), 1));
    const auto lines = [&](int left, int right) {
        for (int y = 3; y <= 12; y += 3)
            painter.drawLine(left, y, right, y);
    };
    // Rows start at y 2 and 8, columns at left and then 6 further while x is at most 10: left 2
    // gives two columns, left 8 gives one.
    const auto squares = [&](int left) {
        for (int y = 2; y <= 10; y += 6)
            for (int x = left; x <= 10; x += 6)
                painter.fillRect(x, y, 4, 4, QColor(0, 120, 90));
    };
    switch (i) {
    case 0:
        lines(2, 13);
        break;
    case 1:
        lines(1, 6);
        squares(8);
        break;
    case 2:
        squares(2);
        break;
    case 3:
        painter.drawLine(4, 8, 11, 8);
        break;
    case 4:
        painter.drawRect(4, 4, 7, 7);
        break;
    case 5:
        painter.drawLine(4, 8, 11, 8);
        painter.drawLine(8, 4, 8, 11);
        break;
    case 6:
        painter.drawRect(2, 3, 11, 9);
        painter.fillRect(5, 6, 6, 4, QColor(0, 120, 90));
        break;
    default:
        painter.drawRect(2, 3, 11, 9);
        painter.drawLine(3, 4, 12, 11);
        break;
    }
    return pixmap;
}

} // namespace

void set_lbiemv_button_pictures(const std::array<QPixmap, 8> &pictures)
{
    picture_store() = pictures;
}

QPixmap lbiemv_button_picture(int i)
{
    if (i < 0 || i > 7)
        return {};
    // Asked slot by slot, so given and drawn pictures can stand side by side; a drawn one is made
    // anew at each call.
    if (picture_store()[i].isNull())
        return drawn_picture(i);
    return picture_store()[i];
}
