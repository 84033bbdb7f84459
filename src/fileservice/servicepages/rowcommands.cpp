/*
 * Carries out the row buttons of the lists page on the list and row held in state.window, which is
 * read afresh at each step. The changes go through dialogs of the host or of the edit windows, and
 * a cancelled dialog or a row that is gone gives false. After an accepted change the host
 * refreshes what the window shows.
 */
#include "fileservice/servicepages/rowcommands.h"

#include "archive/rowsfromlines.h"
#include "fileservice/servicepages/servicepagesstate.h"
#include "model/accessors.h"
#include "model/commonutilities.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/programconstants.h"
#include "shell/windows/connectwindows.h"
#include "shell/windows/listeditwindows.h"
#include "texts/catalogue_texts.h"

bool SBL_set_dateClick(ServicePagesState &state, ServicePagesHost &host)
{
    VIC2_ELEMENT *row = archive_row(state.window.lists_page_list, state.window.lists_page_row);
    if (!row)
        return false;
    VIC2_DATE date = row->first_date;
    // The persons' first date is the birth date: its name is shown fixed (name mode 1), not edited.
    if (!host.edit_date(date, true, state.window.lists_page_list == person_list ? 1 : 0))
        return false;
    // The row is looked up again after the dialog, so the date is written only to a row that still
    // exists and not through a pointer taken before it.
    row = archive_row(state.window.lists_page_list, state.window.lists_page_row);
    if (!row)
        return false;
    row->first_date = date;
    mark_archive_changed();
    host.show_current_row();
    return true;
}

bool SBL_set_ALL_datesClick(ServicePagesState &state, ServicePagesHost &host)
{
    if (!row_exists(state.window.lists_page_list, state.window.lists_page_row)
        || !host.edit_all_dates(state.window.lists_page_list, state.window.lists_page_row))
        return false;
    mark_archive_changed();
    host.show_current_row();
    return true;
}

bool SB_sort_lstClick(ServicePagesState &state, ServicePagesHost &host)
{
    const bool sorted
        = list_edit_windows().sort_list_rows(state.window.lists_page_list, t_sortirovka_strok_spiska);
    // The row number is kept, not the entry: after the sort the page may show another entry at
    // that number.
    if (sorted)
        host.show_list_and_row(state.window.lists_page_list, state.window.lists_page_row);
    return sorted;
}

bool SB_set_line_refClick(ServicePagesState &state, ServicePagesHost &host)
{
    if (!row_exists(state.window.lists_page_list, state.window.lists_page_row))
        return false;
    const bool applied
        = list_edit_windows().edit_ref_and_date(state.window.lists_page_list, state.window.lists_page_row, false,
                                            t_dlya_stroki_izmenit_nabor_ssylok_daty);
    if (applied)
        host.show_list_and_row(state.window.lists_page_list, state.window.lists_page_row);
    return applied;
}

bool SpeedButton14Click(ServicePagesState &state, ServicePagesHost &host)
{
    // The buffer is shared, so lines left by an earlier use are dropped before the editor opens on
    // it.
    work_comment.clear();
    if (!connect_windows().edit_text_lines(work_comment, t_dobavlenie_strok_v_spisok, 20))
        return false;
    return add_rows_from_lines(state, host) > 0;
}

int add_rows_from_lines(ServicePagesState &state, ServicePagesHost &host)
{
    if (work_comment.lines.isEmpty())
        return 0;
    // The argument types pick the overload that works on a list number and lines, so this is no
    // recursion.
    const int added = add_rows_from_lines(state.window.lists_page_list, work_comment);
    host.set_file_service_mode(0);
    return added;
}
