#pragma once

#include <QObject>

class QWidget;

// Leaving the program: the exit button, and the window manager's close of the main window,
// which takes the same road so that no change is lost that way. The main window owns its exit
// sequence.
class ExitSequence : public QObject
{
public:
    // Makes a close of the window run the exit sequence: the window closes only when the program
    // ends. Closes that come once the program is ending go through unasked; while a modal window
    // of the program is up, the close is refused without a question.
    explicit ExitSequence(QWidget *window);

    // Stops the heartbeat and runs the exit flow (storage/archivefiles.h: writes what has to be
    // written, asks, and on "Да" clears the archive, deletes the small photos that no written
    // file refers to and quits the application). 1 when the program ends; 0 when the user chose
    // to go on, and the heartbeat then runs again with the archive still loaded.
    int run_exit_sequence();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *window;
    bool running = false;
};
