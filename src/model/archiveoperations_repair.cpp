// What the records derive from their rows: the view flags, the visible rows of each list and
// the flags of the archive as a whole; paths kept relative to the Album that start at the
// root; multi-page photos. The whole pass after a load, with its repairs, is
// refresh_derived_data (storage/derivedrepair.h).

#include "model/archiveoperations.h"
#include "model/archiveoperations_rowaccess.h"

#include <algorithm>
#include <limits>

#include "model/albumkind.h"
#include "model/archiveevents.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/programsettings.h"
#include "model/secretview.h"
#include "model/splashprogress.h"
#include "model/textutils.h"
#include "model/waitcursor.h"
#include "model/waitwindow.h"
#include "texts/catalogue_texts.h"

using namespace archive_access;

namespace {

// The wait window of this pass stays away while the start-up splash window shows progress.
bool wait_window_allowed()
{
    return splash_showing == 0;
}

// Filter 1 passes rows whose secret value is zero, filter 2 those where it is not, and any other
// filter number passes every row. A row with secret 3 therefore gives 0 under filter 1 and 1 under
// filters 2 and 0.
int secret_verdict(int filter, int secret)
{
    if (filter == 1)
        return secret == 0 ? 1 : 0;
    if (filter == 2)
        return secret != 0 ? 1 : 0;
    return 1;
}

// Special rows pass under filter 2 alone: the default branch, which also takes 0 and unknown
// numbers, lets ordinary and optional rows through but leaves special ones out. A status that
// equals none of the three constants fails under every filter.
int status_verdict(int filter, int status)
{
    switch (filter) {
    case 1:
        return status == row_status_ordinary ? 1 : 0;
    case 2:
        return status == row_status_special ? 1 : 0;
    case 3:
        return status == row_status_optional ? 1 : 0;
    default:
        return status == row_status_ordinary || status == row_status_optional ? 1 : 0;
    }
}

} // namespace

void on_document_links_changed() { }

// Makes every row from person_list up visible without asking the filters. File lists,
// secret_passes and the lists' visible_rows stay as they were, so a recount is still needed for
// those.
int VIC2_BASE::reset_reference_row_flags()
{
    for (int list = person_list; list < list_count && list < lists.size(); ++list) {
        for (VIC2_ELEMENT &row : lists[list].rows) {
            row.illustration_only = 0;
            row.shown = 1;
            row.status_passes = 1;
            row.not_illustration = 1;
        }
    }
    return 1;
}

namespace {

// A row's flags as scan_row_flags finds them.
void add_row_flags(int list, const VIC2_ELEMENT &row, VIEW_FLAG_COUNT &count)
{
    // The marks are joined with |=, so they tell whether such a row exists and not how many: two
    // secret files still give 1. A list outside both ranges adds nothing.
    if (list >= first_file_list && list <= last_file_list) {
        if (row.illustration_only == 0) {
            count.optional_files |= row.status == row_status_optional ? 1 : 0;
            count.special_files |= row.status == row_status_special ? 1 : 0;
        }
        // Stands outside the test above: an illustration-only row still marks the archive as
        // having secret files, though its status is ignored.
        count.secret_files |= row.secret != 0 ? 1 : 0;
    } else if (list >= person_list) {
        count.optional_subjects |= row.status == row_status_optional ? 1 : 0;
        count.special_subjects |= row.status == row_status_special ? 1 : 0;
        count.secret_subjects |= row.secret != 0 ? 1 : 0;
    }
}

// A row's view flags under the two filters; true when it passes the status filter (it counts
// among the list's visible rows).
bool set_row_view_flags(VIC2_ELEMENT &row, int secret_filter, int status_filter)
{
    row.secret_passes = secret_verdict(secret_filter, row.secret);
    // A row stopped by the secret filter gets all its other view flags cleared, so none is left
    // over from an earlier filter. Here a zero in not_illustration does not mean that the row is
    // an illustration.
    if (row.secret_passes == 0) {
        row.not_illustration = 0;
        row.status_passes = 0;
        row.shown = 0;
        return false;
    }
    row.not_illustration = row.illustration_only == 0 ? 1 : 0;
    row.status_passes = status_verdict(status_filter, row.status);
    row.shown = row.status_passes != 0 && row.not_illustration != 0 ? 1 : 0;
    // The result follows the status and not shown: an illustration-only row that passes both
    // filters is counted in visible_rows although its shown is 0.
    return row.status_passes == 1;
}

void set_archive_row_flags(VIC2_BASE &archive, const VIEW_FLAG_COUNT &count)
{
    archive.secret_file_rows = count.secret_files;
    archive.secret_subject_rows = count.secret_subjects;
    archive.optional_file_rows = count.optional_files;
    archive.optional_subject_rows = count.optional_subjects;
    archive.special_file_rows = count.special_files;
    archive.special_subject_rows = count.special_subjects;
    archive.media_row_count = 0;
    // The sum starts at list 2, so rows of list 1 are not counted as media; a list the archive
    // lacks adds 0.
    for (int list = 2; list <= last_file_list; ++list)
        archive.media_row_count += rows_in(archive, list);
    // Adds two marks of 0 or 1, so the result is 0 to 2 kinds of list with secret rows, not a
    // number of rows.
    archive.secret_row_groups = archive.secret_file_rows + archive.secret_subject_rows;
    update_display_flags();
}

} // namespace

// Must come before the first count_row_view_flags, which skips a list without a slot here.
// finish_view_flags comes after the last row; until then the archive's own totals keep their old
// values.
void VIC2_BASE::start_view_flags(VIEW_FLAG_COUNT &count) const
{
    count = VIEW_FLAG_COUNT();
    count.visible_rows.assign(std::size_t(std::max<qsizetype>(lists.size(), 0)), 0);
}

void VIC2_BASE::count_row_view_flags(int list, VIC2_ELEMENT &row, VIEW_FLAG_COUNT &count) const
{
    if (list < first_file_list || list >= int(count.visible_rows.size()))
        return;
    add_row_flags(list, row, count);
    // The row flags are stored results of the settings at this moment, so a changed filter shows
    // only after another count.
    const ProgramSettings &settings = program_settings();
    const bool files = list <= last_file_list;
    if (set_row_view_flags(row, files ? settings.secret_filter_files : settings.secret_filter_subjects,
                           files ? settings.status_filter_files : settings.status_filter_subjects))
        ++count.visible_rows[std::size_t(list)];
}

void VIC2_BASE::finish_view_flags(const VIEW_FLAG_COUNT &count)
{
    ProgramSettings &settings = program_settings();
    // Only filter 1 hides secret rows; filter 2, which shows nothing else, also gives 1 here.
    settings.show_secret_files = settings.secret_filter_files != 1 ? 1 : 0;
    settings.show_secret_references = settings.secret_filter_subjects != 1 ? 1 : 0;
    const int slot_total = std::min<int>(list_count, int(lists.size()));
    // Bounded by the slots made at the start as well: a list added since then keeps its old
    // visible_rows.
    for (int list = first_file_list; list < slot_total && list < int(count.visible_rows.size()); ++list)
        lists[list].visible_rows = count.visible_rows[std::size_t(list)];
    set_archive_row_flags(*this, count);
    on_document_links_changed();
}

void VIC2_BASE::recount_view_flags()
{
    VIEW_FLAG_COUNT count;
    start_view_flags(count);
    // One pass over the rows gives both their view flags and the archive's row flags.
    const int slot_total = std::min<int>(list_count, int(lists.size()));
    // Read once and kept, so that close_wait matches show_wait even if the splash state changes
    // during the walk.
    const bool waiting = wait_window_allowed();
    if (waiting)
        show_wait(t_pereschet_alboma);
    for (int list = first_file_list; list < slot_total; ++list)
        for (VIC2_ELEMENT &row : lists[list].rows)
            count_row_view_flags(list, row, count);
    if (waiting)
        close_wait();
    finish_view_flags(count);
}

// Range 0 means all lists from 1 up, 1 the file lists, 2 the lists from album_list up; any other
// number is a single list, so 5 recounts list 5 alone. The filters come from the caller, not the
// settings, and the archive's own row flags are not renewed.
void VIC2_BASE::recount_visible_rows(int range, int secret_filter, int status_filter)
{
    const int slot_total = std::min<int>(list_count, int(lists.size()));
    int first = range;
    int last = range;
    switch (range) {
    case 0:
        first = 1;
        last = slot_total - 1;
        break;
    case 1:
        first = first_file_list;
        last = std::min(last_file_list, slot_total - 1);
        break;
    case 2:
        first = album_list;
        last = slot_total - 1;
        break;
    default:
        break;
    }
    // Turns away a negative range or a single list the archive lacks. With no lists at all, range
    // 0 gives 1 to -1 and the loop below does not run.
    if (first < 0 || last >= slot_total)
        return;

    const bool waiting = wait_window_allowed();
    if (waiting)
        show_wait(t_pereschet_alboma);
    for (int list = first; list <= last; ++list) {
        int visible = 0;
        for (VIC2_ELEMENT &row : lists[list].rows)
            if (set_row_view_flags(row, secret_filter, status_filter))
                ++visible;
        lists[list].visible_rows = visible;
    }
    if (waiting)
        close_wait();
}

// Renews only the archive's flags; view flags and visible_rows stay untouched. That is why the
// count needs no start_view_flags: add_row_flags never uses the slots per list.
void VIC2_BASE::scan_row_flags()
{
    VIEW_FLAG_COUNT count;
    const int slot_total = std::min<int>(list_count, int(lists.size()));
    for (int list = first_file_list; list < slot_total; ++list)
        for (const VIC2_ELEMENT &row : lists[list].rows)
            add_row_flags(list, row, count);
    set_archive_row_flags(*this, count);
}

// ---- Paths stored in another form than their place asks for

// A path kept relative to the Album cannot start at the root: such a path was stored whole
// and lost its kind. Its position is where the whole path begins.
int VIC2_BASE::drive_colon_position(int list, int row) const
{
    const VIC2_ELEMENT *element = row_at(*this, list, row);
    if (!element || list < first_file_list || list > last_file_list
        || element->path_kind != path_kind_in_album)
        return -1;
    // Gives only 0 or -1, so callers test for >= 0: "/photos/a.jpg" gives 0, "photos/a.jpg" and an
    // empty path give -1. The empty test must come first, since front() needs a character.
    return !element->file_path.isEmpty() && element->file_path.front() == QLatin1Char('/') ? 0 : -1;
}

bool VIC2_BASE::relative_paths_clean() const
{
    for (int list = first_file_list; list <= last_file_list; ++list) {
        for (int row = 0; row < rows_in(*this, list); ++row) {
            if (drive_colon_position(list, row) >= 0)
                return false;
        }
    }
    return true;
}

// ---- Multi-page photos

int check_multipage_row(VIC2_BASE &archive, int list, int row)
{
    VIC2_ELEMENT *element = row_at(archive, list, row);
    if (!element)
        return 0;
    // A photo must not be listed among its own pages, so its reference to itself goes before the
    // pages are normalized.
    if (list == photo_list) {
        const int self = element->find_reference(photo_list, row);
        if (self >= 0)
            element->remove_reference_at(photo_list, self);
    }
    return element->normalize_pages();
}

int check_multipage_row(int list, int row)
{
    return check_multipage_row(current_archive(), list, row);
}

void check_multipage_photos(VIC2_BASE &archive)
{
    // Unlike the recounts, this shows the wait window even while the splash window is up.
    show_wait(t_poisk_proverka_mnogostranichnyh_foto);
    for (int row = 0; row < rows_in(archive, photo_list); ++row)
        check_multipage_row(archive, photo_list, row);
    close_wait();
}

void check_multipage_photos()
{
    check_multipage_photos(current_archive());
}
