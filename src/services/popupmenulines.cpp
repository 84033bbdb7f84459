/*
 * Keeps a list of menu lines and copies it to the shared pop-up window at each show. Adding only
 * appends records; show turns them into buttons and separators, waits for the choice and empties
 * the window, so several menus can use it in turn.
 */
#include "services/popupmenulines.h"

#include "services/menulinebutton.h"
#include "services/popupmenu.h"

int menu_line_height_of_size_code(int size_code)
{
    switch (size_code) {
    case 1:
        // 28 * 1.4 is 39.2, cut to 39.
        return int(menu2_line_height * 1.4);
    case 2:
        return menu2_line_height * 2;
    case 3:
        return menu2_line_height * 3;
    default:
        return menu2_line_height;
    }
}

void MENU_POP_UP_2::clear()
{
    lines.clear();
}

void MENU_POP_UP_2::add_line(int id, const QString &caption, int enabled, int separator, int size_code)
{
    MENU_POP_UP_LINE line;
    line.id = id;
    line.caption = caption;
    line.enabled = enabled;
    line.separator = separator;
    line.size_code = size_code;
    lines.push_back(line);
}

void MENU_POP_UP_2::add_item(int id, const QString &caption)
{
    add_line(id, caption, 1, 0, 0);
}

void MENU_POP_UP_2::add_item_enabled(int id, const QString &caption, int enabled)
{
    add_line(id, caption, enabled, 0, 0);
}

void MENU_POP_UP_2::add_item_sized(int id, const QString &caption, int enabled, int size_code)
{
    add_line(id, caption, enabled, 0, size_code);
}

void MENU_POP_UP_2::add_separator()
{
    add_line(0, QString(), 0, 1, 0);
}

void MENU_POP_UP_2::set_item_enabled(int id, int enabled)
{
    for (MENU_POP_UP_LINE &line : lines)
        if (line.id == id) {
            line.enabled = enabled;
            return;
        }
}

int MENU_POP_UP_2::show(int background)
{
    TFormMenu2 *menu = installed_popup_menu();
    if (!menu)
        return 0;
    clear_menu2();
    for (const MENU_POP_UP_LINE &line : lines) {
        if (line.separator != 0) {
            // The window's separator id replaces the stored 0, which would end the line count
            // there.
            add_menu2_separator();
            continue;
        }
        // The height is set after add_line, which resets it to 28. Lines past the 21st get no
        // button and are skipped.
        if (MenuLineButton *button = menu->add_line(line.caption, line.enabled, line.id))
            button->resize(button->width(), menu_line_height_of_size_code(line.size_code));
    }
    const int chosen = show_menu2(background);
    clear_menu2();
    return chosen;
}
