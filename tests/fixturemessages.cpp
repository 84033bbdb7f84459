/*
 * Keeps messages for itself, through the settings and lists of FakeUserInterface, and hands waits,
 * menus and dialogs on. Each forwarding method asks previous() at the time of the call and falls
 * back to the FakeUserInterface version when it gives null. Results come back unchanged, so a
 * caller sees what the earlier interface answered.
 */
#include "fixturemessages.h"

namespace fixture {

MessageRecorder::MessageRecorder(Unanswered unanswered)
{
    // Messages with one button count as confirmed whatever unanswered says; the line below settles
    // only what a question gets once the queue is empty.
    one_button_confirms = true;
    message_answer = unanswered == Unanswered::yes;
}

QStringList MessageRecorder::captions() const
{
    QStringList captions;
    for (const Message &message : messages) {
        // Only codes 1 to 3 mean a second button, so a message with code 0 is left out. A question
        // with the texts "Yes" and "No" gives "Yes|No". The list can therefore be shorter than
        // texts(), and their indexes need not match.
        const bool question = message.cancel_code >= 1 && message.cancel_code <= 3; // a second button
        if (question)
            captions.append(message.ok_text + QLatin1Char('|') + message.cancel_text);
    }
    return captions;
}

void MessageRecorder::show_wait(const QString &text)
{
    // The base version is named in full because a plain show_wait here would call this override
    // again without end. The same holds for the methods below.
    if (UserInterface *earlier = previous())
        earlier->show_wait(text);
    else
        FakeUserInterface::show_wait(text);
}

int MessageRecorder::update_wait(const QString &text, int resize, int percent)
{
    // The number returned is the earlier interface's own, so it can still steer the work that is
    // waiting.
    if (UserInterface *earlier = previous())
        return earlier->update_wait(text, resize, percent);
    return FakeUserInterface::update_wait(text, resize, percent);
}

void MessageRecorder::close_wait()
{
    // Goes the same way as show_wait, so a wait is closed where it was opened as long as
    // previous() has not changed in between.
    if (UserInterface *earlier = previous())
        earlier->close_wait();
    else
        FakeUserInterface::close_wait();
}

void MessageRecorder::show_wait_cursor()
{
    if (UserInterface *earlier = previous())
        earlier->show_wait_cursor();
    else
        FakeUserInterface::show_wait_cursor();
}

void MessageRecorder::restore_cursor()
{
    if (UserInterface *earlier = previous())
        earlier->restore_cursor();
    else
        FakeUserInterface::restore_cursor();
}

void MessageRecorder::set_splash_bars(int program_bar, int data_bar)
{
    if (UserInterface *earlier = previous())
        earlier->set_splash_bars(program_bar, data_bar);
    else
        FakeUserInterface::set_splash_bars(program_bar, data_bar);
}

void MessageRecorder::splash_step()
{
    if (UserInterface *earlier = previous())
        earlier->splash_step();
    else
        FakeUserInterface::splash_step();
}

int MessageRecorder::choose_from_menu(const QString &title, const QList<MENU_CHOICE> &lines)
{
    if (UserInterface *earlier = previous())
        return earlier->choose_from_menu(title, lines);
    return FakeUserInterface::choose_from_menu(title, lines);
}

bool MessageRecorder::run_open_dialog(const QString &start_folder, const QString &file_name,
                                      const QString &filter, QString *chosen)
{
    // The chosen pointer is passed on as it is, so the earlier interface writes straight into the
    // caller's string.
    if (UserInterface *earlier = previous())
        return earlier->run_open_dialog(start_folder, file_name, filter, chosen);
    return FakeUserInterface::run_open_dialog(start_folder, file_name, filter, chosen);
}

bool MessageRecorder::choose_save_file(const QString &folder, const QString &caption, const QString &mask,
                                       QString &name)
{
    if (UserInterface *earlier = previous())
        return earlier->choose_save_file(folder, caption, mask, name);
    return FakeUserInterface::choose_save_file(folder, caption, mask, name);
}

} // namespace fixture
