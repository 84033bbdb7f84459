#pragma once

#include <functional>

#include "model/archiverecords.h"

// Steps the list operations share.
namespace list_operations {

// Drops the index of connected files (and whatever else the layers above keep by row index).
inline void drop_row_indexes()
{
    for (const std::function<void()> &drop : archive_clear_hooks().drop_indexes) {
        if (drop)
            drop();
    }
}

} // namespace list_operations
