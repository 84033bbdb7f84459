#pragma once

#include <QChar>
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

#include "model/inexactdate.h"
#include "storage/attachedkeytable.h"
#include "storage/realfolders.h"
#include "storage/removablevolumes.h"

struct VIC2_BASE;

// The index of connected files: answers whether a file is connected to the current archive, and
// as which row of the file lists 1..5, without walking every row. It is a cache built on the
// first question, extended when rows are appended, kept by every writer of a row's path (the row
// leaves it under its old path and is entered under its new one), dropped whenever row indexes
// shift or files change on disk, and built again on the next question.
//
// A file is known by where it lies: a path is asked after as the Album names it (every folder of
// it seen through, the file's own name kept: storage/realfolders.h), and a row of the Album is
// keyed the same way, so that a row stored through a link by an earlier build finds its file
// where it lies. Paths are compared by their key (normalize_path: runs of '/' collapsed, upper
// case); a row whose exact name a file has is that file's, and the key serves only where no file
// has the row's exact name, so two rows whose names differ only in case each keep their own file.
// A row outside the Album is keyed by its full path as stored; a row kept on another removable
// volume by its path on that volume, since it is found again on whichever removable volume holds
// it.

// One bucket: the entries whose keys have one length.
struct FIND_SRC
{
    std::vector<int> list_numbers; // 1..5
    std::vector<int> row_indexes;
    std::vector<QChar> key_chars; // the key's character at key_position
    int key_position = 0; // n - 1 for keys below 6 characters, else n - 5
    int path_length = 0; // the key length n shared by the entries
    // The hashes of the keys the entries were entered with, and the entries (list, row) by them:
    // a question reaches its candidates at once instead of walking the bucket.
    std::vector<std::uint64_t> entry_hashes;
    AttachedKeyTable entries_by_key;

    void clear();
    void set_path_length(int n);
    // -1 absent. An entry taken out by remove_keyed_entry stays in the vectors, but is absent.
    int find_entry(int list, int row) const;
    // Whether the row is entered under the key of hash.
    bool holds(int list, int row, std::uint64_t hash) const;
    void add_entry(int list, int row, const QString &path);
    // The same for an entry whose key the caller has read already: its hash and its character
    // at key_position.
    void add_keyed_entry(int list, int row, std::uint64_t hash, QChar key_char);
    void add_entry_if_absent(int list, int row, const QString &path);
    bool remove_entry(int list, int row);
    // The same for an entry whose key's hash the caller knows, at once: the vectors keep it, and
    // the bucket no longer holds it.
    bool remove_keyed_entry(int list, int row, std::uint64_t hash);
    // path is a key already; the first entry whose row's current key equals it and whose row names
    // exact (as the Album names it, case kept), else the first whose row's exact name no file
    // has or names the same file. An empty exact takes the first entry of the key.
    bool lookup(const QString &path, QStringView exact, int &list, int &row) const;
};

// One bucket per key length from lowest to highest; no rows: no buckets, lowest 100000 and
// highest 0, so that no length falls in the range.
struct FIND_SRC_ARRAY
{
    std::vector<FIND_SRC> buckets;
    int lowest = 100000;
    int highest = 0;

    bool covers(int n) const { return n >= lowest && n <= highest && !buckets.empty(); }
    FIND_SRC &bucket(int n) { return buckets[std::size_t(n - lowest)]; }
    const FIND_SRC &bucket(int n) const { return buckets[std::size_t(n - lowest)]; }
    void clear();
};

extern FIND_SRC_ARRAY photo_buckets; // list 1, in the Album
extern FIND_SRC_ARRAY source_buckets; // lists 2..5, in the Album
extern FIND_SRC_ARRAY outside_buckets; // lists 1..5, outside the Album (path kinds 1, 2, 3)
extern bool attached_index_valid;

// Whether the question on a connected file of another date is asked:
// program_settings().check_file_date (model/programsettings.h).
// The last answer to that question; 1 at start, set to 0 at the start of each lookup while
// program_settings().check_file_date is on.
extern int last_date_answer;
// The dates of the last comparison, which the question shows.
extern VIC2_DATE compared_row_date;
extern VIC2_DATE compared_file_date;
// Set by the small-photo maker while it loads a photo: the date question is not asked then.
extern int making_small_photo;

// The key of a path (normalize_path) and the key of a row's file (as the index has it: a row of
// the Album stored through a link by where its file lies, once the index is built).
QString attached_file_key(const QString &path);
QString attached_row_key(int list, int row);
// Whether attached_row_key (list, row) is key, read without making it.
bool attached_row_key_is(int list, int row, QStringView key);

void build_attached_file_index();
void drop_attached_file_index();
void invalidate_attached_file_index(int list, int row); // both ignored
void index_attached_file(int list, int row);
// A row whose path was changed already: it leaves the index and is entered again under its
// current path.
void unindex_attached_file(int list, int row);
// A connected file that got a new path on disk: its row takes the path (set_file_path, which
// keeps the index), and the index finds the row under it and no longer under the old one.
void repoint_attached_file(int list, int row, const QString &path);

// What a writer of a row's path reads before it writes (indexed_row_path) and hands back once it
// wrote (follow_row_path): the row leaves the index under the path it had and is entered under
// the one it has, so that the index never answers by a row's old path nor misses its new one.
// Only rows of the file lists of the current archive are followed, and only while the index is
// built; a row the index does not hold as it should drops the index.
struct IndexedRowPath
{
    bool followed = false;
    int path_kind = 0;
    QString key; // the row's key before the write; empty for a row that named no file
};
IndexedRowPath indexed_row_path(const VIC2_BASE &archive, int list, int row);
void follow_row_path(const IndexedRowPath &before, int list, int row);

// The Album's place, read once while the index lives and dropped with it.
const AlbumPlace &indexed_album_place();

// What a run of questions on many files reads once for all of them: the mount table, each
// folder's place as the Album names it, and the room each key is made in.
struct AttachedFileLookup
{
    RemovableVolumes volumes;
    AlbumNamedPaths names;
    QString key;
};

// The kind that asks for a row of any file list: a photo's, then the other lists'.
constexpr int any_file_kind = 0;

// 1 when the file is connected, with list and row naming the row; else 0 with both 0. kind is a
// file kind (1 photo .. 5 text, or any_file_kind); a negative kind is taken from the file.
// close_wait set: the wait window is closed before the answer.
int find_attached_file(const QString &path, int kind, int &list, int &row, bool close_wait_window);
// The same for a listing that asks of many files.
int find_attached_file(const QString &path, int kind, int &list, int &row, bool close_wait_window,
                       AttachedFileLookup &lookup);
int find_attached_file_closing_wait(const QString &path, int kind, int &list, int &row);

// A row on another removable drive against a file (empty path: the row's own file): 0 the file is
// missing or not the row's, 1 the same file name with another date, 2 the same file.
int compare_attached_file_date(int list, int row, const QString &path, VIC2_DATE &row_date,
                               VIC2_DATE &file_date);

// The question on a file whose date differs from the archive's: 1 go on with this row.
int report_already_attached_file(const QString &path, const VIC2_DATE &row_date, const VIC2_DATE &file_date,
                                 bool disc_buttons, int &setting);

// The viewer's kind of a file, which also looks into the file (a picture with another
// extension): the picture code above storage implements it and the start installs it.
class FileKindProbe
{
public:
    virtual ~FileKindProbe() = default;
    virtual int viewer_kind_of_file(const QString &path) = 0; // a file kind 1..5, below 0 none
};
// Null (the default) removes it: the kind comes from the extension then.
void install_file_kind_probe(FileKindProbe *probe);
FileKindProbe *installed_file_kind_probe();

// Connects the index to what happens to the archive (archive_events(): rows appended and
// deleted, the archive cleared or changed) and lets the folder scans ask it. The start calls it
// once.
void install_attached_file_index();
