#pragma once

#include <QString>

#include "model/archiverecords.h"

class AlbumNamedPaths;

// Where the connected files of an archive's rows lie. A row's path is kept relative to the
// Album, to the Album's parent folder, or to the mount root of a removable volume where it can,
// and found again on whichever removable volume holds it now. Lists and rows outside the archive
// read as nothing there and change nothing.

// Stores the path of a row of lists 1..5 in the form its place asks for; the stored text.
QString set_file_path(VIC2_BASE &archive, int list, int row, const QString &path);
// The same for many rows of one operation: names reads each folder's place once.
QString set_file_path(VIC2_BASE &archive, int list, int row, const QString &path, AlbumNamedPaths &names);
// The full path of a row's file (lists 1..5), or of the row's main photo for other lists.
QString full_file_path(VIC2_BASE &archive, int list, int row);
// The picture that stands for a row: its main photo's file, or the list's placeholder in the
// standard folder; "" when the photo may not be shown.
QString main_photo_path(VIC2_BASE &archive, int list, int row);

// The same for rows of the current archive ("" for a row that does not exist).
QString row_file_path(int list, int row); // file lists: the connected file; others: the main photo's
QString photo_file_path(int row);
QString row_main_photo_path(int list, int row);
// The file of the sound that goes with a row: for photos and documents their first sound
// reference, for subject rows the first of their sounds that is only an illustration; false
// when there is none (and for the video and sound lists themselves).
bool row_sound_file_path(int list, int row, QString &path);

// A row kept under the Album's parent folder whose stored path names a drive is stored again
// (set_file_path): 0 when it was, else 1.
int recheck_file_location(int list, int row);
int check_file_locations(); // rows of lists 1..5 whose path was stored again
