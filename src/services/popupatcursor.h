#pragma once

class QAction;
class QMenu;

// A window's own context menu (a QMenu it owns) opened at the mouse pointer moved by an
// offset; the chosen action (its triggered signal has run), or null when none was chosen.
QAction *popup_menu_at_cursor(QMenu *menu, int dx, int dy);
QAction *popup_menu_near_cursor(QMenu *menu); // offset (-5, -5)
QAction *popup_menu_above_cursor(QMenu *menu); // offset (-1, -90)
