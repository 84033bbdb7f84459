#include "storage/derivedrepair.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>

#include "model/albumkind.h"
#include "model/archiveevents.h"
#include "model/archiveoperations.h"
#include "model/archiveoperations_rowaccess.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/splashprogress.h"
#include "model/textutils.h"
#include "model/waitcursor.h"
#include "model/waitwindow.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "texts/catalogue_texts.h"

using namespace archive_access;

namespace {

constexpr int kinship_size_error = 21;

// The wait window of this pass stays away while the start-up splash window shows progress.
bool wait_window_allowed()
{
    return splash_showing == 0;
}

bool matrix_is_square(const TOTAL_RELATIONS &matrix, int n)
{
    if (matrix.rows.size() != n)
        return false;
    return std::all_of(matrix.rows.begin(), matrix.rows.end(),
                       [n](const VIC2_RELATION &row) { return int(row.cells.size()) == n; });
}

} // namespace

DerivedRowPass::DerivedRowPass(VIC2_BASE &archive)
    : archive(&archive)
{
    archive.start_view_flags(view_flags);
}

bool DerivedRowPass::takes_rows_while_reading(int list)
{
    return list >= first_file_list && list != album_list && full_check_mode == 0;
}

void DerivedRowPass::row(int list, int row)
{
    VIC2_ELEMENT *element = row_at(*archive, list, row);
    if (!element)
        return;
    // A coded file is a secret photo whatever its row says. The stored name tells the extension
    // without looking for a volume that may not be mounted.
    if (list == photo_list && is_eim_file(element->file_path))
        element->secret = 1;
    // A path kept relative to the Album cannot start at the root (drive_colon_position). Only
    // read: the row's texts share their blocks, and a changing access would copy the path.
    if (list >= first_file_list && list <= last_file_list && element->path_kind == path_kind_in_album
        && element->file_path.startsWith(QLatin1Char('/')))
        paths_clean = false;
    if (list > album_list)
        element->illustration_only = 0;
    if (!archive->choose_main_photo(list, row))
        ++failures;
    if (list != person_list)
        element->row_kind = list;
    archive->count_row_view_flags(list, *element, view_flags);
}

namespace {

// The check-and-repair mode's part of a row: references to rows beyond their lists go, and the
// row opens its file with the associated program.
int full_check_row(VIC2_BASE &archive, int list, int row, const std::vector<int> &remembered_counts)
{
    VIC2_ELEMENT &element = archive.lists[list].rows[row];
    int repairs = 0;
    if (list != album_list) {
        // Only the lists the row keeps references for can hold a bad one.
        std::vector<int> kept_lists;
        element.references.for_each_kept(
            [&kept_lists](int k, const VIC2_REFERENCE &) { kept_lists.push_back(k); });
        for (const int k : kept_lists) {
            if (k >= element.references.size())
                continue;
            const int limit = k < int(remembered_counts.size()) ? remembered_counts[std::size_t(k)] : 0;
            for (int pos = int(element.references.at(k).ids.size()) - 1; pos >= 0; --pos) {
                const int target = element.references.at(k).ids[std::size_t(pos)];
                if (target >= limit || target < 0) {
                    archive.remove_reference_at(list, row, k, pos);
                    ++repairs;
                }
            }
        }
    }
    element.external_player = 1;
    return repairs;
}

// The refresh: every row goes through the pass, but for the lists whose rows the reader gave it
// already (after_read).
bool refresh(VIC2_BASE &archive, DerivedRowPass &pass, bool after_read)
{
    int repairs = 0;
    // A read gave the rows their flags as it read them; the reset here would undo that.
    if (!after_read)
        archive.reset_reference_row_flags();
    CursorWait cursor;

    int remembered_list = archive.current_list;
    int remembered_row = -1;
    if (const VIC2_OBJECT *current = list_at(archive, archive.current_list))
        remembered_row = current->current_row;

    archive.root_drive = archive.root_dir.isEmpty() ? QChar() : upper_char(archive.root_dir.front());
    archive.root_length = int(archive.root_dir.size());

    emit archive_events().changed(&archive);

    const bool waiting = wait_window_allowed();
    if (waiting)
        show_wait(t_proverka_alboma + QStringLiteral("..."));

    const int slot_total = std::min<int>(list_count, int(archive.lists.size()));
    std::vector<int> remembered_counts(std::size_t(std::max(slot_total, 0)), 0);
    for (int list = 0; list < slot_total; ++list) {
        VIC2_OBJECT &object = archive.lists[list];
        if (list < list_slot_count) {
            if (object.first_date_name.isEmpty())
                object.first_date_name = default_first_date_names[std::size_t(list)];
            if (object.second_date_name.isEmpty())
                object.second_date_name = default_end_date_names[std::size_t(list)];
        }
        remembered_counts[std::size_t(list)] = object.row_count();
    }

    archive.secret_row_groups = 0;

    for (int list = 0; list < slot_total; ++list) {
        VIC2_OBJECT &object = archive.lists[list];
        object.update_flags();
        if (after_read && DerivedRowPass::takes_rows_while_reading(list))
            continue;
        for (int row = 0; row < object.rows.size(); ++row) {
            if (full_check_mode != 0)
                repairs += full_check_row(archive, list, row, remembered_counts);
            pass.row(list, row);
        }
    }

    bool paths_clean = pass.paths_clean_so_far();
    if (full_check_mode != 0) {
        rebase_all_on_parent(archive);
        paths_clean = archive.relative_paths_clean();
    }

    int failures = pass.main_photo_failures();
    if (!paths_clean)
        failures = 1;

    if (failures > 0) {
        ++repairs;
        repair_relative_paths(archive);
        // The running number first climbs above every stored name, secret photos included, so
        // that a name given below can never be one a photo already has.
        const int highest = highest_small_photo_number(archive);
        if (highest >= archive.last_small_photo_number)
            archive.last_small_photo_number
                = highest < std::numeric_limits<int>::max() ? highest + 1 : highest;
        for (int list = 0; list < slot_total; ++list) {
            for (int row = 0; row < archive.lists[list].rows.size(); ++row) {
                const QString path = archive.small_photo_path(list, row);
                if (!path.isEmpty() && !QFileInfo::exists(path))
                    ++repairs;
            }
        }
    }

    const int persons = rows_in(archive, person_list);
    if (!matrix_is_square(archive.relations, persons)) {
        show_internal_error(kinship_size_error);
        ++repairs;
        resize_relation_matrix(archive.relations, persons);
    } else {
        relation_count_refresh(archive.relations);
    }

    if (remembered_list >= list_count || remembered_list >= archive.lists.size()) {
        remembered_list = person_list;
        remembered_row = 0;
    }
    if (remembered_list > 0 && remembered_list < archive.lists.size()) {
        VIC2_OBJECT &object = archive.lists[remembered_list];
        if (!object.rows.isEmpty() && remembered_row >= 0 && remembered_row < object.rows.size()) {
            object.current_row = remembered_row;
            archive.current_list = remembered_list;
        }
    }

    // The view flags were counted row by row in the pass. A repair above may have changed what
    // they depend on only through the check-and-repair mode's moves, which count them again.
    if (full_check_mode != 0 || failures > 0) {
        archive.recount_view_flags();
    } else {
        if (waiting)
            show_wait(t_pereschet_alboma);
        archive.finish_view_flags(pass.view_flag_count());
    }
    if (waiting)
        close_wait();
    program_title();
    return repairs == 0;
}

} // namespace

bool refresh_derived_data(VIC2_BASE &archive)
{
    DerivedRowPass pass(archive);
    return refresh(archive, pass, false);
}

bool refresh_after_read(VIC2_BASE &archive, DerivedRowPass &pass)
{
    pass.follow(archive);
    return refresh(archive, pass, true);
}

bool refresh_current_archive()
{
    return refresh_derived_data(current_archive());
}

// ---- Paths stored in another form than their place asks for

bool rebase_on_parent(VIC2_BASE &archive, int list, int row)
{
    VIC2_ELEMENT *element = row_at(archive, list, row);
    if (!element || element->path_kind == path_kind_in_album)
        return false;
    const QString full = full_file_path(archive, list, row);
    if (full.isEmpty() || !archive.is_in_parent_folder(full))
        return false;
    const QString relative = archive.relative_to_parent_folder(full);
    if (element->path_kind == path_kind_in_album_parent && element->file_path == relative)
        return false;
    const IndexedRowPath indexed = indexed_row_path(archive, list, row);
    element->path_kind = path_kind_in_album_parent;
    element->file_path = relative;
    follow_row_path(indexed, list, row);
    return true;
}

int rebase_all_on_parent(VIC2_BASE &archive)
{
    int changed = 0;
    for (int list = first_file_list; list <= last_file_list; ++list) {
        for (int row = 0; row < rows_in(archive, list); ++row) {
            if (rebase_on_parent(archive, list, row))
                ++changed;
        }
    }
    return changed;
}

int repair_relative_paths(VIC2_BASE &archive)
{
    for (int list = first_file_list; list <= last_file_list; ++list) {
        for (int row = 0; row < rows_in(archive, list); ++row) {
            const int position = archive.drive_colon_position(list, row);
            if (position >= 0)
                set_file_path(archive, list, row, archive.lists[list].rows[row].file_path.mid(position));
        }
    }
    return 1;
}
