#pragma once

#include <functional>

#include "services/dropdownmenu.h"
#include "services/menulinebutton.h"
#include "services/modaldriver.h"

// Clicks the line with the id in the drop-down menu that shows next; after runs first, while the
// menu stands (to set up the driver of a menu that the choice opens).
inline void choose_menu_line(ModalDriver<TFormMenu1> &menu, int id, const std::function<void()> &after = {})
{
    menu.when_shown([id, after](TFormMenu1 *window) {
        if (after)
            after();
        for (MenuLineButton *line : window->findChildren<MenuLineButton *>())
            if (line->isVisible() && line->id == id) {
                line->click();
                return;
            }
    });
}
