#pragma once

#include "storage/startupphoto.h"

struct ServicePagesState;

// The start-up photo file (storage/startupphoto.h) from the title row's main photo, written as a
// JPEG of quality 100 no wider than the splash window's limit, at the path state names.

// Writes the file while state.startup_photo_changed is set, and clears the flag only once the
// whole file is in place. A title row without a readable main photo leaves the file and the flag.
// True when written.
bool save_startup_photo(ServicePagesState &state);
