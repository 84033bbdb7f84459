#include "services/cursors.h"

#include <QGuiApplication>
#include <QWidget>

#include "model/waitcursor.h"

namespace {

void show_wait_cursor()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void restore_cursor()
{
    QGuiApplication::restoreOverrideCursor();
}

const WaitCursorBackend qt_wait_cursor{show_wait_cursor, restore_cursor};

} // namespace

void install_wait_cursor()
{
    install_wait_cursor_backend(&qt_wait_cursor);
}

void reset_cursors(QWidget *control)
{
    if (control)
        control->unsetCursor();
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}
