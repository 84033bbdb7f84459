#pragma once

#include <QString>

// The program's file dialogs, which the composition root gives the storage layer: Qt's own dialog
// (never the desktop's), modal on top of the program's windows.

// The open dialog in start_folder with file_name proposed and the filter "caption|pattern"
// (patterns separated by ';'); true with *chosen set when the user confirmed a file.
bool run_open_dialog(const QString &start_folder, const QString &file_name, const QString &filter,
                     QString *chosen);

// The save dialog in folder with the filter "caption" over mask and the proposed name; true with
// the chosen path in name when the user chose a file.
bool choose_save_file(const QString &folder, const QString &caption, const QString &mask, QString &name);
