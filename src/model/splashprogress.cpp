/*
 * Passes splash progress to the installed user interface, which is looked up again on each call
 * and may be null.
 */
#include "model/splashprogress.h"

#include "model/userinterface.h"

int splash_showing = 0;

void update_splash_progress(int program_bar, int data_bar)
{
    if (UserInterface *ui = installed_user_interface())
        ui->set_splash_bars(program_bar, data_bar);
}

void splash_step()
{
    if (UserInterface *ui = installed_user_interface())
        ui->splash_step();
}
