#pragma once

#include <memory>

class TFormEditString;
class TFormMenu1;
class TFormMenu2;
class TFormMessage_3;
class TFormWaitPlease;

// The five windows the services share with every layer above them: the message window, the wait
// window, the drop-down and pop-up menu windows and the one-line input. One object owns them: the
// program makes one with all five (install_shared_services), a test one with the windows it
// drives. The services' operations reach the windows of the one installed owner (for example
// installed_message_window() in messagewindow.h); a window its owner has not made answers null.
class SharedServiceWindows
{
public:
    SharedServiceWindows();
    // The windows go with their owner; an installed owner puts back the one it replaced.
    ~SharedServiceWindows();
    SharedServiceWindows(const SharedServiceWindows &) = delete;
    SharedServiceWindows &operator=(const SharedServiceWindows &) = delete;

    // Makes this owner the one the services reach. Owners go in the reverse order of their
    // installation (a test's owner outlives the programs it builds).
    void install();

    // Each makes its window on the first call and answers it.
    TFormMessage_3 &make_message_window();
    TFormWaitPlease &make_wait_window();
    TFormMenu1 &make_dropdown_menu();
    TFormMenu2 &make_popup_menu();
    // Also registers the ensure routine of window 13, which makes a second input below this one
    // the first time create_form_on_demand asks for it.
    TFormEditString &make_edit_string_window();
    void make_all();

private:
    friend TFormMessage_3 *installed_message_window();
    friend TFormWaitPlease *installed_wait_window();
    friend TFormMenu1 *installed_dropdown_menu();
    friend TFormMenu2 *installed_popup_menu();
    friend TFormEditString *installed_edit_string_window();
    friend int ensure_edit_string_form();

    std::unique_ptr<TFormMessage_3> message;
    std::unique_ptr<TFormWaitPlease> wait;
    std::unique_ptr<TFormMenu1> dropdown_menu;
    std::unique_ptr<TFormMenu2> popup_menu;
    std::unique_ptr<TFormEditString> edit_string;
    TFormEditString *edit_string_on_demand = nullptr; // window 13, a child of edit_string
    SharedServiceWindows *replaced = nullptr; // the owner installed before this one
};
