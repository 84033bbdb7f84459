#pragma once

#include <QString>

// Creating one folder level, with the program's messages when it fails.
bool create_small_photo_folder(const QString &folder);
bool create_folder_for_writing(const QString &folder);
bool create_folder_with_message(const QString &folder, const QString &ignored, const QString &caller_text);
bool ensure_folder_exists(const QString &folder, bool message);
// True when the folder is the file system's root "/"; with warn, the user is told that writing
// there may fail. Roots of other volumes give false.
bool warn_if_root_folder(const QString &folder, bool warn);
