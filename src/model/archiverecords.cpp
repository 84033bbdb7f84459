/*
 * Holds the picture name tables and the life cycle of the archive record: building its list slots,
 * emptying it and giving its lists their default date names. The constructor sizes the lists from
 * the global list_count and then runs the same clear that later empties a used archive, so a new
 * and an emptied archive get their starting values in one place. Slots beyond the program's tables
 * may exist and are emptied like the others, but they receive no default names.
 */
#include "model/archiverecords.h"

#include <algorithm>

#include "model/archiveevents.h"
#include "model/commonutilities.h"
#include "texts/catalogue_texts.h"

using namespace Qt::Literals::StringLiterals;

const std::array<QLatin1StringView, list_slot_count> list_placeholder_names = {
    "000_PIC.sph"_L1,    "000_PIC.sph"_L1,    "000_video.png"_L1, "000_sound.jpg"_L1,     "000_film.png"_L1,
    "000_film.png"_L1,   "000_PIC.sph"_L1,    "000_PPL_B.sph"_L1, "000_PPL_group.sph"_L1, "000_object.sph"_L1,
    "000_object.sph"_L1, "000_event.sph"_L1,  "000_event.sph"_L1, "000_DOC.sph"_L1,       "000_others.sph"_L1,
    "000_others.sph"_L1, "000_others.sph"_L1, "000_PIC.sph"_L1,   "000_others.sph"_L1,    "000_others.sph"_L1,
    "000_PIC.sph"_L1,
};

// Differs from list_placeholder_names only in slots 2 to 5, where the png and jpg names become
// sph. Both tables are indexed by list slot, so their entries must stay in step.
const std::array<QLatin1StringView, list_slot_count> file_kind_placeholder_names = {
    "000_PIC.sph"_L1,    "000_PIC.sph"_L1,    "000_video.sph"_L1, "000_sound.sph"_L1,     "000_film.sph"_L1,
    "000_film.sph"_L1,   "000_PIC.sph"_L1,    "000_PPL_B.sph"_L1, "000_PPL_group.sph"_L1, "000_object.sph"_L1,
    "000_object.sph"_L1, "000_event.sph"_L1,  "000_event.sph"_L1, "000_DOC.sph"_L1,       "000_others.sph"_L1,
    "000_others.sph"_L1, "000_others.sph"_L1, "000_PIC.sph"_L1,   "000_others.sph"_L1,    "000_others.sph"_L1,
    "000_PIC.sph"_L1,
};

const QLatin1StringView blank_picture_name = "000_blank.jpg"_L1;

// ---- VIC2_OBJECT

void VIC2_OBJECT::clear()
{
    // Everything goes but the default date names and the current row.
    VIC2_OBJECT cleared;
    cleared.first_date_name = std::move(first_date_name);
    cleared.second_date_name = std::move(second_date_name);
    cleared.current_row = current_row;
    *this = std::move(cleared);
}

int VIC2_OBJECT::row_count()
{
    cached_row_count = int(rows.size());
    return cached_row_count;
}

int VIC2_OBJECT::append_row(const VIC2_ELEMENT &row)
{
    rows.append(row);
    return row_count();
}

// Reads the cached count, not rows itself: after rows is changed directly, row_count must run
// first. append_row already refreshes the cache.
void VIC2_OBJECT::update_flags()
{
    is_empty = cached_row_count == 0 ? 1 : 0;
    has_rows = cached_row_count == 0 ? 0 : 1;
}

// ---- VIC2_BASE

VIC2_BASE::VIC2_BASE()
{
    // The slots must exist first, because clear goes no further than lists.size() and would name
    // nothing in an empty list.
    init_list_slots();
    clear(0);
}

void VIC2_BASE::init_list_slots()
{
    lists.clear();
    placeholder_names.clear();
    // A negative list_count gives no slots.
    const int slot_total = std::max(list_count, 0);
    lists.fill(VIC2_OBJECT(), slot_total);
    placeholder_names.fill(QString(), slot_total);
}

void VIC2_BASE::clear(int keep_date_names)
{
    // Listeners drop what they keep of the archive (the index of connected files) and the
    // reader's version being read goes back to the current one.
    emit archive_events().cleared(this);

    documents_label.clear();
    document_copy_label.clear();

    // A count read from a file may exceed the program's own tables: such slot_total get no name.
    const int slot_total = std::min<int>(list_count, int(lists.size()));
    // With 25 lists, slots 21 to 24 are emptied but skip the naming, since the tables end at slot
    // 20.
    for (int slot = 0; slot < slot_total; ++slot) {
        lists[slot].clear();
        if (slot < list_slot_count) {
            lists[slot].name = default_list_names[slot];
            if (slot < placeholder_names.size())
                placeholder_names[slot] = list_placeholder_names[slot];
        }
    }

    root_dir.clear();
    info_file_path.clear();
    name.clear();

    access_check_a = 0;
    access_check_b = 0;
    access_salt.clear();
    reserved_flag = 0;
    secret_file_rows = 0;
    secret_subject_rows = 0;
    optional_file_rows = 0;
    optional_subject_rows = 0;
    special_file_rows = 0;
    special_subject_rows = 0;
    start_list = 0;
    version = 350;
    archive_program_kind = 1;
    stored_list_count = 0;
    secret_option = 1;
    last_small_photo_number = 0;
    current_list = 0;

    relations.clear();
    albums.clear();

    option_b = 1;
    option_c = 0;
    option_a = -1;
    option_d = 0;

    for (VIC2_COMMENT &comment : comments)
        comment.clear();
    settings.clear();
    extra_setting = 0;
    reset_date(scratch_date);

    clear_recent_references();

    // Each list's own clear has kept its date names, so skipping this call is enough to preserve
    // them.
    if (keep_date_names == 0)
        reset_default_date_names(*this);

    // The change count below is replaced by a new object because assigning 0 keeps the changes
    // held until a write: with 2 kept and 3 counted it would still read 2.
    small_photo_change_count = 0;
    // Nothing is left of the records the count was about.
    change_count = ChangeCount();
    erased_for_new_album = false;

    for (VECTOR_FOLDER_V3 &set : folders)
        clear_folders(set);

    reserved_text.clear();
    album_kind = 1;
}

void reset_default_date_names(VIC2_BASE &archive)
{
    const int slot_total = std::min<int>(list_slot_count, int(archive.lists.size()));
    for (int slot = 0; slot < slot_total; ++slot) {
        archive.lists[slot].first_date_name = default_first_date_names[slot];
        archive.lists[slot].second_date_name = default_end_date_names[slot];
    }
}
