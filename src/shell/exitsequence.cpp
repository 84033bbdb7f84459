#include "shell/exitsequence.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "shell/heartbeat.h"
#include "storage/archivefiles.h"

ExitSequence::ExitSequence(QWidget *window)
    : QObject(window)
    , window(window)
{
    if (window)
        window->installEventFilter(this);
}

int ExitSequence::run_exit_sequence()
{
    // A second request while the questions are up (the window manager's close during the
    // exit button's run) is the same request.
    if (running)
        return 0;
    running = true;
    stop_main_timer();
    const int ended = close_archive_on_exit(0);
    if (!program_closing)
        start_main_timer();
    running = false;
    return ended;
}

bool ExitSequence::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != window || event->type() != QEvent::Close)
        return false;
    if (program_closing || application_ending)
        return false;
    // While a menu, question or editor of the program is up, the window stays: ending under it
    // would clear the archive that window still works on.
    if (QApplication::activeModalWidget() || run_exit_sequence() == 0) {
        event->ignore();
        return true;
    }
    return false;
}
