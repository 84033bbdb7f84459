#pragma once

#include <QString>

// The files behind the main file list's entries, as every page of the connection editor reads
// them.

// The entry's file: a row's connected file (list > 0), or the free file's path.
QString entry_file(int list, int row, const QString &path);

// A photo row, or a free file of the photo kind.
bool is_photo_entry(int list, const QString &path);
