// Rows found by their references, illustration role, kind or status, handed to the main file
// list; the size of the files outside the Album and their copy into it.

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "archive/autocopier.h"
#include "connect/filemanager/filelisttab.h"
#include "connect/pagestate/connectioneditorhost.h"
#include "connect/pagestate/connectioneditorstate.h"
#include "connect/servicetab/outsidefiles.h"
#include "connect/servicetab/servicetab.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvpassbatch.h"
#include "model/accessors.h"
#include "model/archivefolders.h"
#include "model/currentarchive.h"
#include "model/listbox.h"
#include "model/listnumbers.h"
#include "model/listoperations.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/rowrecords.h"
#include "model/waitwindow.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/filesizes.h"
#include "texts/catalogue_texts.h"

namespace {

// The row-list search shows the wait window only above this many photo rows; exactly 2000 go
// without it.
constexpr int rows_before_wait_window = 2000;

// The rows a choice of the row-list page takes, in list and row order: 1 illustration only,
// 2 multipage photos, 3 multipage photos each followed by its pages, 4 optional, 5 special,
// 6 without references, 7 with one reference.
LIST_BOX rows_of_kind(int choice)
{
    LIST_BOX found;
    // Choices 1 to 3 look at the photo list alone, the others at the lists up to 5.
    const int last_list = choice <= 3 ? photo_list : 5;
    for (int list = photo_list; list <= last_list; ++list) {
        const int rows = row_count(list);
        for (int row = 0; row < rows; ++row) {
            VIC2_ELEMENT *element = archive_row(list, row);
            // Row numbers with no element behind them are passed over.
            if (!element)
                continue;
            switch (choice) {
            case 1:
                if (element->illustration_only == 1)
                    found.add(list, row);
                break;
            case 2:
                if (element->is_multipage())
                    found.add(list, row);
                break;
            case 3:
                if (element->is_multipage()) {
                    found.add(list, row);
                    // The pages are the photo's references into the photo list and follow it in
                    // reference order. Photo 4 with pages 9 and 7 gives 4, 9, 7, so the result is
                    // not sorted by row for this choice.
                    const int pages = element->reference_count(photo_list);
                    for (int i = 0; i < pages; ++i)
                        found.add(photo_list, element->reference_at(photo_list, i));
                }
                break;
            case 4:
                if (element->status == row_status_optional)
                    found.add(list, row);
                break;
            case 5:
                // Special is whatever is neither ordinary nor optional, so a status value added
                // later would be taken here as well.
                if (element->status != row_status_ordinary && element->status != row_status_optional)
                    found.add(list, row);
                break;
            case 6:
                if (element->total_reference_count() == 0)
                    found.add(list, row);
                break;
            case 7:
                if (element->total_reference_count() == 1)
                    found.add(list, row);
                break;
            default:
                // An unknown choice takes no row, which the caller sees as an empty result.
                break;
            }
        }
    }
    return found;
}

} // namespace

// Lists rows without reference links in the upper list. Unlike choice 6 of rows_of_kind(), it asks
// row_has_reference_links() instead of counting references, and it leaves out illustration-only
// rows, which would otherwise show up here merely for having no links.
void ServiceTab::SpeedButton4Click()
{
    ResetServicePages();
    service_test = 6;
    Label15->setText(t_fajly_bez_ssylok);
    Label14->clear();
    int found = 0;
    {
        // Filling ends with this block, ahead of the thumbnail sizing.
        const LBIEMV::FillBatch upper_fill(*upper);
        for (int list = photo_list; list <= 5; ++list) {
            const int rows = row_count(list);
            for (int row = 0; row < rows; ++row) {
                const VIC2_ELEMENT *element = archive_row(list, row);
                if (element && element->illustration_only != 1 && !row_has_reference_links(list, row)) {
                    upper->add_item_ex(list, row, 0);
                    ++found;
                }
            }
        }
    }
    upper->update_thumb_size();
    SpeedButton7->setEnabled(found > 0);
    select_first_result();
    if (found == 0)
        show_message(t_fajly_bez_ssylok_ne_obnaruzheny);
}

void ServiceTab::SpeedButton6Click()
{
    ResetServicePages();
    service_test = 7;
    Label15->setText(t_fajly_tolko_dlya_illyustracii);
    Label14->setText(t_neispolzuemye_fajly_dlya_illyustracii);
    int used = 0;
    int unused = 0;
    {
        const LBIEMV::FillBatch upper_fill(*upper);
        const LBIEMV::FillBatch lower_fill(*lower);
        for (int list = photo_list; list <= 5; ++list) {
            const int rows = row_count(list);
            for (int row = 0; row < rows; ++row) {
                // Role 1 goes to the upper list and role 0, an illustration file not in use, to
                // the lower. A row with another role appears in neither.
                const int role = illustration_is_used(list, row);
                if (role == 1) {
                    upper->add_item_ex(list, row, 0);
                    ++used;
                } else if (role == 0) {
                    lower->add_item_ex(list, row, 0);
                    ++unused;
                }
            }
        }
    }
    upper->update_thumb_size();
    lower->update_thumb_size();
    select_first_result();
    // The message needs both lists empty, while SpeedButton5 depends on the unused files alone:
    // three used and none unused gives no message and a disabled button.
    if (used + unused == 0)
        show_message(t_fajly_tolko_dlya_illyustracii_ne_obnaruzheny);
    SpeedButton5->setEnabled(unused > 0);
}

// Hands one of the two result lists to the main file list as found rows; a nonzero argument picks
// the lower list.
void ServiceTab::ShowServiceRowsInList(int lower_list)
{
    LBIEMV *source = lower_list != 0 ? lower : upper;
    LIST_BOX found;
    for (int i = 0; i < source->count(); ++i) {
        int list = 0;
        int row = -1;
        QString path;
        // Entries of list 0 are free files with no row behind them, so they cannot become found
        // rows.
        if (source->entry_at(i, list, row, path) && list > 0)
            found.add(list, row);
    }
    // Stored before the page switch, so that whatever reads the found rows while the page opens
    // gets these and not those of an earlier search.
    links.state.found_rows = found;
    links.host.show_page(0);
    links.file_list.on_archive_search_result(0, 0, 0, found);
}

void ServiceTab::SpeedButton12Click()
{
    // The row may have been removed since it was picked, so it is checked again before the jump.
    if (service_list > 0 && row_exists(service_list, service_row))
        links.host.go_to_row_file(service_list, service_row);
}

void ServiceTab::SB_set_listClick()
{
    // Choice 3 stands if no radio button is checked. Otherwise the choice is the button's index
    // plus one: RB_L[5] asks for 6, the rows without references.
    int choice = 3;
    for (int i = 0; i < int(RB_L.size()); ++i)
        if (RB_L[std::size_t(i)]->isChecked())
            choice = i + 1;
    // The rows of an earlier search are dropped even when this one finds nothing.
    links.state.found_rows.clear();
    const bool wait = row_count(photo_list) > rows_before_wait_window;
    if (wait)
        show_please_wait();
    const LIST_BOX found = rows_of_kind(choice);
    if (wait)
        close_wait();
    // With nothing found the method ends here, and the main list and the page shown stay as they
    // are.
    if (found.count() == 0) {
        show_message(t_takie_fajly_ne_obnaruzheny);
        return;
    }
    links.state.found_rows = found;
    links.file_list.on_archive_search_result(0, 0, 0, found);
    links.host.show_page(1);
    links.state.list_source = 2;
    // The first entry is the current one, marked as a click marks it, so that its pages are
    // offered.
    links.host.navigate_list(0);
    links.host.list_click();
    // Rows of flags and status open on their properties, multipage photos on their pages.
    const int page = choice == 2 || choice == 3 ? 2 : choice <= 5 ? 1 : 0;
    links.host.show_entry_page(page);
}

// Counts the rows of the photo list up to list 4 and adds up the sizes of files outside the Album
// folder. Nothing is changed; the result is a message.
void ServiceTab::SB_count_externalClick()
{
    show_wait(t_opredelenie_razmera_fajlov);
    OutsideFileSizes sizes;
    for (int list = photo_list; list <= 4; ++list) {
        const int rows = row_count(list);
        for (int row = 0; row < rows; ++row) {
            ++sizes.count;
            update_wait_text(t_opredelenie_razmera_fajlov + QStringLiteral(" ") + QString::number(sizes.count));
            const int kind = row_file_location(list, row);
            // Files in the Album add to the overall count only.
            if (kind == path_kind_in_album)
                continue;
            ++sizes.outside;
            const QFileInfo file(row_file_path(list, row));
            if (!file.exists()) {
                ++sizes.missing;
                if (kind == path_kind_other_removable)
                    ++sizes.missing_removable;
                // A missing file has been counted as outside but adds no size. On another
                // removable volume it is counted a second time apart, since it may only be away
                // with that volume.
                continue;
            }
            sizes.total += file.size();
            // by_kind has four places, and the check keeps other kinds from being written outside
            // it. A file of such a kind still adds to the total, so the total can exceed the sum
            // of the sizes by kind.
            if (kind >= 1 && kind <= 3)
                sizes.by_kind[kind] += file.size();
        }
    }
    close_wait();
    if (sizes.outside == 0) {
        show_message(t_otsutstvuyut_fajly_raspolozhennye_za_predelami_papki_alboma);
        return;
    }
    show_message(outside_files_text(sizes));
}

// Has AutoCopier copy the outside files in the given mode, then brings the index, the file list
// and the archive's changed state up to date.
void ServiceTab::CopyOutsideFiles(int mode)
{
    AutoCopier copier;
    copier.auto_copy_outside_files(mode);
    // The copy may give rows other paths, so the index is dropped before the file list can be
    // built again.
    drop_attached_file_index();
    // The left folder outside the Album may have lost or gained files.
    const QString album = folder_key(archive_folders().album_folder);
    // Both paths go through folder_key(), so that the prefix test compares them in the same form.
    if (!folder_key(links.host.left_tree_folder()).startsWith(album))
        links.host.build_file_list();
    mark_archive_changed();
}
