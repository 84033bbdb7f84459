/*
 * Runs the searches of the search window, shows their hits by grade and hands the outcome back to
 * whoever asked for it. The quick searches fill the shared search conditions and go through
 * start_search, which writes the summary, lets the run collect its hits and has grade_results
 * offer the grades that were found. show_grade puts one grade into the result view, and
 * update_select_button keeps current_list and current_row in step with that view. return_selection
 * passes the position and the view's rows to the receiver, so it has to read the view before the
 * window is reset.
 */
#include "shell/search/findwindow.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

#include "imageviews/lbiemv/lbiemv.h"
#include "model/messagebox.h"
#include "model/textutils.h"
#include "services/bevel.h"
#include "services/editstringinputs.h"
#include "shell/quickviewer.h"
#include "shell/search/engine/searchsummary.h"
#include "shell/windows/listeditwindows.h"
#include "texts/catalogue_texts.h"

namespace {

// A summary this long gets its scroll bar.
constexpr int summary_scroll_lines = 8;

} // namespace

// ---- The quick searches

void TFormFind_3::SB_Finf_by_DATEClick()
{
    hide_result_view();
    if (list_edit_windows().edit_date_only(search.date, SB_Finf_by_DATE->text()))
        start_search(search_by_date);
}

void TFormFind_3::SB_Finf_by_TEXTClick()
{
    hide_result_view();
    // The line is edited in a copy, so cancelling leaves search.text as it was; the old results
    // stay hidden either way.
    QString line = search.text;
    if (!input_text_line_at(-1, line, t_stroka_dlya_poiska, t_poisk, t_otmena))
        return;
    search.text = line;
    start_search(search_by_text);
}

// ---- A run

void TFormFind_3::start_search(int kind)
{
    last_kind = kind;
    PanelViewConditions->show();
    MemoFindConditions->clear();
    hide_result_view();

    SearchSummary summary;
    if (kind == search_by_date)
        summary = date_search_summary(search);
    else if (kind == search_by_text)
        summary = text_search_summary(search);
    else
        summary = combined_search_summary(search);
    MemoFindConditions->setPlainText(summary.lines.join(QLatin1Char('\n')));
    // Seven lines leave the bar off and eight turn it on.
    MemoFindConditions->setVerticalScrollBarPolicy(
        summary.lines.size() >= summary_scroll_lines ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);

    hide_result_view();
    // Painted at once: the search runs within this same call, and without this the new conditions
    // might not appear until it ends.
    repaint();
    // With nothing counted no search is run; the summary stays on view and the result panels stay
    // hidden.
    if (summary.counted > 0) {
        run_search(kind);
        grade_results();
    }
}

int TFormFind_3::run_search(int kind)
{
    return run.run(kind, candidates, search);
}

// Writes the hit counts of the finished run on the grade buttons and opens the grade that
// run.grade names. With 3 absolute, 2 exact and no approximate hits the captions are built from 5,
// 3, 2 and 0, and the approximate button is hidden.
void TFormFind_3::grade_results()
{
    const int a = run.absolute.count();
    const int e = run.exact.count();
    const int p = run.approximate.count();
    return_set.clear();
    SB_absolute_and_correct->setText(t_absolyutnoe_i_tochnoe + bracketed_number(a + e, true, false));
    SB_absolute->setText(t_absolyutnoe + bracketed_number(a, true, false));
    SB_correct->setText(t_tochnoe + bracketed_number(e, true, false));
    SB_about->setText(t_priblizitelnoe + bracketed_number(p, true, false));
    // Nothing found: state 0 takes show_grade into its default branch, which hides the panels.
    if (a + e + p == 0) {
        show_message(t_poisk_zakonchilsya_bezrezultatno);
        show_grade(0);
        return;
    }
    PanelListOfResult->show();
    // return_set goes to run.grade before show_grade is called, because show_grade displays it for
    // state 1.
    const int first = run.grade(return_set);
    // The combined button needs hits of both grades; with one of them empty it would repeat the
    // other's list.
    SB_absolute_and_correct->setVisible(a > 0 && e > 0);
    SB_absolute->setVisible(a > 0);
    SB_correct->setVisible(e > 0);
    SB_about->setVisible(p > 0);
    show_grade(first);
}

void TFormFind_3::show_grade(int state)
{
    display_set.clear();
    grade_state = state;
    const LIST_BOX *source = nullptr;
    QToolButton *button = nullptr;
    switch (state) {
    case 1:
        source = &return_set;
        button = SB_absolute_and_correct;
        break;
    case 2:
        source = &run.absolute;
        button = SB_absolute;
        break;
    case 3:
        source = &run.exact;
        button = SB_correct;
        break;
    case 4:
        source = &run.approximate;
        button = SB_about;
        break;
    default:
        hide_result_view();
        return;
    }
    button->setChecked(true);
    display_set = *source;

    // Read before clear, and from a filled view alone, so that an empty view does not overwrite
    // the remembered choice.
    if (result_view->count() > 0)
        results_with_pictures = result_view->view_mode != 0 ? 1 : 0;
    result_view->clear();
    if (display_set.count() > 0) {
        PanelListResult->show();
        result_view->fill_from_list_box(display_set, 0);
        if (results_with_pictures)
            result_view->apply_view_command(view_list_and_pictures);
    } else {
        show_message(t_v_spiske_otsutstvuyut_stroki);
    }
    current_list = 0;
    current_row = 0;
    const bool any = display_set.count() > 0;
    // The list button needs rows of any kind; the row button is settled by update_select_button
    // below, which asks for a current row.
    SB_SelectList->setEnabled(any && mode != find_mode_one_row);
    SB_Select->setEnabled(any && mode != find_mode_all_rows);
    update_select_button();
}

void TFormFind_3::hide_result_view()
{
    // The way the user looked at the results is kept for the next ones.
    if (result_view->count() > 0)
        results_with_pictures = result_view->view_mode != 0 ? 1 : 0;
    PanelListOfResult->hide();
    PanelListResult->hide();
    result_view->clear();
    grade_state = 0;
    // Both buttons go off before set_select_captions, which then empties their captions and hides
    // them together with their bevels.
    SB_Select->setEnabled(false);
    SB_SelectList->setEnabled(false);
    set_select_captions();
}

// Takes the view's position into current_list and current_row; a list of 0 or less counts as no
// row and turns SB_Select off.
void TFormFind_3::update_select_button()
{
    result_view->current_item(current_list, current_row);
    SB_Select->setEnabled(current_list > 0 && mode != find_mode_all_rows);
    set_select_captions();
}

void TFormFind_3::set_select_captions()
{
    // The buttons' own state: the window may be disabled for a while under a dialog it opened.
    const bool select = SB_Select->isEnabledTo(Panel8);
    const bool select_list = SB_SelectList->isEnabledTo(Panel8);
    SB_Select->setText(select ? (subject_lists ? t_vybrat : t_vybor_prosmotr) : QString());
    SB_SelectList->setText(select_list ? t_stroki_v_spisok : QString());
    // A return button without a caption has nothing to offer: it is not shown as an empty box,
    // nor is a bevel that stands beside no shown button (each stands left of its button).
    SB_Select->setVisible(select);
    SB_SelectList->setVisible(select_list);
    // With SB_Select off and SB_SelectList on, the first bevel goes and the second stays.
    Bevel1[0]->setVisible(select);
    Bevel1[1]->setVisible(select || select_list);
}

void TFormFind_3::return_selection(int kind)
{
    return_set.clear();
    const int index = result_view->current_index();
    result_view->current_item(current_list, current_row);
    // A list of -1 tells the receiver that no row was current; return_set still goes with it.
    if (index < 0)
        current_list = -1;
    result_view->to_list_box(return_set);

    // Noted before the call, since the receiver may come back into this window and change
    // request_number.
    const int request = request_number;
    if (receiver)
        receiver->take_search_result(kind, current_list, current_row, return_set);
    // A receiver that opened a new request keeps the window for it.
    if (request != request_number)
        return;
    close();
    reset_window();
}

// ---- Events of the result view

void TFormFind_3::PanelListResultClick()
{
    update_select_button();
}

void TFormFind_3::PanelListResultDblClick()
{
    // The position is refreshed first, so that the quick view opens on the row that is current
    // now; list 0 opens nothing.
    update_select_button();
    if (current_list != 0)
        show_small_view_row_bare(current_list, current_row);
}
