#include "shell/mainwindow.h"

#include <QToolButton>

#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/thumbnailsort.h"
#include "model/accessors.h"
#include "model/listbox.h"
#include "model/listboxfill.h"
#include "services/popupmenu.h"
#include "shell/mainwindowtexts.h"
#include "shell/windows/listeditwindows.h"
#include "storage/infofile.h"

namespace {

constexpr int choice_by_name = 1;
constexpr int choice_by_date_up = 2;
constexpr int choice_by_date_down = 3;

} // namespace

void TFormMain_v3::SB_SORT_LISTClick()
{
    clear_menu2();
    add_menu2_item(mw_sort_by_name, choice_by_name);
    add_menu2_separator();
    add_menu2_item(mw_sort_by_date_up, choice_by_date_up);
    add_menu2_item(mw_sort_by_date_down, choice_by_date_down);
    sort_list_panel(show_menu2_for(this, 0, menu2_at_mouse, 0, 0, 0));
}

// Only the order shown changes; the archive keeps its own.
void TFormMain_v3::sort_list_panel(int choice)
{
    switch (choice) {
    case choice_by_name:
        sort_thumbnails_by_name(*list_widget, 0);
        break;
    case choice_by_date_up:
        sort_thumbnails_by_date(*list_widget, 0, 0);
        break;
    case choice_by_date_down:
        sort_thumbnails_by_date(*list_widget, 1, 0);
        break;
    default:
        return;
    }
    list_widget->to_list_box(main_list_set);
    list_widget->configure(-1, 1, 0);
    if (list_widget->current_index() < 0)
        list_widget->select_entry(0);
    PP_obj_listClick(nullptr);
}

// The sort dialogs change the archive's order; the list is then shown again at the row it
// was on, whichever list it is.
void TFormMain_v3::SB_SORT_LIST_EDITClick()
{
    const int list = main_current_list;
    if (list <= 0)
        return;
    // The list's stored current row follows its row through a new order.
    if (list_edit_windows().sort_list_rows(list, mw_sort_edit_hint))
        go_to_row(list, list_current_row(list));
}

void TFormMain_v3::SB_SORT_REFClick()
{
    const int list = main_current_list;
    const int row = main_current_row;
    if (list <= 0 || row < 0)
        return;
    if (list_edit_windows().sort_row_references(list, row, mw_sort_references_hint))
        go_to_row(list, row);
}
