#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include "storage/safefilewrite.h"

// A picture written over the file a photo row of the current Album names is that row's picture
// from then on, whichever window wrote it and however the file was chosen. The row's small photo
// goes once the new picture is whole on the disk and about to take the file's name (the program
// ended between the two leaves it missing, to be made again from the file, never showing the
// picture as it was) and is made anew once the file is in place. A row whose file lies on another
// removable drive, where it is found again by its file's date, takes the date of the file written.

// The photo row whose file path is, as the index of connected files finds it; -1 for a file no
// photo row names.
int photo_row_of_file(const QString &path);

// The bytes written whole as the file at path (storage/safefilewrite.h), over photo_row's file
// (photo_row_of_file, or -1 when no row names it): its small photo goes between the bytes reaching
// the disk and the new file taking the name. A failed write leaves both as they were.
FileWriteResult write_photo_file_over(const QString &path, const QByteArray &bytes, int photo_row);

// After photo_row's file at path was written over: the row keeps the written file's date when that
// lies on another removable drive. Nothing for -1.
void keep_written_file_date(int photo_row, const QString &path);

// The same, and the row's small photo made anew from picture (told when that fails).
void renew_written_photo_row(int photo_row, const QString &path, const QImage &picture);

// The file source copied over path keeping its time (storage/filecopy.h), where photo_row
// (photo_row_of_file, or -1) names path: its small photo goes before the copy and is made again
// from the file as the copy leaves it. True when copied.
bool copy_over_photo_file(const QString &source, const QString &path, int photo_row);
