// Tests on rows, the kinship pair with its references, and the used subject lists.

#include "model/commonutilities.h"

#include "model/accessors.h"
#include "model/archiveoperations.h"
#include "model/currentarchive.h"
#include "model/kinship.h"
#include "model/listnumbers.h"
#include "model/listoperations.h"
#include "model/relationcheck.h"

// Answers questions about rows and writes kinship pairs into the current archive. Nothing is
// cached except used_subject_lists, which is a snapshot: after rows are added or removed it stays
// as it was until collect_used_lists runs again.
std::vector<int> used_subject_lists;

namespace {
} // namespace

int set_person_relation(int person_i, int person_j, int relation_code)
{
    VIC2_BASE &archive = current_archive();
    const VIC2_ELEMENT *person = archive_row(person_list, person_i);
    if (!person || !archive_row(person_list, person_j))
        return 0;
    // Both refusals come before the two writes below, so the pair and the mutual reference change
    // together or not at all.
    if (check_relation_dates(archive, person_i, person_j, relation_code) == 0)
        return 0;
    set_relation_pair(archive.relations, person_i, person_j, person->row_kind, relation_code);
    archive.set_mutual_reference(person_list, person_i, person_list, person_j, relation_code > 0);
    return 1;
}

bool rows_linked(int list, int row)
{
    for (int target = first_file_list; target <= last_file_list; ++target) {
        // One counted reference settles the answer, and the remaining file lists are not asked.
        if (count_real_references(list, row, target) > 0)
            return true;
    }
    return false;
}

bool is_plain_file_row(int list, int row)
{
    // The row must exist before the coding and drive tests are asked about it.
    return list == photo_list && row >= 0 && archive_row(list, row) && !photo_is_secret(row)
        && !row_file_on_other_drive(list, row);
}

int collect_used_lists()
{
    used_subject_lists.clear();
    for (int list = first_subject_list; list <= last_subject_list; ++list) {
        if (row_count(list) > 0)
            used_subject_lists.push_back(list);
    }
    return 0;
}
