#pragma once

// The photo rows whose small-photo file is gone from the small-photo folder lose its name, so
// that the small photo is written anew when it is next wanted. The paths of the photos are not
// touched: a photo on a card or share that is not mounted now finds its file again later.
// Runs under the wait window; each name cleared counts one change. True when none was missing.
bool check_missing_photo_files();
