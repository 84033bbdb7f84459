#pragma once

#include <QSize>
#include <QString>

#include "listedit/cropdialog/croppedmainphoto.h"

class ImageView;

// The main-photo file of the list editor's main-photo page: a picture cut (or a video frame)
// written as a numbered file in the folder of new photos and connected as the row's new main
// photo, a photo row of its own that is only an illustration.

// The file for a new main photo in folder (a folder text ending with '/'): the number after
// running_number with ".JPG", ".EIM" when coded; while a file of that name exists, or a row of
// the Album names it (its file gone from the disk), the next number. The archive's running
// number itself is not advanced.
QString main_photo_file_path(const QString &folder, int running_number, bool coded);

// The size a cut is resampled to so that it does not look coarse: a cut that kept less than
// 80 % of a side grows, its aspect kept, until one side is as long as that side was before the
// cut (the height when the width lost more, else the width); no side outgrows the source. Other
// cuts keep their size.
QSize main_photo_cut_size(const QSize &before, const QSize &cut);

// Writes the view's picture as the new main photo of (list, row): asking for the name first when
// ask_name (a cancelled dialog writes nothing), the file written whole before any row is added,
// coded when the source is coded (a file of the coded name other than the one chosen is written
// over only when the user agrees). A chosen file that a photo row names already is written over
// as that row's picture, and that row becomes the main photo, no second row naming the file;
// one that a row of another list names is not written ("Файл уже подключен" and the row's
// title). A failed write shows the writer's message and leaves the archive as it was; a folder
// for new photos that cannot be made shows "Не удается записать файл". When no row can be added
// after the write, a file the write made goes and one the user chose to write over stays. The
// main photo's row, or -1.
int write_main_photo_file(int list, int row, const ImageView *view, const MainPhotoSource &source, bool ask_name);
