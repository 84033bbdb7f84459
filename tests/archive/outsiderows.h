#pragma once

#include <QString>

// A photo row of the current archive connected to a file anywhere, outside the Album as a rule:
// kind 1 (elsewhere) or 3 (beside the Album). The file is made with a few bytes when missing;
// the archive is left as if unchanged. Returns the row.
int connect_outside_file(const QString &path);
