#pragma once

#include <QString>

#include "model/pathnames.h"

// Texts of paths beyond those of model/pathnames.h: extensions, siblings, unique names, and the
// volumes and folders of the machine. Paths keep their real case and native '/' separators; only
// keys for comparing paths are upper-cased (normalize_path).

QString upper_extension_of_path(const QString &path); // "JPG"; "" without a dot; "." for a trailing dot
QString sibling_path_with_name(const QString &path, const QString &name);
QString path_with_sph_extension(const QString &path); // the small-photo name of a file
QString unique_file_name(const QString &path, bool check);
QString trim_folder_path(const QString &path);
QString last_folder_name(const QString &path); // upper case: a key for comparing folder names
bool is_drive_root(const QString &folder); // the folder is the root of a mounted volume
QString folder_display_name(const QString &folder);
QString drive_root_of(const QString &path); // the root of the mounted volume holding the path
