#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "model/userinterface.h"

// The person at the screen, for tests: every call is recorded, in order, and answered from
// queues (then from a default). Made, it installs itself as the user interface; gone, it puts
// back the interface that was installed before.
class FakeUserInterface : public UserInterface
{
public:
    FakeUserInterface();
    ~FakeUserInterface() override;
    FakeUserInterface(const FakeUserInterface &) = delete;
    FakeUserInterface &operator=(const FakeUserInterface &) = delete;

    struct Message
    {
        int ok_code = 0;
        int cancel_code = 0;
        int style = 0;
        QString caption;
        QString ok_text;
        QString cancel_text;
        QString text;
        QString check_text;
        int check_state = -1; // as the caller passed it
    };
    struct FileDialog
    {
        QString folder;
        QString name; // the proposed file
        QString filter; // "caption|pattern"
    };
    struct Menu
    {
        QString title;
        QList<MENU_CHOICE> lines;
    };

    // ---- What was asked
    // Messages and the wait window in order: "message:<text>", "show:<text>", "update:<text>",
    // "close".
    QStringList calls;
    QList<Message> messages;
    QList<int> update_percents; // the percentage of each "update:" call
    int cursor_shows = 0;
    int cursor_restores = 0;
    QStringList splash_calls; // "bars <program> <data>", "step"
    QList<Menu> menus;
    QList<FileDialog> open_dialogs;
    QList<FileDialog> save_dialogs;

    // ---- The answers, each queue taken from the front
    QList<bool> message_answers;
    bool message_answer = true; // once the queue is empty
    // Set: a message without a second button (cancel code outside 1..3) is confirmed without
    // taking a queued answer.
    bool one_button_confirms = false;
    QList<int> check_answers; // the check box of a message that shows one is left so
    // When set, it answers every message instead of the queue (and may set its check box).
    std::function<bool(const Message &message, int *check_state)> answer_message;
    QList<int> update_answers; // 0 once empty; 2 stands for Esc
    QList<int> menu_answers; // 0 (no choice) once empty
    // When set, it answers every menu instead of the queue (a test may pass the real menu window).
    std::function<int(const QString &title, const QList<MENU_CHOICE> &lines)> answer_menu;
    QStringList open_answers; // the chosen file; an empty entry or none cancels
    QStringList save_answers;

    QStringList message_texts() const;
    int internal_errors(int number) const; // messages "Внутренняя ошибка программы No <number>"
    int shown_waits() const; // "show:" calls
    QStringList shown_wait_texts() const; // the texts of the "show:" calls
    int open_waits() const; // "show:" calls since the last "close"
    void clear(); // what was asked, and the queues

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

protected:
    // The interface installed before this one (null for none): a recorder of one kind of call
    // passes the others on to it, so that two recorders can listen side by side.
    UserInterface *previous() const { return before; }

private:
    UserInterface *before = nullptr;
};
