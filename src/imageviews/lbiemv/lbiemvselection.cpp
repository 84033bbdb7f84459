/*
 * Keeps three records of what is chosen in step: the marks (one number per entry), the selected
 * lines of the list and the selected items of the thumbnail view. Clicks enter at on_click, which
 * either copies the clicked view's selection to the others or goes through after_selection_step
 * and select_entry. The members current and selected_index carry the result on to the caption, the
 * navigation buttons and the signals. Several methods that look like queries also move the current
 * line or set marks, so the order of calls matters.
 */
#include "imageviews/lbiemv/lbiemv.h"

#include <QFont>
#include <QItemSelection>
#include <QLabel>
#include <QToolButton>

#include <algorithm>

#include "imageviews/lbiemv/lbiemvcontrols.h"
#include "imageviews/lbiemv/lbiemvpassbatch.h"
#include "imageviews/thumbnailview.h"
#include "imageviews/thumbnailviewtools.h"
#include "model/archiverecords.h"
#include "model/currentarchive.h"
#include "model/messagebox.h"
#include "storage/filekinds.h"
#include "storage/pathtexts.h"

namespace {

void select_all_lines(LbiemvListBox *list, bool on)
{
    // In an empty list the last row would be -1, which gives no range. Otherwise one range covers
    // all lines, so the selection changes in one step and not line by line.
    if (list->count() == 0)
        return;
    const QItemSelection all(list->model()->index(0, 0), list->model()->index(list->count() - 1, 0));
    list->selectionModel()->select(all, on ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

} // namespace

int LBIEMV::count_marks() const
{
    return int(std::count_if(marks.begin(), marks.end(), [](int m) { return m != 0; }));
}

// Makes index the current entry in the list, the thumbnails and the marks. An index out of range
// becomes -1 and clears all three. With multi_select the entry is added to the marks already
// there; without it, the entry ends as the only one. Returns whether an entry is selected.
bool LBIEMV::select_entry(int index)
{
    if (!is_created())
        return false;
    if (!keep_caption)
        caption_label->clear();
    if (!valid(index))
        index = -1;
    list_box->select_index(index, false);
    current = selected_index = index;
    // The view can hold fewer images than there are entries: with 300 entries and 100 images,
    // entry 150 is selected in the list and the marks but not among the thumbnails.
    const bool has_thumbnail = thumbnails_built && index >= 0 && index < thumbnail_view->image_count();
    if (has_thumbnail) {
        if (multi_select)
            thumbnail_view->add_to_selection(index);
        else
            thumbnail_view->select_item(index);
        center_selected_thumbnail(thumbnail_view, index);
    }
    if (index >= 0) {
        list_box->set_row_selected(index, true);
        marks[index] = 1;
    }
    // Clearing also takes away the mark and the line just set, so both are set again: with 2 and 5
    // marked, selecting 7 leaves 7 alone.
    if (!multi_select) {
        std::fill(marks.begin(), marks.end(), 0);
        list_box->clearSelection();
        if (index >= 0) {
            marks[index] = 1;
            list_box->set_row_selected(index, true);
            list_box->set_item_index(index);
        }
    }
    if (index == -1) {
        // Nothing selected anywhere: the marks follow, so that the views and the marks agree.
        thumbnail_view->deselect_all();
        list_box->clearSelection();
        list_box->set_item_index(-1);
        std::fill(marks.begin(), marks.end(), 0);
    }
    return index >= 0;
}

// Returns true only when it selects; false also means that the first entry was current already.
// With multi_select the check itself marks the focused line, as current_index does.
bool LBIEMV::select_first()
{
    if (!is_created() || entry_count == 0 || current_index() == 0)
        return false;
    select_entry(0);
    return true;
}

bool LBIEMV::select_last()
{
    if (!is_created() || entry_count == 0 || current_index() == entry_count - 1)
        return false;
    select_entry(entry_count - 1);
    return true;
}

bool LBIEMV::select_none()
{
    if (!is_created())
        return false;
    select_entry(-1);
    // Tells whether the list still has a current line afterwards, not whether the call worked.
    return current_index() >= 0;
}

// Leaves the current entry as the only marked one, also with multi_select, and reloads its
// thumbnail. The marks are cleared first because select_entry may only add to them.
int LBIEMV::reselect_current()
{
    if (!is_created())
        return -1;
    const int index = current;
    set_all_marks(false);
    select_entry(index);
    reload_thumbnail(current);
    return current;
}

// Reads the list's focused line into current. With multi_select this is more than a query: a valid
// focused line is also selected and marked, so asking can raise the number of marks.
int LBIEMV::current_index()
{
    if (!is_created())
        return -1;
    if (multi_select) {
        // The line is read before marked_count, which moves the list to the first marked entry,
        // and is put back after it: with 2 and 5 marked and the focus on 5, the list goes to 2 and
        // returns to 5.
        const int item = list_box->currentRow();
        marked_count();
        list_box->set_item_index(item);
        if (valid(item)) {
            list_box->set_row_selected(item, true);
            marks[item] = 1;
            if (thumbnails_built && item < thumbnail_view->image_count())
                thumbnail_view->add_to_selection(item);
        }
    }
    current = list_box->currentRow();
    return current;
}

// Returns 0 for no entry, 1 for an entry that is an archive row (list above 0) and 2 for one known
// by its path alone. The outputs are cleared first, so they hold no old values when 0 is returned.
// It goes through current_index and so can set a mark.
int LBIEMV::current_entry(int &list, int &row, QString &text)
{
    list = 0;
    row = 0;
    text.clear();
    if (!is_created())
        return 0;
    const int index = current_index();
    if (!valid(index))
        return 0;
    list = lists[index];
    row = rows[index];
    if (list > 0) {
        text = row_file_path_of(list, row);
        return 1;
    }
    text = paths[index];
    return 2;
}

int LBIEMV::current_item(int &list, int &row)
{
    QString text;
    return current_entry(list, row, text);
}

int LBIEMV::current_index_and_item(int &list, int &row)
{
    const int index = current_index();
    current_item(list, row);
    return index;
}

// Counts the marks and also makes the first marked entry the current one: with 3 and 8 marked it
// returns 2 and current becomes 3. With no marks, current stays. Use count_marks where nothing may
// move.
int LBIEMV::marked_count()
{
    const int n = count_marks();
    const auto first = std::find_if(marks.begin(), marks.end(), [](int m) { return m != 0; });
    if (first != marks.end() && is_created()) {
        current = int(first - marks.begin());
        list_box->set_item_index(current);
    }
    return n;
}

// Returns the number of marks, also when index is out of range and nothing was done. As it ends in
// marked_count, the current entry becomes the first marked one: marking 6 while 2 is marked leaves
// 2 current.
int LBIEMV::mark_entry(int index, bool clear_first)
{
    if (!is_created() || !valid(index))
        return count_marks();
    if (clear_first) {
        std::fill(marks.begin(), marks.end(), 0);
        list_box->clearSelection();
        if (thumbnails_built)
            thumbnail_view->deselect_all();
    }
    if (thumbnails_built && index < thumbnail_view->image_count())
        thumbnail_view->add_to_selection(index);
    list_box->set_row_selected(index, true);
    marks[index] = 1;
    return marked_count();
}

// Returns 1 when done and 0 when not, unlike mark_entry, which returns a count. The current entry
// is not moved, so it can be one that is no longer marked.
int LBIEMV::unmark_entry(int index)
{
    if (!is_created() || !valid(index))
        return 0;
    list_box->set_row_selected(index, false);
    marks[index] = 0;
    if (thumbnails_built)
        thumbnail_view->remove_from_selection(index);
    return 1;
}

int LBIEMV::is_marked(int index) const
{
    return valid(index) ? marks[index] : 0;
}

int LBIEMV::set_all_marks(bool on)
{
    if (!is_created())
        return 0;
    // Both are noted before the whole selection is changed. The focused line is put back first; a
    // valid former current entry then takes its place.
    const int former = current;
    const int item = list_box->currentRow();
    select_all_lines(list_box, on);
    list_box->set_item_index(item);
    std::fill(marks.begin(), marks.end(), on ? 1 : 0);
    if (thumbnails_built) {
        thumbnail_view->deselect_all();
        // The view takes only the images it holds, while the marks above cover all entries.
        if (on)
            for (int i = 0; i < thumbnail_view->image_count(); ++i)
                thumbnail_view->add_to_selection(i);
    }
    // The former current entry stays the current one: the focused line and the view's selected
    // item, without touching the marks.
    if (valid(former)) {
        current = former;
        list_box->set_item_index(former);
        if (on && thumbnails_built && former < thumbnail_view->image_count())
            thumbnail_view->add_to_selection(former);
    }
    return on ? entry_count : 0;
}

int LBIEMV::mark_by_kind(int references)
{
    if (!is_created())
        return 0;
    // Clears first, then selects the wanted lines in the list and copies them to the marks and
    // thumbnails. With lists of 3, 0, 5, a nonzero references chooses entries 0 and 2, and zero
    // chooses entry 1.
    set_all_marks(false);
    std::vector<int> of_kind(lists.size());
    for (int i = 0; i < int(lists.size()); ++i)
        of_kind[std::size_t(i)] = references ? lists[i] > 0 : lists[i] <= 0;
    list_box->select_marked_rows(of_kind);
    return copy_list_selection_to_marks();
}

// Rebuilds the marks and the thumbnail selection from the selected lines and returns how many were
// marked. Marks without a selected line are lost, so a caller that starts from marks has to select
// their lines first.
int LBIEMV::copy_list_selection_to_marks()
{
    if (!is_created())
        return 0;
    if (thumbnails_built)
        thumbnail_view->deselect_all();
    int n = 0;
    std::fill(marks.begin(), marks.end(), 0);
    for (const int i : list_box->selected_rows()) {
        // Stops at the first selected row that has no mark, before writing past the end of the
        // vector.
        if (i >= int(marks.size()))
            break;
        marks[std::size_t(i)] = 1;
        ++n;
        if (thumbnails_built && i < thumbnail_view->image_count())
            thumbnail_view->add_to_selection(i);
        // Ends as the last row gone through, while current becomes the focused line: with 1 and 4
        // selected in that order and the focus on 1, selected_index is 4 and current is 1. With no
        // selected rows it keeps its value.
        selected_index = i;
    }
    current = list_box->currentRow();
    // The view's selected item is the current entry when it is marked.
    if (thumbnails_built && valid(current) && marks[current] && current < thumbnail_view->image_count())
        thumbnail_view->add_to_selection(current);
    return n;
}

int LBIEMV::copy_thumb_selection_to_marks()
{
    if (!is_created())
        return 0;
    std::fill(marks.begin(), marks.end(), 0);
    int chosen = -1;
    if (thumbnails_built) {
        for (const int i : thumbnail_view->selected_items())
            if (valid(i))
                marks[std::size_t(i)] = 1;
        chosen = thumbnail_view->selected_item();
    }
    // The list must take over the marks before copy_list_selection_to_marks below, which wipes
    // them and builds them again from the list; otherwise the choice made among the thumbnails
    // would be lost.
    list_box->select_marked_rows(marks);
    // Without a valid selected thumbnail, -1 is passed on, so that the list is left with no
    // current line.
    if (!valid(chosen))
        chosen = -1;
    current = selected_index = chosen;
    list_box->set_item_index(chosen);
    const int n = copy_list_selection_to_marks();
    list_box->viewport()->update();
    return n;
}

int LBIEMV::sync_marks_from_list()
{
    if (!is_created())
        return 0;
    const bool focused = list_box->reselect_item();
    // When reselect_item returns false, the marks stay as they are.
    if (focused)
        copy_list_selection_to_marks();
    return focused ? 1 : 0;
}

// Mode 0 puts each marked entry into both box and texts, with its path. Mode 2 does the same but
// gives an empty text for an archive row. In both, place n of one belongs to place n of the other.
// Mode 1 splits them: rows go to box, other entries to texts.
int LBIEMV::collect_marked(LIST_BOX &box, std::vector<QString> &texts, int mode) const
{
    box.clear();
    texts.clear();
    for (int i = 0; i < int(marks.size()); ++i) {
        if (!marks[i])
            continue;
        const bool row_entry = lists[i] > 0;
        if (mode == 0) {
            box.add(lists[i], rows[i]);
            texts.push_back(row_entry && archive ? row_file_path_of(lists[i], rows[i]) : paths[i]);
        } else if (mode == 2) {
            box.add(lists[i], rows[i]);
            texts.push_back(row_entry ? QString() : paths[i]);
        } else if (row_entry) {
            box.add(lists[i], rows[i]);
        } else {
            texts.push_back(paths[i]);
        }
    }
    // In mode 1 an entry is in one of the two, so both are counted: 3 rows and 2 files give 5. In
    // modes 0 and 2 box already holds all of them.
    return box.count() + (mode == 1 ? int(texts.size()) : 0);
}

void LBIEMV::go_to_entry(int index)
{
    // With multi_select, select_entry adds to the marks, so the old ones have to go first for a
    // move to end on one entry.
    if (count_marks() > 0)
        set_all_marks(false);
    select_entry(index);
}

void LBIEMV::update_nav_buttons(QWidget *first, QWidget *previous, QWidget *next, QWidget *last)
{
    if (!first)
        return;
    // The buttons work only with exactly one marked entry. Of 5 entries with entry 4 current,
    // first and previous are enabled, next and last are not. Without a first button nothing is
    // done; the other three may each be null.
    const bool one = count_marks() == 1;
    const bool back = one && current != 0;
    const bool forward = one && current < entry_count - 1;
    first->setEnabled(back);
    if (previous)
        previous->setEnabled(back);
    if (next)
        next->setEnabled(forward);
    if (last)
        last->setEnabled(forward);
}

// Commands 0 to 3 go to the first, previous, next and last entry; past either end the target stays
// where it is. With nothing current (-1), next goes to entry 0 and previous stays at -1. Another
// command selects the current entry again and leaves the buttons as they were.
int LBIEMV::navigate(QWidget *first, QWidget *previous, QWidget *next, QWidget *last, int command)
{
    if (!is_created())
        return -1;
    const int now = current_index();
    int target = now;
    switch (command) {
    case 0:
        target = 0;
        break;
    case 1:
        if (now > 0)
            target = now - 1;
        break;
    case 2:
        if (now < entry_count - 1)
            target = now + 1;
        break;
    case 3:
        target = entry_count - 1;
        break;
    default:
        go_to_entry(now);
        return current;
    }
    go_to_entry(target);
    update_nav_buttons(first, previous, next, last);
    return current;
}

// ---- Captions

void LBIEMV::set_hover_caption(const QString &text)
{
    // Captions are left alone when hint_mode is 0 or toolbar_side is not 0; refresh_caption comes
    // through here too.
    if (!is_created() || hint_mode == 0 || toolbar_side != 0)
        return;
    QFont font = caption_label->font();
    font.setBold(true);
    caption_label->setFont(font);
    caption_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption_label->setText(text);
    caption_text = text;
}

void LBIEMV::refresh_caption()
{
    if (!is_created())
        return;
    QString text = valid(selected_index) ? entry_title(selected_index) : QString();
    // In mode 5 the selected entry's title is not shown; a title appears only through
    // entry_under_mouse.
    if (hint_mode == 5)
        text.clear();
    set_hover_caption(QStringLiteral(" ") + text);
    caption_label->setGeometry(caption_panel->rect());
}

// ---- Mouse

void LBIEMV::show_current_information()
{
    if (!is_created() || !info_on_selection || !valid(current))
        return;
    // An archive row is announced by its list and row for the receiver to show; an entry without
    // one has its path shown in a message.
    if (lists[current] > 0) {
        emit small_info_requested(lists[current], rows[current]);
    } else {
        show_message(paths[current]);
    }
    if (thumbnails_shown())
        thumbnail_view->setFocus();
}

// Carries a click through for the control it came from. Returns true when a valid entry was
// reached, and false for a button, whose command is carried out all the same.
bool LBIEMV::after_selection_step(int number)
{
    switch (number) {
    case lbiemv_list_box: {
        const int index = current_index();
        if (!valid(index))
            return false;
        select_entry(index);
        selected_index = index;
        refresh_caption();
        show_current_information();
        return true;
    }
    case lbiemv_thumbnails: {
        const int index = thumbnails_built ? thumbnail_view->selected_item() : -1;
        if (!valid(index))
            return false;
        // The marks are not touched in this branch; on_click sets them through select_entry.
        selected_index = index;
        list_box->set_item_index(index);
        current = index;
        refresh_caption();
        show_current_information();
        return true;
    }
    default:
        if (number >= lbiemv_first_button && number <= lbiemv_last_button)
            apply_view_command(number);
        return false;
    }
}

bool LBIEMV::on_click(QObject *sender)
{
    if (!is_created())
        return false;
    // Holds the loading passes until the method returns, so the selection steps and the request
    // near the end lead to one reading of thumbnails.
    const PassBatch one_pass(*this);
    const bool from_list = sender == list_box;
    const bool from_thumbnails = sender == thumbnail_view;
    const int number = from_list ? lbiemv_list_box
        : from_thumbnails        ? lbiemv_thumbnails
                                 : lbiemv_control_number(sender);
    // The clicked entry is noted before the steps below, as they can move the current line.
    int noted = current;
    if (from_list)
        noted = list_box->currentRow();
    else if (from_thumbnails)
        noted = thumbnails_built ? thumbnail_view->selected_item() : -1;
    bool selected = false;
    if (multi_select && (from_list || from_thumbnails)) {
        // Several entries can be marked: the marks follow the view that was clicked.
        if (from_thumbnails) {
            copy_thumb_selection_to_marks();
        } else {
            copy_list_selection_to_marks();
            center_current_thumbnail(thumbnail_view);
        }
        selected = valid(current);
    } else if (from_list || from_thumbnails) {
        if (valid(noted))
            marks[noted] = 1;
        // The step can fail while the view has no valid current entry; it is then tried once more
        // after select_entry has set one.
        const bool reached = after_selection_step(number);
        select_entry(noted);
        if (!reached)
            after_selection_step(number);
        selected = valid(noted);
    } else {
        after_selection_step(number);
    }
    // The steps may have moved the selection, so the noted entry is selected once more. For a
    // button it is the entry that was current before the command, which so stays selected through
    // a change of view.
    if (!multi_select && (from_list || from_thumbnails || valid(noted)))
        select_entry(noted);
    load_visible_thumbnails();
    refresh_caption();
    return selected;
}

void LBIEMV::on_double_click(QObject *sender)
{
    if (!is_created())
        return;
    const int number = sender == list_box ? lbiemv_list_box
        : sender == thumbnail_view        ? lbiemv_thumbnails
                                          : lbiemv_control_number(sender);
    // Brings current to the entry that was double-clicked before it is checked and opened.
    after_selection_step(number);
    if (!valid(current) || !double_click_opens)
        return;
    const bool bare = viewer_flag != 0;
    // List and row numbers mean something to the receiver only in the current archive. An entry of
    // another archive, or one without a row, is sent as its path and file kind.
    if (lists[current] > 0 && archive == &current_archive())
        emit small_view_requested(lists[current], rows[current], bare);
    else
        emit small_view_file_requested(paths[current], file_kind_of_path(paths[current]), bare);
}

bool LBIEMV::on_mouse_down(QObject *sender, Qt::MouseButton button, int x, int y)
{
    if (!is_created() || button != Qt::RightButton)
        return false;
    int index = -1;
    if (sender == list_box) {
        index = current_index();
    } else {
        int list = 0;
        int row = 0;
        entry_under_mouse(sender, {}, x, y, list, row, index);
    }
    // A right press on another entry selects it first.
    if (!valid(index) || index == current)
        return false;
    select_entry(index);
    return true;
}

// The entry found is not used; the call is made for the caption that entry_under_mouse sets on the
// way.
void LBIEMV::handle_mouse_move(QObject *sender, Qt::KeyboardModifiers shift, int x, int y)
{
    int list = 0;
    int row = 0;
    int index = -1;
    entry_under_mouse(sender, shift, x, y, list, row, index);
}

// Finds the thumbnail at the point and sets the hover caption as well. Over the list it only
// refreshes the selected entry's caption and returns false. When it returns false, list and row
// are 0 and index is -1.
bool LBIEMV::entry_under_mouse(QObject *sender, Qt::KeyboardModifiers, int x, int y, int &list, int &row,
                               int &index)
{
    list = 0;
    row = 0;
    index = -1;
    if (!is_created())
        return false;
    if (sender == list_box) {
        refresh_caption();
        return false;
    }
    if (sender != thumbnail_view || !thumbnails_built || !thumbnails_shown())
        return false;
    const int i = thumbnail_view->image_at(QPoint(x, y));
    if (!valid(i))
        return false;
    index = i;
    list = lists[i];
    row = rows[i];
    // The caption is built only when another thumbnail comes under the mouse, so moves within one
    // do not ask the archive for its date again.
    if (i != hovered_index) {
        hovered_index = i;
        QString text;
        const bool row_entry = lists[i] > 0;
        switch (hint_mode) {
        case 1:
            text = file_name_of_path(paths[i]);
            break;
        case 2:
            text = entry_title(i);
            break;
        case 3:
        case 5:
            text = entry_title(i);
            // A title "Garden" with the date text "1998" becomes "Garden [1998]"; with no date
            // text the brackets are left out.
            if (row_entry && archive) {
                const QString date = archive->date_text(lists[i], rows[i], 0, false);
                if (!date.isEmpty())
                    text += QStringLiteral(" [") + date + QStringLiteral("]");
            }
            break;
        default:
            break;
        }
        set_hover_caption(text + QStringLiteral(" "));
    }
    return true;
}

