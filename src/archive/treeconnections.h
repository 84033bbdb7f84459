#pragma once

#include <QHash>
#include <QString>

#include <utility>

#include "storage/connectedfileplaces.h"

// Which files of a folder tree are connected to the current archive, found from the rows' side:
// the keys of the rows of the file lists that lie in the tree are gathered once, and each file of
// the tree is then one look-up. Asking the index of connected files for every file of a large
// tree outside the Album would probe the machine's volumes for each of them. Rows kept on another
// removable volume are asked of the index, with its checks of their dates, when the tree lies on
// such a volume. A row whose path reaches its file another way than the tree's (a link above the
// one or the other) is found by where the file lies on disk.
class TreeConnections
{
public:
    explicit TreeConnections(const QString &folder);

    // The row of the file (list 1..5), or false with both 0.
    bool find(const QString &path, int kind, int &list, int &row);

private:
    QString folder_key;
    QHash<QString, std::pair<int, int>> rows_by_key;
    QString volume; // the removable volume (other than the Album's) that holds the tree, if any
    QHash<QString, int> removable_keys; // keys below that volume of rows kept on such volumes
    ConnectedFilePlaces places;
};
