#include "services/sharedservices.h"

#include "services/dropdownmenu.h"
#include "services/editstringwindow.h"
#include "services/messagewindow.h"
#include "services/popupmenu.h"
#include "services/screenuserinterface.h"
#include "services/waitpleasewindow.h"

void install_shared_services()
{
    install_wait_window();
    install_message_window();
    install_dropdown_menu_window();
    install_popup_menu_window();
    install_edit_string_window();
    install_user_interface(&screen_user_interface());
}
