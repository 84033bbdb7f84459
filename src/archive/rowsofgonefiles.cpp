#include "archive/rowsofgonefiles.h"

#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <functional>

#include "archive/archiverows.h"
#include "model/currentarchive.h"
#include "storage/archivepaths.h"

std::vector<std::pair<int, int>> delete_rows_of_gone_files(const LIST_BOX &rows)
{
    // (row, list), so that sorting puts the highest row first.
    std::vector<std::pair<int, int>> gone;
    for (int i = 0; i < rows.count(); ++i) {
        const QFileInfo file(row_file_path(rows.list_at(i), rows.item_at(i)));
        if (!file.exists() && !file.isSymLink())
            gone.emplace_back(rows.item_at(i), rows.list_at(i));
    }
    std::sort(gone.begin(), gone.end(), std::greater<>());
    gone.erase(std::unique(gone.begin(), gone.end()), gone.end());
    std::vector<std::pair<int, int>> deleted;
    for (const auto &[row, list] : gone)
        if (delete_row(current_archive(), list, row) > 0)
            deleted.emplace_back(list, row);
    return deleted;
}

bool detaching_drops_file_index(int rows_detached, int photo_rows)
{
    return photo_rows > 0 && qint64(rows_detached) * 100 / photo_rows > 5;
}
