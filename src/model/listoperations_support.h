#pragma once

#include "model/archiveevents.h"
#include "model/archiverecords.h"

// Steps the list operations share.
namespace list_operations {

// Tells that row indexes of the archive shifted: the index of connected files (and whatever
// else the layers above keep by row index) drops.
inline void drop_row_indexes(const VIC2_BASE &archive)
{
    emit archive_events().changed(&archive);
}

} // namespace list_operations
