#pragma once

#include <QSize>
#include <QString>

struct ServicePagesState;

// The start-up photo file: the title row's main photo, shown by the splash window while the
// program loads, written as a JPEG of quality 100 no wider than the splash window's limit.

// The size the photo is written at: a picture at least as wide as the limit is brought down so
// that its height is the limit when the limit is below its height, else its width; a narrower
// picture stays as it is.
QSize startup_photo_size(int width, int height, int limit);

// The file that state names, or the library folder's "Zelvo.jpg".
QString startup_photo_file(const ServicePagesState &state);

// Writes the file while state.startup_photo_changed is set, and clears the flag only once the
// whole file is in place. A title row without a readable main photo leaves the file and the flag.
// True when written.
bool save_startup_photo(ServicePagesState &state);
