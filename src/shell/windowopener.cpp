/*
 * Keeps the program's one installed window opener and connects a list widget's requests to an
 * opener, so that the widget need not know the windows. It also narrows the picking of several
 * rows to a single one.
 */
#include "shell/windowopener.h"

#include "imageviews/lbiemv/lbiemv.h"

namespace {

// Null until install_window_opener is given an opener; it is not owned or deleted here.
WindowOpener *opener = nullptr;

} // namespace

void install_window_opener(WindowOpener *new_opener)
{
    opener = new_opener;
}

// The widget is the context object, so the connections end with it; the opener is held by pointer
// and must outlive them. A second call for the same widget would connect everything twice.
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

bool WindowOpener::pick_row_from_set_at(const QString &title, const LIST_BOX &set, int start, int &list,
                                        int &row)
{
    // On false, list and row keep the values the caller gave them.
    LIST_BOX picked;
    if (!pick_rows(title, set, false, picker_title_over_list + picker_list_and_thumbnails, false, start, picked)
        || picked.count() == 0)
        return false;
    list = picked.list_at(0);
    row = picked.item_at(0);
    return true;
}

WindowOpener *installed_window_opener()
{
    return opener;
}
