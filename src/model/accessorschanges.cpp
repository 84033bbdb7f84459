/*
 * Counts changes in the current archive and maintains two tables beside it, the enabled marks of
 * the lists and the possible references. A small photo's write raises two counters: the general
 * one and its own.
 */
#include "model/accessors.h"

#include "model/currentarchive.h"

void count_archive_change(int small_photo)
{
    VIC2_BASE &archive = current_archive();
    ++archive.change_count;
    if (small_photo != 0)
        ++archive.small_photo_change_count;
}

void mark_archive_changed()
{
    count_archive_change(0);
}

void keep_archive_change_until_written()
{
    current_archive().change_count.keep_until_written();
}

int archive_change_count()
{
    return current_archive().change_count;
}

void clear_current_archive()
{
    VIC2_BASE &archive = current_archive();
    archive.clear(0);
    // Comes after the clearing, so the emptied archive starts with a zero count.
    archive.change_count = 0;
}

int program_kind()
{
    return 1;
}

void enable_all_lists()
{
    for (int list = 1; list < list_slot_count; ++list)
        list_enabled[size_t(list)] = 1;
    // The loop starts at 1, so slot 0 is set here by hand; 6 and 17 are the lists is_special_list
    // names.
    list_enabled[0] = 0;
    list_enabled[6] = 0;
    list_enabled[17] = 0;
}

void add_possible_reference(int list, int row)
{
    possible_references.add_unique(list, row);
}

int remove_possible_reference(int list, int row)
{
    possible_references.remove_pair(list, row);
    // The count is taken after the removal, so 0 tells the caller that no entry remains.
    return possible_references.count();
}
