#pragma once

#include <QString>
#include <QStringList>

#include "model/archiverecords.h"

class AlbumNamedPaths;

// Whether the information file can hold the path of a file a row is to name. A row keeps its
// file's path as set_file_path stores it, written in the code page of the information file: a
// path with a name that is no valid text, or with a letter outside the code page, would make
// every later write of the Album fail. Such a file is refused before any row is made.

// The text set_file_path stores for the path, and the kind of place it is kept relative to. A file
// of the Album is stored as the Album names it (storage/realfolders.h).
QString stored_path_text(const VIC2_BASE &archive, const QString &path, int &path_kind);
// The same for many paths: names reads each folder's place once.
QString stored_path_text(const VIC2_BASE &archive, const QString &path, int &path_kind,
                         AlbumNamedPaths &names);
// True when the information file of the archive can hold the path as a row stores it.
bool archive_can_hold_path(const VIC2_BASE &archive, const QString &path);
bool archive_can_hold_path(const VIC2_BASE &archive, const QString &path, AlbumNamedPaths &names);
// The same for the current archive; false after telling the user, with the path, when it cannot.
bool path_holdable_or_told(const QString &path);
// The files a run over many files refused for their paths, told once when the run ends: the
// first ones named, with their count when there are more. Nothing for none.
void tell_unholdable_files(const QStringList &paths);
// The message's text.
QString unholdable_files_text(const QStringList &paths);
