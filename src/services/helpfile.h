#pragma once

#include <QString>
#include <QStringList>

// The help file "Справка Альбома" in the folder "СПРАВКА", else "HELP", of the library folder
// "___Lib", with the first extension that exists of htm, mht, rtf, doc and hlp. Folders and
// files are found in whatever case they exist in.

extern const QStringList help_extensions; // "htm", "mht", "rtf", "doc", "hlp"
extern const QStringList help_folder_names; // "СПРАВКА", "HELP"

// The result of the last search: the help file found, or the last candidate tried when none
// exists. Empty at start.
extern QString help_file_path;

// Searches "СПРАВКА" and then "HELP"; afterwards help_file_path holds the result and
// help_folder_name (model/programconstants.h) the folder in which the search ended.
void find_help_file(const QString &name);
// The name rebuilt from its folder part, its file name and its extension.
QString compose_help_file_name(const QString &name);
// Looks for the help file named like name (its extension aside) in the library folder's
// sub-folder folder; true when it exists.
bool find_help_in_folder(const QString &name, const QString &folder);
// The first of path + ".htm", ".mht", ".rtf", ".doc", ".hlp" that exists as a file (in its
// real case); when none does, the ".hlp" candidate.
QString try_help_extensions(const QString &path_without_extension);

// The file itself, or a file of the same name in another case in the same folder; "" when
// neither exists.
QString existing_file_in_any_case(const QString &path);

// Opens help_file_path with its associated program; when no help file exists the user is
// told so instead. True when the file went to its program.
bool open_help_file();
