#pragma once

#include <QString>
#include <QStringList>

// The sources folder ("_____Secret SRC") holds plain copies of photos that were encoded: what
// the coding window's page lists, destroys and moves, without the window.

// Every file under the folder, its sub-folders included; nothing below a link to a folder and
// nothing that really lies in the Album's library. A folder that is a link, or whose real place
// lies in the library, lists nothing.
QStringList list_sources_folder(const QString &folder);

enum class SourcesFolderState { ready, no_files, no_folder, connected_files };

// Whether the folder may be destroyed or moved: it has found files, it exists, and none of its
// files is connected to the Album.
SourcesFolderState sources_folder_state(const QString &folder, const QStringList &found);

// The found files deleted as every deletion of the program deletes (to the trash, asking before
// a file the trash refuses goes for good); the number that could not be deleted. A folder that is
// a link deletes nothing (the link goes as a link), and a file that really lies in the library
// stays.
int delete_sources_files(const QString &folder, const QStringList &found);

// The folder removed when nothing but empty folders and links remain in it (a link goes, never
// what it points at; a folder that is a link is removed as a link). False when it is still there.
bool remove_emptied_folder(const QString &folder);
