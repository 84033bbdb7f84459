/*
 * Makes the windows first, so that whatever reaches the installed owner finds them there.
 */
#include "services/sharedservices.h"

#include "services/screenuserinterface.h"
#include "services/sharedservicewindows.h"

void install_shared_services(SharedServiceWindows &windows)
{
    windows.make_all();
    windows.install();
    install_user_interface(&screen_user_interface());
}
