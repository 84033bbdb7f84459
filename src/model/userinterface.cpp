#include "model/userinterface.h"

namespace {
// The one installed interface; owned by whoever installed it.
UserInterface *user_interface = nullptr;
} // namespace

void install_user_interface(UserInterface *ui)
{
    user_interface = ui;
}

UserInterface *installed_user_interface()
{
    return user_interface;
}

int choose_from_menu(const QString &title, const QList<MENU_CHOICE> &lines)
{
    return user_interface ? user_interface->choose_from_menu(title, lines) : 0;
}
