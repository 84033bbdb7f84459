/*
 * Shows the rows of one list, or of a set gathered from several, with check boxes that tell how
 * far the marked target rows refer to them, and turns a changed box into references set or removed
 * in the current archive. Hosts bind their controls and mark targets; a fill then counts the
 * targets' references, picks the rows, writes the lines with their marks and settles the buttons,
 * in that order. Lines of the check list and entries of shown_rows share their index, so a line
 * number leads straight to a list and row.
 */
#include "listedit/referencepanel/setreferencepanel.h"

#include <QAbstractButton>
#include <QListWidgetItem>

#include "editing/referencepanel/checklistbox.h"
#include "model/accessors.h"
#include "model/archiverecords.h"
#include "model/commonutilities.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/listoperations.h"
#include "model/secretview.h"
#include "services/editstringinputs.h"
#include "shell/windows/shellwindows.h"

namespace {

// The possible-references view offers rows of the subject lists up to this one.
constexpr int last_possible_view_list = spare_list_14;
// A new row goes to the persons when the panel shows no list it may be added to.
constexpr int last_creatable_list = page_sets_list;

// A row the panel may list: it exists and passes the archive's view filters.
bool row_listed(int list, int row)
{
    // The existence test comes first, so the view filters are asked about existing rows alone.
    return row_exists(list, row) && row_is_shown(list, row);
}

// The lists whose rows a view shows and whose references count for its check marks.
std::vector<int> lists_of_view(int list, bool split)
{
    // Two views join a pair of lists unless the panel is split: school_years_list brings
    // event_list with it when split is off and stands alone when it is on.
    switch (list) {
    case 0: {
        std::vector<int> all;
        for (int l = first_subject_list; l < list_count; ++l)
            all.push_back(l);
        return all;
    }
    case spare_list_9:
        return split ? std::vector<int>{spare_list_9} : std::vector<int>{spare_list_9, school_list};
    case school_years_list:
        return split ? std::vector<int>{school_years_list}
                     : std::vector<int>{school_years_list, event_list};
    default:
        return {list};
    }
}

} // namespace

SetReferencePanel::SetReferencePanel(ShellWindows &windows)
    : windows(windows)
{
}

void SetReferencePanel::bind(const ReferencePanelControls &bound)
{
    // Just the controls change here. Targets, shown rows and the chosen list carry over, and the
    // new host's check list stays as it is until the next fill.
    controls = bound;
}

// target_rows keeps the targets and target_set answers whether one is already there, so the two
// must change together. The result is the number of targets held: marking one row twice gives 1
// both times. The check marks do not follow until the next fill.
int SetReferencePanel::ref_panel_add_target(int list, int row, bool clear_first)
{
    if (clear_first) {
        target_rows.clear();
        target_set.clear();
    }
    // A row marked twice is one target: it would otherwise never let a line be fully ticked.
    if (list != free_entry_list && !target_set.contains({list, row})) {
        target_set.insert({list, row});
        target_rows.add(list, row);
    }
    return target_rows.count();
}

// ---- Filling the rows

void SetReferencePanel::ref_panel_fill_rows(int list)
{
    // A negative list means the one already shown, which is how ref_panel_refill keeps the view.
    if (list >= 0)
        shown_list = list;
    shown_rows.clear();
    if (controls.row_list)
        controls.row_list->clear();
    // The counts must be ready before show_rows_of, because view 0 picks its rows by them.
    collect_target_references(lists_of_view(shown_list, split_switch));
    set_action_enabled(controls.create_possible_button, shown_list == 0);
    set_action_enabled(controls.clear_possible_button, shown_list == 0);
    show_rows_of(shown_list);
    if (controls.row_list) {
        for (int i = 0; i < shown_rows.count(); ++i)
            controls.row_list->add_check_line(row_title(shown_rows.list_at(i), shown_rows.item_at(i)), false);
        controls.row_list->setCurrentRow(-1);
    }
    // Marks go before buttons: update_add_checked_button reads the check states of the lines.
    set_check_marks();
    ref_panel_update_buttons();
    update_add_checked_button();
}

void SetReferencePanel::ref_panel_refill()
{
    ref_panel_fill_rows(-1);
}

void SetReferencePanel::collect_target_references(const std::vector<int> &lists)
{
    // Each reference from an existing target to a listed row adds one to that row's count. If two
    // of three targets refer once to the same person, that person ends at 2.
    target_references.clear();
    reference_counts.clear();
    for (int t = 0; t < target_rows.count(); ++t) {
        const int list = target_rows.list_at(t);
        const int row = target_rows.item_at(t);
        if (!row_exists(list, row))
            continue;
        for (const int target_list : lists)
            for (int i = 0; i < row_reference_count(list, row, target_list); ++i) {
                const int referenced = referenced_row(list, row, target_list, i);
                if (row_listed(target_list, referenced))
                    count_reference(target_list, referenced);
            }
    }
}

void SetReferencePanel::count_reference(int list, int row)
{
    const int at = target_references.find(list, row);
    if (at >= 0) {
        ++reference_counts[std::size_t(at)];
        return;
    }
    // reference_counts runs parallel to target_references, so a new row gets its entry and its
    // count together.
    target_references.add(list, row);
    reference_counts.push_back(1);
}

int SetReferencePanel::target_reference_count(int list, int row) const
{
    const int at = target_references.find(list, row);
    return at >= 0 ? reference_counts[std::size_t(at)] : 0;
}

void SetReferencePanel::show_rows_of(int list)
{
    press_list_button(list_button_of(list));
    if (list == 0) {
        // A row belongs to this view when it is in the possible set or some target refers to it.
        // The return below leaves new_row_list as the last ordinary list view set it.
        for (int l = first_subject_list; l <= last_possible_view_list; ++l)
            for (int row = 0; row < row_count(l); ++row)
                if (row_listed(l, row)
                    && (possible_references.find(l, row) >= 0 || target_reference_count(l, row) > 0))
                    shown_rows.add(l, row);
        return;
    }
    for (const int l : lists_of_view(list, split_switch))
        for (int row = 0; row < row_count(l); ++row)
            if (row_listed(l, row))
                shown_rows.add(l, row);
    if (list == spare_list_9 || list == school_years_list) {
        // The second list of the pair stays the place of new rows while the pair is shown.
        const int second = list + 1;
        // The second list of a pair has to be numbered right after the first. If it was shown
        // alone and the unsplit pair follows, new rows still go to it; coming from any other list
        // they go to the first.
        new_row_list = !split_switch && new_row_list == second ? second : list;
    } else {
        new_row_list = list;
    }
}

QAbstractButton *SetReferencePanel::list_button_of(int list) const
{
    // The second lists of the pairs have no button of their own: shown alone, they press
    // other_lists_button.
    switch (list) {
    case 0:
        return controls.possible_list_button;
    case person_list:
        return controls.persons_button;
    case spare_list_9:
        return controls.objects_button;
    case school_years_list:
        return controls.events_button;
    default:
        return controls.other_lists_button;
    }
}

void SetReferencePanel::press_list_button(QAbstractButton *pressed)
{
    for (QAbstractButton *button : {controls.possible_list_button, controls.persons_button,
                                    controls.objects_button, controls.events_button, controls.other_lists_button})
        if (button) {
            // A button that is not checkable ignores setChecked, so this has to come first.
            button->setCheckable(true);
            button->setChecked(button == pressed);
        }
}

void SetReferencePanel::ref_panel_select_list(int list)
{
    // A negative list puts the pressed state back on the button of the shown list and fills
    // nothing.
    press_list_button(list_button_of(list < 0 ? shown_list : list));
    if (list >= 0)
        ref_panel_fill_rows(list);
}

// A row is ticked when every target that still exists refers to it, grey when only some do.
void SetReferencePanel::set_check_marks()
{
    if (!controls.row_list)
        return;
    // Deleted targets are left out here as they are in collect_target_references. Otherwise a row
    // that both live targets out of three marked refer to would be grey, as 2 is less than 3.
    int live_targets = 0;
    for (int t = 0; t < target_rows.count(); ++t)
        live_targets += row_exists(target_rows.list_at(t), target_rows.item_at(t)) ? 1 : 0;
    checks_armed = false;
    for (int i = 0; i < shown_rows.count(); ++i) {
        const int count = target_reference_count(shown_rows.list_at(i), shown_rows.item_at(i));
        // Zero is tested first: with no live targets 0 < 0 is false, and the rows would all appear
        // ticked.
        const Qt::CheckState state
            = count == 0 ? Qt::Unchecked : (count < live_targets ? Qt::PartiallyChecked : Qt::Checked);
        controls.row_list->set_line_check_state(i, state);
    }
    checks_armed = true;
}

// ---- Setting and clearing references

void SetReferencePanel::ref_panel_toggle_reference(int line)
{
    CheckListBox *lines = controls.row_list;
    if (!checks_armed || !lines || line < 0 || line >= lines->count() || line >= shown_rows.count())
        return;
    lines->setCurrentRow(line);
    const int list = shown_rows.list_at(line);
    const int row = shown_rows.item_at(line);
    if (!row_exists(list, row))
        return;
    // Grey counts as wanted, so it takes an empty box to remove references.
    const bool wanted = lines->item(line)->checkState() != Qt::Unchecked;
    VIC2_BASE &archive = current_archive();
    for (int t = 0; t < target_rows.count(); ++t) {
        const int target_list = target_rows.list_at(t);
        const int target_row = target_rows.item_at(t);
        // A target deleted since it was marked gets nothing, and no row refers to itself.
        if (!row_exists(target_list, target_row) || (target_list == list && target_row == row))
            continue;
        // Targets already in the wanted state are passed over. Ticking a grey row therefore
        // changes just the targets that lack the reference.
        if ((archive.find_reference(target_list, target_row, list, row) >= 0) == wanted)
            continue;
        archive.set_mutual_reference(target_list, target_row, list, row, wanted);
        // A row without a main photo takes one once it refers to a photo.
        if (wanted && target_list == photo_list && list != photo_list)
            set_main_photo_from_references(list, row);
        else if (wanted && list == photo_list && target_list != photo_list)
            set_main_photo_from_references(target_list, target_row);
    }
    update_add_checked_button();
}

// ---- Buttons and the possible-references set

bool SetReferencePanel::selected_row(int &list, int &row) const
{
    if (!controls.row_list)
        return false;
    const int line = controls.row_list->currentRow();
    return line >= 0 && shown_rows.get_at(line, list, row);
}

void SetReferencePanel::ref_panel_update_buttons()
{
    int list = 0;
    int row = 0;
    const bool selected = selected_row(list, row);
    // list and row mean something only when selected_row returned true, so that result is tested
    // before they are looked up.
    set_action_enabled(controls.add_row_to_possible_button,
                       selected && shown_list != 0 && possible_references.find(list, row) < 0);
    ref_panel_show_row_info();
}

void SetReferencePanel::update_add_checked_button()
{
    bool offer = false;
    // One ticked or grey row outside the possible set is enough, and the loop stops at the first.
    for (int i = 0; controls.row_list && i < shown_rows.count() && !offer; ++i)
        offer = controls.row_list->item(i)->checkState() != Qt::Unchecked
                && possible_references.find(shown_rows.list_at(i), shown_rows.item_at(i)) < 0;
    set_action_enabled(controls.add_checked_to_possible_button, offer);
}

void SetReferencePanel::ref_panel_show_row_info()
{
    int list = 0;
    int row = 0;
    if (controls.show_photo_button && controls.show_photo_button->isChecked() && selected_row(list, row))
        windows.show_small_info(list, row);
}

void SetReferencePanel::ref_panel_add_checked_to_possible()
{
    for (int i = 0; controls.row_list && i < shown_rows.count(); ++i)
        if (controls.row_list->item(i)->checkState() != Qt::Unchecked)
            add_possible_reference(shown_rows.list_at(i), shown_rows.item_at(i));
    ref_panel_update_buttons();
    update_add_checked_button();
}

void SetReferencePanel::ref_panel_add_row_to_possible()
{
    int list = 0;
    int row = 0;
    if (selected_row(list, row))
        add_possible_reference(list, row);
    ref_panel_update_buttons();
    update_add_checked_button();
}

void SetReferencePanel::ref_panel_clear_possible()
{
    // The panel moves to view 0 whatever it showed before. Rows that targets refer to remain
    // listed there even with the set empty.
    possible_references.clear();
    ref_panel_fill_rows(0);
}

void SetReferencePanel::ref_panel_create_row()
{
    // View 0 does not change new_row_list, so a row created from there goes to the list shown
    // last, within the limit, and to the persons if there was none.
    const int list = new_row_list == 0 || new_row_list > last_creatable_list ? person_list : new_row_list;
    if (input_new_list_row(1, list))
        ref_panel_refill();
}

void SetReferencePanel::ref_panel_create_possible()
{
    // Nothing builds the set on its own yet: the step declines and the view stays.
    if (action_enabled_stub(2))
        ref_panel_fill_rows(0);
}

void SetReferencePanel::close_set_reference_window()
{
    // The panel has no window of its own in this program: its hosts show it.
}

void SetReferencePanel::set_action_enabled(QAbstractButton *button, bool enabled)
{
    if (!button)
        return;
    button->setEnabled(enabled);
    if (QWidget *frame = frame_of(button))
        frame->setEnabled(enabled);
}

QWidget *SetReferencePanel::frame_of(const QAbstractButton *button) const
{
    // The order must match controls.button_frames, because the index found picks the frame. For a
    // button outside these five the result is null, and set_action_enabled then changes the button
    // alone.
    const std::array<QAbstractButton *, 5> buttons
        = {controls.create_possible_button, controls.add_checked_to_possible_button, controls.clear_possible_button,
           controls.add_row_to_possible_button, controls.create_row_button};
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i] && buttons[i] == button)
            return controls.button_frames[i];
    return nullptr;
}
