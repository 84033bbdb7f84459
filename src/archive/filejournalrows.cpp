#include "archive/filejournalrows.h"

#include <QFile>
#include <QHash>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <sys/stat.h>
#include <utility>

#include "archive/archiverows.h"
#include "archive/filejournalplaces.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/pathnames.h"
#include "model/textutils.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/nativepaths.h"

namespace {

// The current Album as the lookup names paths under it: the folder the archive was read from.
AlbumPlace album_place()
{
    AlbumPlace place;
    const QString root = current_archive().root_dir;
    if (root.isEmpty())
        return AlbumPlace::of_current_album();
    place.folder = as_folder_text(root);
    if (char *real = ::realpath(native_path_of(root).constData(), nullptr)) {
        place.real = QByteArray(real);
        std::free(real);
    }
    return place;
}

class RowPlaces
{
public:
    explicit RowPlaces(const JournalRowChanges &changes)
    {
        lookup.names.set_album(album_place());
        for (const JournalRowMove &move : changes.moves)
            for (const QByteArray &key : keys_of(move.from)) {
                if (!file_moves.contains(key))
                    file_moves.insert(key, move.to);
                folder_moves.emplace_back(key, move.to);
                folded_moves.insert(normalize_path(QFile::decodeName(key)), move.to);
            }
        for (const QByteArray &path : changes.gone)
            for (const QByteArray &key : keys_of(path)) {
                gone.insert(key);
                folded_gone.insert(normalize_path(QFile::decodeName(key)));
            }
    }

    // The path as it stands and as the Album names it (where it really lies).
    std::vector<QByteArray> keys_of(const QByteArray &native)
    {
        const QByteArray named
            = without_closing_slashes(native_path_of(lookup.names.of(QFile::decodeName(native))));
        if (named.isEmpty() || named == native)
            return {native};
        return {native, named};
    }

    // Where the row's file went by the journal (empty: nowhere it names); goes: it is gone.
    QByteArray new_place(const QByteArray &native, bool &goes)
    {
        goes = false;
        const std::vector<QByteArray> keys = keys_of(native);
        for (const QByteArray &key : keys)
            if (const auto found = file_moves.constFind(key); found != file_moves.constEnd())
                return *found;
        for (const QByteArray &key : keys)
            if (gone.contains(key)) {
                goes = true;
                return {};
            }
        for (const QByteArray &key : keys)
            for (const auto &[from, to] : folder_moves)
                if (key.startsWith(from + '/'))
                    return to + key.mid(from.size());
        // The same file named in another case.
        const QString folded = normalize_path(QFile::decodeName(keys.back()));
        if (const auto found = folded_moves.constFind(folded); found != folded_moves.constEnd())
            return *found;
        goes = folded_gone.contains(folded);
        return {};
    }

private:
    AttachedFileLookup lookup;
    QHash<QByteArray, QByteArray> file_moves;
    std::vector<std::pair<QByteArray, QByteArray>> folder_moves;
    QSet<QByteArray> gone;
    QHash<QString, QByteArray> folded_moves;
    QSet<QString> folded_gone;
};

} // namespace

int settle_journal_rows(const JournalRowChanges &changes)
{
    if (changes.moves.empty() && changes.gone.empty())
        return 0;
    RowPlaces places(changes);
    VIC2_BASE &archive = current_archive();
    std::vector<std::pair<int, int>> to_delete; // (row, list): the highest row first once sorted
    int changed = 0;
    for (int list = first_file_list; list <= last_file_list; ++list) {
        const int rows = row_count(list);
        for (int row = 0; row < rows; ++row) {
            const QString path = full_file_path(archive, list, row);
            if (path.isEmpty())
                continue;
            const QByteArray native = without_closing_slashes(native_path_of(path));
            if (native.isEmpty() || journal_entry_there(native))
                continue;
            bool goes = false;
            const QByteArray to = places.new_place(native, goes);
            if (goes) {
                to_delete.emplace_back(row, list);
                continue;
            }
            if (to.isEmpty() || !journal_entry_there(to))
                continue;
            // A name that is no text keeps the row's own text of the folders it did not leave.
            const QString decoded = QFile::decodeName(to);
            set_file_path(archive, list, row,
                          path_shows_undecodable_name(path) ? decoded : clean_path(decoded));
            ++changed;
        }
    }
    // Each list's rows in one pass, the highest first as one by one.
    std::sort(to_delete.begin(), to_delete.end(), std::greater<>());
    QMap<int, QList<int>> by_list;
    for (const auto &[row, list] : to_delete)
        by_list[list].append(row);
    for (auto list = by_list.cbegin(); list != by_list.cend(); ++list)
        changed += delete_rows(archive, list.key(), *list);
    return changed;
}

bool rows_miss_files_at(const QByteArray &place)
{
    VIC2_BASE &archive = current_archive();
    for (int list = first_file_list; list <= last_file_list; ++list) {
        const int rows = row_count(list);
        for (int row = 0; row < rows; ++row) {
            const QString path = full_file_path(archive, list, row);
            if (path.isEmpty())
                continue;
            const QByteArray native = without_closing_slashes(native_path_of(path));
            if ((native == place || native.startsWith(place + '/')) && !journal_entry_there(native))
                return true;
        }
    }
    return false;
}
