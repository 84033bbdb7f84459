#include "shell/windowopener.h"

#include "imageviews/lbiemv/lbiemv.h"

namespace {

WindowOpener *opener = nullptr;

} // namespace

void install_window_opener(WindowOpener *new_opener)
{
    opener = new_opener;
}

void connect_list_widget_requests(LBIEMV *widget, WindowOpener &opener)
{
    WindowOpener *windows = &opener;
    QObject::connect(widget, &LBIEMV::small_info_requested, widget,
                     [windows](int list, int row) { windows->show_small_info(list, row); });
    QObject::connect(widget, &LBIEMV::small_view_requested, widget, [windows](int list, int row, bool bare) {
        if (bare)
            windows->hide_small_view_buttons();
        windows->show_small_view_row(list, row);
    });
    QObject::connect(widget, &LBIEMV::small_view_file_requested, widget,
                     [windows](const QString &path, int kind, bool bare) {
                         if (bare)
                             windows->hide_small_view_buttons();
                         windows->show_small_view_file(path, kind);
                     });
}

WindowOpener *installed_window_opener()
{
    return opener;
}
