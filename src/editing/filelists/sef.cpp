/*
 * Keeps a list of files in five parallel vectors (kind, source list, row, path, name), in which
 * one index means one entry throughout, so every insertion and removal has to touch all five. An
 * entry whose list is not 0 belongs to that archive row and takes its title as name; with list 0
 * it is a plain file shown by its file name. Adding raises only the total, and marking changes no
 * counter, so sef_count must run before the other counters are read. When archive rows are
 * deleted, the renumbering functions have to follow, or entries point at the wrong rows.
 */
#include "editing/filelists/sef.h"

#include <QHash>

#include <algorithm>
#include <utility>

#include "imageviews/lbiemv/lbiemv.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listbox.h"
#include "model/pathnames.h"
#include "model/textutils.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/filekinds.h"
#include "storage/pageprefault.h"

namespace {

bool valid_index(const SEF &list, int i)
{
    return i >= 0 && i < int(list.kinds.size());
}

template<typename T> void erase_at(std::vector<T> &values, int i)
{
    if (i >= 0 && i < int(values.size()))
        values.erase(values.begin() + i);
}

// With a row given, the list number serves as kind and an empty path is fetched from the archive.
// With neither row nor kind, the path decides: a file of no known kind is not added, and one found
// in the archive becomes connected. A photo's path already held by row 7 of list 1 is thus stored
// as kind 1, list 1, row 7, under that row's title. A kind given without a row is taken as it is,
// with no lookup.
void add_file(SEF &list, int row_list, int row, int kind, const QString &path, SefListingScratch &scratch)
{
    QString file = path;
    if (row_list != 0) {
        kind = row_list;
        if (file.isEmpty())
            file = full_file_path(current_archive(), row_list, row);
    }
    if (row_list == 0 && kind == 0) {
        kind = file_kind_of_path(file);
        list.last_kind = kind;
        if (kind < 1)
            return;
        // A hit fills in the list and the row, which the lines below use for the kind and the
        // name.
        list.last_found = find_attached_file(file, kind, row_list, row, false, scratch.lookup);
        if (list.last_found)
            list.last_kind = row_list;
        kind = list.last_kind;
    }
    const QString name = row_list != 0 ? row_title(row_list, row) : sef_file_display_name(file);
    ++list.count;
    list.kinds.push_back(kind);
    list.lists.push_back(row_list);
    list.rows.push_back(row);
    list.paths.push_back(file);
    list.names.push_back(name);
}

// The entries the paths take out (FileEntriesTaken), ascending; an empty path takes nothing. Each
// entry's key is read once, not once per path.
std::vector<int> entries_of_files(const SEF &list, const PathKeyCounts &keys)
{
    FileEntriesTaken taken(keys, false);
    // One buffer for the keys of all entries, so that a long list does not need a new string each
    // time.
    QString key;
    for (std::size_t i = 0; i < list.paths.size() && taken.wants_more(); ++i) {
        const QString &path = list.paths[i];
        normalize_path_into(path, key);
        taken.offer(int(i), key, [&path](const QString &spelling) {
            return path == spelling || tidied_path_is({QStringView(path)}, spelling);
        });
    }
    return taken.entries();
}

} // namespace

QString sef_file_display_name(const QString &path)
{
    return name_part_of(path);
}

void sef_clear(SEF &list)
{
    // Resets every member, the owner strip included.
    list = SEF();
}

// The scratch lasts for this one call. Whoever adds many paths keeps one of its own and passes it
// to the other sef_add_path.
void sef_add_file(SEF &list, int row_list, int row, int kind, const QString &path)
{
    SefListingScratch scratch;
    add_file(list, row_list, row, kind, path, scratch);
}

void sef_reserve(SEF &list, int n)
{
    // A long list's room is made in large pages: far fewer faults than one each 4 KB.
    const auto size = std::size_t(std::max(0, n));
    reserve_on_large_pages(list.kinds, size);
    reserve_on_large_pages(list.lists, size);
    reserve_on_large_pages(list.rows, size);
    reserve_on_large_pages(list.paths, size);
    reserve_on_large_pages(list.names, size);
}

void sef_add_path(SEF &list, const QString &path)
{
    sef_add_file(list, 0, 0, 0, path);
}

void sef_add_path(SEF &list, const QString &path, SefListingScratch &scratch)
{
    add_file(list, 0, 0, 0, path, scratch);
}

// The index is not checked here or in sef_get_ref; it must lie within the list.
int sef_get(const SEF &list, int i, int &row_list, int &row, QString &path, QString &name)
{
    row_list = list.lists[size_t(i)];
    row = list.rows[size_t(i)];
    path = list.paths[size_t(i)];
    name = list.names[size_t(i)];
    return list.kinds[size_t(i)];
}

int sef_get_ref(const SEF &list, int i, int &row_list, int &row)
{
    row_list = list.lists[size_t(i)];
    row = list.rows[size_t(i)];
    return list.kinds[size_t(i)];
}

QString sef_display_text(const SEF &list, int i, bool with_mark)
{
    if (!valid_index(list, i))
        return QString();
    const QString &name = list.names[size_t(i)];
    if (!with_mark)
        return name;
    // Plain files get blanks in place of the mark.
    return (list.lists[size_t(i)] != 0 ? QStringLiteral("[+]") : QStringLiteral("     ")) + name;
}

// Kinds other than 1 and 2 count as others, sounds and texts among them. Kinds 1, 1, 3 with only
// the first entry connected give 2 photos, 1 other, 1 connected and 2 not connected.
int sef_count(SEF &list)
{
    list.photos = list.videos = list.others = list.connected = list.not_connected = 0;
    list.count = int(list.kinds.size());
    for (int i = 0; i < list.count; ++i) {
        const int kind = list.kinds[size_t(i)];
        if (kind == 1)
            ++list.photos;
        else if (kind == 2)
            ++list.videos;
        else
            ++list.others;
        if (list.lists[size_t(i)] != 0)
            ++list.connected;
        else
            ++list.not_connected;
    }
    return list.count;
}

// Entries are compared by normalized key and by spelling; for the spelling, the plain text is
// tried before the costlier tidied form.
int sef_find_path(const SEF &list, const QString &path)
{
    return first_entry_of_path(
        int(list.paths.size()), path,
        [&list](int i, const QString &key) { return normalized_path_is({list.paths[size_t(i)]}, key); },
        [&list](int i, const QString &spelling) {
            const QString &entry = list.paths[size_t(i)];
            return entry == spelling || tidied_path_is({QStringView(entry)}, spelling);
        });
}

int sef_remove_at(SEF &list, int i, bool from_strip)
{
    // An index past the end would otherwise drop the last entry in its place.
    if (!valid_index(list, i))
        return 0;
    erase_at(list.kinds, i);
    erase_at(list.lists, i);
    erase_at(list.rows, i);
    erase_at(list.paths, i);
    erase_at(list.names, i);
    sef_count(list);
    // The strip is told last, when the list and its counters already agree, and by the index the
    // entry had before its removal.
    if (from_strip && list.owner)
        list.owner->delete_entry(i);
    return 1;
}

int sef_remove_path(SEF &list, const QString &path, bool from_strip)
{
    if (path.isEmpty())
        return 0;
    // The entry spelled as the path, as sef_remove_paths takes it.
    const std::vector<int> found = entries_of_files(list, PathKeyCounts(std::vector<QString>{path}));
    // No match becomes -1, which sef_remove_at answers with 0. Several matches still cost only the
    // first entry.
    return sef_remove_at(list, found.empty() ? -1 : found.front(), from_strip);
}

int sef_remove_paths(SEF &list, const std::vector<QString> &paths)
{
    return sef_remove_paths(list, PathKeyCounts(paths));
}

// Removes all matches in one pass by moving the kept entries forward, and returns how many went.
// The owner strip is not told, unlike in sef_remove_at.
int sef_remove_paths(SEF &list, const PathKeyCounts &keys)
{
    // No paths, or nothing but the empty one, which takes no entry.
    if (keys.spellings.size() == (keys.empty_spelling >= 0 ? 1 : 0))
        return 0;
    const std::vector<int> found = entries_of_files(list, keys);
    // Entries before the first match stay where they are; from there kept is the place to write
    // and i the one to read. With five entries and matches 1 and 3, entry 2 moves to 1 and entry 4
    // to 2, and the vectors are cut to 3. This relies on the matches being in ascending order.
    std::size_t kept = found.empty() ? list.paths.size() : std::size_t(found.front());
    std::size_t next = 0;
    for (std::size_t i = kept; i < list.paths.size(); ++i) {
        if (next < found.size() && std::size_t(found[next]) == i) {
            ++next;
            continue;
        }
        list.kinds[kept] = list.kinds[i];
        list.lists[kept] = list.lists[i];
        list.rows[kept] = list.rows[i];
        list.paths[kept] = std::move(list.paths[i]);
        list.names[kept] = std::move(list.names[i]);
        ++kept;
    }
    list.kinds.resize(kept);
    list.lists.resize(kept);
    list.rows.resize(kept);
    list.paths.resize(kept);
    list.names.resize(kept);
    sef_count(list);
    return int(found.size());
}

// The kind stays as it was. A list of 0 turns the entry back into a plain file with its file name.
bool sef_mark_connected(SEF &list, const QString &path, int row_list, int row)
{
    const int i = sef_find_path(list, path);
    if (i < 0)
        return false;
    list.lists[size_t(i)] = row_list;
    list.rows[size_t(i)] = row;
    list.names[size_t(i)]
        = row_list != 0 ? row_title(row_list, row) : sef_file_display_name(list.paths[size_t(i)]);
    return true;
}

// Kind 0 and an empty name mean that the present value is kept; list and row are always replaced.
void sef_set_entry(SEF &list, int i, int row_list, int row, int kind, const QString &name)
{
    if (!valid_index(list, i))
        return;
    list.lists[size_t(i)] = row_list;
    list.rows[size_t(i)] = row;
    if (kind != 0)
        list.kinds[size_t(i)] = kind;
    if (!name.isEmpty())
        list.names[size_t(i)] = name;
}

// For one deletion at a time, called once for each in the order they happen. After row 4 is
// deleted, an entry at row 6 moves to 5, one at row 4 becomes unconnected and one at row 2 stays.
void sef_renumber_after_row_delete(SEF &list, int row_list, int row)
{
    for (size_t i = 0; i < list.lists.size(); ++i) {
        if (list.lists[i] != row_list)
            continue;
        if (list.rows[i] > row) {
            --list.rows[i];
        } else if (list.rows[i] == row) {
            list.lists[i] = 0;
            list.rows[i] = 0;
        }
    }
    sef_count(list);
}

// The pairs hold the row numbers from before any of the deletions, and each row may appear only
// once, since a repeated one would be subtracted twice.
void sef_renumber_after_rows_delete(SEF &list, const std::vector<std::pair<int, int>> &deleted)
{
    // Each list's deleted rows in ascending order: an entry's row moves down by the number of
    // deleted rows below it.
    QHash<int, std::vector<int>> gone;
    for (const auto &[row_list, row] : deleted)
        gone[row_list].push_back(row);
    for (std::vector<int> &rows : gone)
        std::sort(rows.begin(), rows.end());
    for (size_t i = 0; i < list.lists.size(); ++i) {
        const auto rows = gone.constFind(list.lists[i]);
        if (rows == gone.cend())
            continue;
        // The position found equals the number of deleted rows below the entry. With rows 2 and 5
        // deleted, row 7 becomes 5, row 3 becomes 2, and row 5 itself loses its connection.
        const auto below = std::lower_bound(rows->begin(), rows->end(), list.rows[i]);
        if (below != rows->end() && *below == list.rows[i]) {
            list.lists[i] = 0;
            list.rows[i] = 0;
        } else {
            list.rows[i] -= int(below - rows->begin());
        }
    }
    sef_count(list);
}

// Target and source may be the same list, which then is only shown. Without a strip nothing is
// shown.
int sef_assign_and_show(SEF &target, const SEF &source, LBIEMV *strip)
{
    if (&target != &source)
        target = source;
    if (strip)
        sef_show_in_strip(target, strip);
    return target.count;
}

int sef_fill_from_rows(SEF &list, const LIST_BOX &rows)
{
    sef_clear(list);
    for (int i = 0; i < rows.count(); ++i) {
        const int row_list = rows.list_at(i);
        // Entries without a source list and rows that no longer exist are passed over. The empty
        // path makes add_file fetch the row's own.
        if (row_list > 0 && row_exists(row_list, rows.item_at(i)))
            sef_add_file(list, row_list, rows.item_at(i), 0, QString());
    }
    return sef_count(list);
}
