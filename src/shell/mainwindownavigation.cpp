/*
 * Switches the left column of the main window between the home picture and a list, and keeps the
 * row panel in step with the chosen line. ShowList is the entry point: it picks a plain list, a
 * virtual list or no list, then calls the matching fill method. The fill methods load
 * main_list_set, put it in list_widget and finish with FillRowPanel. main_current_list and
 * main_current_row carry the choice between the methods, and list 0 means that none is open.
 */
#include "shell/mainwindow.h"

#include <QLabel>
#include <QLayout>
#include <QToolButton>

#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/picturecontrol.h"
#include "imageviews/viewfit.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listboxfill.h"
#include "model/listbuttons.h"
#include "model/listnumbers.h"
#include "model/mainselection.h"
#include "model/secretview.h"
#include "model/waitcursor.h"
#include "services/cursors.h"
#include "services/editstringinputs.h"
#include "services/textfit.h"
#include "services/timerstatescope.h"
#include "shell/mainwindowtextfit.h"
#include "shell/mainwindowtexts.h"
#include "storage/infofile.h"

namespace {

constexpr int timer_slot_list = 1;
constexpr int timer_slot_list_click = 3;
constexpr int list_button_count_for_rows = 5; // the album button never shows a row of go_to_row

void store_list_current_row(int list, int row)
{
    // A list without an object is passed over silently.
    if (VIC2_OBJECT *object = archive_list(list); object && list > 0)
        object->current_row = row;
}

} // namespace

// ---- Lists

void TFormMain_v3::ShowList(int index)
{
    if (index < -1)
        return;
    CursorWait wait;
    Panel11->hide();
    LL_CREATE_LIST->setText(mw_creating_list);
    // The notice takes the place of the hidden panel, so the column does not look empty while a
    // long list is filled.
    LL_CREATE_LIST->setGeometry(Panel11->geometry());
    LL_CREATE_LIST->show();
    LL_CREATE_LIST->raise();
    {
        const TimerStateScope quiet(timer_slot_list);
        // Virtual indexes are tested first, because they would otherwise run into the range check
        // below and close the list.
        if (is_virtual_list_index(index)) {
            SB0->show();
            list_widget->clear();
            main_current_list = 0;
            SB_NULL->setChecked(true);
            IEV_main->hide();
            PP_current_object->show();
            FillVirtualListPanel();
        } else if (index == -1) {
            SB0Click();
        } else {
            SB0->show();
            list_widget->clear();
            if (index > 5) {
                SB0Click();
            } else {
                // The index is a button position from 0 to 5, not a list number; the table
                // translates it. A table entry of 0 gives an open panel that says there is no
                // list.
                main_current_list = list_button_table[index];
                if (main_current_list != 0)
                    LL_CREATE_LIST->setText(mw_creating_list + QStringLiteral("\n[ ")
                                            + list_name(main_current_list) + QStringLiteral(" ]"));
                list_button_of_index(index)->setChecked(true);
                IEV_main->hide();
                PP_current_object->show();
                FillListPanel();
            }
        }
        LL_CREATE_LIST->hide();
        Panel11->show();
        fit_hide_list_button();
        repaint();
    }
    // Must follow the filling, since it reads the widget's line count and the current row. After
    // SB0Click the current list is 0, so all three buttons go off.
    update_sort_buttons();
}

// The button was hidden while the column was laid out: its caption is fitted at its width now.
void TFormMain_v3::fit_hide_list_button()
{
    if (SB0->isHidden())
        return;
    // A layout normally settles later, in the event loop; activating it now gives the button its
    // real width before the font is fitted to it.
    if (PP_left_column->layout())
        PP_left_column->layout()->activate();
    SB0->setText(mw_hide_list);
    shrink_font_to_fit(SB0, 12);
}

void TFormMain_v3::update_sort_buttons()
{
    // Sorting needs two lines at least: a list of one row leaves both sort buttons disabled.
    const bool sortable = main_current_list != 0 && list_widget->count() > 1;
    SB_SORT_LIST->setEnabled(sortable);
    SB_SORT_LIST_EDIT->setEnabled(sortable);
    SB_SORT_REF->setEnabled(main_current_list != 0 && main_current_row >= 0);
}

void TFormMain_v3::SB0Click()
{
    SB0->hide();
    main_current_list = 0;
    PP_current_object->hide();
    IEV_main->setVisible(home_picture_shown != 0);
    // The home picture is fitted to the size of its view, so the layout has to be settled first.
    if (Panel11->layout())
        Panel11->layout()->activate();
    if (home_picture_shown && !IEV_main->is_empty())
        fit_view_capped(IEV_main);
    reset_cursors(this);
    SB_NULL->setChecked(true);
}

void TFormMain_v3::ListButtonClick(int index)
{
    ShowList(index);
}

void TFormMain_v3::FillListPanel()
{
    LL_name->setText(mw_no_list);
    II_ref->hide();
    LL_date->clear();
    LL_name_idx->setEnabled(true);
    main_list_set.clear();

    const int list = main_current_list;
    bool has_rows = false;
    if (list == 0) {
        PP_obj_list->hide();
        LL_lst->hide();
    } else {
        set_text_fitted_by_pixels(LL_name, list_name(list));
        if (row_count(list) > 0) {
            has_rows = true;
            PP_obj_list->show();
            LL_lst->hide();
            for (int row = 0; row < row_count(list); ++row)
                main_list_set.add(list, row);
            list_widget->fill_from_list_box(main_list_set, 0);
            list_widget->configure(-1, 1, 0);
            main_current_row = list_current_row(list);
            list_widget->select_entry(main_current_row);
            FillRowPanel(list_widget->current_index());
        } else {
            PP_obj_list->hide();
            LL_lst->setText(mw_list_missing);
            LL_lst->show();
        }
    }
    // Reached both for list 0 and for a list with no rows. FillRowPanel(-1) runs first, because
    // the lines after it set captions and states of their own.
    if (!has_rows) {
        // The row panel stays in view so that it says no row is chosen.
        FillRowPanel(-1);
        PP_selected->show();
        LL_name_idx->setText(mw_no_row_chosen);
        LL_name_idx->setEnabled(false);
        SB_view_idx->setEnabled(false);
        if (list == album_list) {
            SB_SLIDE_SHOW->setText(QString());
            SB_album_tmp->setEnabled(list_widget->current_index() >= 0);
        } else {
            SB_SLIDE_SHOW->setText(mw_slide_show);
            // SB_view_idx was disabled just above, so this disables SB_album_tmp too, and the
            // tooltip set at the end is empty.
            SB_album_tmp->setEnabled(SB_view_idx->isEnabled());
        }
        SB_SLIDE_SHOW->setEnabled(false);
        // A button without a caption is hidden: for an empty album list the slide show caption is
        // blank, so that button disappears.
        SB_view_idx->setVisible(!SB_view_idx->text().isEmpty());
        SB_SLIDE_SHOW->setVisible(!SB_SLIDE_SHOW->text().isEmpty());
        PP_ref_ppl->hide();
        IEV_lst->hide();
    }
    IEV_lst->setToolTip(SB_view_idx->isEnabled() ? mw_view_photos : QString());
    PP_summ_ref->setVisible(main_current_list != album_list);
}

void TFormMain_v3::FillVirtualListPanel()
{
    LL_name->clear();
    II_ref->hide();
    LL_date->clear();
    LL_name_idx->setEnabled(true);
    main_list_set = virtual_list_set;
    PP_obj_list->show();
    LL_lst->hide();
    list_widget->fill_from_list_box(main_list_set, 0);
    list_widget->configure(-1, 1, 0);
    // The lines carry their own list numbers, so the first one decides the current list and row. A
    // number that is not positive counts as no list.
    main_current_list = main_list_set.list_at(0) > 0 ? main_list_set.list_at(0) : 0;
    main_current_row = main_list_set.count() > 0 ? main_list_set.item_at(0) : 0;
    list_widget->select_entry(0);
    FillRowPanel(list_widget->current_index());
    if (list_widget->current_index() < 0 && main_list_set.count() > 0) {
        list_widget->select_entry(0);
        FillRowPanel(list_widget->current_index());
    }
    // The row panel ends on the first line whatever index the widget reports, or on no row when
    // the set is empty.
    FillRowPanel(main_list_set.count() > 0 ? 0 : -1);
    PP_summ_ref->setVisible(main_current_list != album_list);
}

// A click in the list panel: the widget moves its selection first, then the row panel follows.
void TFormMain_v3::PP_obj_listClick(QObject *sender)
{
    const int remembered = list_widget->current_index();
    const TimerStateScope quiet(timer_slot_list_click);
    // Without a sender no click has moved the selection, so the line that was current is selected
    // again.
    if (!sender)
        list_widget->select_entry(remembered);
    FillRowPanel(list_widget->current_index());
}

// ---- Renaming a row

void TFormMain_v3::RenameCurrentRow()
{
    const int list = main_current_list;
    // Only lists numbered from 1 to title_list - 1 can have a row renamed, and the row must still
    // exist.
    if (list <= 0 || list >= title_list || !row_exists(list, main_current_row))
        return;
    if (block_edit_without_access_code())
        return;
    QString text = row_title(list, main_current_row);
    // The dialog edits a local copy, so cancelling leaves the archive and its changed mark
    // untouched.
    if (!input_text_line_at(0, text, mw_new_row_title, mw_set_new_title, mw_cancel))
        return;
    current_archive().lists[list].rows[main_current_row].title = text;
    // The panel keeps the order it shows (a display sort) and its line: only the names are
    // read again.
    const int index = list_widget->current_index();
    list_widget->fill_from_list_box(main_list_set, 0);
    list_widget->configure(-1, 1, 0);
    // The line number was taken before the refill; if no line was selected, the first one is.
    list_widget->select_entry(index >= 0 ? index : 0);
    FillRowPanel(list_widget->current_index());
    mark_archive_changed();
}

// ---- Going to a row

void TFormMain_v3::go_to_row(int list, int row)
{
    if (list > 0 && list < title_list) {
        for (int i = 0; i < list_button_count_for_rows; ++i) {
            if (list_button_table[i] != list)
                continue;
            // Stored before ShowList, because FillListPanel asks the list for its current row and
            // selects it. If the list stands third in the table, i is 2 and ShowList(2) opens it.
            store_list_current_row(list, row);
            list_button_of_index(i)->setChecked(true);
            ShowList(i);
            return;
        }
        // A list that none of these buttons shows leaves the panel as it is.
        return;
    }
    // Other values go on as a ShowList index and the row is not used: -1, unless it is a virtual
    // index, closes the list.
    ShowList(list);
}
