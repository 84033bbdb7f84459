#pragma once

#include <QList>
#include <QPair>
#include <QTest>

#include <vector>

#include "model/currentarchive.h"
#include "model/listbox.h"
#include "model/listnumbers.h"

// Short names for the archive tests: the current archive, its rows and their references.
namespace archive_test {

using Ints = std::vector<int>;
using Pairs = QList<QPair<int, int>>;

constexpr int photos = photo_list;
constexpr int videos = video_list;
constexpr int albums = album_list;
constexpr int persons = person_list;
constexpr int classes = group_list;
constexpr int maps = map_list;

inline VIC2_BASE &archive()
{
    return current_archive();
}

inline VIC2_ELEMENT &row_of(int list, int row)
{
    return archive().lists[list].rows[row];
}

inline Ints ids(int list, int row, int list2)
{
    return row_of(list, row).references[list2].ids;
}

// References both ways, which must be accepted.
inline void link(int list, int row, int list2, int row2)
{
    QVERIFY(archive().set_mutual_reference(list, row, list2, row2, true));
}

inline Pairs pairs_of(const LIST_BOX &box)
{
    Pairs pairs;
    for (int i = 0; i < box.count(); ++i)
        pairs.append({box.list_at(i), box.item_at(i)});
    return pairs;
}

} // namespace archive_test

Q_DECLARE_METATYPE(archive_test::Ints)
