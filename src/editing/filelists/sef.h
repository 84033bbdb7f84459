#pragma once

#include <QPointer>
#include <QString>

#include <utility>
#include <vector>

#include "model/textutils.h"
#include "storage/attachedfileindex.h"

class LBIEMV;
class LIST_BOX;

// A list of files: what a folder holds (alone or with all its sub-folders), or any other set of
// files, with what the archive knows of each: its kind, whether it is connected and as which row,
// its full path and the name to show. The file service window keeps eight of them for the whole
// run, and the connection editor builds its main file list from one; a list can show itself in a
// list widget, one line per file, with "[+]" before the connected ones.
//
// Paths keep their real case; they are compared by their keys (normalize_path), read from the
// paths where they lie.
struct SEF
{
    int count = 0; // entries; kept equal to the size of kinds by sef_count
    int tag = 0; // for the lists' users; cleared by sef_clear
    int filled = 0; // 1 once sef_fill_from_folder filled it: not read again until cleared or reset
    int photos = 0; // kind 1
    int videos = 0; // kind 2
    int others = 0; // any other kind
    int connected = 0; // list not 0
    int not_connected = 0; // list 0
    int last_found = 0; // the last archive lookup of sef_add_file (nonzero: connected)
    int last_kind = 0; // the kind of the last file looked up (its list when found)

    // Parallel, one element per entry.
    std::vector<int> kinds; // the file kind 1..5, or the list the file is connected in
    std::vector<int> lists; // the list of the file's row, 0 when not connected
    std::vector<int> rows; // the row in that list (0 when not connected)
    std::vector<QString> paths; // the full path, its case kept
    std::vector<QString> names; // the row's title when connected, else the file's name

    QPointer<LBIEMV> owner; // the widget the list was last shown in
};

// Empties the list: flags, counters and vectors, and forgets its widget.
void sef_clear(SEF &list);

// Appends a file: by its row (row_list not 0; an empty path becomes the row's file), or by its
// path with kind 0 (its kind from the extension, then looked up among the connected files; a
// file whose kind is below 1 is not added), or by its path with a kind given (taken as it is).
// The counters are left for sef_count.
void sef_add_file(SEF &list, int row_list, int row, int kind, const QString &path);
// Makes room for n entries in all, so that a listing of many files never stops to move what it
// has to a larger place.
void sef_reserve(SEF &list, int n);
void sef_add_path(SEF &list, const QString &path);
// What a listing of many files reads once for all of them: the mount table, each folder's place
// as the Album names it, and the room each file's key is made in.
struct SefListingScratch
{
    AttachedFileLookup lookup;
};
// The same for one file of such a listing.
void sef_add_path(SEF &list, const QString &path, SefListingScratch &scratch);

// Entry i's kind, and its list, row, path and name; i must be below count.
int sef_get(const SEF &list, int i, int &row_list, int &row, QString &path, QString &name);
int sef_get_ref(const SEF &list, int i, int &row_list, int &row);

// Entry i's line: with the mark, "[+]" before a connected entry's name and five blanks before
// any other; without it the name alone.
QString sef_display_text(const SEF &list, int i, bool with_mark);

// Fills the list with the files of the folder, with or without its sub-folders (links to folders
// are not followed). A filled list is not read again unless clear_first is set. A long listing
// runs in steps under the wait window with a percentage, the window's events going on between
// them: more than 300 files show "Формирование списка ". Esc breaks the listing off: what was
// listed is dropped and the list stays empty and not filled. With a strip (which must be
// created) the list is shown there within the same steps. Returns count.
int sef_fill_from_folder(SEF &list, const QString &folder, bool clear_first, bool with_subfolders,
                         LBIEMV *strip);

// The entries a step of a long listing takes at the most before the window's events (and Esc) are
// looked at, however fast the disk answers; a step also ends after 20 ms.
constexpr int listing_step_entries = 1000;

// The list in a widget: emptied, then one entry per file with its line, list, row and path; a
// long list in steps under the wait window ("Формирование списка "), which Esc breaks off.
// Returns the number of entries shown.
int sef_show_in_strip(SEF &list, LBIEMV *strip);

// Recounts count and the five counters from the vectors; returns count.
int sef_count(SEF &list);

// The first entry spelled as the path (each run of '/' made one), or where none is, the first
// entry whose path has its key; -1 when none.
int sef_find_path(const SEF &list, const QString &path);

// Removes entry i (and, with from_strip, the owner's entry i): 1, or 0 for an index outside
// 0..count-1. The counters equal a recount afterwards.
int sef_remove_at(SEF &list, int i, bool from_strip);
// The first entry spelled as the path (each run of '/' made one), or where none is, the first
// entry of its key; an empty path removes nothing.
int sef_remove_path(SEF &list, const QString &path, bool from_strip);
// The entries of the paths in one pass, not from the strip: each path takes out, as often as it is
// named, the first entries spelled as it is, or where no entry is, the first entries of its key
// that no path took by its spelling (FileEntriesTaken); an empty path removes nothing. The number
// of entries removed.
int sef_remove_paths(SEF &list, const std::vector<QString> &paths);
// The same for paths keyed once for several lists.
int sef_remove_paths(SEF &list, const PathKeyCounts &keys);

// The file at path is now connected as (row_list, row), or no longer with row_list 0: its entry
// takes the row and its name (the row's title, or the file's name). False when the path is not
// in the list. The counters are not recounted.
bool sef_mark_connected(SEF &list, const QString &path, int row_list, int row);

// Entry i's list and row; its kind only when kind is not 0, its name only when name is not empty.
void sef_set_entry(SEF &list, int i, int row_list, int row, int kind, const QString &name);

// After row `row` of list row_list left the archive: that list's later rows move down by one and
// the entry of the row itself becomes a file that is not connected (its name stays).
void sef_renumber_after_row_delete(SEF &list, int row_list, int row);
// The same for rows deleted in this order, each list's highest first (so each named as it was
// before any went), in one pass.
void sef_renumber_after_rows_delete(SEF &list, const std::vector<std::pair<int, int>> &deleted);

// target becomes a copy of source (its widget included) and, with a strip, is shown there.
// Returns count.
int sef_assign_and_show(SEF &target, const SEF &source, LBIEMV *strip);

// The list becomes the connected files of a row set, each with its row's file; it is not marked
// as filled. Returns count.
int sef_fill_from_rows(SEF &list, const LIST_BOX &rows);

// The name a file that is not connected shows: the file name with its extension, so that a
// photo and a video of the same name stay apart.
QString sef_file_display_name(const QString &path);
