/*
 * Shows a LIST_BOX of (list, row) entries as checkable lines, with line i standing for entry i.
 * The entries hold no mark: it lives in the line, so it has to be read before the widget is
 * cleared. Filling and removing work on possible_references itself, while building for a given row
 * works on a joined copy that goes to the caller.
 */
#include "services/checkrows.h"

#include <QListWidget>

#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/waitwindow.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr int large_reference_count = 300;

void add_check_line(QListWidget *check_list, const QString &text, bool checked)
{
    // Constructing the item with the list as parent also appends it, and the list then owns it.
    auto *item = new QListWidgetItem(text, check_list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

bool line_checked(const QListWidget *check_list, int i)
{
    const QListWidgetItem *item = check_list->item(i);
    return item && item->checkState() == Qt::Checked;
}

} // namespace

void clear_check_rows(QListWidget *check_list)
{
    possible_references.clear();
    if (check_list)
        check_list->clear();
}

void uncheck_all_check_rows(QListWidget *check_list)
{
    if (!check_list)
        return;
    for (int i = 0; i < check_list->count(); ++i)
        check_list->item(i)->setCheckState(Qt::Unchecked);
}

void fill_check_rows(QListWidget *check_list)
{
    if (!check_list)
        return;
    check_list->clear();
    for (int i = 0; i < possible_references.count(); ++i)
        add_check_line(check_list, row_title(possible_references.list_at(i), possible_references.item_at(i)),
                       false);
}

void remove_selected_check_row(QListWidget *check_list)
{
    if (!check_list)
        return;
    const int selected = check_list->currentRow();
    if (selected < 0)
        return;
    LIST_BOX kept;
    std::vector<bool> marks;
    for (int i = 0; i < possible_references.count(); ++i) {
        if (i == selected)
            continue;
        kept.add(possible_references.list_at(i), possible_references.item_at(i));
        marks.push_back(line_checked(check_list, i)); // a line the box lacks counts unchecked
    }
    kept.current_index = possible_references.current_index;
    possible_references = kept;
    check_list->clear();
    for (int i = 0; i < kept.count(); ++i)
        add_check_line(check_list, row_title(kept.list_at(i), kept.item_at(i)), marks[size_t(i)]);
}

void build_check_rows_for(int list, int row, QListWidget *check_list, int &done, LIST_BOX *check_set)
{
    if (list <= 0 || row < 0)
        return;
    // Stays 0 until the lines are built; the early return above leaves the caller's value
    // untouched.
    done = 0;
    LIST_BOX working = possible_references;
    if (check_list)
        check_list->clear();

    bool wait_shown = false;
    for (int target = 7; target <= 17; ++target) {
        const int references = row_reference_count(list, row, target);
        // The wait window appears once, at the first list with more than 300 references; exactly
        // 300 does not bring it up.
        if (references > large_reference_count && !wait_shown) {
            show_wait(t_sozdanie_spiska);
            wait_shown = true;
        }
        for (int i = 0; i < references; ++i)
            working.add_unique(target, referenced_row(list, row, target, i));
    }

    if (check_list) {
        const VIC2_BASE &archive = current_archive();
        for (int i = 0; i < working.count(); ++i) {
            const int entry_list = working.list_at(i);
            const int entry_row = working.item_at(i);
            QString text = row_title(entry_list, entry_row);
            // The loop above adds lists 7 to 17 only, so entries with this prefix come from
            // possible_references.
            if (entry_list >= 1 && entry_list <= 5)
                text = QLatin1Char('[') + list_name(entry_list) + QLatin1Char(']') + text;
            // The mark comes from the archive, where a negative result means no reference; marks
            // set earlier in the box are not carried over.
            add_check_line(check_list, text, archive.find_reference(list, row, entry_list, entry_row) >= 0);
        }
    }
    done = 1;
    close_wait();
    if (check_set)
        *check_set = working;
}
