#pragma once

#include <vector>

// An ordered set of row addresses (list number, row index): selections, search results,
// thumbnail sets and candidate lists pass between windows as LIST_BOX values.
// List number 1..20 is a list of the archive; 0 a free entry whose text or file path the
// showing widget keeps. Both vectors always have the same length.
class LIST_BOX
{
public:
    std::vector<int> list_numbers;
    std::vector<int> row_indexes;
    int current_index = -1; // kept by the widgets that show the set; -1 none

    void clear();
    int add(int list, int row); // returns the new count
    int count() const { return int(list_numbers.size()); }

    // Readers and writer of entry i. An index outside the set reads as (-1, -1) and is not
    // written, so a stale index cannot reach past the vectors.
    int list_at(int i) const;
    int item_at(int i) const;
    bool get_at(int i, int &list, int &row) const; // true for a row of the archive (list above 0)
    void set_at(int i, int list, int row);

    int find_from(int list, int row, int start) const; // first index >= start, -1 none
    int find(int list, int row) const { return find_from(list, row, 0); }
    bool remove_at(int i);
    bool remove_pair(int list, int row);
    int add_unique(int list, int row); // 1 appended, 0 already present

    // After row k of list L was deleted: entries of L at k or above move down by one.
    bool shift_items_above(int list, int k);
    // After row d of list L was deleted: entries of L on d leave the set, those above d move
    // down by one. Returns 0 when no entry was on d, else the former index + 1 of the last one.
    int drop_deleted_item(int list, int d);

    bool operator==(const LIST_BOX &) const = default;

private:
    bool has_index(int i) const { return i >= 0 && i < count(); }
};

int find_in_list_box(int list, int row, const LIST_BOX &box);
