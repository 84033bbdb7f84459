#pragma once

#include <QString>

// The row a file path belongs to: the first row of the file lists 1 to 5 (in that order, rows
// in order) whose file path is the path. Paths are compared by their keys (normalize_path:
// doubled separators collapsed, letter case ignored), but a row whose path is spelled exactly
// like the path wins over one that only shares its key: on Linux two such paths are two files.
// True with list and row set; false with both -1.
bool scan_rows_for_file_path(const QString &path, int &list, int &row);
