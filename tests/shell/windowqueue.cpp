/*
 * Watches the whole application for the installed menus and input window being shown, and answers
 * each with the next queued action.
 */
#include "windowqueue.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "services/dropdownmenu.h"
#include "services/editstringwindow.h"
#include "services/menulinebutton.h"
#include "services/popupmenu.h"

WindowQueue::WindowQueue()
{
    qApp->installEventFilter(this);
}

bool WindowQueue::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show
        && (watched == installed_dropdown_menu() || watched == installed_popup_menu()
            || watched == installed_edit_string_window())) {
        ++shown;
        QPointer<QDialog> dialog(static_cast<QDialog *>(watched));
        // Taken when the window shows, so actions pair with windows in order; with none left the
        // window is just rejected.
        const Action action = actions.isEmpty() ? Action() : actions.takeFirst();
        // Deferred because a modal dialog enters its event loop only after this event; the guarded
        // pointer turns null if the dialog is deleted meanwhile.
        QTimer::singleShot(0, this, [dialog, action] {
            if (dialog && action)
                action(dialog);
            if (dialog && dialog->isVisible())
                dialog->reject();
        });
    }
    // The window still gets its own show event.
    return false;
}

WindowQueue::Action choose(int id)
{
    return [id](QDialog *dialog) {
        const auto buttons = dialog->findChildren<MenuLineButton *>();
        // A hidden line with the id does not count; the first visible one is clicked.
        for (MenuLineButton *button : buttons)
            if (button->isVisible() && button->id == id) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        QFAIL("no such line");
    };
}
