/*
 * Asks before rows or files go, and takes rows out of the archive while a listener keeps the
 * caller's lists in step. The question and the deletion are separate calls:
 * disconnect_archive_rows asks nothing itself, so a caller has to get its answer from
 * confirm_disconnecting first. Both questions that list names stop at the same limit.
 */
#include "editing/connecting/disconnecting.h"

#include "archive/archiverows.h"
#include "archive/rowsofgonefiles.h"
#include "model/accessors.h"
#include "model/listbox.h"
#include "model/listoperations.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/programconstants.h"
#include "model/waitwindow.h"
#include "storage/attachedfileindex.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr int listed_names = 5;
const QString left_out_names = QStringLiteral("\n... ... ...");

} // namespace

bool confirm_disconnecting(const LIST_BOX &rows, int marked_count, bool for_delete)
{
    const int c = rows.count();
    if (c == 1)
        return ask_yes_no(t_otklyuchit_ot_alboma_fajl + row_title(rows.list_at(0), rows.item_at(0)));
    if (c > 1) {
        QString text;
        // With 5 files marked and 3 of them connected the text says that some are connected; with
        // 3 and 3 it says that the files are.
        if (for_delete)
            text = marked_count > c ? t_sredi_udalyaemyh_fajlov_est_podklyuchennye_k_albomu
                                    : t_udalyaemye_fajly_podklyucheny_k_albomu;
        text += t_otklyuchit_fajly_ot_alboma + rows_summary_text(false, rows, {}, listed_names);
        return ask_yes_no(text);
    }
    return true;
}

void disconnect_archive_rows(const LIST_BOX &rows, DisconnectionListener &listener)
{
    if (rows.count() == 0)
        return;
    show_wait(t_otklyuchenie_ot_alboma);
    // Each list's rows leave in one pass over the archive, the highest row first, so that a
    // listener told of them in that order keeps the rows below right.
    for (const auto &[list, row] : delete_rows_together(rows))
        listener.row_disconnected(list, row);
    listener.rows_disconnected();
    close_wait();
    // Deleting rows shifts the numbers of later ones, so an index that leads from files to rows no
    // longer fits.
    drop_attached_file_index();
}

QString delete_files_question(const QStringList &paths)
{
    if (paths.size() == 1)
        return t_udalit_fajl + t_vopros_i_dve_stroki + file_name_of_path(paths.first());
    QString text
        = t_udalit_fajly + QStringLiteral(" (") + QString::number(paths.size()) + QStringLiteral(") ?\n");
    for (int i = 0; i < paths.size() && i < listed_names; ++i)
        text += line_break_text + file_name_of_path(paths[i]);
    // Seven paths give five names and the dots, while the heading still counts 7.
    if (paths.size() > listed_names)
        text += left_out_names;
    return text;
}
