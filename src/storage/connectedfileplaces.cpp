/*
 * Finds rows by a place: the device and inode of the folder plus the file's name. The asked path
 * and the stored rows both pass through place_of, so two spellings of one folder give equal
 * places. The exact-name table is asked before the one with normalized names. Folders and rows are
 * cached for the life of the object, and no later change on disk or in the lists is noticed.
 */
#include "storage/connectedfileplaces.h"

#include <sys/stat.h>

#include "model/accessors.h"
#include "model/listnumbers.h"
#include "model/pathnames.h"
#include "model/rowrecords.h"
#include "model/textutils.h"
#include "storage/archivepaths.h"
#include "storage/nativepaths.h"

namespace {

// Whether the row's name key serves for the asked file: no entry has the row's own name, or none
// the asked one, or the two are one (a file system that does not tell case apart).
bool row_name_free_or_the_file(const QString &row_path, const QString &path)
{
    // lstat keeps a link distinct from its target, so the names themselves are compared.
    struct stat own;
    if (::lstat(native_path_of(row_path).constData(), &own) != 0)
        return true;
    struct stat asked;
    if (::lstat(native_path_of(path).constData(), &asked) != 0)
        return true;
    return asked.st_dev == own.st_dev && asked.st_ino == own.st_ino;
}

} // namespace

bool ConnectedFilePlaces::find(const QString &path, int &list, int &row)
{
    Place place;
    if (!place_of(path, place))
        return false;
    read_rows();
    auto found = rows_by_exact_place.constFind(place);
    // The folder stays and only the name is folded: "img.JPG" and a row's "IMG.jpg" both become
    // "IMG.JPG".
    if (found == rows_by_exact_place.constEnd()) {
        place.name = normalize_path(place.name);
        found = rows_by_place.constFind(place);
        if (found == rows_by_place.constEnd() || !row_name_free_or_the_file(found->path, path))
            return false;
    }
    list = found->list;
    row = found->row;
    return true;
}

bool ConnectedFilePlaces::place_of(const QString &path, Place &place)
{
    const QString clean = clean_path(path);
    const QString name = name_part_of(clean);
    const QString folder = folder_part_of(clean);
    if (name.isEmpty() || !folder.startsWith(QLatin1Char('/')))
        return false;
    auto known = folders.constFind(folder);
    if (known == folders.constEnd()) {
        struct stat info;
        std::optional<FolderId> id;
        if (::stat(native_path_of(folder).constData(), &info) == 0 && S_ISDIR(info.st_mode))
            id = FolderId{std::uint64_t(info.st_dev), std::uint64_t(info.st_ino)};
        // A folder that cannot be read is stored too, as an empty optional, so its other files
        // cost no further stat.
        known = folders.insert(folder, id);
    }
    if (!known->has_value())
        return false;
    place.device = (*known)->device;
    place.inode = (*known)->inode;
    place.name = name;
    return true;
}

void ConnectedFilePlaces::read_rows()
{
    if (rows_read)
        return;
    rows_read = true;
    for (int list = first_file_list; list <= last_file_list; ++list) {
        const int rows = row_count(list);
        for (int row = 0; row < rows; ++row) {
            const int location = row_file_location(list, row);
            if (location == path_kind_other_removable || location == path_kind_in_album)
                continue;
            const QString path = row_file_path(list, row);
            Place place;
            if (!place_of(path, place))
                continue;
            // QHash::insert would replace an earlier row, and the first row has to win.
            if (!rows_by_exact_place.contains(place))
                rows_by_exact_place.insert(place, {list, row, path});
            // The same place is reused, so the exact name must be entered before it is folded
            // here.
            place.name = normalize_path(place.name);
            if (!rows_by_place.contains(place))
                rows_by_place.insert(place, {list, row, path});
        }
    }
}
