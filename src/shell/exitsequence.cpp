#include "shell/exitsequence.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "shell/heartbeat.h"
#include "storage/archivefiles.h"

namespace {

bool exit_running = false;

// Watches one window's close events.
class ExitOnClose : public QObject
{
public:
    explicit ExitOnClose(QWidget *window)
        : QObject(window)
        , window(window)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != window || event->type() != QEvent::Close)
            return false;
        if (program_closing || application_ending)
            return false;
        // While a menu, question or editor of the program is up, the window stays: ending under
        // it would clear the archive that window still works on.
        if (QApplication::activeModalWidget() || run_exit_sequence() == 0) {
            event->ignore();
            return true;
        }
        return false;
    }

private:
    QWidget *window;
};

} // namespace

int run_exit_sequence()
{
    // A second request while the questions are up (the window manager's close during the
    // exit button's run) is the same request.
    if (exit_running)
        return 0;
    exit_running = true;
    stop_main_timer();
    const int ended = close_archive_on_exit(0);
    if (!program_closing)
        start_main_timer();
    exit_running = false;
    return ended;
}

void install_exit_on_close(QWidget *window)
{
    if (window)
        window->installEventFilter(new ExitOnClose(window));
}
