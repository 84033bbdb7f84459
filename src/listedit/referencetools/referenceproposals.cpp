/*
 * Finds pairs of rows that may need a reference and gathers them in ReferenceProposals, without
 * changing the archive. One search works through shared files: when a file row refers to X and
 * also to Y, but X does not refer to Y, the pair X and Y is proposed. It runs for one row with
 * given candidates or for all subject rows, and both forms end in propose_through. The other
 * search lists references that the referenced row does not return. Results are appended, so a
 * caller wanting a fresh set clears it first.
 */
#include "listedit/referencetools/referenceproposals.h"

#include <algorithm>
#include <vector>

#include "model/accessors.h"
#include "model/archiverecords.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/rowrecords.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr int first_proposed_list = person_list;
constexpr int last_proposed_list = map_list;
constexpr int last_tested_list = map_list;

// The key depends on direction. Lists 7 and 9 with rows 5 and 3 give 0x07000005 and 0x09000003,
// joined to 0x0700000509000003; the reversed pair gives another key. Rows must stay below
// 16777216, or two of them would share a key.
std::uint64_t pair_key(int list, int row, int list2, int row2)
{
    // Lists fit in 8 bits and rows in 24: two rows in 64 bits.
    const auto side = [](int l, int r) {
        return (std::uint64_t(std::uint32_t(l) & 0xffu) << 24) | (std::uint64_t(std::uint32_t(r)) & 0xffffffu);
    };
    return (side(list, row) << 32) | side(list2, row2);
}

bool refers_to(const VIC2_ELEMENT &element, int list, int row)
{
    // A row may hold fewer reference slots than there are lists, so the number is checked before
    // the lookup; a list without a slot means no reference.
    if (list < 0 || list >= element.references.size())
        return false;
    const VIC2_REFERENCE *reference = element.references.find(list);
    if (!reference)
        return false;
    return std::find(reference->ids.begin(), reference->ids.end(), row) != reference->ids.end();
}

// Gives a pointer into the archive's own rows, not a copy, or null when the list is missing or the
// row is out of range.
const VIC2_ELEMENT *row_record(int list, int row)
{
    VIC2_OBJECT *object = archive_list(list);
    if (!object || row < 0 || row >= object->rows.size())
        return nullptr;
    return &object->rows[row];
}

// The proposals through one candidate F that references X.
int propose_through(const VIC2_ELEMENT &x, int list, int row, const VIC2_ELEMENT &candidate, int first_target,
                    int last_target, ReferenceProposals &proposals)
{
    int added = 0;
    for (int target = first_target; target <= last_target; ++target) {
        // Targets rise, so once one lies beyond the candidate's slots the later ones do too.
        if (target >= candidate.references.size())
            break;
        const VIC2_REFERENCE *reference = candidate.references.find(target);
        if (!reference)
            continue;
        // If X is row 2 of list 8 and already refers to row 1 of list 9, a candidate with 8:2, 8:5
        // and 9:1 yields just 8:5: the first is X itself, the last is known.
        for (const int m : reference->ids) {
            if (target == list && m == row)
                continue;
            if (refers_to(x, target, m))
                continue;
            if (proposals.add_once(list, row, target, m))
                ++added;
        }
    }
    return added;
}

} // namespace

void ReferenceProposals::clear()
{
    from.clear();
    to.clear();
    lines.clear();
    offered.clear();
}

bool ReferenceProposals::add_once(int list, int row, int list2, int row2)
{
    // Both directions are tested because ticking sets the reference both ways. Once A with B is
    // offered, B with A, met later when B is searched, would be the same proposal.
    if (offered.count(pair_key(list, row, list2, row2)) || offered.count(pair_key(list2, row2, list, row)))
        return false;
    add(list, row, list2, row2);
    return true;
}

// Appends without looking for an earlier offer. The three sequences grow together, so one index
// reads the same proposal from each.
void ReferenceProposals::add(int list, int row, int list2, int row2)
{
    from.add(list, row);
    to.add(list2, row2);
    lines.append(reference_line(list, row, list2, row2));
    offered.insert(pair_key(list, row, list2, row2));
}

QString reference_line(int list, int row, int list2, int row2)
{
    return row_title(list, row) + t_ssylka_na + row_title(list2, row2);
}

int collect_all_file_rows(LIST_BOX &set)
{
    set.clear();
    for (int list = first_file_list; list <= last_file_list; ++list) {
        const int rows = row_count(list);
        for (int row = 0; row < rows; ++row)
            set.add(list, row);
    }
    return set.count();
}

int propose_references(int list, int row, const LIST_BOX &candidates, int only_list, bool clear,
                       ReferenceProposals &proposals)
{
    // Happens before the row is checked, so a row that does not exist still leaves an emptied set
    // when clear is given.
    if (clear)
        proposals.clear();
    const VIC2_ELEMENT *x = row_record(list, row);
    if (!x)
        return 0;
    const int first_target = only_list > 0 ? only_list : first_proposed_list;
    const int last_target = only_list > 0 ? only_list : last_proposed_list;
    int added = 0;
    for (int i = 0; i < candidates.count(); ++i) {
        const VIC2_ELEMENT *candidate = row_record(candidates.list_at(i), candidates.item_at(i));
        // Candidates need not be chosen carefully: one that does not refer to the row proves no
        // connection and is passed over.
        if (!candidate || !refers_to(*candidate, list, row))
            continue;
        added += propose_through(*x, list, row, *candidate, first_target, last_target, proposals);
    }
    return added;
}

int propose_references_for_all_lists(ReferenceProposals &proposals)
{
    LIST_BOX candidates;
    collect_all_file_rows(candidates);
    // For each subject row, the candidates that reference it, in candidate order: one pass over
    // the candidates instead of one for every subject row.
    std::vector<std::vector<std::vector<int>>> referencing(std::size_t(last_proposed_list + 1));
    // Rows are indexed by their list number directly; the entries below the first proposed list
    // stay empty.
    for (int list = first_proposed_list; list <= last_proposed_list; ++list)
        referencing[std::size_t(list)].resize(std::size_t(std::max(0, row_count(list))));
    for (int i = 0; i < candidates.count(); ++i) {
        const VIC2_ELEMENT *candidate = row_record(candidates.list_at(i), candidates.item_at(i));
        if (!candidate)
            continue;
        for (int list = first_proposed_list; list <= last_proposed_list; ++list) {
            if (list >= candidate->references.size())
                break;
            const VIC2_REFERENCE *reference = candidate->references.find(list);
            if (!reference)
                continue;
            auto &rows = referencing[std::size_t(list)];
            // Candidates come in rising order, so comparing with the last stored one is enough:
            // ids 4, 4 in candidate 10 store 10 once for row 4. Ids outside the list are ignored.
            for (const int row : reference->ids) {
                // A row referenced twice by one candidate is searched through it once.
                if (row >= 0 && row < int(rows.size()) && (rows[std::size_t(row)].empty() || rows[std::size_t(row)].back() != i))
                    rows[std::size_t(row)].push_back(i);
            }
        }
    }
    int added = 0;
    for (int list = first_proposed_list; list <= last_proposed_list; ++list) {
        const auto &rows = referencing[std::size_t(list)];
        for (int row = 0; row < int(rows.size()); ++row) {
            const VIC2_ELEMENT *x = row_record(list, row);
            if (!x)
                continue;
            for (const int i : rows[std::size_t(row)]) {
                // Needs no null test: an index was stored only after its record was found, and the
                // archive does not change in between.
                const VIC2_ELEMENT *candidate = row_record(candidates.list_at(i), candidates.item_at(i));
                added += propose_through(*x, list, row, *candidate, first_proposed_list, last_proposed_list,
                                         proposals);
            }
        }
    }
    return added;
}

// Checks each reference from its own side, so a pair with one direction missing appears once,
// under the row that has the reference. If 8:2 refers to 9:1 but not the reverse, the line reads
// from 8:2 to 9:1. A row that refers to itself answers itself and is not listed.
int find_one_way_references(ReferenceProposals &proposals)
{
    int added = 0;
    for (int list = first_file_list; list <= last_tested_list; ++list) {
        if (list == album_list)
            continue;
        VIC2_OBJECT *object = archive_list(list);
        if (!object)
            continue;
        const int rows = int(object->rows.size());
        for (int row = 0; row < rows; ++row) {
            const VIC2_ELEMENT &element = object->rows[row];
            for (int target = first_file_list; target <= last_tested_list; ++target) {
                if (target >= element.references.size())
                    break;
                const VIC2_REFERENCE *reference = element.references.find(target);
                if (!reference)
                    continue;
                for (const int m : reference->ids) {
                    const VIC2_ELEMENT *back = row_record(target, m);
                    if (back && refers_to(*back, list, row))
                        continue;
                    proposals.add(list, row, target, m);
                    ++added;
                }
            }
        }
    }
    return added;
}
