// Adding and deleting rows: a deleted row takes every trace of itself along, and every index
// that pointed above it moves down by one.

#include "model/archiveoperations.h"
#include "model/archiveoperations_rowaccess.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "model/archiveevents.h"
#include "model/commonutilities.h"
#include "model/rowsremoval.h"

int document_links_changed = 1;
int small_photo_recount_pending = 0;
int full_check_mode = 0;

using namespace archive_access;

namespace {

// Row addresses kept in a selection follow the deletion of (list, row).
void drop_from_group_refs(GROUP_REF_LIST &groups, int list, int row)
{
    // Empty group references hold no rows: only the records can change.
    for (GROUP_REF &group : groups.records())
        group.members.drop_deleted_item(list, row);
}

} // namespace

void reset_archive_indexes(const VIC2_BASE &archive)
{
    emit archive_events().changed(&archive);
    clear_recent_references();
}

int verify_archive_references()
{
    return 1;
}

int remove_row_from_albums(VIC2_BASE &archive, int list, int row)
{
    return remove_source_from_albums(archive.albums, list, row);
}

// ---- Rows

bool VIC2_BASE::row_exists(int list, int row) const
{
    return list > 0 && list < list_count && is_valid_row(list, row);
}

bool VIC2_BASE::is_valid_row(int list, int row) const
{
    const VIC2_OBJECT *object = list_at(*this, list);
    return object && row >= 0 && row < object->cached_row_count && row < object->rows.size();
}

int VIC2_BASE::list_size(int list) const
{
    if (list == album_list)
        return album_count();
    return rows_in(*this, list);
}

int VIC2_BASE::add_row(int list, const QString &title, int kind, int shown_mark)
{
    VIC2_ELEMENT row;
    if (list == person_list && kind > 2)
        kind = 0;
    row.reset_as(title, kind);
    ++change_count;
    if (shown_mark != 0) {
        row.not_illustration = 1;
        row.status_passes = 1;
        row.shown = 1;
        row.illustration_only = 0;
    }
    return append_row(list, row);
}

int VIC2_BASE::append_row(int list, const VIC2_ELEMENT &row)
{
    VIC2_OBJECT *object = list_at(*this, list);
    if (!object)
        return 0;
    ++change_count;
    if (list == person_list)
        relation_add_person(relations);
    VIC2_ELEMENT copy = row;
    // A row prepared elsewhere may come from a time with fewer list slots.
    while (copy.references.size() < list_count)
        copy.references.append(VIC2_REFERENCE());
    const int count = object->append_row(copy);
    emit archive_events().index_attached_file(this, list, count - 1);
    return count;
}

int VIC2_BASE::remove_row(int list, int row)
{
    VIC2_OBJECT *object = list_at(*this, list);
    clear_recent_references();
    if (!object || !is_valid_row(list, row))
        return 0;

    if (list == photo_list)
        small_photo_recount_pending = 1;

    int result = list == album_list ? 0 : unlink_row(list, row);

    if (list < int(folders.size())) {
        for (FOLDER_V3 &folder : folders[std::size_t(list)].folders)
            std::erase(folder.items, row);
        shift_folder_items(list, row);
    }

    object->rows.removeAt(row);

    ++change_count;
    ++result;
    const int count = object->row_count();

    if (row < object->current_row)
        --object->current_row;
    if (object->current_row >= count)
        object->current_row = std::max(count - 1, 0);

    if (list == person_list)
        relation_delete_row(relations, row);

    for (ALBUM_3 &album : albums)
        album.forget_deleted_row(list, row);

    emit archive_events().invalidate_attached_file_index(this, list, row);

    // Every point a map holds on the deleted row goes, not only one of them.
    if (VIC2_OBJECT *maps = list_at(*this, map_list)) {
        for (VIC2_ELEMENT &map : maps->rows) {
            map.map_points.removeIf(
                [list, row](const MAP_POINT &p) { return p.list == list && p.row == row; });
            for (MAP_POINT &point : map.map_points) {
                if (point.list == list && point.row > row)
                    --point.row;
            }
        }
    }

    for (VIC2_OBJECT &other : lists) {
        for (VIC2_ELEMENT &element : other.rows) {
            if (!element.side())
                continue;
            drop_from_group_refs(element.group_refs.edit(), list, row);
            drop_from_group_refs(element.spare_group_refs.edit(), list, row);
        }
    }

    emit archive_events().row_deleted(this, list, row);
    return result;
}

int VIC2_BASE::unlink_row(int list, int row)
{
    if (!list_at(*this, list))
        return 0;

    // References to the row go; a photo that stood for a row is chosen again.
    for (int i = 0; i < lists.size(); ++i) {
        for (int j = 0; j < lists[i].rows.size(); ++j) {
            VIC2_ELEMENT &element = lists[i].rows[j];
            const std::vector<int> *ids = reference_ids(element, list);
            if (!ids)
                continue;
            const auto found = std::find(ids->begin(), ids->end(), row);
            if (found == ids->end())
                continue;
            const int pos = int(found - ids->begin());
            if (list == photo_list && i != photo_list && element.main_photo == row) {
                element.main_photo = -1;
                choose_main_photo(i, j);
            }
            element.remove_reference_at(list, pos);
        }
    }

    // References above the row move down.
    for (VIC2_OBJECT &other : lists) {
        for (VIC2_ELEMENT &element : other.rows) {
            VIC2_REFERENCE *reference
                = list < element.references.size() ? element.references.find(list) : nullptr;
            if (!reference)
                continue;
            for (int &id : reference->ids) {
                if (id > row)
                    --id;
            }
        }
    }

    int had_it_as_main_photo = 0;
    if (list == photo_list) {
        for (int i = 0; i < lists.size(); ++i) {
            for (int j = 0; j < lists[i].rows.size(); ++j) {
                VIC2_ELEMENT &element = lists[i].rows[j];
                if (element.main_photo == row) {
                    ++had_it_as_main_photo;
                    if (element.reference_count(photo_list) == 0)
                        element.main_photo = -1;
                    else
                        choose_main_photo(i, j);
                } else if (element.main_photo > row) {
                    --element.main_photo;
                }
            }
        }
    }

    remove_row_from_albums(*this, list, row);

    if (had_it_as_main_photo > 0)
        ++change_count;
    return had_it_as_main_photo;
}

// ---- Many rows at once
//
// Deleting rows one by one walks every row of every list for each of them. The batch walks them
// once: a row that neither references a deleted row nor has one as main photo only moves down,
// and so does a row whose steps each only take a deleted row's reference out; both are
// renumbered as the walk meets them. A row that a step does more to is taken through the steps
// that touch it, each as remove_row would take it, with the list as it stands at that step, and
// renumbered after them. Between its steps such a row keeps its references by their original
// places, so that it needs no change while the rows it does not reference go.
//
// The batches of several lists share the walk. A batch changes only the references into its own
// list (and the photo list's, the main photos), the entries of its list in group references, map
// points and folders, and what its steps change in the albums and the kinship: none of it is what
// another list's batch reads, so that they end as taken one after the other, in their order, each
// step of the albums in its place. A row the batch of an earlier list deletes is gone for the
// later ones.

namespace {

// The rows of a list by their places before the batch: which of them are left, the place a row
// left has now, and the row at a place now (a Fenwick tree over the rows). A number beyond the
// list moves down by the number of rows gone, as the one-by-one renumbering moves it.
class BatchRowsLeft
{
public:
    explicit BatchRowsLeft(int count)
        : count(count)
        , tree(std::size_t(count) + 1, 0)
    {
        for (int i = 1; i <= count; ++i) {
            tree[std::size_t(i)] += 1;
            const int up = i + (i & -i);
            if (up <= count)
                tree[std::size_t(up)] += tree[std::size_t(i)];
        }
        top_step = 1;
        while (top_step * 2 <= count)
            top_step *= 2;
    }

    void remove(int row)
    {
        ++gone;
        for (int i = row + 1; i <= count; i += i & -i)
            --tree[std::size_t(i)];
    }

    // The place now of a row left (or of a number beyond the list).
    int place_of(int row) const
    {
        if (row < 0)
            return row;
        if (row >= count)
            return row - gone;
        int left = 0;
        for (int i = row; i > 0; i -= i & -i)
            left += tree[std::size_t(i)];
        return left;
    }

    // The row at a place now.
    int row_at(int place) const
    {
        if (place < 0)
            return place;
        if (place >= count - gone)
            return place + gone;
        int position = 0;
        int wanted = place + 1;
        for (int step = top_step; step > 0; step /= 2) {
            const int next = position + step;
            if (next <= count && tree[std::size_t(next)] < wanted) {
                position = next;
                wanted -= tree[std::size_t(next)];
            }
        }
        return position;
    }

private:
    int count;
    int gone = 0;
    int top_step = 0;
    std::vector<int> tree;
};

class BatchRowRemoval
{
public:
    BatchRowRemoval(VIC2_BASE &archive, int list, std::vector<int> order)
        : archive(archive)
        , list(list)
        , row_count(int(archive.lists[list].rows.size()))
        , order(std::move(order))
        , step_of(std::size_t(row_count), 0)
        , gone_below(std::size_t(row_count) + 1, 0)
        , had_main_photo(this->order.size() + 1, 0)
        , pending(this->order.size() + 1)
    {
        for (std::size_t k = 0; k < this->order.size(); ++k)
            step_of[std::size_t(this->order[k])] = int(k) + 1;
        for (int r = 0; r < row_count; ++r)
            gone_below[std::size_t(r) + 1]
                = gone_below[std::size_t(r)] + (step_of[std::size_t(r)] > 0 ? 1 : 0);
        // The place each row has at its own step: its own row while the rows go from the
        // highest down.
        places = this->order;
        if (std::adjacent_find(places.begin(), places.end(), std::less<>()) != places.end()) {
            BatchRowsLeft counting(row_count);
            for (std::size_t k = 0; k < places.size(); ++k) {
                places[k] = counting.place_of(this->order[k]);
                counting.remove(this->order[k]);
            }
        }
    }

    bool removes_from(int other_list) const { return list == other_list; }
    // Whether the batch deletes the row.
    bool deletes(int i, int j) const { return i == list && is_deleted(j); }
    // A row met by the walk, before any step.
    void begin_row(int i, int j, VIC2_ELEMENT &element);
    void take_steps();
    // The rows taken step by step renumbered; then the folders and the list closing up, each
    // once every batch has taken its steps.
    void renumber_rows_taken_by_steps();
    void close_up();
    void tell_listeners() const;

private:
    struct Pending
    {
        int list;
        int row;
    };

    int steps() const { return int(order.size()); }
    bool is_deleted(int row) const { return row >= 0 && row < row_count && step_of[std::size_t(row)] > 0; }
    // The step of this batch that deletes the row, 0 for a row that stays.
    int step_deleting(int row) const { return is_deleted(row) ? step_of[std::size_t(row)] : 0; }
    int final_place(int row) const
    {
        if (row < 0)
            return row;
        return row >= row_count ? row - steps() : row - gone_below[std::size_t(row)];
    }
    bool tracks_main_photo() const { return list == photo_list; }
    VIC2_REFERENCE *reference_into_list(VIC2_ELEMENT &element) const
    {
        return list < element.references.size() ? element.references.find(list) : nullptr;
    }
    bool names_each_deleted_row_once(const VIC2_REFERENCE &reference);
    // The first step after `after` that touches the row (0 none).
    int next_step(const VIC2_ELEMENT &element, int after) const;
    void schedule(int i, int j, int after);
    void take_step(int i, int j, int step);
    // Whether a number of the row names, before the step, a row still there or one beyond the list.
    bool names_row_left(int number, int step) const
    {
        return number < 0 || number >= row_count || step_of[std::size_t(number)] >= step
            || step_of[std::size_t(number)] == 0;
    }
    bool takes_reference_only(const VIC2_ELEMENT &element, const VIC2_REFERENCE *reference, int step) const;
    void choose_main_photo_at(int i, int j, VIC2_ELEMENT &element, int step);
    void renumber_rows_and_main_photo(VIC2_ELEMENT &element) const;
    void forget_in_group_refs(GROUP_REF_LIST &groups) const;

    VIC2_BASE &archive;
    const int list;
    const int row_count;
    std::vector<int> order; // the rows deleted, in their order
    std::optional<BatchRowsLeft> left; // the rows left before the step being taken
    std::vector<int> step_of; // by row: 1-based step deleting it, 0 stays
    std::vector<int> gone_below; // by row: rows deleted below it
    std::vector<int> places; // by step: the deleted row's place at it
    std::vector<char> had_main_photo; // by step: some row had the deleted photo as main photo
    std::vector<std::vector<Pending>> pending; // by step: rows it touches
    std::vector<Pending> taken_by_steps; // rows that stay and are taken step by step
    std::vector<int> named; // the deleted rows one row references
};

// Whether the reference names no deleted row twice.
bool BatchRowRemoval::names_each_deleted_row_once(const VIC2_REFERENCE &reference)
{
    named.clear();
    for (const int id : reference.ids)
        if (is_deleted(id))
            named.push_back(id);
    if (named.size() < 2)
        return true;
    std::sort(named.begin(), named.end());
    return std::adjacent_find(named.begin(), named.end()) == named.end();
}

// A row that stays, whose main photo is not deleted and that names each deleted row once, only
// loses its references to them, step after step: it loses them all at once and is renumbered,
// in the order it keeps the rest. A deleted row matters only for whether it is its own main
// photo at its step, as it is when no step before that takes its main photo. Any other row goes
// step by step.
void BatchRowRemoval::begin_row(int i, int j, VIC2_ELEMENT &element)
{
    const int own = i == list ? step_of[std::size_t(j)] : 0;
    if (own > 0) {
        if (!tracks_main_photo())
            return;
        const int photo_step = step_deleting(element.main_photo);
        if (photo_step > 0 && photo_step < own)
            schedule(i, j, 0);
        else if (photo_step == own)
            had_main_photo[std::size_t(own)] = 1;
        return;
    }
    VIC2_REFERENCE *reference = reference_into_list(element);
    if ((tracks_main_photo() && is_deleted(element.main_photo))
        || (reference && !names_each_deleted_row_once(*reference))) {
        taken_by_steps.push_back({i, j});
        schedule(i, j, 0);
    } else {
        if (reference) {
            std::vector<int> &ids = reference->ids;
            std::size_t kept = 0;
            for (const int id : ids)
                if (!is_deleted(id))
                    ids[kept++] = final_place(id);
            if (kept < ids.size()) {
                ids.resize(kept);
                reference->count();
            }
        }
        if (tracks_main_photo())
            element.main_photo = final_place(element.main_photo);
    }
    if (!element.side())
        return;
    forget_in_group_refs(element.group_refs.edit());
    forget_in_group_refs(element.spare_group_refs.edit());
    if (i == map_list) {
        element.map_points.removeIf(
            [this](const MAP_POINT &p) { return p.list == list && is_deleted(p.row); });
        for (MAP_POINT &point : element.map_points)
            if (point.list == list)
                point.row = final_place(point.row);
    }
}

int BatchRowRemoval::next_step(const VIC2_ELEMENT &element, int after) const
{
    int next = 0;
    const auto consider = [&](int row) {
        const int step = step_deleting(row);
        if (step > after && (next == 0 || step < next))
            next = step;
    };
    if (const std::vector<int> *ids = archive_access::reference_ids(element, list))
        for (const int id : *ids)
            consider(id);
    if (tracks_main_photo())
        consider(element.main_photo);
    return next;
}

void BatchRowRemoval::schedule(int i, int j, int after)
{
    const int step = next_step(archive.lists[i].rows[j], after);
    if (step == 0)
        return;
    // A deleted row matters up to its own step: the count of rows that had it as main photo.
    if (i == list && step_of[std::size_t(j)] > 0 && step > step_of[std::size_t(j)])
        return;
    pending[std::size_t(step)].push_back({i, j});
}

// As VIC2_BASE::choose_main_photo, with the photo list as it stands at the step: the deleted
// photo still there, the photos deleted before it gone.
void BatchRowRemoval::choose_main_photo_at(int i, int j, VIC2_ELEMENT &element, int step)
{
    const int photos_now = row_count - (step - 1);
    if (i == photo_list) {
        element.main_photo = left->place_of(j);
        return;
    }
    if (i == album_list) {
        int m = j < archive.albums.size() ? archive.albums[j].choose_main_photo(-1) : -1;
        if (m >= photos_now)
            m = -1;
        element.main_photo = m;
        return;
    }
    const std::vector<int> *photos = archive_access::reference_ids(element, photo_list);
    if (!photos || photos->empty()) {
        element.main_photo = -1;
        return;
    }
    const auto is_photo = [photos_now](int photo) { return photo >= 0 && photo < photos_now; };
    const auto is_copy = [this](int photo) {
        return archive.lists[photo_list].rows[left->row_at(photo)].document_copy != 0;
    };
    if (!is_photo(element.main_photo)) {
        int chosen = photos->front();
        if (!is_photo(chosen)) {
            chosen = -i;
        } else if (is_copy(chosen)) {
            const auto other = std::find_if(photos->begin(), photos->end(),
                                            [&](int photo) { return is_photo(photo) && !is_copy(photo); });
            if (other != photos->end())
                chosen = *other;
        }
        element.main_photo = chosen;
    }
    if (std::find(photos->begin(), photos->end(), element.main_photo) == photos->end())
        element.main_photo = photos->front();
}

// One step of VIC2_BASE::unlink_row for one row: its numbers are taken to the places of the
// step, changed as there, and taken back to the rows they name once the step's row has gone.
// A step that does not touch the row's main photo only takes the deleted row's reference out:
// every other number, taken to its place at the step and back, names the row it named.
bool BatchRowRemoval::takes_reference_only(const VIC2_ELEMENT &element, const VIC2_REFERENCE *reference,
                                           int step) const
{
    const int deleted_row = order[std::size_t(step) - 1];
    if (tracks_main_photo()
        && (element.main_photo == deleted_row || !names_row_left(element.main_photo, step)))
        return false;
    if (reference)
        for (const int id : reference->ids)
            if (!names_row_left(id, step))
                return false;
    return true;
}

void BatchRowRemoval::take_step(int i, int j, int step)
{
    VIC2_ELEMENT &element = archive.lists[i].rows[j];
    const int deleted = places[std::size_t(step) - 1];
    VIC2_REFERENCE *reference = list < element.references.size() ? element.references.find(list) : nullptr;
    if (takes_reference_only(element, reference, step)) {
        const int deleted_row = order[std::size_t(step) - 1];
        if (reference) {
            const auto found = std::find(reference->ids.begin(), reference->ids.end(), deleted_row);
            if (found != reference->ids.end()) {
                element.remove_reference_at(list, int(found - reference->ids.begin()));
                // The same row named again takes the place of the deleted one: the next row left.
                for (int &id : reference->ids)
                    if (id == deleted_row)
                        id = left->row_at(deleted + 1);
            }
        }
        if (i != list || step_of[std::size_t(j)] != step)
            schedule(i, j, step);
        return;
    }
    if (reference)
        for (int &id : reference->ids)
            id = left->place_of(id);
    if (tracks_main_photo())
        element.main_photo = left->place_of(element.main_photo);

    if (reference) {
        const auto found = std::find(reference->ids.begin(), reference->ids.end(), deleted);
        if (found != reference->ids.end()) {
            const int pos = int(found - reference->ids.begin());
            if (tracks_main_photo() && i != photo_list && element.main_photo == deleted) {
                element.main_photo = -1;
                choose_main_photo_at(i, j, element, step);
            }
            element.remove_reference_at(list, pos);
        }
        for (int &id : reference->ids)
            if (id > deleted)
                --id;
    }
    if (tracks_main_photo()) {
        if (element.main_photo == deleted) {
            had_main_photo[std::size_t(step)] = 1;
            if (element.reference_count(photo_list) == 0)
                element.main_photo = -1;
            else
                choose_main_photo_at(i, j, element, step);
        } else if (element.main_photo > deleted) {
            --element.main_photo;
        }
    }

    if (i == list && step_of[std::size_t(j)] == step)
        return; // the row goes now
    // A place after the step is the place before it, past the deleted row.
    const auto row_named
        = [&](int place) { return place < 0 ? place : left->row_at(place < deleted ? place : place + 1); };
    if (reference)
        for (int &id : reference->ids)
            id = row_named(id);
    if (tracks_main_photo())
        element.main_photo = row_named(element.main_photo);
    schedule(i, j, step);
}

void BatchRowRemoval::forget_in_group_refs(GROUP_REF_LIST &groups) const
{
    for (GROUP_REF &group : groups.records()) {
        LIST_BOX &box = group.members;
        std::size_t kept = 0;
        for (std::size_t e = 0; e < box.list_numbers.size(); ++e) {
            const int l = box.list_numbers[e];
            int r = box.row_indexes[e];
            if (l == list) {
                if (is_deleted(r))
                    continue;
                r = final_place(r);
            }
            box.list_numbers[kept] = l;
            box.row_indexes[kept] = r;
            ++kept;
        }
        box.list_numbers.resize(kept);
        box.row_indexes.resize(kept);
    }
}

// What every step's renumbering does to the numbers of a row that stays, all at once.
void BatchRowRemoval::renumber_rows_and_main_photo(VIC2_ELEMENT &element) const
{
    if (VIC2_REFERENCE *reference = reference_into_list(element))
        for (int &id : reference->ids)
            id = final_place(id);
    if (tracks_main_photo())
        element.main_photo = final_place(element.main_photo);
}

void BatchRowRemoval::take_steps()
{
    VIC2_OBJECT &object = archive.lists[list];
    // Only the rows taken step by step look for places.
    if (std::any_of(pending.begin(), pending.end(), [](const auto &rows) { return !rows.empty(); }))
        left.emplace(row_count);
    for (int step = 1; step <= steps(); ++step) {
        // Rows are taken out of the list as they are taken: a row's step may schedule a later one.
        std::vector<Pending> now = std::move(pending[std::size_t(step)]);
        for (const Pending &row : now)
            take_step(row.list, row.row, step);
        const int place = places[std::size_t(step) - 1];
        remove_row_from_albums(archive, list, place);
        for (ALBUM_3 &album : archive.albums)
            album.forget_deleted_row(list, place);
        if (list == person_list)
            relation_delete_row(archive.relations, place);
        const int count = row_count - step;
        if (place < object.current_row)
            --object.current_row;
        if (object.current_row >= count)
            object.current_row = std::max(count - 1, 0);
        if (left)
            left->remove(order[std::size_t(step) - 1]);
    }
}

void BatchRowRemoval::renumber_rows_taken_by_steps()
{
    for (const Pending &row : taken_by_steps)
        renumber_rows_and_main_photo(archive.lists[row.list].rows[row.row]);
}

void BatchRowRemoval::close_up()
{
    if (list < int(archive.folders.size())) {
        VECTOR_FOLDER_V3 &set = archive.folders[std::size_t(list)];
        for (FOLDER_V3 &folder : set.folders) {
            std::erase_if(folder.items, [this](int item) { return is_deleted(item); });
            for (int &item : folder.items)
                item = final_place(item);
        }
        set.count = int(set.folders.size());
    }

    // The rows that stay close up, in their order.
    VIC2_OBJECT &object = archive.lists[list];
    QList<VIC2_ELEMENT> &rows = object.rows;
    VIC2_ELEMENT *row = rows.data();
    qsizetype kept = 0;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        if (step_of[std::size_t(r)] > 0)
            continue;
        if (kept != r)
            row[kept] = std::move(row[r]);
        ++kept;
    }
    rows.erase(rows.begin() + kept, rows.end());
    object.row_count();

    archive.change_count += steps() + int(std::count(had_main_photo.begin(), had_main_photo.end(), 1));
    if (list == photo_list)
        small_photo_recount_pending = 1;
}

void BatchRowRemoval::tell_listeners() const
{
    for (const int place : places) {
        emit archive_events().invalidate_attached_file_index(&archive, list, place);
        emit archive_events().row_deleted(&archive, list, place);
    }
}

// The batches of lists that differ, in their order, sharing the walk.
void remove_in_batches(VIC2_BASE &archive, std::vector<BatchRowRemoval> &batches)
{
    for (int i = 0; i < archive.lists.size(); ++i) {
        QList<VIC2_ELEMENT> &rows = archive.lists[i].rows;
        VIC2_ELEMENT *row = rows.data();
        for (qsizetype j = 0; j < rows.size(); ++j)
            for (BatchRowRemoval &batch : batches) {
                batch.begin_row(i, int(j), row[j]);
                if (batch.deletes(i, int(j)))
                    break;
            }
    }
    for (BatchRowRemoval &batch : batches)
        batch.take_steps();
    for (BatchRowRemoval &batch : batches)
        batch.renumber_rows_taken_by_steps();
    for (BatchRowRemoval &batch : batches)
        batch.close_up();
    for (const BatchRowRemoval &batch : batches)
        batch.tell_listeners();
}

// The rows of the list to remove, in their order: those it has, each once.
std::vector<int> rows_to_remove(const VIC2_BASE &archive, int list, const QList<int> &rows)
{
    const VIC2_OBJECT *object = list_at(archive, list);
    if (!object)
        return {};
    const int count = std::min(int(object->rows.size()), object->cached_row_count);
    std::vector<int> order;
    std::vector<char> named(std::size_t(std::max(count, 0)), 0);
    for (const int row : rows) {
        if (row < 0 || row >= count || named[std::size_t(row)])
            continue;
        named[std::size_t(row)] = 1;
        order.push_back(row);
    }
    return order;
}

// Album rows are few and take nothing else along: one by one, each at its place then.
int remove_album_rows(VIC2_BASE &archive, std::vector<int> order)
{
    for (std::size_t k = 0; k < order.size(); ++k) {
        archive.remove_row(album_list, order[k]);
        for (std::size_t later = k + 1; later < order.size(); ++later)
            if (order[later] > order[k])
                --order[later];
    }
    return int(order.size());
}

} // namespace

int VIC2_BASE::remove_rows(int list, const QList<int> &rows)
{
    return remove_rows_of_lists(*this, {{list, rows}});
}

int remove_rows_of_lists(VIC2_BASE &archive, const std::vector<std::pair<int, QList<int>>> &rows)
{
    clear_recent_references();
    int removed = 0;
    std::vector<BatchRowRemoval> batches;
    batches.reserve(rows.size());
    const auto remove_batches = [&] {
        if (!batches.empty())
            remove_in_batches(archive, batches);
        batches.clear();
    };
    for (const auto &[list, list_rows] : rows) {
        // A list named again names its rows by their places once what is named before has gone.
        if (std::any_of(batches.begin(), batches.end(),
                        [list](const BatchRowRemoval &batch) { return batch.removes_from(list); }))
            remove_batches();
        std::vector<int> order = rows_to_remove(archive, list, list_rows);
        if (order.empty())
            continue;
        removed += int(order.size());
        if (list == album_list) {
            remove_batches();
            remove_album_rows(archive, std::move(order));
        } else {
            batches.emplace_back(archive, list, std::move(order));
        }
    }
    remove_batches();
    return removed;
}

// ---- Folders of a list

int VIC2_BASE::folder_item_count(int list, int folder) const
{
    if (list < 0 || list >= int(folders.size()))
        return 0;
    const VECTOR_FOLDER_V3 &set = folders[std::size_t(list)];
    if (folder < 0 || folder >= set.folders.size())
        return 0;
    return set.folders[folder].item_count();
}

void VIC2_BASE::delete_folder(int list, int folder)
{
    if (list < 0 || list >= int(folders.size()))
        return;
    VECTOR_FOLDER_V3 &set = folders[std::size_t(list)];
    if (folder < 0 || folder >= set.folders.size())
        return;
    set.folders.removeAt(folder);
    set.count = int(set.folders.size());
}

int VIC2_BASE::shift_folder_items(int list, int row)
{
    if (list < 0 || list >= int(folders.size()))
        return 0;
    VECTOR_FOLDER_V3 &set = folders[std::size_t(list)];
    for (FOLDER_V3 &folder : set.folders) {
        for (int &item : folder.items) {
            if (item > row)
                --item;
        }
    }
    set.count = int(set.folders.size());
    return set.count;
}
