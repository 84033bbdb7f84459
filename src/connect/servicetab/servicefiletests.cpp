// The checks of the connected files: files gone missing, files outside the Album or in folders
// beside it, and the removal of missing files' rows.

#include <QLabel>
#include <QPushButton>

#include "archive/archiverows.h"
#include "connect/filemanager/filelisttab.h"
#include "connect/pagestate/connectioneditorhost.h"
#include "connect/pagestate/connectioneditorstate.h"
#include "connect/servicetab/servicetab.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvpassbatch.h"
#include "model/accessors.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/programconstants.h"
#include "model/rowrecords.h"
#include "model/waitcursor.h"
#include "model/waitwindow.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/fileexistence.h"
#include "texts/catalogue_texts.h"

namespace {

// How many file names the removal question quotes before it breaks off with an ellipsis.
constexpr int named_missing_rows = 2;

// Rows count from 0 in the archive and from 1 on screen: two found so far at row 0 gives "[2] 1".
QString found_line(int found, int row)
{
    return QStringLiteral("[") + QString::number(found) + QStringLiteral("] ") + QString::number(row + 1);
}

} // namespace

// Puts rows whose file is gone into the upper list and rows whose file may be away with its volume
// into the lower one. Only the upper rows are counted, so the button that removes all of them
// stays disabled when just the lower list has entries.
void ServiceTab::SB_TEST_file_existClick()
{
    // The number records which test filled the lists; SB_create_ALL_of_small_photoClick() later
    // looks for 4.
    service_test = 1;
    PrepareServiceLists(1);
    SB_del_ALL_files_from_arch->setEnabled(false);
    show_wait(t_poisk_propavshih_fajlov_alboma);
    int found = 0;
    {
        // Both batches have a block of their own, so they end before update_thumb_size() is called
        // on the lists.
        const LBIEMV::FillBatch upper_fill(*upper);
        const LBIEMV::FillBatch lower_fill(*lower);
        for (int list = photo_list; list <= 5; ++list) {
            const int rows = row_count(list);
            for (int row = 0; row < rows; ++row) {
                update_wait(found_line(found, row), 0, 0);
                if (file_exists(row_file_path(list, row)))
                    continue;
                // A file on another removable volume may only be away with its volume: it is
                // listed apart and not counted.
                if (row_file_on_other_drive(list, row)) {
                    lower->add_item_ex(list, row, 0);
                } else {
                    upper->add_item_ex(list, row, 0);
                    ++found;
                }
            }
        }
    }
    upper->update_thumb_size();
    lower->update_thumb_size();
    SB_del_ALL_files_from_arch->setEnabled(found > 0);
    select_first_result();
    close_wait();
    if (found > 0)
        show_message(t_obnaruzheny_propavshie_fajly + QString::number(found) + t_fajlov);
    else
        show_message(t_propavshie_fajly_ne_obnaruzheny);
}

void ServiceTab::SB_parallelClick()
{
    service_test = 2;
    SB_del_ALL_files_from_arch->setEnabled(false);
    FindFilesByLocation(2);
}

void ServiceTab::SB_out_ofClick()
{
    service_test = 3;
    SB_del_ALL_files_from_arch->setEnabled(false);
    FindFilesByLocation(3);
}

// The common search of two tests: 2 takes files in folders beside the Album, 3 files at absolute
// paths. Results go to the upper list alone.
void ServiceTab::FindFilesByLocation(int test)
{
    PrepareServiceLists(test);
    show_wait(t_poisk_fajlov + (test == 2 ? t_v_parallelnyh_papkah_alboma : t_za_predelami_papki_alboma));
    // Rows on another removable volume (kind 2) belong to neither test.
    const int wanted = test == 2 ? path_kind_in_album_parent : path_kind_absolute;
    int found = 0;
    {
        // The batch ends with this block, before the thumbnails are sized.
        const LBIEMV::FillBatch upper_fill(*upper);
        for (int list = photo_list; list <= 5; ++list) {
            const int rows = row_count(list);
            for (int row = 0; row < rows; ++row) {
                update_wait(found_line(found, row), 0, 0);
                if (row_file_location(list, row) == wanted) {
                    upper->add_item_ex(list, row, 0);
                    ++found;
                }
            }
        }
    }
    upper->update_thumb_size();
    SB_TEST_go_to_file->setVisible(found > 0);
    SB_TEST_go_to_file->setEnabled(false);
    select_first_result();
    close_wait();
    if (found == 0)
        show_message(t_takie_fajly_ne_obnaruzheny_2);
}

// Removing a row renumbers the rows behind it, so the main list's entries could address the wrong
// rows. The list is emptied rather than corrected, together with its count and the view of its
// current entry.
void ServiceTab::after_row_removal()
{
    LBIEMV &main = links.host.main_list();
    main.clear();
    links.state.entry_count = 0;
    links.host.clear_current_entry_view();
    links.host.update_file_manager_buttons();
}

void ServiceTab::SB_del_file_from_archClick()
{
    int list = 0;
    int row = -1;
    if (upper->current_item(list, row) == 1) {
        // The archive row goes first and the result lists follow. After row 3 is deleted the
        // former row 5 is row 4, so an entry still holding 5 would address another file.
        delete_archive_row(list, row);
        upper->remove_current_deleted_item();
        // The lower list's rows of the same list move down with the archive's.
        lower->on_item_deleted(list, row, 1);
        PanelLBIEMV_SERVICE_topClick();
    }
    SB_del_ALL_files_from_arch->setEnabled(upper->count() > 0);
    // The removal may leave another entry current or none at all, and the two buttons that act on
    // a single entry follow that.
    const bool current = upper->current_index() >= 0;
    SB_del_file_from_arch->setEnabled(current);
    SB_change_file_find->setEnabled(current);
    after_row_removal();
}

// Removes all rows of the upper list after one question. Rows in the lower list keep their place
// in the archive and are only renumbered.
void ServiceTab::SB_del_ALL_files_from_archClick()
{
    const int count = upper->count();
    if (count == 0)
        return;
    // Asked first: an unmounted network share makes every row on it look missing.
    QString names;
    // With five missing files the question quotes the first two names and then the ellipsis; with
    // two or fewer it quotes them all.
    for (int i = 0; i < count && i < named_missing_rows; ++i) {
        int list = 0;
        int row = -1;
        QString path;
        upper->entry_at(i, list, row, path);
        names += name_part_of(row_file_path(list, row)) + line_break_text;
    }
    if (count > named_missing_rows)
        names += ellipsis_text;
    if (!ask_yes_no(t_obnaruzheny_propavshie_fajly + QString::number(count) + t_fajlov
                    + t_udalit_ssylki_na_propavshie_fajly + names))
        return;
    {
        const CursorWait cursor;
        // From the last entry to the first: the entries are in row order, so every entry still
        // addresses its row when it is removed.
        for (int i = upper->count() - 1; i >= 0; --i) {
            // current_item() and remove_current_deleted_item() work on the current entry, so entry
            // i has to be made current first.
            upper->select_entry(i);
            int list = 0;
            int row = -1;
            if (upper->current_item(list, row) == 1) {
                delete_archive_row(list, row);
                upper->remove_current_deleted_item();
                lower->on_item_deleted(list, row, 1);
            } else {
                // An entry that yields no row leaves the list without touching the archive. As i
                // counts down, the entries still to be visited keep their positions.
                upper->delete_entry(i);
            }
        }
    }
    // The index of attached files would still reflect the removed rows; it is dropped once, after
    // the loop.
    drop_attached_file_index();
    upper->clear();
    // This also hides the stop button and enables both result lists and the small-photo tests.
    SetSmallPhotoRunning(0);
    SB_del_file_from_arch->setEnabled(false);
    SB_change_file_find->setEnabled(false);
    SB_del_ALL_files_from_arch->setEnabled(false);
    after_row_removal();
    mark_archive_changed();
}

void ServiceTab::SB_TEST_go_to_fileClick()
{
    int list = 0;
    int row = -1;
    if (upper->current_item(list, row) == 1)
        links.host.go_to_row_file(list, row);
}

// Gives the current row another file. On success the entry leaves the upper list, while the row
// stays in the archive.
void ServiceTab::SB_change_file_findClick()
{
    int list = 0;
    int row = -1;
    // Taken before replace_row_file(), so that the entry deleted is the one the row was read from,
    // even if the current entry changes meanwhile.
    const int index = upper->current_index();
    if (upper->current_item(list, row) == 1 && links.file_list.replace_row_file(list, row, false)) {
        upper->delete_entry(index);
        // No row is renumbered here, so the main list is not emptied as after a removal: only the
        // entry showing this row is updated, and a negative result means that it shows none.
        const int entry = links.host.main_list().find_item(list, row, 0);
        if (entry >= 0)
            links.file_list.UpdateListEntryRow(entry, list, row);
        PanelLBIEMV_SERVICE_topClick();
    }
    SB_del_ALL_files_from_arch->setEnabled(upper->count() > 0);
    const bool current = upper->current_index() >= 0;
    SB_del_file_from_arch->setEnabled(current);
    SB_change_file_find->setEnabled(current);
}
