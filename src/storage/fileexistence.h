#pragma once

#include <QString>

// A file or folder is at the path; an empty path names none.
bool file_exists(const QString &path);
