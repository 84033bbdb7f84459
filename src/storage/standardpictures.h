#pragma once

#include <QString>

// The standard pictures the program brings (the album page backgrounds, the picture of a missing
// thumbnail and the placeholders of rows without a picture) live in the Album's standard-picture
// folder "___Lib/_STD_". A new Album gets them when it is first opened, and an Album that lost
// some gets those back.

// Copies into standard_folder each file of pictures_folder that it lacks, making the folder (and
// the library folder above it) when it is not there. Pictures already in it stay as they are:
// an Album may hold its own. Each copy is whole or not there at all. The number of pictures
// copied; -1 when the folder could not be made or a copy failed (an Album on a read-only disc):
// the windows that miss a picture say so themselves.
int put_back_standard_pictures(const QString &pictures_folder, const QString &standard_folder);
