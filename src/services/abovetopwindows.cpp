/*
 * Matches a dialog's stay-on-top hint to whether another visible top-level window has it.
 */
#include "services/abovetopwindows.h"

#include <QApplication>
#include <QWidget>

bool on_top_window_shown(const QWidget *besides)
{
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (const QWidget *window : windows)
        if (window != besides && window->isVisible() && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            return true;
    return false;
}

void keep_above_on_top_windows(QWidget *dialog)
{
    if (!dialog)
        return;
    // The dialog itself is left out, or its own hint would keep it on top for good.
    const bool on_top = on_top_window_shown(dialog);
    // An unchanged hint is not set again, which spares a shown dialog from being hidden and shown.
    if (dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on_top)
        return;
    // Changing the flags hides a shown window: the dialogs take them before they are shown.
    const bool shown = dialog->isVisible();
    dialog->setWindowFlag(Qt::WindowStaysOnTopHint, on_top);
    if (shown)
        dialog->show();
}
