#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QTest>

#include <vector>

#include "model/albumrecords.h"
#include "model/archiveevents.h"
#include "model/currentarchive.h"
#include "model/listbox.h"
#include "model/listnumbers.h"
#include "model/programsettings.h"
#include "model/secretview.h"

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

// Counts the times the index of connected files is told to drop (the archive cleared or its row
// indexes changed) while it lives.
struct DropCounter : QObject
{
    int dropped = 0;
    DropCounter()
    {
        connect(&archive_events(), &ArchiveEvents::cleared, this, [this] { ++dropped; });
        connect(&archive_events(), &ArchiveEvents::changed, this, [this] { ++dropped; });
    }
};

// An album of one page showing the sources, with its main photo.
inline ALBUM_3 album_showing(const Pairs &sources, int main_photo)
{
    ALBUM_3 album;
    album.title = QStringLiteral("album");
    album.append_page();
    for (const auto &source : sources) {
        ALBUM_PAGE_SRC_3 src;
        src.list = source.first;
        src.row = source.second;
        album.pages[0].sources.append(src);
    }
    album.main_photo = main_photo;
    return album;
}

// Every row may be shown and edited, and no view filter holds any row back.
inline void reset_view_state()
{
    access_code_entered = 1;
    program_settings().show_secret_files = 1;
    program_settings().show_secret_references = 1;
    editing_allowed = 1;
    program_settings().secret_filter_files = 1;
    program_settings().secret_filter_subjects = 1;
    program_settings().status_filter_files = 1;
    program_settings().status_filter_subjects = 1;
}

} // namespace archive_test

Q_DECLARE_METATYPE(archive_test::Ints)
