#include "services/sharedservicewindows.h"

#include "services/dropdownmenu.h"
#include "services/editstringwindow.h"
#include "services/messagewindow.h"
#include "services/ondemandforms.h"
#include "services/popupmenu.h"
#include "services/waitpleasewindow.h"

namespace {

// The owner the services reach; null while none is installed.
SharedServiceWindows *installed_owner = nullptr;

} // namespace

// The ensure routine of window 13: the installed owner's second input, made below its start-up
// instance on the first call; no loading text, the window is small and made at once.
int ensure_edit_string_form()
{
    SharedServiceWindows *owner = installed_owner;
    if (!owner || !owner->edit_string)
        return 0;
    TFormEditString *startup = owner->edit_string.get();
    return ensure_form_instance<TFormEditString>(13, owner->edit_string_on_demand, startup, false,
                                                 [](QWidget *parent) { return new TFormEditString(parent); });
}

namespace {

class EditStringForm : public OnDemandForm
{
public:
    int ensure_form() override { return ensure_edit_string_form(); }
};

} // namespace

SharedServiceWindows::SharedServiceWindows() = default;

SharedServiceWindows::~SharedServiceWindows()
{
    if (installed_owner == this)
        installed_owner = replaced;
}

void SharedServiceWindows::install()
{
    if (installed_owner == this)
        return;
    replaced = installed_owner;
    installed_owner = this;
}

TFormMessage_3 &SharedServiceWindows::make_message_window()
{
    if (!message)
        message = std::make_unique<TFormMessage_3>();
    return *message;
}

TFormWaitPlease &SharedServiceWindows::make_wait_window()
{
    if (!wait)
        wait = std::make_unique<TFormWaitPlease>();
    return *wait;
}

TFormMenu1 &SharedServiceWindows::make_dropdown_menu()
{
    if (!dropdown_menu)
        dropdown_menu = std::make_unique<TFormMenu1>();
    return *dropdown_menu;
}

TFormMenu2 &SharedServiceWindows::make_popup_menu()
{
    if (!popup_menu)
        popup_menu = std::make_unique<TFormMenu2>();
    return *popup_menu;
}

TFormEditString &SharedServiceWindows::make_edit_string_window()
{
    if (!edit_string)
        edit_string = std::make_unique<TFormEditString>();
    // The routine works on whichever owner is installed, so it stays registered for the run.
    static EditStringForm form;
    register_ensure_routine(13, &form);
    return *edit_string;
}

void SharedServiceWindows::make_all()
{
    make_wait_window();
    make_message_window();
    make_dropdown_menu();
    make_popup_menu();
    make_edit_string_window();
}

TFormMessage_3 *installed_message_window()
{
    return installed_owner ? installed_owner->message.get() : nullptr;
}

TFormWaitPlease *installed_wait_window()
{
    return installed_owner ? installed_owner->wait.get() : nullptr;
}

TFormMenu1 *installed_dropdown_menu()
{
    return installed_owner ? installed_owner->dropdown_menu.get() : nullptr;
}

TFormMenu2 *installed_popup_menu()
{
    return installed_owner ? installed_owner->popup_menu.get() : nullptr;
}

TFormEditString *installed_edit_string_window()
{
    return installed_owner ? installed_owner->edit_string.get() : nullptr;
}
