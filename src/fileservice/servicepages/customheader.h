#pragma once

#include <QImage>
#include <QString>

#include "imageviews/picturefiles/pictureread.h"

// The custom header picture of album kind 5: "000_u.sph" in the library's standard-picture
// folder, a coded picture under a fixed key of the program's own (never the user's access code),
// used only while the library folder has the look-alike marker folder in place of "Backup".

extern const QString custom_header_file_name; // "000_u.sph"
extern const QString custom_header_key_text; // the fixed key, 12 characters
// "Backup" with its second letter a look-alike of the Cyrillic alphabet.
extern const QString custom_header_marker_folder;

// The file's picture under the fixed key; the run's access key is not touched.
PictureRead read_custom_header_file(const QString &path);
// Writes a picture as such a file (what prepares custom headers uses the same key); true when
// written.
bool write_custom_header_file(const QImage &picture, const QString &path);
