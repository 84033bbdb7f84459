/*
 * Carries out the UserInterface calls with real windows and dialogs. Messages and menus are handed
 * on to the functions that run their windows, wait calls look up the installed wait window each
 * time and do nothing without it, and splash progress leaves as signals. The two file dialogs are
 * built on the spot, run modally, and write the caller's string only when a file was accepted.
 */
#include "services/screenuserinterface.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QStringList>

#include "services/abovetopwindows.h"
#include "services/dropdownmenu.h"
#include "services/filedialogcolumns.h"
#include "services/messagewindow.h"
#include "services/waitpleasewindow.h"

namespace {

// The part of a path after its last '/'.
QString name_of(const QString &path)
{
    // Without a slash lastIndexOf() gives -1, so mid(0) keeps the whole text; a path ending in a
    // slash gives an empty name.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

QString qt_file_filter(const QString &caption, const QString &pattern)
{
    // "Photos" with "*.jpg;*.png" becomes "Photos (*.jpg *.png)"; empty parts, as after a trailing
    // ';', are dropped.
    const QStringList patterns = pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    return caption + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

bool ScreenUserInterface::show_message_box(int ok_code, int cancel_code, int style, const QString &caption,
                                           const QString &ok_text, const QString &cancel_text,
                                           const QString &text, const QString &check_text, int *check_state)
{
    return run_message_window(ok_code, cancel_code, style, caption, ok_text, cancel_text, text, check_text,
                              check_state);
}

void ScreenUserInterface::show_wait(const QString &text)
{
    if (TFormWaitPlease *window = installed_wait_window())
        window->show_text(text);
}

int ScreenUserInterface::update_wait(const QString &text, int resize, int percent)
{
    TFormWaitPlease *window = installed_wait_window();
    return window ? window->update_text(text, resize, percent) : 0;
}

void ScreenUserInterface::close_wait()
{
    if (TFormWaitPlease *window = installed_wait_window())
        window->close_window();
}

void ScreenUserInterface::show_wait_cursor()
{
    // Qt's override cursors stack, so the cursor current before comes back on restore.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void ScreenUserInterface::restore_cursor()
{
    // Pairs with show_wait_cursor(): one restore undoes one override, so the calls must balance.
    QGuiApplication::restoreOverrideCursor();
}

void ScreenUserInterface::set_splash_bars(int program_bar, int data_bar)
{
    emit splash_bars_set(program_bar, data_bar);
}

void ScreenUserInterface::splash_step()
{
    emit splash_stepped();
}

int ScreenUserInterface::choose_from_menu(const QString &title, const QList<MENU_CHOICE> &lines)
{
    return choose_from_dropdown_menu(title, lines);
}

bool ScreenUserInterface::run_open_dialog(const QString &start_folder, const QString &file_name,
                                          const QString &filter, QString *chosen)
{
    // Without a bar the filter goes to Qt as it stands and the title is left to Qt. "Photos|*.jpg"
    // has its bar at 6, which gives the title "Photos" and the pattern "*.jpg".
    const qsizetype bar = filter.indexOf(QLatin1Char('|'));
    const QString qt_filter = bar < 0 ? filter : qt_file_filter(filter.left(bar), filter.mid(bar + 1));
    // The filter's caption names what is asked for, so it is the dialog's title too.
    QFileDialog dialog(nullptr, bar < 0 ? QString() : filter.left(bar), start_folder, qt_filter);
    // Qt's own dialog, because changes made to this widget would not show in a native one.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    keep_above_on_top_windows(&dialog);
    size_file_dialog_columns_to_contents(dialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Only the name is proposed from file_name; the folder comes from start_folder.
    const QString name = name_of(file_name);
    if (!name.isEmpty())
        dialog.selectFile(name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    if (chosen)
        *chosen = dialog.selectedFiles().constFirst();
    return true;
}

bool ScreenUserInterface::choose_save_file(const QString &folder, const QString &caption, const QString &mask,
                                           QString &name)
{
    // The dialog asks before an existing file is replaced.
    QFileDialog dialog(nullptr, caption, folder, qt_file_filter(caption, mask));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    keep_above_on_top_windows(&dialog);
    size_file_dialog_columns_to_contents(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Lets the user type a name that does not exist yet.
    dialog.setFileMode(QFileDialog::AnyFile);
    const QString proposed = name_of(name);
    if (!proposed.isEmpty())
        dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    // The proposal passed in is replaced by the full path chosen; cancelling leaves it unchanged.
    name = dialog.selectedFiles().constFirst();
    return true;
}

ScreenUserInterface &screen_user_interface()
{
    static ScreenUserInterface ui;
    return ui;
}
