#pragma once

#include <QWidget>

class QLabel;
class QTreeWidget;

// Stands in for the main window until it is built: it says so, and shows the archive's title
// and its lists with their row counts, so that a user sees which archive the start loaded.
// It takes the main window's part in the start: the heartbeat fades it in.
class MainWindowStandIn : public QWidget
{
    Q_OBJECT
public:
    explicit MainWindowStandIn(QWidget *parent = nullptr);

    // Fills the title and the lists from the current archive.
    void refresh_from_archive();

    QLabel *LL_notice = nullptr;
    QLabel *LL_title = nullptr;
    QLabel *LL_folder = nullptr;
    QTreeWidget *TV_lists = nullptr;
};

extern MainWindowStandIn *FormMain;

// Creates the stand-in and installs its parts of the heartbeat (first-tick preparation,
// showing, fading, repainting).
void create_main_window_stand_in();
// The main window's preparation before the first load (also used by tests).
void main_window_first_tick_preparation();
