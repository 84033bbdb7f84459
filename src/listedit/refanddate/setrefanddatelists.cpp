// The lists page of the reference and date editor: the limited list and one tab per subject
// list, each a check list of rows ticked where the edited row is to refer to them, the outside
// list, the reference summary beside the pages and the two menus of the tabs.

#include "listedit/refanddate/setrefanddateform.h"

#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QTabWidget>
#include <QToolButton>

#include <unordered_set>

#include "editing/referencepanel/checklistbox.h"
#include "listedit/refanddate/refanddateapply.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "shell/windows/shellwindows.h"
#include "texts/catalogue_texts.h"

namespace {

// A list tab shows its rows in two columns from this many rows on.
constexpr int list_tab_column_rows = 24;
// The outside list, from this many lines on.
constexpr int outside_column_rows = 6;

// Collects the pairs of a set under the key ref_address_key gives them, so that a tab with many
// rows can look up each tick by hash and need not search the set once per line.
std::unordered_set<long long> keys_of(const LIST_BOX &set)
{
    std::unordered_set<long long> keys;
    keys.reserve(set.list_numbers.size());
    for (int i = 0; i < set.count(); ++i)
        keys.insert(ref_address_key(set.list_at(i), set.item_at(i)));
    return keys;
}

// A line number outside the list gives a null item from Qt and counts as not ticked, so callers
// need no range check of their own.
bool line_checked(const QListWidget *list, int line)
{
    const QListWidgetItem *item = list->item(line);
    return item && item->checkState() == Qt::Checked;
}

} // namespace

// Every change of tab goes through here. A list number without a tab, 0 included, leads to the
// limited list; list 9, for example, takes list_tabs[9 - 7], the third subject tab. The lines are
// always filled again, even when the tab stays the same.
void TFormSetRefAndDate::show_tab_of_list(int list)
{
    const bool has_tab = list >= first_tab_list && list <= last_tab_list;
    tab_list = has_tab ? list : 0;
    QWidget *tab = has_tab ? list_tabs[list - first_tab_list] : TS_limit;
    // One panel with its check list serves all tabs, so it has to move into the layout of the tab
    // to be shown; when it is already there the move is skipped.
    if (list_panel->parentWidget() != tab) {
        // Taken into another parent, a widget is hidden until shown again.
        tab->layout()->addWidget(list_panel);
        list_panel->show();
    }
    // Changing the current page makes the tab widget send its signal; filling marks that change as
    // made by the code and not by the user.
    filling = true;
    TabLists->setCurrentWidget(tab);
    filling = false;
    fill_tab();
}

// Rebuilds the check list from working_set and possible_references. Line n of CLB_REF must stay
// entry n of shown_rows, because the click handlers turn a line into a row through shown_rows. The
// selection is lost, so a caller that wants to keep it has to set it again afterwards.
void TFormSetRefAndDate::fill_tab()
{
    filling = true;
    shown_rows.clear();
    CLB_REF->clear();
    const std::unordered_set<long long> ticked = keys_of(working_set);
    auto add_line = [&](int list, int row) {
        shown_rows.add(list, row);
        CLB_REF->add_check_line(row_title(list, row), ticked.contains(ref_address_key(list, row)));
    };
    const bool limited = tab_list == 0;
    if (limited) {
        // Entries whose row no longer exists are passed over, so a line number here may differ
        // from the index in possible_references; removal therefore goes by list and row.
        for (int i = 0; i < possible_references.count(); ++i) {
            int list = 0;
            int row = 0;
            if (possible_references.get_at(i, list, row) && row_exists(list, row))
                add_line(list, row);
        }
        CLB_REF->set_columns(0);
    } else {
        const int rows = row_count(tab_list);
        // Every row of the list gets a line, so on a list tab the line number equals the row
        // number.
        for (int row = 0; row < rows; ++row)
            add_line(tab_list, row);
        // With 23 rows the columns are set to 0, with 24 to 2.
        CLB_REF->set_columns(rows < list_tab_column_rows ? 0 : 2);
    }
    CLB_REF->setCurrentRow(-1);
    Label_no_limit->setVisible(limited);
    CLB_REF_no_limit->setVisible(limited);
    SB_del_from_limit->setVisible(limited);
    SB_clear_limit->setVisible(limited);
    SB_add_to_limit->setVisible(!limited);
    SpeedButton1->setVisible(!limited);
    filling = false;
    refresh_summary();
    update_tab_buttons();
}

// Derives the summary and the outside list from working_set, and has to run after any change to it
// or to possible_references. Line i of LB_ref is entry i of working_set, which LB_refClick relies
// on; outside_set and CLB_REF_no_limit are filled in the same step for the same reason.
void TFormSetRefAndDate::refresh_summary()
{
    LB_ref->clear();
    outside_set.clear();
    CLB_REF_no_limit->clear();
    for (int i = 0; i < working_set.count(); ++i) {
        const int list = working_set.list_at(i);
        const int row = working_set.item_at(i);
        LB_ref->addItem(row_title(list, row));
        if (possible_references.find(list, row) < 0) {
            outside_set.add(list, row);
            CLB_REF_no_limit->add_check_line(row_title(list, row), true);
        }
    }
    LB_ref->setCurrentRow(-1);
    CLB_REF_no_limit->set_columns(outside_set.count() < outside_column_rows ? 0 : 2);
    // On the limited tab a row may also be changed through the outside list, so the ticks are set
    // again from working_set. On a list tab they are set by fill_tab.
    if (tab_list == 0) {
        const std::unordered_set<long long> ticked = keys_of(working_set);
        for (int line = 0; line < shown_rows.count(); ++line)
            CLB_REF->set_line_checked(
                line, ticked.contains(ref_address_key(shown_rows.list_at(line), shown_rows.item_at(line))));
    }
    update_tab_buttons();
}

// Qt gives -1 as the current row when nothing is selected, which leaves both buttons disabled.
void TFormSetRefAndDate::update_tab_buttons()
{
    const bool selected = CLB_REF->currentRow() >= 0 && CLB_REF->currentRow() < shown_rows.count();
    SB_del_from_limit->setEnabled(tab_list == 0 && selected);
    SB_add_to_limit->setEnabled(tab_list != 0 && selected);
}

bool TFormSetRefAndDate::selected_row(int &list, int &row) const
{
    return shown_rows.get_at(CLB_REF->currentRow(), list, row);
}

bool TFormSetRefAndDate::selected_outside_row(int &list, int &row) const
{
    return outside_set.get_at(CLB_REF_no_limit->currentRow(), list, row);
}

// Ticks in either check list change working_set here. Only the window's copy is altered, and list
// and row come by value because refresh_summary empties and refills outside_set.
void TFormSetRefAndDate::toggle_reference(int list, int row, bool on)
{
    if (on)
        working_set.add_unique(list, row);
    else
        working_set.remove_pair(list, row);
    refresh_summary();
}

// Reads the state the box already has and brings working_set into line with it; it does not flip
// the box. Code that calls it directly must set the tick first, as menu_chosen does.
void TFormSetRefAndDate::CLB_REFClickCheck(int line)
{
    int list = 0;
    int row = 0;
    if (filling || !shown_rows.get_at(line, list, row))
        return;
    const bool on = line_checked(CLB_REF, line);
    // This holds only while a row is edited; in mode_reference_set any row may be ticked. The tick
    // is taken back before working_set is touched.
    if (on && mode == mode_edit_row && list == edited_list && row == edited_row) {
        // A row does not refer to itself.
        CLB_REF->set_line_checked(line, false);
        return;
    }
    toggle_reference(list, row, on);
}

// Lines here start ticked, so a click normally unticks one: the row leaves working_set and its
// line disappears with the refresh.
void TFormSetRefAndDate::CLB_REF_no_limitClickCheck(int line)
{
    int list = 0;
    int row = 0;
    if (filling || !outside_set.get_at(line, list, row))
        return;
    toggle_reference(list, row, line_checked(CLB_REF_no_limit, line));
}

// Jumps from a line of the summary to the same row in its own tab, or in the limited list when
// that tab is missing or hidden. If the row is not among the lines there, nothing is selected.
void TFormSetRefAndDate::LB_refClick(int line)
{
    int list = 0;
    int row = 0;
    if (!working_set.get_at(line, list, row))
        return;
    // The range test has to come first, since it guards the index into list_tabs.
    const bool has_tab = list >= first_tab_list && list <= last_tab_list
                         && TabLists->isTabVisible(TabLists->indexOf(list_tabs[list - first_tab_list]));
    show_tab_of_list(has_tab ? list : 0);
    const int found = shown_rows.find(list, row);
    if (found >= 0) {
        CLB_REF->setCurrentRow(found);
        CLB_REF->scrollToItem(CLB_REF->item(found));
    }
}

void TFormSetRefAndDate::SB_del_from_limitClick()
{
    int list = 0;
    int row = 0;
    if (tab_list != 0 || !selected_row(list, row))
        return;
    // Only the limited list loses the row. If it is ticked it stays in working_set and, after the
    // refill, shows up in the outside list.
    remove_possible_reference(list, row);
    fill_tab();
}

void TFormSetRefAndDate::SB_add_to_limitClick()
{
    int list = 0;
    int row = 0;
    if (tab_list == 0 || !selected_row(list, row))
        return;
    // fill_tab drops the selection, so the line is kept and restored; the lines of a list tab do
    // not move when the limited list grows.
    const int line = CLB_REF->currentRow();
    add_possible_reference(list, row);
    fill_tab();
    CLB_REF->setCurrentRow(line);
}

void TFormSetRefAndDate::SB_ClearRefClick()
{
    working_set.clear();
    // A full refill is needed because refresh_summary alone would leave the old ticks standing on
    // a list tab.
    fill_tab();
}

// Builds the menu anew from the present selection and sets; 1 enables a line and 0 greys it out.
// The ids come back through menu_chosen.
MENU_POP_UP_2 TFormSetRefAndDate::limited_list_menu() const
{
    int list = 0;
    int row = 0;
    MENU_POP_UP_2 menu;
    menu.add_item_enabled(menu_remove_selected, t_udalit_otmechennuyu_stroku_iz_ogranichennogo_spiska,
                          selected_row(list, row) ? 1 : 0);
    menu.add_separator();
    menu.add_item_enabled(menu_add_all_outside, t_dobavit_v_ogranichennyj_spisok_vse_otmechennye_stroki,
                          outside_set.count() > 0 ? 1 : 0);
    menu.add_separator();
    menu.add_item_enabled(menu_clear_limited, t_steret_ogranichennyj_spisok,
                          possible_references.count() > 0 ? 1 : 0);
    menu.add_item_enabled(menu_show_outside_row, t_prosmotr_vybrannoj_stroki, selected_outside_row(list, row) ? 1 : 0);
    return menu;
}

MENU_POP_UP_2 TFormSetRefAndDate::list_tab_menu() const
{
    int list = 0;
    int row = 0;
    const bool selected = selected_row(list, row);
    const bool ticked = selected && line_checked(CLB_REF, CLB_REF->currentRow());
    bool ticked_outside_limit = false;
    // Looks for one reference of this tab's list that the limited list lacks and stops at the
    // first, which is enough to enable the line for adding all of them.
    for (int i = 0; i < working_set.count() && !ticked_outside_limit; ++i)
        ticked_outside_limit = working_set.list_at(i) == tab_list
                               && possible_references.find(tab_list, working_set.item_at(i)) < 0;
    MENU_POP_UP_2 menu;
    // At most one of this line and the next is enabled, depending on the tick of the selected row;
    // with no selection both are off.
    menu.add_item_enabled(menu_set_reference, t_ustanovit_ssylku, selected && !ticked ? 1 : 0);
    menu.add_item_enabled(menu_remove_reference, t_udalit_ssylku, ticked ? 1 : 0);
    menu.add_separator();
    menu.add_item_enabled(menu_add_selected, t_dobavit_v_ogranichennyj_spisok,
                          selected && possible_references.find(list, row) < 0 ? 1 : 0);
    menu.add_item_enabled(menu_add_all_ticked, t_dobavit_v_ogranichennyj_spisok_vse_otmechennye,
                          ticked_outside_limit ? 1 : 0);
    menu.add_item_enabled(menu_show_selected_row, t_prosmotr_vybrannoj_stroki, selected ? 1 : 0);
    return menu;
}

// Id 0 means nothing was chosen, and an unknown id also returns without a refill. The current line
// is noted first because the refill clears it.
void TFormSetRefAndDate::menu_chosen(int id)
{
    if (id == 0)
        return;
    int list = 0;
    int row = 0;
    const int line = CLB_REF->currentRow();
    switch (id) {
    case menu_remove_selected:
        if (selected_row(list, row))
            remove_possible_reference(list, row);
        break;
    case menu_add_all_outside:
        for (int i = 0; i < outside_set.count(); ++i)
            add_possible_reference(outside_set.list_at(i), outside_set.item_at(i));
        break;
    case menu_clear_limited:
        // The references themselves stay in working_set; after the refill all of them stand in the
        // outside list.
        possible_references.clear();
        break;
    case menu_show_outside_row:
        if (selected_outside_row(list, row))
            shell_windows().show_small_info(list, row);
        break;
    case menu_set_reference:
    case menu_remove_reference:
        if (selected_row(list, row)) {
            // The tick is set first and then handled like a click, so the ban on a row referring
            // to itself holds for the menu too.
            CLB_REF->set_line_checked(line, id == menu_set_reference);
            CLB_REFClickCheck(line);
        }
        break;
    case menu_add_selected:
        if (selected_row(list, row))
            add_possible_reference(list, row);
        break;
    case menu_add_all_ticked:
        for (int i = 0; i < working_set.count(); ++i) {
            if (working_set.list_at(i) == tab_list)
                add_possible_reference(tab_list, working_set.item_at(i));
        }
        break;
    case menu_show_selected_row:
        if (selected_row(list, row))
            shell_windows().show_small_info(list, row);
        break;
    default:
        return;
    }
    fill_tab();
    // On the limited list the lines may have shifted, so the old line number could mean another
    // row and is not selected again.
    if (tab_list != 0 && line >= 0 && line < CLB_REF->count())
        CLB_REF->setCurrentRow(line);
}
