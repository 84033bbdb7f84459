#pragma once

#include <QString>

// Files on another removable volume (a card, a stick, a disc) are kept relative to the mount
// root of their volume and found again on whichever removable volume holds them now, wherever
// the system mounted it this time.

// The mount root of the volume holding the path when that volume is removable (or marked so in
// the drive table) and is not the volume of reference_folder; "" otherwise.
QString other_removable_volume_of(const QString &path, const QString &reference_folder);

// The first mounted removable volume on which the relative path names an existing file or
// folder, as the full path there; "" when none holds it.
QString find_on_removable_volumes(const QString &relative_path);
