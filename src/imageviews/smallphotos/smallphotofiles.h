#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

class ImageView;

// Small-photo files: reading one into a view, and writing one with the archive's bookkeeping.

// Reads a small-photo file: coded with the run's access code, plain with the JPEG reader
// whatever its content. The view is hidden first and shown exactly when the read worked; the
// result is whether it ends shown (false for a missing file).
bool load_small_photo_into_view(const QString &path, ImageView *view, bool coded);

// Writes a small-photo file from its picture: the folder is made first when it is not there or
// while small_photo_folder_check is set (the flag cleared when it then exists; a folder that
// cannot be made is told as "Не могу создать папку _SPH_" and nothing is written); a file already
// there is written over;
// coded pictures as coded PNG, plain ones as JPEG. A written file is listed in
// written_small_photos and counts one change on both change counters. A failed write tells the
// user (while the setting file_messages_on is on) and offers to stop such messages for the run. A
// coded small photo is not written while no access code is set (false, without a message).
bool write_small_photo_picture(const QImage &small_photo, const QString &path, bool coded);
// The same for a plain small photo whose file content was coded already (small_photo_file_content,
// as a worker makes it); false for an empty path.
bool write_plain_small_photo_content(const QByteArray &content, const QString &path);
// The same with the view's picture; false without a view.
bool write_small_photo_file(const ImageView *view, const QString &path, bool coded);
bool write_plain_small_photo_file(const ImageView *view, const QString &path);
