/*
 * Drops a control's own cursor, then empties Qt's stack of override cursors.
 */
#include "services/cursors.h"

#include <QGuiApplication>
#include <QWidget>

void reset_cursors(QWidget *control)
{
    if (control)
        control->unsetCursor();
    // Overrides nest, so one restore would uncover only the one below.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}
