#pragma once

#include <QList>
#include <QString>

// Everything a layer below the windows asks of the person at the screen: messages and
// questions, the wait window and the wait cursor, the start-up splash window's progress, a
// choice from a drop-down menu and the file dialogs. The widgets implement it; the start
// installs their implementation once. Until one is installed the free calls that reach it
// (messagebox.h, waitwindow.h, waitcursor.h, splashprogress.h, choose_from_menu) show nothing
// and answer false or 0, as in tests that install none.

// One line of a drop-down menu. A caption that begins with "-" is a separator. Style: 1 left,
// 2 right, 0 centred.
struct MENU_CHOICE
{
    QString caption;
    int enabled = 1;
    int id = 0;
    int style = 0;
};

class UserInterface
{
public:
    virtual ~UserInterface() = default;

    // The message window (button codes, styles and the check box as messagebox.h describes
    // them); true when the first button was pressed. check_state is never null.
    virtual bool show_message_box(int ok_code, int cancel_code, int style, const QString &caption,
                                  const QString &ok_text, const QString &cancel_text, const QString &text,
                                  const QString &check_text, int *check_state)
        = 0;

    // The wait window of long work: shown with a base text, updated after each item (2 when
    // the user pressed Esc since it was shown, else 0), closed afterwards.
    virtual void show_wait(const QString &text) = 0;
    virtual int update_wait(const QString &text, int resize, int percent) = 0;
    virtual void close_wait() = 0;

    // The wait cursor of short work, and the cursor that was current before it.
    virtual void show_wait_cursor() = 0;
    virtual void restore_cursor() = 0;

    // The start-up splash window's bars (a value below 0 leaves that bar) and the program bar's
    // step of 4.
    virtual void set_splash_bars(int program_bar, int data_bar) = 0;
    virtual void splash_step() = 0;

    // The lines under the title in the drop-down menu window; the chosen line's id, 0 for none.
    virtual int choose_from_menu(const QString &title, const QList<MENU_CHOICE> &lines) = 0;

    // The open-file dialog, started in start_folder with file_name proposed and the filter
    // "caption|pattern" (patterns separated by ';'); true with *chosen set when the user confirmed.
    virtual bool run_open_dialog(const QString &start_folder, const QString &file_name, const QString &filter,
                                 QString *chosen)
        = 0;
    // The save-file dialog in folder with the filter "caption|mask" and the proposed name; true
    // with the chosen path in name when the user chose a file.
    virtual bool choose_save_file(const QString &folder, const QString &caption, const QString &mask,
                                  QString &name)
        = 0;
};

// The interface every lower layer reaches; null (nothing installed) by default.
void install_user_interface(UserInterface *ui);
UserInterface *installed_user_interface();

// The drop-down menu through the installed interface; 0 (no choice) without one.
int choose_from_menu(const QString &title, const QList<MENU_CHOICE> &lines);
