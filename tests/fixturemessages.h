#pragma once

#include <QStringList>

#include "fakeuserinterface.h"

namespace fixture {

// How a recorder answers a question (a message with a second button) once the queued answers
// have run out.
enum class Unanswered { yes, no };

// The message window replaced by a recorder while the object lives: it keeps every text shown
// and answers each question from the queued answers, then as unanswered says; any other
// message is answered yes. Everything else the screen is asked (waits, menus, dialogs) goes on
// to the interface installed before it, when there is one.
class MessageRecorder : public FakeUserInterface
{
public:
    explicit MessageRecorder(Unanswered unanswered = Unanswered::yes);

    QStringList texts() const { return message_texts(); }
    QStringList captions() const; // the OK and Cancel captions of each question, joined by '|'
    void answer(bool yes) { message_answers.append(yes); } // queue the answer to the next question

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
};

} // namespace fixture
