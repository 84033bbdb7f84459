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

// The refresh's work on one row: the coded-photo mark, the flags a subject row drops, its main
// photo, its list number, its view flags, and what it tells of paths and the archive's flags.
// refresh_derived_data gives it every row; the information-file reader gives it each row as
// the row is read, while the row is at hand, and then finishes with refresh_after_read, which
// has no row of those lists left to go through. (Not while the check-and-repair mode is on:
// then the reader leaves every row to refresh_derived_data.)
class DerivedRowPass
{
public:
    explicit DerivedRowPass(VIC2_BASE &archive);

    // Whether the reader may give rows of a list as it reads them: the lists whose rows need
    // nothing read after them (not list 0, not the album rows, which follow the albums).
    static bool takes_rows_while_reading(int list);
    void row(int list, int row);
    // The archive the rows were read into has moved to another object.
    void follow(VIC2_BASE &moved_to) { archive = &moved_to; }

    // What the rows given so far showed.
    bool paths_clean_so_far() const { return paths_clean; }
    int main_photo_failures() const { return failures; }
    const VIEW_FLAG_COUNT &view_flag_count() const { return view_flags; }

private:
    VIC2_BASE *archive;
    VIEW_FLAG_COUNT view_flags;
    bool paths_clean = true;
    int failures = 0;
};

// refresh_derived_data for an archive whose rows of the lists DerivedRowPass takes while
// reading were given to the pass as they were read.
bool refresh_after_read(VIC2_BASE &archive, DerivedRowPass &pass);

// A row whose file lies under the Album's parent folder but is kept otherwise is kept relative
// to that folder: true when it changed.
bool rebase_on_parent(VIC2_BASE &archive, int list, int row);
int rebase_all_on_parent(VIC2_BASE &archive); // the number of rows changed
// Paths kept relative to the Album that start at the root are stored again; always 1.
int repair_relative_paths(VIC2_BASE &archive);
