/*
 * Stands in for the screen by logging each request in member lists and answering from queues
 * filled beforehand. Construction makes the object the installed interface and destruction undoes
 * that, so it has to stay alive while the code under test runs. Messages and wait window calls
 * share one log, which the counting methods read back by prefix; cursor, splash, menu and file
 * dialog requests are kept apart from it.
 */
#include "fakeuserinterface.h"

FakeUserInterface::FakeUserInterface()
    : before(installed_user_interface())
{
    install_user_interface(this);
}

FakeUserInterface::~FakeUserInterface()
{
    // An interface installed later and still in place is left alone; only the one now installed
    // puts its predecessor back.
    if (installed_user_interface() == this)
        install_user_interface(before);
}

QStringList FakeUserInterface::message_texts() const
{
    QStringList texts;
    for (const Message &message : messages)
        texts.append(message.text);
    return texts;
}

int FakeUserInterface::internal_errors(int number) const
{
    // Whole texts are compared, so asking for 5 does not count a message that ends in 51.
    return int(
        message_texts().count(QStringLiteral("Внутренняя ошибка программы No ") + QString::number(number)));
}

int FakeUserInterface::shown_waits() const
{
    int shown = 0;
    for (const QString &call : calls)
        shown += call.startsWith(QLatin1String("show:")) ? 1 : 0;
    return shown;
}

QStringList FakeUserInterface::shown_wait_texts() const
{
    QStringList texts;
    for (const QString &call : calls) {
        if (call.startsWith(QLatin1String("show:")))
            texts.append(call.mid(5));
    }
    return texts;
}

int FakeUserInterface::open_waits() const
{
    // A close ends all shows before it, not just one: show, show, close, show gives 1.
    int open = 0;
    for (const QString &call : calls) {
        if (call.startsWith(QLatin1String("show:")))
            ++open;
        else if (call == QLatin1String("close"))
            open = 0;
    }
    return open;
}

// The defaults and hooks stay as set: message_answer, one_button_confirms, answer_message and
// answer_menu outlive a clear.
void FakeUserInterface::clear()
{
    calls.clear();
    messages.clear();
    update_percents.clear();
    cursor_shows = 0;
    cursor_restores = 0;
    splash_calls.clear();
    menus.clear();
    open_dialogs.clear();
    save_dialogs.clear();
    message_answers.clear();
    check_answers.clear();
    update_answers.clear();
    menu_answers.clear();
    open_answers.clear();
    save_answers.clear();
}

bool FakeUserInterface::show_message_box(int ok_code, int cancel_code, int style, const QString &caption,
                                         const QString &ok_text, const QString &cancel_text,
                                         const QString &text, const QString &check_text, int *check_state)
{
    // The check state is copied before any answer can write through the pointer; -1 records a null
    // pointer.
    const Message message{ok_code, cancel_code, style,
                          caption, ok_text,     cancel_text,
                          text,    check_text,  check_state ? *check_state : -1};
    messages.append(message);
    calls.append(QStringLiteral("message:") + text);
    // The hook returns first, so no queue loses an entry while it is set.
    if (answer_message)
        return answer_message(message, check_state);
    // A check answer is used up only for a state of 0 or more; a null or negative one leaves the
    // queue alone.
    if (check_state && *check_state >= 0 && !check_answers.isEmpty())
        *check_state = check_answers.takeFirst();
    // Comes after the check box, so a one-button message still takes a check answer. With the
    // switch on, cancel code 0 returns true at once, while 2 goes on to the queue.
    if (one_button_confirms && (cancel_code < 1 || cancel_code > 3))
        return true;
    return message_answers.isEmpty() ? message_answer : message_answers.takeFirst();
}

void FakeUserInterface::show_wait(const QString &text)
{
    calls.append(QStringLiteral("show:") + text);
}

int FakeUserInterface::update_wait(const QString &text, int, int percent)
{
    calls.append(QStringLiteral("update:") + text);
    update_percents.append(percent);
    return update_answers.isEmpty() ? 0 : update_answers.takeFirst();
}

void FakeUserInterface::close_wait()
{
    calls.append(QStringLiteral("close"));
}

void FakeUserInterface::show_wait_cursor()
{
    ++cursor_shows;
}

void FakeUserInterface::restore_cursor()
{
    ++cursor_restores;
}

void FakeUserInterface::set_splash_bars(int program_bar, int data_bar)
{
    splash_calls.append(QStringLiteral("bars %1 %2").arg(program_bar).arg(data_bar));
}

void FakeUserInterface::splash_step()
{
    splash_calls.append(QStringLiteral("step"));
}

int FakeUserInterface::choose_from_menu(const QString &title, const QList<MENU_CHOICE> &lines)
{
    menus.append({title, lines});
    if (answer_menu)
        return answer_menu(title, lines);
    return menu_answers.isEmpty() ? 0 : menu_answers.takeFirst();
}

bool FakeUserInterface::run_open_dialog(const QString &start_folder, const QString &file_name,
                                        const QString &filter, QString *chosen)
{
    open_dialogs.append({start_folder, file_name, filter});
    // An empty entry is taken from the queue and cancels this one call, leaving *chosen untouched.
    const QString answer = open_answers.isEmpty() ? QString() : open_answers.takeFirst();
    if (answer.isEmpty())
        return false;
    if (chosen)
        *chosen = answer;
    return true;
}

bool FakeUserInterface::choose_save_file(const QString &folder, const QString &caption, const QString &mask,
                                         QString &name)
{
    // The proposed name is recorded here because the answer overwrites it below.
    save_dialogs.append({folder, name, caption + QLatin1Char('|') + mask});
    const QString answer = save_answers.isEmpty() ? QString() : save_answers.takeFirst();
    if (answer.isEmpty())
        return false;
    name = answer;
    return true;
}
