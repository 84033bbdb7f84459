#pragma once

#include <QString>

#include "model/archiverecords.h"

// An archive and the folders of the Album on disk.

// Empties the archive as a fresh one at the folder of path: its information file the library
// folder's default one, its lists named from the program's tables, no changes counted.
void reset_to_folder(VIC2_BASE &archive, const QString &path);

// The library folder's small-photo folder, spelled as an existing folder of another case spells
// it, becomes the archive's small_photo_dir; returned. path is not used.
QString small_photo_folder(VIC2_BASE &archive, const QString &path);
