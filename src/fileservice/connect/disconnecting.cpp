/*
 * Takes rows of marked files out of the archive and moves files to the trash.
 * disconnect_marked_files asks first and then either removes the rows through disconnect_rows or,
 * when called for deletion, leaves them to SB_delete_selcted_filesClick, which removes each row
 * after its file. It also fills marked_paths, which the deletion question reads, so it must run
 * first. Row numbers shift with each removal, so both loops correct their own remaining entries
 * and have the host renumber its lists.
 */
#include "archive/archiverows.h"
#include "fileservice/connect/connectpage.h"
#include "model/accessors.h"
#include "model/listoperations.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/programconstants.h"
#include "model/waitwindow.h"
#include "services/messagewindow.h"
#include "storage/attachedfileindex.h"
#include "storage/filetrash.h"
#include "texts/catalogue_texts.h"

// Disconnecting the marked files from the archive (their rows go, the files stay) and deleting
// them from the disk into the trash.

namespace {

constexpr int listed_names = 5;
const QString left_out_names = QStringLiteral("\n... ... ...");

} // namespace

bool ConnectPage::disconnect_marked_files(bool unmark_after, bool for_delete)
{
    const std::vector<FileServiceEntry> marked = host.marked_files();
    marked_paths.clear();
    LIST_BOX rows;
    for (const FileServiceEntry &entry : marked) {
        marked_paths.append(entry.path);
        if (entry.list != 0)
            rows.add(entry.list, entry.row);
    }
    const int c = rows.count();
    const int m = int(marked.size());
    // One connected file is named in the question, several are summed up, and with none there is
    // no question and the result is true. Mixed selections get their own wording: 5 marked files
    // with 3 connected give m > c.
    if (c == 1) {
        if (!ask_yes_no(t_otklyuchit_ot_alboma_fajl + row_title(rows.list_at(0), rows.item_at(0))))
            return false;
    } else if (c > 1) {
        QString text;
        if (for_delete)
            text = m > c ? t_sredi_udalyaemyh_fajlov_est_podklyuchennye_k_albomu
                         : t_udalyaemye_fajly_podklyucheny_k_albomu;
        text += t_otklyuchit_fajly_ot_alboma + rows_summary_text(false, rows, {}, listed_names);
        if (!ask_yes_no(text))
            return false;
    }
    // Deleting takes each row only once its file reached the trash.
    if (!for_delete)
        disconnect_rows(rows, unmark_after);
    return true;
}

void ConnectPage::disconnect_rows(LIST_BOX &rows, bool unmark_after)
{
    if (rows.count() == 0)
        return;
    show_wait(t_otklyuchenie_ot_alboma);
    // Entries are read afresh on each pass because the shift changes them: with rows 3 and 6 of
    // one list, deleting 3 turns the second entry into 5.
    for (int i = 0; i < rows.count(); ++i) {
        update_wait(QString::number(i + 1), 0, 0);
        const int list = rows.list_at(i);
        const int row = rows.item_at(i);
        delete_archive_row(list, row);
        // Later rows of the list moved down: the entries still to come follow them.
        rows.shift_items_above(list, row + 1);
        host.renumber_file_lists_after_delete(list, row);
    }
    if (unmark_after) {
        host.unmark_all_files();
        host.reselect_in_strip(3, 0);
    } else {
        host.reselect_in_strip(2, 0);
    }
    close_wait();
    // Dropped once after the loop, as the deletions changed the row numbers.
    drop_attached_file_index();
}

QString ConnectPage::delete_question(const QStringList &paths) const
{
    if (paths.size() == 1)
        return t_udalit_fajl + t_vopros_i_dve_stroki + file_name_of_path(paths.first());
    QString text
        = t_udalit_fajly + QStringLiteral(" (") + QString::number(paths.size()) + QStringLiteral(") ?\n");
    // Seven files give five names followed by the dots.
    for (int i = 0; i < paths.size() && i < listed_names; ++i)
        text += line_break_text + file_name_of_path(paths[i]);
    if (paths.size() > listed_names)
        text += left_out_names;
    return text;
}

void ConnectPage::SB_delete_selcted_filesClick()
{
    if (!disconnect_marked_files(false, true))
        return;
    const std::vector<FileServiceEntry> marked = host.marked_files();
    if (marked.empty())
        return;
    show_wait(t_udalenie_fajlov);
    // The picture stays set until it is put back to 0, so both the refusal and the normal end have
    // to reset it.
    set_message_box_picture(2);
    const bool agreed = ask_custom(3, t_udalit, t_otmena, delete_question(marked_paths));
    close_wait();
    if (!agreed) {
        set_message_box_picture(0);
        return;
    }
    LIST_BOX rows;
    // Unconnected files are added too, with list 0, so that index i means the same file in rows
    // and in marked.
    for (const FileServiceEntry &entry : marked)
        rows.add(entry.list, entry.row);
    bool rows_deleted = false;
    for (int i = 0; i < int(marked.size()); ++i) {
        const QString &path = marked[std::size_t(i)].path;
        const int list = rows.list_at(i);
        const int row = rows.item_at(i);
        // The file goes first and its row after it, so a file that could not be moved keeps its
        // row. The user may then stop or go on with the next file; what was already deleted stays
        // deleted.
        if (!trash_file_with_companion(path)) {
            close_wait();
            show_message(t_ne_mogu_udalit_fajl + path);
            if (ask_yes_no(t_prekratit_udalenie))
                break;
            continue;
        }
        if (list != 0) {
            delete_archive_row(list, row);
            rows.shift_items_above(list, row + 1);
            host.renumber_file_lists_after_delete(list, row);
            rows_deleted = true;
        }
        host.remove_file_from_lists(path);
    }
    set_message_box_picture(0);
    close_wait();
    if (rows_deleted)
        drop_attached_file_index();
    host.reselect_in_strip(2, 0);
}
