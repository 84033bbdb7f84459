#pragma once

#include <QString>

// Files the program deletes go to the freedesktop trash, moved there by the program itself after
// the trash specification: the home trash for the volume of the user's data folder, the volume's
// own ".Trash/<uid>" or ".Trash-<uid>" elsewhere. Every step is tried a bounded number of times,
// so a trash that cannot take the file refuses at once; a file the trash refuses stays where it
// is, and the caller tells the user.

// Moves the file (or folder) into the trash, without asking; true when it is there.
bool move_to_trash(const QString &path);

// The file and, once it reached the trash, its camera preview beside it (same name, ".THM" in
// any case). False when the file itself did not go (nothing moved then); the standard pictures
// of the library never go.
bool trash_file_with_companion(const QString &path);

// A deletion that must be on record before the file leaves its place (the row of a connected
// file) stages it: the file gets a second name in the trash and keeps its own until
// finish_trashing. A volume without such names takes the file into the trash at once (moved).
struct StagedTrash
{
    QString file;
    bool moved = false;
};
// False when the trash refused the file (it is where it was); the standard pictures never go.
bool stage_in_trash(const QString &path, StagedTrash &staged);
// Takes the staged file's own name away and sends its camera preview to the trash.
void finish_trashing(const StagedTrash &staged);
