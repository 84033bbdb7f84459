#pragma once

#include <QString>

class ImageView;

// Writing the picture of a view as the file of a photo row (list 1), with the row's small photo
// made again from the same picture.

// A coded row gets a coded picture under the path with the extension "EIM", which becomes the
// row's file, and the secret status; a plain row gets the path in the format of its extension.
// The row's path and status change only once the file is written, and the small photo is made
// again only then. A JPEG keeps the EXIF data of the row's file. A failed write shows "Проблемы
// с записью файла" with the path and the reason, and gives false; so does a coded row's path the
// information file cannot hold, with the refusal, before anything is written.
bool save_image_to_row(const QString &path, int photo_row, ImageView *view);
// The save dialog (JPEG preselected, path proposed, asking before a file is replaced) first:
// false when it is cancelled; else path becomes the chosen file and save_image_to_row follows.
bool save_image_to_row_with_dialog(QString &path, int photo_row, ImageView *view);
