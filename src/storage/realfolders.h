#pragma once

#include <QString>

class AlbumLibraryFolder;

// Folders judged by where they are on disk, not by how a path names them: a path through a link
// lies where the link leads. A path that is not there yet (a folder still to be made) is judged by
// the nearest folder above it that is.

// Whether the path's real place is the library folder or lies inside it: a link in the Album to
// "___Lib/_STD_", or a file reached through one, is inside the library.
bool real_place_is_in_library(const AlbumLibraryFolder &library, const QString &path);

// Whether the folder's real folder is the Album folder's real folder or one above it: a link
// elsewhere to the Album folder holds the Album.
bool real_folder_holds_album_folder(const QString &folder);

// Whether the folder the path's file lies in is, where it really is, the given folder (which must
// be there) or one inside it: a file reached through a link to that folder lies in it, while a
// link itself lies where it is, wherever it leads.
bool real_folder_of_file_lies_in(const QString &path, const QString &folder);

// Whether the path itself is a link (what it leads to not regarded).
bool path_is_link(const QString &path);
