#pragma once

#include <QString>

#include "fileservice/connect/connectpagehost.h"

class ConnectPage;

// The file service window's pop-up menus, filled and shown by kind: 7 the subject lists, 8 the
// special folders, 9 the viewed folders, 10 the folders of last copies and connections, 11 the
// drives, 12 the file filter of the strip, 14 the sub-folders of the copy target, 15 adding a row
// to the automatic-reference list, 16 creating a row for it. The chosen line's id, 0 for none;
// the choice is carried out.
int file_service_menu(int kind, FileServiceState &state, ConnectPageHost &host, ConnectPage &connect);

// A folder history's caption of an entry: the Album folder, the desktop and the user's folder by
// their names in square brackets, and a long path as "..." and its last 90 characters.
QString history_entry_caption(const QString &entry);
