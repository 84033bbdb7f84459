#pragma once

#include <QString>

// Files the connect page deletes go to the freedesktop trash and nowhere else: a file the trash
// refuses stays where it is, and the caller tells the user.

// The file and, once it reached the trash, its camera preview beside it (same name, ".THM" in
// any case). False when the file itself did not go (nothing moved then); the standard pictures
// of the library never go.
bool trash_file_with_companion(const QString &path);
