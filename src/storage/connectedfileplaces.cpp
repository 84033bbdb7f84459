#include "storage/connectedfileplaces.h"

#include <sys/stat.h>

#include "model/accessors.h"
#include "model/listnumbers.h"
#include "model/pathnames.h"
#include "model/rowrecords.h"
#include "model/textutils.h"
#include "storage/archivepaths.h"
#include "storage/nativepaths.h"

bool ConnectedFilePlaces::find(const QString &path, int &list, int &row)
{
    Place place;
    if (!place_of(path, place))
        return false;
    read_rows();
    const auto found = rows_by_place.constFind(place);
    if (found == rows_by_place.constEnd())
        return false;
    list = found->first;
    row = found->second;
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
        known = folders.insert(folder, id);
    }
    if (!known->has_value())
        return false;
    place.device = (*known)->device;
    place.inode = (*known)->inode;
    place.name_key = normalize_path(name);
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
            if (row_file_location(list, row) == path_kind_other_removable)
                continue;
            Place place;
            if (place_of(row_file_path(list, row), place) && !rows_by_place.contains(place))
                rows_by_place.insert(place, {list, row});
        }
    }
}
