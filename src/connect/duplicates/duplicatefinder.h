#pragma once

#include <QStringList>

#include <vector>

// Finding photos of the archive that look like duplicates. Rows are put into buckets by the keys
// the chosen criteria want equal (file name, size, reference count, the day and the time of the
// first date); within a bucket each row that no earlier group took starts a group of the rows it
// finds equal, so the search is as long as the buckets, never every pair of rows.

// The criteria the user chose (the page's check boxes); at least one must be on.
struct DuplicateCriteria
{
    bool name = true; // the file name with its extension, in any letter case
    bool size = false; // the file size in bytes
    bool references = false; // the same number of references, and every reference of the first row in the other
    bool date = false; // the first date is one plain day, and the other row's first date is that day
    bool time = false; // the first date's time of day, when it has one

    bool any() const { return name || size || references || date || time; }
};

struct DuplicateSearch
{
    // Index-aligned with the rows of the photo list: the group row i starts (i first, then every
    // row found equal to it, in row order), or nothing when i started none or joined an earlier one.
    std::vector<std::vector<int>> groups;
    int found = 0; // the rows added to groups (a group of three adds two)
    // With the size criterion: the files whose size could not be read. They match nothing.
    QStringList unreadable;

    // The rows that start a group of more than one row, in order.
    std::vector<int> group_starts() const;
};

// Searches the photo list of the current archive. The wait window, when it shows, is told how
// many blocks of 10000 steps were done.
DuplicateSearch find_duplicate_photos(const DuplicateCriteria &criteria);

// The message naming the files whose size could not be read: the first of them, and how many
// there are when they are more than the message window's lines can hold.
QString unreadable_sizes_text(const QStringList &paths);

// After row d of the photo list was deleted: the groups after it move down by one, and in every
// group the row leaves and the rows above it move down by one.
void drop_deleted_row(std::vector<std::vector<int>> &groups, int d);
