#pragma once

#include <QSize>
#include <QString>

// The Album's start-up photo file: a picture of the Album that the splash window shows while the
// program loads, before any access code is entered. The file service writes it from the title
// row's main photo, the connection editor from the photo the user chooses.

// The width the splash window shows the picture at, and so the widest the file is written.
constexpr int startup_photo_width_limit = 504;

// The size the photo is written at: a picture at least as wide as the limit is brought down so
// that its height is the limit when the limit is below its height, else its width; a narrower
// picture stays as it is.
QSize startup_photo_size(int width, int height, int limit);

// The file a chosen path names, or without one the library folder's "Zelvo.jpg".
QString startup_photo_file(const QString &chosen_path = QString());
