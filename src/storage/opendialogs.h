#pragma once

#include <QString>

// Caption and pattern of the open dialog's filter for a file kind; false (both unchanged) for a
// kind without one of its own (photos keep the caller's filter).
bool file_dialog_filter_for_kind(int kind, QString &pattern, QString &caption);
// Runs the open dialog of the installed user interface (model/userinterface.h): it starts in
// the folder of path, or in default_folder when path has none, with path as the proposed name
// and the filter caption + "|" + pattern. On confirmation path becomes the chosen file.
bool prepare_open_dialog(const QString &default_folder, const QString &caption, const QString &pattern,
                         QString &path);
