/*
 * The interface is looked up once, so showing and restoring reach the same one.
 */
#include "model/waitcursor.h"

#include "model/userinterface.h"

CursorWait::CursorWait()
    : ui(installed_user_interface())
{
    if (ui)
        ui->show_wait_cursor();
}

CursorWait::~CursorWait()
{
    if (ui)
        ui->restore_cursor();
}
