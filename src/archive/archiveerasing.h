#pragma once

#include <QString>
#include <QStringList>

// Erasing the whole archive in memory for a new Album in the same folder, in the steps the list
// editor runs between its questions. The Album folder, every connected file, the information
// file on disk and its backups stay; the small photos and the start-up picture go.

// Deletes the small-photo file of every row of the photo list, with a camera thumbnail
// ("<name>.THM") beside it. The small photos are the program's own cache, made again from the
// photos when wanted: they are removed for good, from one listing of the small-photo folder.
// A file that cannot be removed stays. The number of files removed.
int delete_photo_list_small_photos();

// The ".SPH" files still in the small-photo folder, by name.
QStringList leftover_small_photo_files();

// The question about leftover small photos: the first four names, a row of dots when there are
// four or more, and "Уничтожить ?".
QString leftover_small_photos_question(const QStringList &paths);

// The erased Album's start-up picture (the library folder's "Zelvo.jpg", made from its main
// photo), which the splash window and the main window's home view show for an Album without
// photos: it goes to the trash with the Album it pictures, so that the new one shows no picture
// of the old one, in this run or at the next start. A picture the trash refuses stays (the user
// was asked whether to delete it outright). True when none is left.
bool remove_startup_picture();

// The archive emptied, its change counter reset, the program's paths derived again from the
// Album folder and the derived data recomputed; it keeps the path of its information file, so
// that writing it replaces the file the next start reads. Then it counts one change, so that the
// empty archive is offered for writing at exit, and the possible references are collected anew
// (none). The new Album's set-up (title and standard rows) is left to the next start.
void clear_archive_for_new_album();
