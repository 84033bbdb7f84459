#include "archive/rowsofgonefiles.h"

#include <QFile>
#include <QList>
#include <QString>

#include <algorithm>
#include <functional>
#include <sys/stat.h>

#include "archive/archiverows.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "storage/archivepaths.h"

namespace {

// Whether nothing has the path's name: no file, no folder, no link (a link to nothing is there).
bool no_entry_at(const QString &path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) != 0;
}

// Whether the path is the row's connected file as row_file_path names it, without making that
// path for a file kept below the Album.
bool row_file_is(int list, int row, const QString &path)
{
    const VIC2_ELEMENT *element
        = list >= first_file_list && list <= last_file_list ? archive_row(list, row) : nullptr;
    if (!element || element->path_kind != path_kind_in_album)
        return path == row_file_path(list, row);
    const QString &folder = current_archive().root_dir;
    const QString &below = element->file_path;
    if (folder.isEmpty())
        return path == below;
    const bool separated = folder.endsWith(QLatin1Char('/'));
    const qsizetype at = folder.size() + (separated ? 0 : 1);
    return path.size() == at + below.size() && path.startsWith(folder)
        && (separated || path[folder.size()] == QLatin1Char('/')) && QStringView(path).sliced(at) == below;
}

} // namespace

std::vector<std::pair<int, int>> delete_rows_of_gone_files(const LIST_BOX &rows,
                                                           const std::vector<QString> &taken)
{
    LIST_BOX gone;
    for (int i = 0; i < rows.count(); ++i) {
        const int list = rows.list_at(i);
        const int row = rows.item_at(i);
        const bool taken_away = std::size_t(i) < taken.size() && !taken[std::size_t(i)].isEmpty()
            && row_file_is(list, row, taken[std::size_t(i)]);
        if (taken_away || no_entry_at(row_file_path(list, row)))
            gone.add(list, row);
    }
    return delete_rows_together(gone);
}

std::vector<std::pair<int, int>> delete_rows_together(const LIST_BOX &rows)
{
    const VIC2_BASE &archive = current_archive();
    // Each list's rows, the highest first, each once; only the rows that are there go, as
    // delete_row of each would take them.
    std::vector<std::pair<int, QList<int>>> by_list;
    std::vector<int> lists(rows.list_numbers.begin(), rows.list_numbers.end());
    std::sort(lists.begin(), lists.end());
    lists.erase(std::unique(lists.begin(), lists.end()), lists.end());
    for (const int list : lists) {
        QList<int> list_rows;
        for (int i = 0; i < rows.count(); ++i)
            if (rows.list_at(i) == list && archive.is_valid_row(list, rows.item_at(i)))
                list_rows.append(rows.item_at(i));
        std::sort(list_rows.begin(), list_rows.end(), std::greater<>());
        list_rows.erase(std::unique(list_rows.begin(), list_rows.end()), list_rows.end());
        if (!list_rows.isEmpty())
            by_list.emplace_back(list, std::move(list_rows));
    }
    delete_rows_of_lists(current_archive(), by_list);
    std::vector<std::pair<int, int>> deleted;
    for (const auto &[list, list_rows] : by_list)
        for (const int row : list_rows)
            deleted.emplace_back(list, row);
    return deleted;
}

bool detaching_drops_file_index(int rows_detached, int photo_rows)
{
    return photo_rows > 0 && qint64(rows_detached) * 100 / photo_rows > 5;
}
