#include "listedit/refanddate/refanddateapply.h"

#include <unordered_set>
#include <vector>

#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listbox.h"
#include "model/listnumbers.h"
#include "model/rowrecords.h"
#include "model/waitwindow.h"

namespace {

const std::vector<int> &ids_of(const VIC2_ELEMENT &element, int list)
{
    static const std::vector<int> none;
    if (list < 0 || list >= element.references.size())
        return none;
    return element.references.at(list).ids;
}

// The photos that the archive row refers to and the element does not, appended to the element's
// photo references in the archive row's order.
void keep_new_photo_references(const VIC2_ELEMENT &archive_row, VIC2_ELEMENT &element)
{
    const std::vector<int> &now = ids_of(archive_row, photo_list);
    if (now.empty())
        return;
    const std::vector<int> &before = ids_of(element, photo_list);
    const std::unordered_set<int> known(before.begin(), before.end());
    for (const int photo : now) {
        if (!known.contains(photo))
            element.add_reference(photo_list, photo);
    }
}

} // namespace

int collect_row_references(const VIC2_ELEMENT &element, LIST_BOX &out)
{
    out.clear();
    for (int list = first_ref_editor_list; list <= last_ref_editor_list; ++list) {
        for (const int row : ids_of(element, list))
            out.add(list, row);
    }
    return out.count();
}

int apply_ref_and_date(int list, int row, const VIC2_ELEMENT &element, const LIST_BOX &set)
{
    VIC2_ELEMENT *target = archive_row(list, row);
    if (!target)
        return 0;
    show_please_wait();

    VIC2_ELEMENT written = element;
    keep_new_photo_references(*target, written);
    *target = std::move(written);

    std::unordered_set<long long> wanted;
    wanted.reserve(set.list_numbers.size());
    for (int i = 0; i < set.count(); ++i)
        wanted.insert(ref_address_key(set.list_at(i), set.item_at(i)));

    VIC2_BASE &archive = current_archive();
    std::unordered_set<long long> referenced;
    for (int l = first_ref_editor_list; l <= last_ref_editor_list; ++l) {
        // A copy: clearing a reference changes the row's own ids. The last ones go first, so
        // that each removal moves the fewest ids behind it.
        const std::vector<int> ids = ids_of(*archive_row(list, row), l);
        for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
            if (!wanted.contains(ref_address_key(l, *it)))
                archive.set_mutual_reference(list, row, l, *it, false);
        }
    }
    // What the row refers to now, in every list above 6, so that a reference already there
    // (list 18 and above included) is not looked up in the row once per entry of the set.
    const VIC2_ELEMENT &kept = *archive_row(list, row);
    for (int l = first_subject_list; l < kept.references.size(); ++l) {
        for (const int id : ids_of(kept, l))
            referenced.insert(ref_address_key(l, id));
    }
    for (int i = 0; i < set.count(); ++i) {
        const int l = set.list_at(i);
        const int r = set.item_at(i);
        if (l < first_subject_list || referenced.contains(ref_address_key(l, r)))
            continue;
        if (archive.set_mutual_reference(list, row, l, r, true))
            referenced.insert(ref_address_key(l, r));
    }
    count_archive_change(0);
    close_wait();
    return set.count();
}

long long ref_address_key(int list, int row)
{
    return (static_cast<long long>(list) << 32) | static_cast<unsigned int>(row);
}
