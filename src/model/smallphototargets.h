#pragma once

#include <QString>

struct VIC2_BASE;

// Where a photo row's small photo is written. A small photo is kept for every photo row, also for
// one that this run may not show (a coded or secret photo while secret files are hidden): the
// paths here ask for no view permission, unlike the readers' row_small_photo_path.

// The small-photo file of the archive's photo row in its small-photo folder; a row without a
// small-photo name gets the archive's next running number. Empty for a row that does not exist
// or before the small-photo folder is known.
QString photo_small_photo_file(VIC2_BASE &archive, int photo_row);

// The same in the current archive.
QString small_photo_target(int photo_row);
// The same under a name no file has yet: while a file has the row's name, the row gets a new one.
QString new_small_photo_target(int photo_row);
