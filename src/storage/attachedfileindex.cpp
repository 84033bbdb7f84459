// The index of connected files: buckets by key length, built on demand over the file lists.

#include "storage/attachedfileindex.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <sys/stat.h>

#include "model/accessors.h"
#include "model/archiveevents.h"
#include "model/archivefolders.h"
#include "model/archiveoperations.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/pathnames.h"
#include "model/programsettings.h"
#include "model/textutils.h"
#include "model/waitwindow.h"
#include "storage/albumfolders.h"
#include "storage/archivepaths.h"
#include "storage/filekinds.h"
#include "storage/folderscan.h"
#include "storage/nativepaths.h"
#include "storage/pathtexts.h"
#include "storage/removablevolumes.h"
#include "texts/catalogue_texts.h"

FIND_SRC_ARRAY photo_buckets;
FIND_SRC_ARRAY source_buckets;
FIND_SRC_ARRAY outside_buckets;
bool attached_index_valid = false;

int last_date_answer = 1;
VIC2_DATE compared_row_date;
VIC2_DATE compared_file_date;
int making_small_photo = 0;

namespace {

FileKindProbe *file_kind_probe = nullptr;

// The index's own view of the disk, dropped with it: the Album's place, each row folder's place
// as the Album names it, and the rows of the Album whose stored path names their file another
// way than the Album does (through a link an earlier build stored).
struct IndexedPlaces
{
    bool album_read = false;
    QString album_text; // the Album folder's text the place was read for
    AlbumPlace album;
    AlbumNamedPaths row_folders;
    struct NamedRow
    {
        QString stored; // the stored text the name was made from
        QString path; // the row's file as the Album names it
    };
    QHash<qint64, NamedRow> named_rows; // by row_id
};
IndexedPlaces indexed_places;

qint64 row_id(int list, int row)
{
    return (qint64(list) << 32) | quint32(row);
}

// The row's file as the Album names it where that is not its stored path; null for any other.
const QString *named_row_path(int list, int row)
{
    if (indexed_places.named_rows.isEmpty())
        return nullptr;
    const auto found = indexed_places.named_rows.constFind(row_id(list, row));
    if (found == indexed_places.named_rows.constEnd())
        return nullptr;
    const VIC2_ELEMENT *element = archive_row(list, row);
    // A row whose path changed since is keyed by its path as it now stands.
    if (!element || element->path_kind != path_kind_in_album || element->file_path != found->stored)
        return nullptr;
    return &found->path;
}

int key_position_for(int n)
{
    return n < 6 ? n - 1 : n - 5;
}

QChar key_char_of(const QString &key, int position)
{
    if (position < 0 || position >= key.size())
        return QChar();
    return upper_char(key[position]);
}

// The path of a file below the mount root of its removable volume, as a key; empty when the
// file lies on no removable volume other than the Album's.
QString removable_relative_key(const QString &path, RemovableVolumes &volumes)
{
    const QString clean = clean_path(path);
    const QString volume = volumes.other_volume_of(clean, current_archive().root_dir);
    if (volume.isEmpty())
        return QString();
    return attached_file_key(clean.mid(volume.size()));
}

FIND_SRC_ARRAY &array_for(int list, int path_kind)
{
    if (path_kind != path_kind_in_album)
        return outside_buckets;
    return list == photo_list ? photo_buckets : source_buckets;
}

bool in_array(int list, int path_kind, const FIND_SRC_ARRAY &array)
{
    return &array_for(list, path_kind) == &array;
}

// The texts a row's key is made of, where the row and the archive keep them: its folder (the
// Album's, or the Album's parent's), a separator where the folder has none at its end, and the
// stored path. False when the row names no file.
struct RowKeyPieces
{
    QStringView folder;
    QStringView separator;
    QStringView stored;
};

bool row_key_pieces(int list, int row, RowKeyPieces &pieces)
{
    if (list < first_file_list || list > last_file_list)
        return false;
    const VIC2_ELEMENT *element = archive_row(list, row);
    if (!element || element->file_path.isEmpty())
        return false; // no file connected yet: it names no file, not its base folder
    pieces.stored = element->file_path;
    // A row on another removable volume is kept below the volume's mount root (or, stored whole,
    // as it stands) and keyed so: whichever volume holds it now does not change its key. Any
    // other row outside the Album is keyed by its stored path too.
    const VIC2_BASE &archive = current_archive();
    const QString *folder = element->path_kind == path_kind_in_album          ? &archive.root_dir
                            : element->path_kind == path_kind_in_album_parent ? &archive.root_parent_dir
                                                                              : nullptr;
    if (folder && !folder->isEmpty()) {
        pieces.folder = *folder;
        if (!folder->endsWith(QLatin1Char('/')))
            pieces.separator = u"/";
    }
    return true;
}

// A row of the build: its key's length, hash and character at the key position.
struct PendingEntry
{
    int list;
    int row;
    int length;
    std::uint64_t hash;
    QChar key_char;
};

// The row of the Album, when its stored folder names its file another way than the Album does:
// the row is entered under its file's path as the Album names it. last_folder and last_named
// carry the previous row's folder and its naming, as rows of one folder mostly come together.
void name_album_row(int list, int row, const RowKeyPieces &pieces, QString &last_folder, QString &last_named)
{
    const qsizetype cut = pieces.stored.lastIndexOf(QLatin1Char('/'));
    const QStringView stored_folder = pieces.stored.left(cut + 1);
    if (last_folder.isNull() || stored_folder != last_folder) {
        last_folder = stored_folder.toString();
        QString folder = pieces.folder.toString();
        folder.append(pieces.separator).append(stored_folder);
        const QString named = indexed_places.row_folders.folder(folder);
        last_named = named == as_folder_text(clean_path(folder)) ? QString() : named;
    }
    if (last_named.isEmpty()) {
        indexed_places.named_rows.remove(row_id(list, row));
        return;
    }
    QString named = last_named;
    named.append(pieces.stored.mid(cut + 1));
    indexed_places.named_rows.insert(row_id(list, row),
                                     IndexedPlaces::NamedRow{pieces.stored.toString(), named});
}

void read_album_place()
{
    if (indexed_places.album_read && indexed_places.album_text == archive_folders().album_folder)
        return;
    indexed_places.album = AlbumPlace::of_current_album();
    indexed_places.album_text = archive_folders().album_folder;
    indexed_places.album_read = true;
    indexed_places.row_folders = AlbumNamedPaths(indexed_places.album);
    indexed_places.named_rows.clear();
}

// One pass of the build: every row of the lists that belongs to the array, in list and row order.
void build_pass(FIND_SRC_ARRAY &array, int first_list, int last_list)
{
    std::vector<PendingEntry> pending;
    // Each row's key is made in this one text.
    QString key;
    QString last_folder;
    QString last_named;
    for (int list = first_list; list <= last_list; ++list) {
        const VIC2_OBJECT *object = archive_list(list);
        if (!object)
            continue;
        for (int row = 0; row < object->rows.size(); ++row) {
            const int path_kind = object->rows[row].path_kind;
            if (!in_array(list, path_kind, array))
                continue;
            RowKeyPieces pieces;
            if (!row_key_pieces(list, row, pieces))
                continue;
            if (path_kind == path_kind_in_album)
                name_album_row(list, row, pieces, last_folder, last_named);
            if (const QString *named = path_kind == path_kind_in_album ? named_row_path(list, row) : nullptr)
                normalize_path_into(*named, key);
            else
                normalize_path_into({pieces.folder, pieces.separator, pieces.stored}, key);
            if (key.isEmpty())
                continue; // an empty path matches no file
            const int n = int(key.size());
            array.lowest = std::min(array.lowest, n);
            array.highest = std::max(array.highest, n);
            pending.push_back({list, row, n, AttachedKeyTable::hash_of(key), key_char_of(key, key_position_for(n))});
        }
    }
    if (pending.empty())
        return;
    array.buckets.resize(std::size_t(array.highest - array.lowest + 1));
    std::vector<std::size_t> counts(array.buckets.size());
    for (const PendingEntry &entry : pending)
        ++counts[std::size_t(entry.length - array.lowest)];
    for (int n = array.lowest; n <= array.highest; ++n) {
        FIND_SRC &bucket = array.bucket(n);
        bucket.set_path_length(n);
        const std::size_t count = counts[std::size_t(n - array.lowest)];
        bucket.list_numbers.reserve(count);
        bucket.row_indexes.reserve(count);
        bucket.key_chars.reserve(count);
        bucket.entry_hashes.reserve(count);
        bucket.entries_by_key.reserve(count);
    }
    for (const PendingEntry &entry : pending)
        array.bucket(entry.length).add_keyed_entry(entry.list, entry.row, entry.hash, entry.key_char);
}

// Whether the row names exactly the path (clean, as the Album names it, case kept). A row kept on
// another removable volume is found again by its key alone.
bool row_names_exactly(int list, int row, QStringView exact)
{
    if (exact.isEmpty() || row_file_location(list, row) == path_kind_other_removable)
        return true;
    if (const QString *named = named_row_path(list, row))
        return *named == exact;
    RowKeyPieces pieces;
    if (!row_key_pieces(list, row, pieces))
        return false;
    const qsizetype size = pieces.folder.size() + pieces.separator.size() + pieces.stored.size();
    return size == exact.size() && exact.startsWith(pieces.folder)
        && exact.mid(pieces.folder.size()).startsWith(pieces.separator) && exact.endsWith(pieces.stored);
}

// Whether the row's key serves for the file exact names: no entry on disk has the row's exact
// name, or none has exact, or the two are one (a file system that does not tell case apart). Two
// files whose names differ only in case are never one row's.
bool row_name_is_free_or_same(int list, int row, QStringView exact)
{
    QString own;
    if (const QString *named = named_row_path(list, row)) {
        own = *named;
    } else {
        RowKeyPieces pieces;
        if (!row_key_pieces(list, row, pieces))
            return false;
        own = pieces.folder.toString();
        own.append(pieces.separator).append(pieces.stored);
    }
    struct stat row_entry;
    if (::lstat(native_path_of(own).constData(), &row_entry) != 0)
        return true;
    struct stat asked;
    if (::lstat(native_path_of(exact.toString()).constData(), &asked) != 0)
        return true;
    return asked.st_dev == row_entry.st_dev && asked.st_ino == row_entry.st_ino;
}

bool lookup_in(const FIND_SRC_ARRAY &array, const QString &key, QStringView exact, int &list, int &row)
{
    const int n = int(key.size());
    return array.covers(n) && array.bucket(n).lookup(key, exact, list, row);
}

// A row on another removable drive whose name matches while its date does not: look for another
// row of the same path on a removable volume whose stored date matches the file inserted now. A
// row on a removable volume has no drive of its own, so its file is the one the path names.
bool find_row_on_other_disc(const QString &path, int &list, int &row, RemovableVolumes &volumes)
{
    const QString wanted = removable_relative_key(path, volumes);
    if (wanted.isEmpty())
        return false;
    for (int l = first_file_list; l <= last_file_list; ++l) {
        const int count = row_count(l);
        for (int r = 0; r < count; ++r) {
            if (row_file_location(l, r) != path_kind_other_removable)
                continue;
            if (attached_row_key(l, r) != wanted)
                continue;
            VIC2_DATE row_date;
            VIC2_DATE file_date;
            if (compare_attached_file_date(l, r, path, row_date, file_date) == 2) {
                list = l;
                row = r;
                return true;
            }
        }
    }
    return false;
}

bool connected_for_scans(const QString &path, int kind)
{
    int list = 0;
    int row = 0;
    return find_attached_file(path, kind, list, row, false) == 1;
}

} // namespace

// ---------------------------------------------------------------- one bucket

void FIND_SRC::clear()
{
    *this = FIND_SRC();
}

void FIND_SRC::set_path_length(int n)
{
    path_length = n;
    key_position = key_position_for(n);
}

int FIND_SRC::find_entry(int list, int row) const
{
    for (std::size_t i = 0; i < list_numbers.size(); ++i) {
        if (list_numbers[i] == list && row_indexes[i] == row && holds(list, row, entry_hashes[i]))
            return int(i);
    }
    return -1;
}

bool FIND_SRC::holds(int list, int row, std::uint64_t hash) const
{
    return entries_by_key.find(hash, [&](int entry_list, int entry_row) {
        return entry_list == list && entry_row == row;
    });
}

void FIND_SRC::add_entry(int list, int row, const QString &path)
{
    const QString key = attached_file_key(path);
    add_keyed_entry(list, row, AttachedKeyTable::hash_of(key), key_char_of(key, key_position));
}

void FIND_SRC::add_keyed_entry(int list, int row, std::uint64_t hash, QChar key_char)
{
    list_numbers.push_back(list);
    row_indexes.push_back(row);
    key_chars.push_back(key_char);
    entries_by_key.insert(hash, list, row);
    entry_hashes.push_back(hash);
}

bool FIND_SRC::remove_keyed_entry(int list, int row, std::uint64_t hash)
{
    return entries_by_key.remove(hash, list, row);
}

void FIND_SRC::add_entry_if_absent(int list, int row, const QString &path)
{
    if (find_entry(list, row) < 0)
        add_entry(list, row, path);
}

bool FIND_SRC::remove_entry(int list, int row)
{
    const int i = find_entry(list, row);
    if (i < 0)
        return false;
    entries_by_key.remove(entry_hashes[std::size_t(i)], list, row);
    list_numbers.erase(list_numbers.begin() + i);
    row_indexes.erase(row_indexes.begin() + i);
    key_chars.erase(key_chars.begin() + i);
    entry_hashes.erase(entry_hashes.begin() + i);
    return true;
}

bool FIND_SRC::lookup(const QString &path, QStringView exact, int &list, int &row) const
{
    // The key an entry was made with may be stale: only the row's current path counts. The row of
    // the file's exact name first; the key serves for a row whose exact name no file has.
    const std::uint64_t hash = AttachedKeyTable::hash_of(path);
    const auto take = [&](int entry_list, int entry_row) {
        list = entry_list;
        row = entry_row;
        return true;
    };
    if (entries_by_key.find(hash, [&](int entry_list, int entry_row) {
            return attached_row_key_is(entry_list, entry_row, path)
                && row_names_exactly(entry_list, entry_row, exact) && take(entry_list, entry_row);
        }))
        return true;
    return entries_by_key.find(hash, [&](int entry_list, int entry_row) {
        return attached_row_key_is(entry_list, entry_row, path)
            && row_name_is_free_or_same(entry_list, entry_row, exact) && take(entry_list, entry_row);
    });
}

void FIND_SRC_ARRAY::clear()
{
    *this = FIND_SRC_ARRAY();
}

// ---------------------------------------------------------------- keys

QString attached_file_key(const QString &path)
{
    return normalize_path(path);
}

QString attached_row_key(int list, int row)
{
    QString key;
    if (const QString *named = named_row_path(list, row)) {
        normalize_path_into(*named, key);
        return key;
    }
    RowKeyPieces pieces;
    if (row_key_pieces(list, row, pieces))
        normalize_path_into({pieces.folder, pieces.separator, pieces.stored}, key);
    return key;
}

bool attached_row_key_is(int list, int row, QStringView key)
{
    if (const QString *named = named_row_path(list, row))
        return normalized_path_is({*named}, key);
    RowKeyPieces pieces;
    if (!row_key_pieces(list, row, pieces))
        return key.isEmpty();
    return normalized_path_is({pieces.folder, pieces.separator, pieces.stored}, key);
}

// ---------------------------------------------------------------- the index

void build_attached_file_index()
{
    drop_attached_file_index();
    read_album_place();
    show_wait(t_formirovanie_tablicy_sravnenij);
    update_wait_text(QStringLiteral(" . "));
    build_pass(photo_buckets, photo_list, photo_list);
    update_wait_text(QStringLiteral(" .. "));
    build_pass(source_buckets, photo_list + 1, last_file_list);
    update_wait_text(QStringLiteral(" ... "));
    build_pass(outside_buckets, first_file_list, last_file_list);
    attached_index_valid = true;
    close_wait();
}

void drop_attached_file_index()
{
    photo_buckets.clear();
    source_buckets.clear();
    outside_buckets.clear();
    attached_index_valid = false;
    indexed_places = IndexedPlaces();
}

const AlbumPlace &indexed_album_place()
{
    read_album_place();
    return indexed_places.album;
}

void invalidate_attached_file_index(int list, int row)
{
    Q_UNUSED(list);
    Q_UNUSED(row);
    if (attached_index_valid)
        drop_attached_file_index();
}

namespace {

// The bucket a row's present key belongs in, with that key: null where the row names no file now,
// or where no bucket has the key's length (the index is dropped then; the next question builds it
// with this row).
FIND_SRC *bucket_for_row_key(int list, int row, QString &key)
{
    const VIC2_ELEMENT *element = archive_row(list, row);
    if (!element)
        return nullptr;
    RowKeyPieces pieces;
    if (element->path_kind == path_kind_in_album && row_key_pieces(list, row, pieces)) {
        QString folder;
        QString named;
        name_album_row(list, row, pieces, folder, named);
    }
    key = attached_row_key(list, row);
    if (key.isEmpty())
        return nullptr;
    FIND_SRC_ARRAY &array = array_for(list, element->path_kind);
    const int n = int(key.size());
    if (!array.covers(n)) {
        drop_attached_file_index();
        return nullptr;
    }
    return &array.bucket(n);
}

} // namespace

void index_attached_file(int list, int row)
{
    if (!attached_index_valid || list < first_file_list || list > last_file_list)
        return;
    // A row whose path is not set yet is entered again by the connect step.
    QString key;
    if (FIND_SRC *bucket = bucket_for_row_key(list, row, key))
        bucket->add_entry_if_absent(list, row, key);
}

void unindex_attached_file(int list, int row)
{
    if (!attached_index_valid)
        return;
    const VIC2_ELEMENT *element = archive_row(list, row);
    if (!element || list < first_file_list || list > last_file_list) {
        drop_attached_file_index();
        return;
    }
    FIND_SRC_ARRAY &array = array_for(list, element->path_kind);
    for (FIND_SRC &bucket : array.buckets) {
        if (bucket.remove_entry(list, row)) {
            index_attached_file(list, row);
            return;
        }
    }
    drop_attached_file_index();
}

void repoint_attached_file(int list, int row, const QString &path)
{
    set_file_path(current_archive(), list, row, path);
}

IndexedRowPath indexed_row_path(const VIC2_BASE &archive, int list, int row)
{
    IndexedRowPath before;
    if (!attached_index_valid || &archive != &current_archive() || list < first_file_list || list > last_file_list)
        return before;
    const VIC2_ELEMENT *element = archive_row(list, row);
    if (!element)
        return before;
    before.followed = true;
    before.path_kind = element->path_kind;
    before.key = attached_row_key(list, row);
    return before;
}

void follow_row_path(const IndexedRowPath &before, int list, int row)
{
    if (!before.followed || !attached_index_valid)
        return;
    // The entry leaves under the key the old path gave, at once: a writer of many rows' paths
    // pays no walk through a bucket per row.
    if (!before.key.isEmpty()) {
        FIND_SRC_ARRAY &array = array_for(list, before.path_kind);
        const int n = int(before.key.size());
        if (!array.covers(n)
            || !array.bucket(n).remove_keyed_entry(list, row, AttachedKeyTable::hash_of(before.key))) {
            drop_attached_file_index(); // held otherwise than its path said: the next question builds it
            return;
        }
    }
    // A row that names no file now is held under no key.
    QString key;
    FIND_SRC *bucket = bucket_for_row_key(list, row, key);
    if (!bucket)
        return;
    const std::uint64_t hash = AttachedKeyTable::hash_of(key);
    if (!bucket->holds(list, row, hash))
        bucket->add_keyed_entry(list, row, hash, key_char_of(key, bucket->key_position));
}

int find_attached_file(const QString &path, int kind, int &list, int &row, bool close_wait_window)
{
    AttachedFileLookup lookup;
    return find_attached_file(path, kind, list, row, close_wait_window, lookup);
}

int find_attached_file(const QString &path, int kind, int &list, int &row, bool close_wait_window,
                       AttachedFileLookup &lookup)
{
    list = 0;
    row = 0;
    if (program_settings().check_file_date != 0)
        last_date_answer = 0;
    if (kind < 0) {
        kind = file_kind_probe ? file_kind_probe->viewer_kind_of_file(path) : file_kind_of_path(path);
        if (kind < 0)
            return 0;
    }
    // An index of another Album folder's rows is built again.
    if (attached_index_valid && indexed_places.album_text != archive_folders().album_folder)
        drop_attached_file_index();
    if (!attached_index_valid)
        build_attached_file_index();

    // The file as the Album names it: a file reached through a link to a folder of the Album is
    // asked after where it lies. The length is the key's: a path spelled with a doubled separator
    // has the length of its key.
    lookup.names.set_album(indexed_album_place());
    const QString named = lookup.names.of(path);
    normalize_path_into(named, lookup.key);
    const QString &key = lookup.key;
    int found_list = 0;
    int found_row = 0;
    int result = 0;

    if (key_is_inside_archive_folder(key)) {
        const QString exact = clean_path(named);
        if (kind == photo_list || kind == any_file_kind)
            result = lookup_in(photo_buckets, key, exact, found_list, found_row) ? 1 : 0;
        if (result == 0 && kind != photo_list)
            result = lookup_in(source_buckets, key, exact, found_list, found_row) ? 1 : 0;
    } else {
        bool found = lookup_in(outside_buckets, key, clean_path(path), found_list, found_row);
        if (!found) {
            const QString relative = removable_relative_key(path, lookup.volumes);
            found = !relative.isEmpty()
                && lookup_in(outside_buckets, relative, QStringView(), found_list, found_row);
        }
        if (found && row_file_location(found_list, found_row) != path_kind_other_removable) {
            result = 1;
        } else if (found) {
            if (!QFileInfo(path).isFile()) {
                if (close_wait_window)
                    close_wait();
                return 0;
            }
            if (compare_attached_file_date(found_list, found_row, path, compared_row_date, compared_file_date)
                == 2) {
                result = 1;
            } else {
                if (program_settings().check_file_date != 0)
                    last_date_answer
                        = report_already_attached_file(path, compared_row_date, compared_file_date, true,
                                                       program_settings().check_file_date);
                if (last_date_answer != 0)
                    result = 1;
                else
                    result = find_row_on_other_disc(path, found_list, found_row, lookup.volumes) ? 1 : 0;
            }
        }
    }

    if (result == 1) {
        list = found_list;
        row = found_row;
    }
    if (close_wait_window)
        close_wait();
    return result;
}

int find_attached_file_closing_wait(const QString &path, int kind, int &list, int &row)
{
    return find_attached_file(path, kind, list, row, true);
}

FileKindProbe *installed_file_kind_probe()
{
    return file_kind_probe;
}

void install_file_kind_probe(FileKindProbe *probe)
{
    file_kind_probe = probe;
}

void install_attached_file_index()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    ArchiveEvents *events = &archive_events();
    // Only the current archive is indexed: a row of a scratch archive (one being read) changes
    // nothing. Any archive cleared or changed in bulk drops the index, as it may be the current
    // one's copy.
    QObject::connect(events, &ArchiveEvents::index_attached_file,
                     [](const VIC2_BASE *archive, int list, int row) {
                         if (archive == &current_archive())
                             index_attached_file(list, row);
                     });
    QObject::connect(events, &ArchiveEvents::invalidate_attached_file_index,
                     [](const VIC2_BASE *archive, int list, int row) {
                         if (archive == &current_archive())
                             invalidate_attached_file_index(list, row);
                     });
    QObject::connect(events, &ArchiveEvents::cleared, [](const VIC2_BASE *) { drop_attached_file_index(); });
    QObject::connect(events, &ArchiveEvents::changed, [](const VIC2_BASE *) { drop_attached_file_index(); });
    connected_file_lookup = &connected_for_scans;
}
