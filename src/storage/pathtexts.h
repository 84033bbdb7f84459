#pragma once

#include <QString>

// Texts of paths: names, extensions, folders, unique names. Paths keep their real case and
// native '/' separators; only keys for comparing paths are upper-cased (normalize_path).

QString file_name_of_path(const QString &path); // "…/photo.jpg" -> "photo"
QString upper_extension_of_path(const QString &path); // "JPG"; "" without a dot; "." for a trailing dot
QString sibling_path_with_name(const QString &path, const QString &name);
QString path_with_sph_extension(const QString &path); // the small-photo name of a file
QString unique_file_name(const QString &path, bool check);
QString trim_folder_path(const QString &path);
QString last_folder_name(const QString &path); // upper case: a key for comparing folder names
bool is_drive_root(const QString &folder); // the folder is the root of a mounted volume
QString folder_display_name(const QString &folder);
QString drive_root_of(const QString &path); // the root of the mounted volume holding the path

// Enciphered photos
bool path_has_eim_extension(const QString &path);
bool is_eim_file(const QString &path);

// Helpers shared by the file operations.
QString clean_path(const QString &path); // runs of '/' collapsed; case kept
QString folder_part_of(const QString &path); // up to and including the last '/'; "" without one
QString name_part_of(const QString &path); // after the last '/'
QString dotted_extension_of(const QString &path); // ".jpg" (case kept); "" without a dot
QString as_folder_text(const QString &folder); // cleaned, ending with exactly one '/'
