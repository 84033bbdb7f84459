/*
 * Keeps (list, row) pairs in two parallel vectors, so adding and removing touch both at the same
 * position. Lookup is a linear search, on which removal by pair and adding without duplicates are
 * built; plain adding lets duplicates in. After an archive row is deleted, one pass over the pairs
 * renumbers them in place.
 */
#include "model/listbox.h"

#include <cstddef>

void LIST_BOX::clear()
{
    *this = LIST_BOX();
}

int LIST_BOX::add(int list, int row)
{
    list_numbers.push_back(list);
    row_indexes.push_back(row);
    return count();
}

int LIST_BOX::list_at(int i) const
{
    return has_index(i) ? list_numbers[i] : -1;
}

int LIST_BOX::item_at(int i) const
{
    return has_index(i) ? row_indexes[i] : -1;
}

bool LIST_BOX::get_at(int i, int &list, int &row) const
{
    list = list_at(i);
    row = item_at(i);
    // A free entry still fills list and row; only the result tells it from an archive row.
    return list > 0;
}

void LIST_BOX::set_at(int i, int list, int row)
{
    if (!has_index(i))
        return;
    list_numbers[i] = list;
    row_indexes[i] = row;
}

int LIST_BOX::find_from(int list, int row, int start) const
{
    for (int i = start < 0 ? 0 : start; i < count(); ++i) {
        if (list_numbers[i] == list && row_indexes[i] == row)
            return i;
    }
    return -1;
}

bool LIST_BOX::remove_at(int i)
{
    if (!has_index(i))
        return false;
    list_numbers.erase(list_numbers.begin() + i);
    row_indexes.erase(row_indexes.begin() + i);
    return true;
}

bool LIST_BOX::remove_pair(int list, int row)
{
    // An absent pair gives index -1, which remove_at refuses; of duplicates only the first goes.
    return remove_at(find(list, row));
}

int LIST_BOX::add_unique(int list, int row)
{
    if (find(list, row) >= 0)
        return 0;
    add(list, row);
    return 1;
}

bool LIST_BOX::shift_items_above(int list, int k)
{
    bool changed = false;
    for (int i = 0; i < count(); ++i) {
        if (list_numbers[i] == list && row_indexes[i] >= k) {
            --row_indexes[i];
            changed = true;
        }
    }
    return changed;
}

int LIST_BOX::drop_deleted_item(int list, int d)
{
    // Every entry on the deleted row goes: a duplicate left behind as a dead pair would be
    // shown by the widgets and handed on as if it were a row.
    int last_match = -1;
    // Compacts in place: kept never passes i, so no unread entry is overwritten. With d = 2, rows
    // 1, 2, 3, 2 of the list become 1, 2 and the result is 4.
    int kept = 0;
    for (int i = 0; i < count(); ++i) {
        const int l = list_numbers[std::size_t(i)];
        int r = row_indexes[std::size_t(i)];
        if (l == list && r == d) {
            last_match = i;
            continue;
        }
        if (l == list && r > d)
            --r;
        list_numbers[kept] = l;
        row_indexes[kept] = r;
        ++kept;
    }
    list_numbers.resize(std::size_t(kept));
    row_indexes.resize(std::size_t(kept));
    return last_match + 1;
}

int find_in_list_box(int list, int row, const LIST_BOX &box)
{
    return box.find(list, row);
}
