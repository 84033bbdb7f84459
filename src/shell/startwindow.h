#pragma once

#include <QColor>
#include <QObject>
#include <QStringList>

#include "shell/startarchive.h"

class QTimer;

// The start window: made first and never seen. It fixes the Album folder, the font tables and
// the screen scale before any other window uses them, and owns the heartbeat timer TimerMain.
// In Qt it needs no visible form of its own, so it is an object that holds the timer.

// The background of the start window's picture, and of the main and splash windows' pictures,
// which the common background colour takes from the main window's creation on.
inline const QColor start_window_background(227, 231, 234);
inline const QColor main_window_background(214, 214, 214);

class TFormStart : public QObject
{
    Q_OBJECT
public:
    // The Album folder comes from the arguments (the first is the program).
    explicit TFormStart(const QStringList &arguments, QObject *parent = nullptr);
    ~TFormStart() override;

    // The first show: the heartbeat starts.
    void form_show();

    QTimer *TimerMain = nullptr;
    StartArchive start_archive; // the Album folder and the first read of its information file
};

// The start window's creation steps (the colour, the start path, the font tables, the screen,
// the timer stopped at 5 ms, the 100 timer-state slots cleared).
void start_window_create(TFormStart *form);
