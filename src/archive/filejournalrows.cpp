#include "archive/filejournalrows.h"

#include <QFile>
#include <QHash>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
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
                note_place(key);
            }
        for (const QByteArray &path : changes.gone)
            for (const QByteArray &key : keys_of(path)) {
                gone.insert(key);
                folded_gone.insert(normalize_path(QFile::decodeName(key)));
                note_place(key);
            }
        for (const JournalRowMove &kept : changes.beside_copies)
            for (const QByteArray &key : keys_of(kept.from)) {
                copies.insert(key, kept.to);
                note_place(key);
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

    // Whether the journal may name a file in the folder (a row's native folder, no closing '/'):
    // a place it names lies in the folder, or is it or a folder above it, as the folder stands or
    // as the Album names it, or in another case. Rows in a folder it cannot concern need no
    // lookup of their own; each folder is judged once.
    bool may_name_in(const QByteArray &folder)
    {
        const auto known = verdicts.constFind(folder);
        if (known != verdicts.constEnd())
            return *known;
        const bool may = may_concern(folder);
        verdicts.insert(QByteArray(folder.constData(), folder.size()), may);
        return may;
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

    // The whole copy of an old file that is still there beside it (empty: none).
    QByteArray copy_of(const QByteArray &native)
    {
        if (copies.isEmpty())
            return {};
        for (const QByteArray &key : keys_of(native))
            if (const auto found = copies.constFind(key); found != copies.constEnd())
                return *found;
        return {};
    }

private:
    // A file's keys (keys_of) lie in the folder's keys, whatever its name: judged by one name.
    bool may_concern(const QByteArray &folder)
    {
        // A name that is no text may be named otherwise from file to file: such a folder's rows
        // are looked up one by one.
        if (path_shows_undecodable_name(QFile::decodeName(folder)))
            return true;
        for (const QByteArray &key : keys_of(folder + "/x")) {
            QByteArray above = key.left(key.lastIndexOf('/'));
            if (place_folders.contains(above))
                return true;
            // The folder, and each one above it, a place or not.
            for (;;) {
                if (places.contains(above))
                    return true;
                const qsizetype slash = above.lastIndexOf('/');
                if (slash < 0)
                    break;
                above.truncate(slash);
            }
            QString folded = normalize_path(QFile::decodeName(key));
            folded.truncate(folded.lastIndexOf(QLatin1Char('/')));
            if (folded_folders.contains(folded))
                return true;
        }
        return false;
    }

    void note_place(const QByteArray &key)
    {
        places.insert(key);
        place_folders.insert(key.left(key.lastIndexOf('/')));
        QString folded = normalize_path(QFile::decodeName(key));
        folded.truncate(folded.lastIndexOf(QLatin1Char('/')));
        folded_folders.insert(folded);
    }

    AttachedFileLookup lookup;
    QSet<QByteArray> places; // every place the journal names, as keys
    QSet<QByteArray> place_folders; // the folders those places lie in
    QSet<QString> folded_folders; // the same in the case-blind form
    QHash<QByteArray, bool> verdicts; // may_name_in, by folder
    QHash<QByteArray, QByteArray> file_moves;
    std::vector<std::pair<QByteArray, QByteArray>> folder_moves;
    QSet<QByteArray> gone;
    QHash<QString, QByteArray> folded_moves;
    QSet<QString> folded_gone;
    QHash<QByteArray, QByteArray> copies; // beside_copies, by the old file's keys
};

// Whether entries are there, asked of many files in a few folders: a folder that is not there
// answers for every file in it, and a folder asked more than once is listed, its listing
// answering for each name it holds. A name it does not hold is still asked of the disk, which may
// find it in another case (a file system blind to case).
class EntriesThere
{
public:
    bool there(const QByteArray &path)
    {
        const qsizetype cut = path.lastIndexOf('/');
        if (cut <= 0)
            return journal_entry_there(path);
        const QByteArray folder = path.left(cut);
        Folder &known = folders[folder];
        if (known.asked++ == 0) {
            struct stat info;
            known.gone = ::stat(folder.constData(), &info) == 0 ? !S_ISDIR(info.st_mode)
                                                                : errno == ENOENT || errno == ENOTDIR;
        } else if (known.asked == 2 && !known.gone) {
            list(folder, known.names);
        }
        if (known.gone)
            return false;
        return known.names.contains(
                   QByteArray::fromRawData(path.constData() + cut + 1, path.size() - cut - 1))
            || journal_entry_there(path);
    }

private:
    struct Folder
    {
        int asked = 0;
        bool gone = false;
        QSet<QByteArray> names;
    };

    static void list(const QByteArray &folder, QSet<QByteArray> &names)
    {
        if (DIR *dir = ::opendir(folder.constData())) {
            while (const dirent *entry = ::readdir(dir))
                names.insert(QByteArray(entry->d_name));
            ::closedir(dir);
        }
    }

    QHash<QByteArray, Folder> folders;
};

// The folder text a row's file lies in as the row stores it, for rows whose whole path is that
// text joined to their kind's folder: empty for others (a path on another removable volume, a
// closing separator).
QStringView stored_folder_of(const VIC2_ELEMENT &row)
{
    if (row.path_kind == path_kind_other_removable || row.file_path.endsWith(QLatin1Char('/')))
        return {};
    const qsizetype cut = row.file_path.lastIndexOf(QLatin1Char('/'));
    return cut > 0 ? QStringView(row.file_path).left(cut) : QStringView();
}

// The last folder of rows that the journal cannot concern: the rows of one folder mostly follow
// each other, and the next of them is passed by its stored text alone, without its whole path.
// A folder whose text shows a name that is no text is never passed so (its rows are looked up one
// by one anyway).
struct PassedFolder
{
    bool passes(const VIC2_ELEMENT &row) const
    {
        const QStringView folder = stored_folder_of(row);
        return !folder.isEmpty() && row.path_kind == kind && folder == text;
    }
    void note(const VIC2_ELEMENT &row)
    {
        const QString folder = stored_folder_of(row).toString();
        if (folder.isEmpty() || path_shows_undecodable_name(folder))
            return;
        kind = row.path_kind;
        text = folder;
    }

    int kind = -1;
    QString text;
};

} // namespace

int settle_journal_rows(const JournalRowChanges &changes)
{
    if (changes.moves.empty() && changes.gone.empty() && changes.beside_copies.empty())
        return 0;
    RowPlaces places(changes);
    VIC2_BASE &archive = current_archive();
    AlbumNamedPaths stored_names; // each folder rows arrive in seen through once for the rows
    EntriesThere entries;
    std::vector<std::pair<int, int>> to_delete; // (row, list): the highest row first once sorted
    int changed = 0;
    for (int list = first_file_list; list <= last_file_list; ++list) {
        const int rows = row_count(list);
        PassedFolder passed;
        for (int row = 0; row < rows; ++row) {
            if (passed.passes(std::as_const(archive).lists[list].rows[row]))
                continue;
            const QString path = full_file_path(archive, list, row);
            if (path.isEmpty())
                continue;
            const QByteArray native = without_closing_slashes(native_path_of(path));
            const qsizetype cut = native.lastIndexOf('/');
            if (native.isEmpty())
                continue;
            if (cut >= 0 && !places.may_name_in(QByteArray::fromRawData(native.constData(), cut))) {
                passed.note(std::as_const(archive).lists[list].rows[row]);
                continue;
            }
            bool goes = false;
            const QByteArray to
                = entries.there(native) ? places.copy_of(native) : places.new_place(native, goes);
            if (goes) {
                to_delete.emplace_back(row, list);
                continue;
            }
            if (to.isEmpty() || !entries.there(to))
                continue;
            // A name that is no text keeps the row's own text of the folders it did not leave.
            const QString decoded = QFile::decodeName(to);
            set_file_path(archive, list, row,
                          path_shows_undecodable_name(path) ? decoded : clean_path(decoded), stored_names);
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
