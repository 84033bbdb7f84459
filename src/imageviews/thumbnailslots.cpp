#include "imageviews/thumbnailslots.h"

#include <QFile>

#include "imageviews/coded/accesskey.h"
#include "imageviews/coded/codedpicture.h"
#include "imageviews/picturefiles/jpegreader.h"
#include "imageviews/picturefiles/picturereader.h"
#include "imageviews/pictureloading.h"
#include "model/accessors.h"
#include "model/listnumbers.h"
#include "storage/archivepaths.h"

bool thumbnail_load_failed = false;

namespace {

// Small photos are a few tens of kB; a file up to this size is read whole and its bytes kept by
// views that keep them. Larger files are read in pieces and not kept.
constexpr qint64 packed_file_limit = 256 * 1024;

// The whole file when it is a JPEG or PNG small enough to keep; empty otherwise.
QByteArray small_picture_file_bytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > packed_file_limit)
        return {};
    QByteArray bytes = file.readAll();
    if (!is_jpeg_data(bytes) && !is_png_data(bytes))
        return {};
    return bytes;
}

} // namespace

void set_thumbnail_from_file(int slot, ThumbnailSlots *view, const QString &path, bool coded)
{
    if (!view || slot < 0 || slot >= view->slot_count())
        return;
    if (thumbnail_load_failed && !QFile::exists(path)) {
        view->set_slot_image(slot, QImage());
        return;
    }
    const ThumbnailSource source{path, coded, view->slot_picture_side()};
    if (coded) {
        // A coded picture is never kept enciphered or plain beside the view: it is read again.
        const PictureRead read = read_image_file(path, true, access_code_key());
        if (read.ok())
            view->set_slot_read_image(slot, read.image, source, QByteArray());
        return;
    }
    if (view->keeps_packed_pictures()) {
        const QByteArray packed = small_picture_file_bytes(path);
        if (!packed.isEmpty()) {
            const PictureRead read = read_picture_data(packed, source.side);
            if (!read.ok())
                thumbnail_load_failed = true;
            view->set_slot_read_image(slot, read.image, source, read.ok() ? packed : QByteArray());
            return;
        }
    }
    const PictureRead read = read_picture_file(path, source.side);
    if (!read.ok())
        thumbnail_load_failed = true;
    view->set_slot_read_image(slot, read.image, source, QByteArray());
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
