#include "connect/coding/photodecoding.h"

#include <QBuffer>
#include <QImageWriter>

#include <algorithm>

#include "connect/coding/codedfilenames.h"
#include "connect/coding/photoencoding.h"
#include "imageviews/exif/exifcarry.h"
#include "imageviews/imageops/basicops.h"
#include "imageviews/imageview.h"
#include "imageviews/picturefiles/jpegwriter.h"
#include "imageviews/picturefiles/wholefile.h"
#include "imageviews/picturewriters/imagewriter.h"
#include "imageviews/smallphotos/smallphotomaker.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/waitcursor.h"
#include "storage/archivepaths.h"
#include "storage/pathtexts.h"
#include "texts/catalogue_texts.h"

namespace {

// Qt's PNG writer takes a quality of 0..100 and maps it to zlib's level (100 - q) * 9 / 91.
QByteArray png_at_compression(const QImage &picture, int compression)
{
    compression = std::clamp(compression, 0, 9);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(100 - (compression * 91 + 8) / 9);
    if (!writer.write(picture))
        return {};
    return bytes;
}

// The picture's pixels alone: a picture read from a coded file still carries the coded file's
// text chunk (its nonce, tag and salt), which a plain file must not take along, or readers would
// take it for coded.
QImage pixels_only(const QImage &picture)
{
    return QImage(picture.constBits(), picture.width(), picture.height(), picture.bytesPerLine(), picture.format())
        .copy();
}

} // namespace

bool write_decoded_copy(int row, QString &path, bool with_dialog, bool png, ImageView *view, int level)
{
    if (row < 0 || !view || view->is_empty())
        return false;
    if (with_dialog) {
        path = decoded_name_beside(photo_file_path(row), png);
        return write_image_file(path, true, true, 0, 0, view, photo_list, row);
    }
    path = decoded_copy_path(row, png);
    return write_decoded_copy_to(row, path, png, view, level);
}

QString decoded_copy_path(int row, bool png)
{
    return unique_file_name(decoded_name_beside(photo_file_path(row), png), true);
}

bool write_decoded_copy_to(int row, const QString &path, bool png, ImageView *view, int level)
{
    if (row < 0 || !view || view->is_empty())
        return false;
    CursorWait wait;
    const QImage picture = pixels_only(to_24bit(view->image()));
    // A new JPEG carries the EXIF data the coded file kept of its source (the camera, the dates).
    const QByteArray bytes = png ? png_at_compression(picture, level)
                                 : jpeg_with_exif_of(encode_jpeg(picture, std::clamp(level, 50, 100)),
                                                     photo_file_path(row), picture);
    if (!write_whole_file(path, bytes, ExistingFile::kept)) {
        show_message(t_problemy_s_zapisyu_fajla_2 + QStringLiteral("\n\n") + path);
        return false;
    }
    return true;
}

void set_decoded_file_of_row(int row, const QString &path, bool clear_secret, ImageView *view)
{
    VIC2_ELEMENT *element = archive_row(photo_list, row);
    if (!element)
        return;
    set_file_path(current_archive(), photo_list, row, path);
    element->coded = 0;
    if (clear_secret)
        element->secret = 0;
    count_archive_change(0);
    write_small_photo_from_view(photo_list, row, view);
}

bool put_decoded_file_in_row(int row, const QString &path, bool clear_secret, ImageView *view)
{
    if (!archive_row(photo_list, row))
        return false;
    set_decoded_file_of_row(row, path, clear_secret, view);
    return write_rows_before_their_old_files_go() == 1;
}
