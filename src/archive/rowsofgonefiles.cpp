#include "archive/rowsofgonefiles.h"

#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QString>

#include <algorithm>
#include <functional>

#include "archive/archiverows.h"
#include "model/currentarchive.h"
#include "storage/archivepaths.h"

std::vector<std::pair<int, int>> delete_rows_of_gone_files(const LIST_BOX &rows)
{
    LIST_BOX gone;
    for (int i = 0; i < rows.count(); ++i) {
        const QFileInfo file(row_file_path(rows.list_at(i), rows.item_at(i)));
        if (!file.exists() && !file.isSymLink())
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
