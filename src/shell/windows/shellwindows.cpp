/*
 * Ties a list widget's requests to the shell's windows. A bare request calls
 * hide_small_view_buttons first, because that call acts on the next show.
 */
#include "shell/windows/shellwindows.h"

#include "imageviews/lbiemv/lbiemv.h"

void connect_list_widget_requests(LBIEMV *widget, ShellWindows &windows)
{
    // The lambdas keep this pointer, so these windows must outlive the widget, and a later install
    // does not redirect it.
    ShellWindows *shell = &windows;
    QObject::connect(widget, &LBIEMV::small_info_requested, widget,
                     [shell](int list, int row) { shell->show_small_info(list, row); });
    QObject::connect(widget, &LBIEMV::small_view_requested, widget, [shell](int list, int row, bool bare) {
        if (bare)
            shell->hide_small_view_buttons();
        shell->show_small_view_row(list, row);
    });
    QObject::connect(widget, &LBIEMV::small_view_file_requested, widget,
                     [shell](const QString &path, int kind, bool bare) {
                         if (bare)
                             shell->hide_small_view_buttons();
                         shell->show_small_view_file(path, kind);
                     });
}
