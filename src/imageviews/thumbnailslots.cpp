#include "imageviews/thumbnailslots.h"

#include <QFile>

#include "imageviews/coded/accesskey.h"
#include "imageviews/picturefiles/picturereader.h"
#include "imageviews/pictureloading.h"
#include "model/accessors.h"
#include "model/listnumbers.h"
#include "storage/archivepaths.h"

bool thumbnail_load_failed = false;

void set_thumbnail_from_file(int slot, ThumbnailSlots *view, const QString &path, bool coded)
{
    if (!view || slot < 0 || slot >= view->slot_count())
        return;
    if (thumbnail_load_failed && !QFile::exists(path)) {
        view->set_slot_image(slot, QImage());
        return;
    }
    if (coded) {
        const PictureRead read = read_image_file(path, true, access_code_key());
        if (read.ok())
            view->set_slot_image(slot, read.image);
        return;
    }
    const PictureRead read = read_picture_file(path, view->slot_picture_side());
    if (!read.ok())
        thumbnail_load_failed = true;
    view->set_slot_image(slot, read.image);
}

void set_thumbnail_by_file_kind(int slot, ThumbnailSlots *view, const QString &path)
{
    const int kind = image_file_load_kind(path);
    set_thumbnail_from_file(slot, view, path, kind == load_kind_coded || kind == load_kind_coded_small_photo);
}

void set_thumbnail_from_item_file(int slot, ThumbnailSlots *view, const QString &path, int list, int row)
{
    if (list == photo_list && row >= 0)
        set_thumbnail_from_file(slot, view, path, row_photo_is_secret(list, row) != 0);
    else
        set_thumbnail_by_file_kind(slot, view, path);
}

void set_thumbnail_of_item(int slot, ThumbnailSlots *view, int list, int row)
{
    QString path = row_small_photo_path(list, row);
    if (!QFile::exists(path))
        path = row_file_path(list, row);
    set_thumbnail_from_item_file(slot, view, path, list, row);
}
