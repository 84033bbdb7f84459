#pragma once

#include <QString>

class ImageView;

// A cut picture written as the new main photo of a row: a new file in the folder of new photos,
// connected as a photo row of its own that is only an illustration, and made the row's main
// photo, the two rows referencing each other.

// The name of the new file: "_", the name part upper-cased, and ".JPG" (".EIM" when coded). The
// name part is cut short enough that the name, with the "_N" that a free name may need, stays
// within the 255 bytes a file name may take.
QString cropped_main_photo_name(const QString &name_part, bool coded);

// The free path of the new main photo of (list, row) in the folder of new photos: named after
// the row's main photo file, or after the row's title for a picture from the clipboard (or a row
// without a main photo), "_1", "_2" ... added when the name is taken. Coded when the picture is
// cut from a coded main photo. Empty while that folder is not decided.
QString cropped_main_photo_path(int list, int row, bool from_clipboard);

// What a new main photo is made from: a coded source gives the coded mark (its file is written
// coded), a secret one the secret mark.
struct MainPhotoSource
{
    bool coded = false;
    bool secret = false;
};

// Connects the written file at path as the new main photo of (list, row): a photo row titled
// "основное фото для " + the row's title, only an illustration, its own main photo, its path
// stored by its real place, the two rows referencing each other; its small photo made from the
// view. The new photo row, or -1 (with "Не могу добавить фото") when list 1 takes no row, and
// (with the message on letters outside the code page) when the information file cannot hold the path.
int connect_main_photo_file(int list, int row, const QString &path, const ImageView *view,
                            const MainPhotoSource &source);

// Writes the view's picture as the new main photo of (list, row). The file is written first,
// complete, before any row is added: a failed write leaves the archive as it was. A folder for
// new photos that cannot be made shows "Не удается записать файл". True when written and set.
bool write_cropped_main_photo(int list, int row, const ImageView *view, bool from_clipboard);
