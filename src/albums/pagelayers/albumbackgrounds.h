#pragma once

#include <QString>

// The background pictures of albums: base names "A", "A1", "A2" with the extension "frv" in the
// standard-picture folder; backgrounds 3 to 6 have no picture.
constexpr int album_background_count = 7;

// The file of background n; empty for a background without a picture or without the folder.
QString album_background_path(int n);
