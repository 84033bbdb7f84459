#pragma once

#include <cstddef>

#include "model/archiverecords.h"

// The bytes an archive's records take in memory: each record's own size and what it owns on the
// heap (texts, reference lists, side records, the kinship matrix), as asked of the allocator,
// before its own rounding. For the figures of the benchmarks and for the tests that hold an
// archive read from any file to a bounded size.
std::size_t text_memory_bytes(const QString &text);
std::size_t row_memory_bytes(const VIC2_ELEMENT &row); // the record itself included
std::size_t archive_memory_bytes(const VIC2_BASE &archive);
