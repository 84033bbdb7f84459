#pragma once

#include <QObject>

#include "model/userinterface.h"

// The user interface of the running program: the message window, the wait window, Qt's wait
// cursor, the drop-down menu window and Qt's file dialogs. A window that has not been made yet
// (install_shared_services makes them all) answers as no interface would: nothing shows and
// the answer is false or 0. The splash window belongs to the start-up above this layer: its
// progress leaves as signals that the splash window connects to.
class ScreenUserInterface : public QObject, public UserInterface
{
    Q_OBJECT
public:
    using QObject::QObject;

    bool show_message_box(int ok_code, int cancel_code, int style, const QString &caption,
                          const QString &ok_text, const QString &cancel_text, const QString &text,
                          const QString &check_text, int *check_state) override;
    void show_wait(const QString &text) override;
    int update_wait(const QString &text, int resize, int percent) override;
    void close_wait() override;
    void show_wait_cursor() override;
    void restore_cursor() override;
    void set_splash_bars(int program_bar, int data_bar) override;
    void splash_step() override;
    int choose_from_menu(const QString &title, const QList<MENU_CHOICE> &lines) override;
    bool run_open_dialog(const QString &start_folder, const QString &file_name, const QString &filter,
                         QString *chosen) override;
    bool choose_save_file(const QString &folder, const QString &caption, const QString &mask,
                          QString &name) override;

signals:
    void splash_bars_set(int program_bar, int data_bar);
    void splash_stepped();
};

// The program's one screen interface, made on first use; install_shared_services installs it.
ScreenUserInterface &screen_user_interface();

// A dialog filter "caption|pattern" (patterns separated by ';') as Qt writes it:
// "caption (pattern pattern)".
QString qt_file_filter(const QString &caption, const QString &pattern);
