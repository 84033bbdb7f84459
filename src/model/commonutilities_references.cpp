// The possible references offered first and the memory of recently used references.

#include "model/commonutilities.h"

#include "model/archiverecords.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/secretview.h"

// Maintains two short lists of (list, row) pairs in different ways. possible_references is rebuilt
// from nothing on each collection, while recent_references grows by one pair at a time.
LIST_BOX recent_references;

namespace {

constexpr int first_rows_wanted = 14;
constexpr int recent_references_kept = 29;

} // namespace

void collect_first_rows()
{
    possible_references.clear();
    for (int list = first_subject_list; list <= last_subject_list; ++list) {
        const VIC2_OBJECT *object = archive_list(list);
        if (!object)
            continue;
        for (int row = 0; row < object->rows.size(); ++row) {
            if (!row_visible_as_reference(list, row))
                continue;
            possible_references.add(list, row);
            // Leaves both loops at once, so lower list numbers win: 14 visible rows in list 7
            // leave no place for list 8.
            if (possible_references.count() >= first_rows_wanted)
                return;
        }
    }
}

int find_in_first_rows(int list, int row)
{
    return find_in_list_box(list, row, possible_references);
}

int add_recent_reference(int list, int row)
{
    const int present = recent_references.find(list, row);
    // A pair already held keeps its place, so using it again does not save it from being the next
    // to go.
    if (present >= 0)
        return present;
    if (row < 0)
        return -1;
    // Room is made before the add: 29 held become 28, then 29 again.
    if (recent_references.count() >= recent_references_kept)
        recent_references.remove_at(0);
    return recent_references.add(list, row);
}

void clear_recent_references()
{
    recent_references.clear();
}
