/*
 * Makes the small photos of photo_list rows and writes them through the small-photo file
 * functions. Most entry points differ only in the picture and flags they give make_reporting,
 * which gets the source, scales it, chooses coded or plain and writes. write_made_small_photo
 * takes content that is ready and skips those steps, and ensure_small_photo acts only when the
 * file is absent. Nothing is written while editing_allowed is 0.
 */
#include "imageviews/smallphotos/smallphotomaker.h"

#include <QFile>
#include <QImage>

#include "imageviews/coded/accesskey.h"
#include "imageviews/imageops/basicops.h"
#include "imageviews/imageview.h"
#include "imageviews/rowpictures.h"
#include "imageviews/smallphotos/smallphotofiles.h"
#include "imageviews/smallphotos/smallphotoimage.h"
#include "model/accessors.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/programsettings.h"
#include "model/secretview.h"
#include "model/smallphototargets.h"
#include "model/waitcursor.h"
#include "services/smallphotowriteerror.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/infofile.h"
#include "texts/catalogue_texts.h"

namespace {

SmallPhotoMade make_reporting(int list, int row, const QImage *picture, bool report_unreadable,
                              bool report_write, bool new_name)
{
    // An Album opened without its access code is only viewed: its views read the pictures.
    if (list != photo_list || editing_allowed == 0)
        return SmallPhotoMade::not_written;
    CursorWait wait;
    // Written where the row's small photo belongs even while this run may not show the row (the
    // graphic editor writes a coded photo then): never to an empty path.
    QString path = small_photo_target(row);

    QImage source;
    if (picture && !picture->isNull()) {
        source = to_24bit(*picture);
    } else {
        // Set only around this read and cleared before the result is examined, so that a failed
        // read does not leave it on.
        making_small_photo = 1; // the other-drive date question answers "show" meanwhile
        // Decoded at a reduced scale: a small photo never needs the whole of a large JPEG.
        const PictureRead read = read_item_image(photo_list, row, small_photo_side);
        making_small_photo = 0;
        if (!read.ok()) {
            if (report_unreadable)
                show_message(t_problemy_chteniya_fajla_2 + row_file_path(photo_list, row));
            return SmallPhotoMade::unreadable;
        }
        source = to_24bit(read.image);
    }

    // Asked for only after the source was obtained: an unreadable picture returns before a new
    // name is requested.
    if (new_name)
        path = new_small_photo_target(row);
    if (source.width() <= 0 || source.height() <= 0)
        return SmallPhotoMade::not_written;
    // The filter choice is looked up on each call, so a change of the buttons' state takes effect
    // with the next small photo.
    const QImage small = small_photo_image(source, small_photo_filter(small_photo_filter_choice));
    const bool coded = row_photo_is_secret(photo_list, row) != 0;
    const bool written = write_small_photo_picture(small, path, coded);
    // Without the access code a coded small photo is not written at all: no disk is at fault.
    if (!written && report_write && !(coded && !access_code_is_set()))
        show_small_photo_write_error(photo_list, row, path);
    // Reached after a failed write too. A successful one was already counted in
    // write_small_photo_content, so it makes two calls.
    count_archive_change(1);
    return written ? SmallPhotoMade::written : SmallPhotoMade::not_written;
}

} // namespace

SmallPhotoMade write_small_photo_of_row(int row, bool report_unreadable, bool new_name)
{
    return make_reporting(photo_list, row, nullptr, report_unreadable, true, new_name);
}

// Writes content that was encoded beforehand; small serves only for the null test. The content
// goes out as plain without asking whether the row is secret, so callers must pass it for uncoded
// rows only.
SmallPhotoMade write_made_small_photo(int row, const QImage &small, const QByteArray &content,
                                      bool new_name)
{
    CursorWait wait;
    if (small.isNull() || editing_allowed == 0)
        return SmallPhotoMade::not_written;
    const QString path = new_name ? new_small_photo_target(row) : small_photo_target(row);
    const bool written = write_plain_small_photo_content(content, path);
    if (!written)
        show_small_photo_write_error(photo_list, row, path);
    count_archive_change(1);
    return written ? SmallPhotoMade::written : SmallPhotoMade::not_written;
}

// One report flag governs both the read and the write message, and the result no longer tells an
// unreadable source from a failed write.
bool make_small_photo_from_picture(int list, int row, const QImage *picture, bool report, bool new_name)
{
    return make_reporting(list, row, picture, report, report, new_name) == SmallPhotoMade::written;
}

// A failed read stays silent here and comes back as unreadable for the caller to handle, while a
// failed write is shown. Without a view, or with an empty one, the row's own picture is read.
SmallPhotoMade write_small_photo_in_run(int row, const ImageView *view)
{
    const QImage *picture = view && !view->is_empty() ? &view->image() : nullptr;
    return make_reporting(photo_list, row, picture, false, true, false);
}

bool make_small_photo(int list, int row, const ImageView *source, bool report, bool new_name)
{
    const QImage *picture = source && !source->is_empty() ? &source->image() : nullptr;
    return make_small_photo_from_picture(list, row, picture, report, new_name);
}

// The false silences the messages of make_reporting only; the file-writing functions may still
// tell a failed write while file_messages_on is set.
bool write_small_photo_from_file(int photo_row)
{
    return make_small_photo(photo_list, photo_row, nullptr, false, true);
}

bool write_small_photo_from_view(int list, int row, const ImageView *view)
{
    return make_small_photo(list, row, view, true, false);
}

bool rewrite_small_photo_from_view(int list, int row, int unused, const ImageView *view)
{
    Q_UNUSED(unused);
    return write_small_photo_from_view(list, row, view);
}

// Fills in a small photo that does not exist yet, from the view when it holds a picture and
// otherwise from the row's file. An existing file is left as it is, even if the picture has
// changed.
void ensure_small_photo(int list, int row, const ImageView *view)
{
    if (program_settings().background_small_photos == 0 || list != photo_list || editing_allowed == 0)
        return;
    if (QFile::exists(row_small_photo_path(photo_list, row)))
        return;
    QImage picture;
    if (view && !view->is_empty()) {
        picture = view->image();
    } else {
        // A hidden secret row or an unreadable file ends here, before the archive is marked
        // changed.
        const PictureRead read = read_photo_row_image(row, small_photo_side);
        if (!read.ok())
            return;
        picture = read.image;
    }
    mark_archive_changed();
    // Handing over the picture spares make_reporting a second read of the file; its result is
    // ignored, and the archive stays marked changed even if the write fails.
    make_small_photo_from_picture(photo_list, row, &picture, false, false);
}
