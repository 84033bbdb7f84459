#pragma once

#include <QString>
#include <QStringList>

// Listing what a folder, or a folder tree, holds. Paths come back in their real case; compare
// them through normalize_path. Hidden entries are listed; extensions match without regard to
// case; links to folders are walked like folders, but no folder is ever entered twice, so a
// link that leads back into the tree ends there.

// The extensions scans leave out when asked to: the empty one (files without an extension)
// and the kind -1 extensions of file kinds.
extern QStringList scan_skip_extensions;
// Every folder found by the last walk, each ending with '/', a folder before its sub-folders.
extern QStringList folder_list;
extern int walk_counter;

void build_scan_skip_extensions();
bool extension_in_skip_list(const QString &path);

// The files of one folder whose names match "*." + extension ("*" for any); folders are never
// listed. Returns the size of paths.
int scan_folder_files(const QString &folder, QStringList &paths, const QString &extension, bool clear,
                      bool skip);
int scan_folder_files_with_skip_list(const QString &folder, QStringList &paths, const QString &extension,
                                     bool clear);
int list_folder_files(const QString &folder, QStringList &paths);

// Appends every sub-folder of the folder, at every depth, to folder_list; the Album's library
// folder and what it holds stay out (AlbumLibraryFolder).
void walk_subfolders(const QString &folder, bool clear);

// Appends the files of the folder and of every folder below it, at any depth, in their real case:
// each folder's files by name, then its sub-folders. Hidden files are listed; the Album's library
// folder below the folder stays out with what it holds (AlbumLibraryFolder); links to folders are
// walked, no folder twice. Progress goes to the wait window the caller shows. Returns the number
// of files appended.
int list_files_recursive(const QString &folder, QStringList &paths);

// Modes of find_files_in_folders.
enum FolderFileMode { all_files = 0, unconnected_files = 1, connected_files = 2 };

// Asked by find_files_in_folders whether a file of the given kind is connected to the archive;
// installed by the index of connected files. Without it no file counts as connected.
using ConnectedFileLookup = bool (*)(const QString &path, int kind);
extern ConnectedFileLookup connected_file_lookup;

int find_files_in_folders(const QString &folder, QStringList &paths, int mode);

class QFileInfo;
// One step of the walk: a found entry of parent_folder.
void walk_subfolders_step(const QFileInfo &entry, const QString &parent_folder);
