#pragma once

#include <QString>

// The message after a small photo could not be written: the row in the caption, the path
// and the volume it was to go to in the text.
void show_small_photo_write_error(int list, int row, const QString &path);

// Its text alone (for the message and for tests).
QString small_photo_write_error_text(const QString &path);
