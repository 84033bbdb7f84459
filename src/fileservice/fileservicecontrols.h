#pragma once

#include <QString>

class QFrame;
class QHBoxLayout;
class QLabel;
class QTabWidget;
class QToolButton;
class QVBoxLayout;
class QWidget;

// Making the file service window's controls: each one gets the name the rest of the window knows
// it by. Panels are docked with box layouts; a panel that moves between pages moves into its
// host's layout and fills it.

template<class W> W *fs_named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}
// A sheet of a page control, captioned.
QWidget *fs_sheet(QTabWidget *pages, const QString &name, const QString &caption);
QTabWidget *fs_pages(QWidget *parent, const QString &name);

QVBoxLayout *fs_column(QWidget *panel, int margin = 0, int spacing = 0);
QHBoxLayout *fs_row(QWidget *panel, int margin = 0, int spacing = 0);

// The panel moves into the host (which has a box layout of its own) and fills it, shown.
void host_panel(QWidget *host, QWidget *panel);
