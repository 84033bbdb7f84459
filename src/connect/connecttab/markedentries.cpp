/*
 * Gathers the marked entries from the list's parallel arrays into one record each, index included,
 * and counts those that are rows, meaning a list number above 0.
 */
#include "connect/connecttab/markedentries.h"

#include <algorithm>

#include "imageviews/lbiemv/lbiemv.h"

std::vector<MarkedEntry> marked_entries_of(const LBIEMV &entries)
{
    std::vector<MarkedEntry> marked;
    for (std::size_t i = 0; i < entries.marks.size() && i < entries.lists.size(); ++i)
        if (entries.marks[i])
            marked.push_back(MarkedEntry{int(i), entries.lists[i], entries.rows[i], entries.paths[i]});
    return marked;
}

int marked_row_count(const std::vector<MarkedEntry> &marked)
{
    return int(std::count_if(marked.begin(), marked.end(), [](const MarkedEntry &entry) { return entry.list > 0; }));
}
