#pragma once

#include <QString>
#include <QStringList>

// The sources folder ("_____Secret SRC") holds plain copies of photos that were encoded: what
// the coding window's page lists, destroys and moves, without the window.

// Every file under the folder, its sub-folders included; nothing below a link to a folder.
QStringList list_sources_folder(const QString &folder);

enum class SourcesFolderState { ready, no_files, no_folder, connected_files };

// Whether the folder may be destroyed or moved: it has found files, it exists, and none of its
// files is connected to the Album.
SourcesFolderState sources_folder_state(const QString &folder, const QStringList &found);

// The found files deleted outright, not to the trash (where plain copies of secret photos would
// stay readable); the number that could not be deleted.
int delete_sources_files(const QStringList &found);

// The folder removed when nothing but empty folders and links remain in it (a link goes, never
// what it points at). False when it is still there.
bool remove_emptied_folder(const QString &folder);
