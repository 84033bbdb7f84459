/*
 * Turns the program's messages and questions into calls of one function, show_message_box, which
 * passes them to the installed user interface. The other functions fix some of its arguments:
 * button codes, style, caption, button texts or check box. Without an installed interface the text
 * goes to the log and the answer is false, so callers need no test of their own.
 */
#include "model/messagebox.h"

#include <QDebug>

#include "model/programsettings.h"
#include "model/userinterface.h"
#include "texts/catalogue_texts.h"

// Stands in wherever there is no check box. It is shared by all such calls, so its value must not
// be taken as the answer to a particular message.
int no_check_box_state = -1;

bool show_message_box(int ok_code, int cancel_code, int style, const QString &caption, const QString &ok_text,
                      const QString &cancel_text, const QString &text, const QString &check_text,
                      int *check_state)
{
    UserInterface *ui = installed_user_interface();
    // With no interface installed, a question reads as not confirmed, so an action that depends on
    // a yes does not go ahead.
    if (!ui) {
        qInfo().noquote() << "message:" << caption << text;
        return false;
    }
    // A null check_state is replaced here, so the interface receives a usable pointer in every
    // case.
    return ui->show_message_box(ok_code, cancel_code, style, caption, ok_text, cancel_text, text, check_text,
                                check_state ? check_state : &no_check_box_state);
}

// Drops the answer; show_message_plain makes the same call and returns it.
void show_message(const QString &text)
{
    show_message_box(2, 0, 2, QString(), QString(), QString(), text, QString(), &no_check_box_state);
}

bool show_message_plain(const QString &text)
{
    return show_message_box(2, 0, 2, QString(), QString(), QString(), text, QString(), &no_check_box_state);
}

void show_message_captioned(const QString &text, const QString &caption)
{
    show_message_box(2, 0, 2, caption, QString(), QString(), text, QString(), &no_check_box_state);
}

// The same box as show_message_captioned, for callers that need the answer.
bool message_box_captioned(const QString &text, const QString &caption)
{
    return show_message_box(2, 0, 2, caption, QString(), QString(), text, QString(), &no_check_box_state);
}

bool message_box_styled(int style, const QString &text, const QString &caption)
{
    return show_message_box(2, 0, style, caption, QString(), QString(), text, QString(), &no_check_box_state);
}

// Lets the caller choose the code of the confirming button, which the plainer message functions
// fix at 2; the cancel code stays 0.
bool message_box_ex(int style, int ok_code, const QString &text, const QString &caption)
{
    return show_message_box(ok_code, 0, style, caption, QString(), QString(), text, QString(),
                            &no_check_box_state);
}

// The check box state goes back through "state", which must stay valid during the call and may be
// null if the caller does not need it.
bool message_box_with_check(int style, int ok_code, const QString &text, const QString &caption,
                            const QString &check_text, int *state)
{
    return show_message_box(ok_code, 0, style, caption, QString(), QString(), text, check_text, state);
}

// Differs from show_message_plain only in the cancel code, 2 instead of 0.
bool ask_yes_no(const QString &text)
{
    return show_message_box(2, 2, 2, QString(), QString(), QString(), text, QString(), &no_check_box_state);
}

bool ask_yes_no_with_caption(const QString &text, const QString &caption)
{
    return show_message_box(2, 2, 2, caption, QString(), QString(), text, QString(), &no_check_box_state);
}

// Makes exactly the same call as ask_yes_no_with_caption, so a change to one should be weighed for
// the other.
bool ask_yes_no_captioned(const QString &text, const QString &caption)
{
    return show_message_box(2, 2, 2, caption, QString(), QString(), text, QString(), &no_check_box_state);
}

bool ask_yes_no_styled(int style, const QString &text, const QString &caption)
{
    return show_message_box(2, 2, style, caption, QString(), QString(), text, QString(), &no_check_box_state);
}

// Both codes are 1 in the functions that take their button texts from the caller; those with codes
// of 2 pass empty button texts.
bool ask_custom_plain(const QString &text, const QString &ok_text, const QString &cancel_text)
{
    return show_message_box(1, 1, 2, QString(), ok_text, cancel_text, text, QString(), &no_check_box_state);
}

bool ask_custom(int style, const QString &ok_text, const QString &cancel_text, const QString &text)
{
    return show_message_box(1, 1, style, QString(), ok_text, cancel_text, text, QString(),
                            &no_check_box_state);
}

bool ask_custom_captioned(int style, const QString &ok_text, const QString &cancel_text, const QString &text,
                          const QString &caption)
{
    return show_message_box(1, 1, style, caption, ok_text, cancel_text, text, QString(), &no_check_box_state);
}

bool ask_custom_with_check(int style, const QString &ok_text, const QString &cancel_text, const QString &text,
                           const QString &check_text, int *state)
{
    return show_message_box(1, 1, style, QString(), ok_text, cancel_text, text, check_text, state);
}

// Fixes the style at 2, where ask_custom_with_check_dark uses 4; otherwise the two are alike.
bool ask_custom_with_check_light(const QString &ok_text, const QString &cancel_text, const QString &text,
                                 const QString &check_text, int *state)
{
    return show_message_box(1, 1, 2, QString(), ok_text, cancel_text, text, check_text, state);
}

bool ask_custom_with_check_dark(const QString &ok_text, const QString &cancel_text, const QString &text,
                                const QString &check_text, int *state)
{
    return show_message_box(1, 1, 4, QString(), ok_text, cancel_text, text, check_text, state);
}

// Pairs the confirming code 2 with cancel code 3, a combination no other function here uses.
bool ask_yes_cancel_with_check(const QString &text, const QString &check_text, int *state)
{
    return show_message_box(2, 3, 4, QString(), QString(), QString(), text, check_text, state);
}

// The check box works directly on the program setting: its address is passed as the state, so once
// the interface stores a non-zero value there, later calls return at the first test, whatever
// their number. Without an interface the setting stays unchanged and the error is just logged.
void show_internal_error(int number)
{
    if (program_settings().internal_error_hidden)
        return;
    show_message_box(2, 0, 3, QString(), QString(), QString(),
                     t_vnutrennyaya_oshibka_programmy_no + QString::number(number),
                     t_ne_pokazyvat_eto_soobschenie_v_dalnejshem, &program_settings().internal_error_hidden);
}
