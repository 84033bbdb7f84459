#pragma once

#include <QString>

#include "fileservice/connect/connectpagehost.h"

class ConnectPage;

// The file service window's pop-up menus, filled and shown by kind: 7 the subject lists, 8 the
// special folders, 9 the viewed folders, 10 the folders of last copies and connections, 11 the
// drives, 12 the file filter of the strip, 14 the sub-folders of the copy target, 15 adding a row
// to the automatic-reference list, 16 creating a row for it. The chosen line's id, 0 for none;
// the choice is carried out.
constexpr int menu_subject_lists = 7;
constexpr int menu_special_folders = 8;
constexpr int menu_viewed_folders = 9;
constexpr int menu_connection_folders = 10;
constexpr int menu_drives = 11;
constexpr int menu_file_filter = 12;
constexpr int menu_copy_target_subfolders = 14;
constexpr int menu_add_auto_reference_row = 15;
constexpr int menu_create_auto_reference_row = 16;
int file_service_menu(int kind, FileServiceState &state, ConnectPageHost &host, ConnectPage &connect);

// A folder history's caption of an entry: the Album folder, the desktop and the user's folder by
// their names in square brackets, and a long path as "..." and its last 90 characters.
QString history_entry_caption(const QString &entry);
