// Re-pointing the references to a row (copying and moving rows with their small photos is the
// archive's, archive/archiverows.h).

#include "model/listoperations.h"
#include "model/listoperations_support.h"

#include "model/accessors.h"
#include "model/archiverecords.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/programconstants.h"
#include "texts/catalogue_texts.h"

int repoint_row_references(VIC2_BASE &archive, int list, int row, int from_list, int from_row, int to_list,
                           int to_row)
{
    if (list < 0 || list >= archive.lists.size() || row < 0 || row >= archive.lists[list].rows.size())
        return 0;
    VIC2_ELEMENT &element = archive.lists[list].rows[row];
    if (from_list < 0 || from_list >= element.references.size() || to_list < 0
        || to_list >= element.references.size())
        return 0;
    // A row without references into from_list has nothing to re-point (and makes none).
    VIC2_REFERENCE *from_reference = element.references.find(from_list);
    if (!from_reference)
        return 0;
    std::vector<int> &from_ids = from_reference->ids;
    const auto at = std::find(from_ids.begin(), from_ids.end(), from_row);
    if (at == from_ids.end())
        return 0;
    std::vector<int> &to_ids = element.references[to_list].ids;
    const bool already = std::find(to_ids.begin(), to_ids.end(), to_row) != to_ids.end();
    if (from_list != to_list || already) {
        // A reference the row already has is not made twice.
        from_ids.erase(at);
        if (!already)
            to_ids.push_back(to_row);
    } else {
        *at = to_row;
    }
    element.references[from_list].count();
    element.references[to_list].count();
    return 1;
}

int repoint_references(VIC2_BASE &archive, int from_list, int from_row, int to_list, int to_row)
{
    int changed = 0;
    for (int list = 0; list < archive.lists.size(); ++list) {
        for (int row = 0; row < archive.lists[list].rows.size(); ++row)
            changed += repoint_row_references(archive, list, row, from_list, from_row, to_list, to_row);
    }
    return changed;
}
