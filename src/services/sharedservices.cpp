#include "services/sharedservices.h"

#include "services/cursors.h"
#include "services/messagewindow.h"
#include "services/waitpleasewindow.h"

void install_shared_services()
{
    install_wait_cursor();
    install_wait_window();
    install_message_window();
}
