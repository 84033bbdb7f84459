/*
 * Answers first from the index by name, and only on a miss by the device and inode the path leads
 * to. The rows' files are read into the second table incrementally, so a growing list costs one
 * stat for each new row.
 */
#include "storage/connectedrealfiles.h"

#include <sys/stat.h>

#include "model/accessors.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/nativepaths.h"

int ConnectedRealFiles::find(const QString &path, int kind, int &list, int &row)
{
    if (find_attached_file(path, kind, list, row, false, lookup) != 0)
        return 1;
    // Unlike lstat, stat follows links, so a link and its target give the same id.
    struct stat info;
    if (path.isEmpty() || ::stat(native_path_of(path).constData(), &info) != 0)
        return 0;
    read_new_rows();
    const auto found = rows_by_file.constFind(FileId{std::uint64_t(info.st_dev), std::uint64_t(info.st_ino)});
    if (found == rows_by_file.constEnd())
        return 0;
    list = found->first;
    row = found->second;
    return 1;
}

void ConnectedRealFiles::read_new_rows()
{
    for (int l = first_file_list; l <= last_file_list; ++l) {
        const int rows = row_count(l);
        // Rows gone: what was read no longer says which row is which.
        if (rows < rows_read[std::size_t(l)]) {
            rows_by_file.clear();
            rows_read.fill(0);
            // With the counts at zero no list can look shorter, so this call goes no deeper.
            read_new_rows();
            return;
        }
    }
    for (int l = first_file_list; l <= last_file_list; ++l) {
        const int rows = row_count(l);
        for (int r = rows_read[std::size_t(l)]; r < rows; ++r) {
            struct stat info;
            const QString file = row_file_path(l, r);
            if (file.isEmpty() || ::stat(native_path_of(file).constData(), &info) != 0)
                continue;
            // Two rows of one file: the first answers.
            const FileId id{std::uint64_t(info.st_dev), std::uint64_t(info.st_ino)};
            if (!rows_by_file.contains(id))
                rows_by_file.insert(id, {l, r});
        }
        // Rows whose file could not be read count as read and are not tried again.
        rows_read[std::size_t(l)] = rows;
    }
}
