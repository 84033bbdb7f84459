#pragma once

#include <QString>

// Texts of paths, as the records keep them and compare them: names, extensions and folders cut
// out of a path text. Nothing here looks at the file system. Paths keep their real case and
// native '/' separators; only keys for comparing paths are upper-cased (normalize_path,
// textutils.h).

QString clean_path(const QString &path); // runs of '/' collapsed; case kept
QString folder_part_of(const QString &path); // up to and including the last '/'; "" without one
QString name_part_of(const QString &path); // after the last '/'
QString file_name_of_path(const QString &path); // "…/photo.jpg" -> "photo"
QString dotted_extension_of(const QString &path); // ".jpg" (case kept); "" without a dot
qsizetype last_dot_of_name(const QString &path); // the last '.' of the name part; -1 without one
QString as_folder_text(const QString &folder); // cleaned, ending with exactly one '/'
QString folder_key(const QString &folder); // normalize_path of as_folder_text: compares folders
QString folder_name_of(const QString &folder); // "/a/b/" -> "b": the last component

// Enciphered photos
bool path_has_eim_extension(const QString &path);
bool is_eim_file(const QString &path);

// folder + rest with exactly one separator between them; rest alone for an empty folder.
QString joined_path(const QString &folder, const QString &rest);
// Whether path lies below the absolute folder, whole components compared.
bool lies_under_folder(const QString &folder, const QString &path);
// The part of a cleaned path below a folder it lies under.
QString path_below_folder(const QString &folder, const QString &clean);

// 1 when the folder contains the path (both taken as folders), else 0. A folder given as a bare
// name ("___Lib") is found as a whole component at any depth, and the result is then its
// 1-based position in the path key.
int path_is_under_folder(const QString &folder, const QString &path);
