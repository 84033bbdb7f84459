#pragma once

#include "model/archiverecords.h"

// The pass over an archive after a load or a wholesale change: what the records cache or
// derive is recomputed, and what can be repaired on the way is (stale references while the
// check-and-repair command runs, paths stored in the wrong form, missing small-photo names, a
// kinship matrix of the wrong size). It looks at the disk: where rows' files and small photos
// are.

// True when nothing had to be repaired.
bool refresh_derived_data(VIC2_BASE &archive);
bool refresh_current_archive();

// A row whose file lies under the Album's parent folder but is kept otherwise is kept relative
// to that folder: true when it changed.
bool rebase_on_parent(VIC2_BASE &archive, int list, int row);
int rebase_all_on_parent(VIC2_BASE &archive); // the number of rows changed
// Paths kept relative to the Album that start at the root are stored again; always 1.
int repair_relative_paths(VIC2_BASE &archive);
