#include "archive/rowsofgonefiles.h"

#include <QFile>
#include <QList>
#include <QMap>
#include <QString>

#include <algorithm>
#include <functional>
#include <sys/stat.h>

#include "archive/archiverows.h"
#include "model/currentarchive.h"
#include "storage/archivepaths.h"

namespace {

// Whether nothing has the path's name: no file, no folder, no link (a link to nothing is there).
bool no_entry_at(const QString &path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) != 0;
}

} // namespace

std::vector<std::pair<int, int>> delete_rows_of_gone_files(const LIST_BOX &rows,
                                                           const std::vector<QString> &taken)
{
    LIST_BOX gone;
    for (int i = 0; i < rows.count(); ++i) {
        const QString path = row_file_path(rows.list_at(i), rows.item_at(i));
        const bool taken_away = std::size_t(i) < taken.size() && !taken[std::size_t(i)].isEmpty()
            && taken[std::size_t(i)] == path;
        if (taken_away || no_entry_at(path))
            gone.add(rows.list_at(i), rows.item_at(i));
    }
    return delete_rows_together(gone);
}

std::vector<std::pair<int, int>> delete_rows_together(const LIST_BOX &rows)
{
    QMap<int, QList<int>> by_list;
    for (int i = 0; i < rows.count(); ++i)
        by_list[rows.list_at(i)].append(rows.item_at(i));
    std::vector<std::pair<int, int>> deleted;
    for (auto list = by_list.begin(); list != by_list.end(); ++list) {
        std::sort(list->begin(), list->end(), std::greater<>());
        list->erase(std::unique(list->begin(), list->end()), list->end());
        // Only the rows that are there go, as delete_row of each would take them.
        list->removeIf([&](int row) { return !current_archive().is_valid_row(list.key(), row); });
        if (list->isEmpty())
            continue;
        delete_rows(current_archive(), list.key(), *list);
        for (const int row : std::as_const(*list))
            deleted.emplace_back(list.key(), row);
    }
    return deleted;
}

bool detaching_drops_file_index(int rows_detached, int photo_rows)
{
    return photo_rows > 0 && qint64(rows_detached) * 100 / photo_rows > 5;
}
