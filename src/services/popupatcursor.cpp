/*
 * Runs a menu with its top-left corner at the pointer plus an offset, blocking in exec until it
 * closes.
 */
#include "services/popupatcursor.h"

#include <QCursor>
#include <QMenu>

QAction *popup_menu_at_cursor(QMenu *menu, int dx, int dy)
{
    if (!menu)
        return nullptr;
    return menu->exec(QCursor::pos() + QPoint(dx, dy));
}

QAction *popup_menu_near_cursor(QMenu *menu)
{
    return popup_menu_at_cursor(menu, -5, -5);
}

QAction *popup_menu_above_cursor(QMenu *menu)
{
    return popup_menu_at_cursor(menu, -1, -90);
}
