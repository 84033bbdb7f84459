/*
 * Turns an archive row into a stored path, its strings and the way to make them a path, and keeps
 * many of these in parallel vectors until they are read. Reading by index goes through make, which
 * replaces the stored text with the finished path and sets its way to made. Joined entries name
 * their folder by its place in folders, so that vector only grows until release_to empties
 * everything.
 */
#include "imageviews/lbiemv/lbiemvpaths.h"

#include <utility>

#include "imageviews/lbiemv/stepwiserelease.h"
#include "model/archiverecords.h"
#include "model/listnumbers.h"
#include "model/pathnames.h"
#include "model/textutils.h"
#include "storage/archivepaths.h"
#include "storage/pageprefault.h"
#include "storage/removablevolumes.h"

QString tidied_entry_path(const QString &path)
{
    // clean_path without a copy for the usual path that has no doubled separator.
    return path.contains(QLatin1String("//")) ? clean_path(path) : path;
}

LbiemvStoredPath stored_row_path(VIC2_BASE &archive, int list, int row)
{
    // As full_file_path goes: a row of a list without files stands in by its main photo's file
    // (or the placeholder when it has no photo the run may show).
    int file_list = list;
    int file_row = row;
    if (list < first_file_list || list > last_file_list || row < 0) {
        const int main = archive.main_photo(list, row);
        if (main < 0 || !archive.photo_viewable(main))
            return {main_photo_path(archive, list, row), {}, LbiemvPathWay::tidied};
        file_list = photo_list;
        file_row = main;
    }
    // A row outside the archive gives an empty stored path, which counts as made and so reads as
    // an empty string.
    if (file_list >= archive.lists.size() || file_row < 0 || file_row >= archive.lists[file_list].rows.size())
        return {};
    const VIC2_ELEMENT &element = archive.lists[file_list].rows[file_row];
    switch (element.path_kind) {
    case path_kind_in_album:
        return {archive.root_dir, element.file_path, LbiemvPathWay::joined};
    case path_kind_in_album_parent:
        return {archive.root_parent_dir, element.file_path, LbiemvPathWay::joined};
    case path_kind_other_removable:
        // An absolute path needs no search. A relative one goes into rest, with text left empty,
        // and is looked for when the entry is made.
        if (element.file_path.startsWith(QLatin1Char('/')))
            return {element.file_path, {}, LbiemvPathWay::tidied};
        return {{}, element.file_path, LbiemvPathWay::on_volume};
    default:
        return {element.file_path, {}, LbiemvPathWay::tidied};
    }
}

namespace {

// The folders one list's paths are joined to: an archive's own and its parent, a few more when
// the list outlives an archive; past this many, a path is joined at once.
constexpr std::size_t most_folders = 255;

} // namespace

void LbiemvPaths::push_back(const QString &path)
{
    texts.push_back(path);
    kept.push_back({});
}

void LbiemvPaths::push_back(LbiemvStoredPath stored)
{
    if (stored.way == LbiemvPathWay::joined) {
        const int place = folder_place(stored.text);
        // With the folder table full, the path is joined now and stored as made.
        if (place < 0) {
            push_back(tidied_entry_path(joined_path(stored.text, stored.rest)));
            return;
        }
        texts.push_back(std::move(stored.rest));
        kept.push_back({LbiemvPathWay::joined, std::uint8_t(place)});
        return;
    }
    // Only one string is kept per entry: the relative path lies in rest for on_volume and the path
    // in text for the other ways.
    texts.push_back(stored.way == LbiemvPathWay::on_volume ? std::move(stored.rest) : std::move(stored.text));
    kept.push_back({stored.way, 0});
}

int LbiemvPaths::folder_place(const QString &folder)
{
    // Looks from the newest folder back. At most 255 folders are held, so the places run from 0 to
    // 254 and fit the one byte in Kept.
    for (std::size_t i = folders.size(); i-- > 0;)
        if (folders[i] == folder)
            return int(i);
    if (folders.size() >= most_folders)
        return -1;
    folders.push_back(folder);
    return int(folders.size()) - 1;
}

void LbiemvPaths::reserve(std::size_t n)
{
    reserve_on_large_pages(texts, n);
    reserve_on_large_pages(kept, n);
}

void LbiemvPaths::resize(std::size_t n)
{
    texts.resize(n);
    kept.resize(n);
}

void LbiemvPaths::erase(std::size_t index)
{
    texts.erase(texts.begin() + std::ptrdiff_t(index));
    kept.erase(kept.begin() + std::ptrdiff_t(index));
}

void LbiemvPaths::erase_sorted(const std::vector<int> &indexes)
{
    // Entries that stay are moved down over the gaps: of five entries with 1 and 3 erased, 2 moves
    // to 1, 4 moves to 2, and the size becomes 3. The indexes must be ascending without repeats,
    // as one that is already passed never matches and holds up all after it.
    std::size_t kept_count = 0;
    std::size_t next = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (next < indexes.size() && std::size_t(indexes[next]) == i) {
            ++next;
            continue;
        }
        if (kept_count != i) {
            texts[kept_count] = std::move(texts[i]);
            kept[kept_count] = kept[i];
        }
        ++kept_count;
    }
    texts.resize(kept_count);
    kept.resize(kept_count);
}

void LbiemvPaths::swap_entries(std::size_t a, std::size_t b)
{
    std::swap(texts[a], texts[b]);
    std::swap(kept[a], kept[b]);
}

std::vector<QString> LbiemvPaths::made_paths() const
{
    std::vector<QString> made;
    made.reserve(size());
    // Reading makes the path of each entry still waiting, which for on_volume entries means a
    // search of the removable volumes.
    for (std::size_t i = 0; i < size(); ++i)
        made.push_back((*this)[i]);
    return made;
}

void LbiemvPaths::release_to(StepwiseRelease &release)
{
    release.take(texts);
    // The places in kept point into folders, so both are emptied together.
    kept = std::vector<Kept>();
    folders = std::vector<QString>();
}

void LbiemvPaths::key_into(std::size_t index, QString &key) const
{
    // A key keeps one separator of a run, as tidying the made path does: the key of the joined
    // pieces is the key of the made path.
    const Kept &how = kept[index];
    // An empty folder is left to the made path: a "/" put after it would turn a relative rest into
    // an absolute path. Entries of the other ways are also made by the reading below, although the
    // method is const.
    if (how.way == LbiemvPathWay::joined && !folders[how.folder].isEmpty()) {
        normalize_path_into({QStringView(folders[how.folder]), QStringView(u"/"), QStringView(texts[index])},
                            key);
        return;
    }
    normalize_path_into((*this)[index], key);
}

bool LbiemvPaths::is_spelled(std::size_t index, const QString &spelling) const
{
    const Kept &how = kept[index];
    if (how.way == LbiemvPathWay::joined && !folders[how.folder].isEmpty())
        return tidied_path_is(
            {QStringView(folders[how.folder]), QStringView(u"/"), QStringView(texts[index])}, spelling);
    // The caller may have changed a made path in place through operator[], so doubled separators
    // are still allowed for when the plain comparison fails.
    const QString &path = (*this)[index];
    return path == spelling || tidied_path_is({QStringView(path)}, spelling);
}

void LbiemvPaths::make(std::size_t index) const
{
    QString &text = texts[index];
    Kept &how = kept[index];
    switch (how.way) {
    case LbiemvPathWay::made:
        return;
    case LbiemvPathWay::tidied:
        text = tidied_entry_path(text);
        break;
    case LbiemvPathWay::joined:
        text = tidied_entry_path(joined_path(folders[how.folder], text));
        break;
    case LbiemvPathWay::on_volume:
        // Whatever the search returns at this first reading is kept; volumes that come or go later
        // do not change it.
        text = tidied_entry_path(find_on_removable_volumes(text));
        break;
    }
    // The default Kept has the way made, so the next reading returns the text without coming here.
    how = {};
}
