/*
 * Carries pictures from files into an ImageView and saves a view's picture in coded form. The
 * extension, and for SPH files the first bytes, give a load kind, which picks the coded, plain or
 * JPEG reader. The loaders hand what was read to put_read_into_view, which either records the
 * error and empties the view or sets and fits the picture. Saving goes the other way: the view's
 * picture is encoded under the run's key and written as a whole file.
 */
#include "imageviews/pictureloading.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>

#include "imageviews/coded/codedpicture.h"
#include "imageviews/imageops/basicops.h"
#include "imageviews/imageview.h"
#include "imageviews/picturefiles/jpegreader.h"
#include "imageviews/picturefiles/picturereader.h"
#include "imageviews/picturefiles/wholefile.h"
#include "imageviews/viewfit.h"
#include "model/waitcursor.h"
#include "storage/pathtexts.h"

namespace {

// A file that cannot be opened counts as not PNG, so a missing SPH file gets the plain small photo
// kind.
bool file_starts_as_png(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return is_png_data(file.read(8));
}

// Bounds the retries of save_protected_png, so that a folder where names keep being taken cannot
// hold it for ever.
constexpr int free_name_attempts = 100;

// The first "<n>.EIM" of the folder that no file has, in any case of its letters.
QString first_free_coded_name(const QString &folder)
{
    // Folders, hidden and system entries occupy a name too. Names are upper-cased to match the
    // candidates: with "1.eim" and "3.EIM" present the result is "2.EIM".
    QSet<QString> taken;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System);
    for (const QString &name : names)
        taken.insert(name.toUpper());
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("%1.EIM").arg(n);
        if (!taken.contains(name))
            return as_folder_text(folder) + name;
    }
}

} // namespace

void put_read_into_view(ImageView *view, const PictureRead &read, int fit_mode, ViewShowing showing)
{
    if (!read.ok()) {
        // A read can fail with error none when its image is null; it is recorded as unreadable so
        // that the failure still has a reason.
        view->set_load_error(read.error == PictureError::none ? PictureError::unreadable : read.error);
        view->clear();
        if (showing == ViewShowing::show_or_hide && read.error != PictureError::missing)
            view->set_shown(false);
        return;
    }
    view->set_load_error(PictureError::none);
    view->set_image(read.image);
    fit_view_by_mode(view, fit_mode);
    // Shown only after fitting, so that a hidden view does not appear with the picture still
    // unfitted.
    if (showing != ViewShowing::keep)
        view->set_shown(true);
}

int image_file_load_kind(const QString &path)
{
    const QString extension = upper_extension_of_path(path);
    if (extension == QLatin1String("SPH"))
        return file_starts_as_png(path) ? load_kind_coded_small_photo : load_kind_plain_small_photo;
    if (extension == QLatin1String("EIM"))
        return load_kind_coded;
    if (extension == QLatin1String("THM"))
        return load_kind_companion;
    return load_kind_plain;
}

// Existence is tested first, so that a missing file gets its own error whichever reader would
// follow. The decode box has no effect on a coded picture.
PictureRead read_image_file(const QString &path, bool coded, const AccessKey &key, int decode_box)
{
    if (path.isEmpty() || !QFile::exists(path))
        return picture_failure(PictureError::missing);
    if (coded)
        return read_coded_picture_file(path, key);
    return read_picture_file(path, decode_box);
}

// Small photos and companions that are not coded go to read_picture_file, which looks at the
// content: a THM file holding a PNG is read here, while read_image would give it to the JPEG
// reader.
PictureRead read_image_by_kind(const QString &path, const AccessKey &key, int decode_box)
{
    const int kind = image_file_load_kind(path);
    return read_image_file(path, kind == load_kind_coded || kind == load_kind_coded_small_photo, key,
                           decode_box);
}

PictureRead read_image(const QString &path, const AccessKey &key, int decode_box)
{
    const int kind = image_file_load_kind(path);
    if (kind == load_kind_plain_small_photo || kind == load_kind_companion)
        return read_jpeg_file(path, decode_box);
    return read_image_file(path, kind == load_kind_coded || kind == load_kind_coded_small_photo, key,
                           decode_box);
}

bool load_image_file_into_view(const QString &path, ImageView *view, bool coded, int fit_mode)
{
    if (!view)
        return false;
    if (path.isEmpty() || !QFile::exists(path)) {
        view->set_load_error(PictureError::missing);
        view->clear();
        return false;
    }
    CursorWait wait;
    // Hidden before the read, and ViewShowing::show reveals it only on success; that is how a
    // failed load ends hidden. A missing file has already returned above without this step.
    view->set_shown(false);
    put_read_into_view(view, read_image_file(path, coded, access_code_key()), fit_mode, ViewShowing::show);
    return !view->load_aborted();
}

bool load_image_by_kind(const QString &path, ImageView *view, int fit_mode)
{
    const int kind = image_file_load_kind(path);
    return load_image_file_into_view(
        path, view, kind == load_kind_coded || kind == load_kind_coded_small_photo, fit_mode);
}

bool load_image_with_key(const QString &path, const AccessKey &key, ImageView *view)
{
    if (!view)
        return false;
    CursorWait wait;
    const int kind = image_file_load_kind(path);
    if (kind == load_kind_plain_small_photo || kind == load_kind_companion) {
        // The camera's JPEG reader, whatever the content; the view's visibility is left alone.
        put_read_into_view(view, read_jpeg_file(path, 0), fit_none, ViewShowing::keep);
        return !view->load_aborted();
    }
    if (path.isEmpty() || !QFile::exists(path)) {
        view->set_load_error(PictureError::missing);
        view->clear();
        return false;
    }
    view->set_shown(false);
    put_read_into_view(
        view, read_image_file(path, kind == load_kind_coded || kind == load_kind_coded_small_photo, key),
        fit_none, ViewShowing::show);
    return !view->load_aborted();
}

bool load_image_into_view(const QString &path, ImageView *view)
{
    return load_image_with_key(path, access_code_key(), view);
}

bool load_image_with_code(const QString &path, const QString &code, const QByteArray &salt, ImageView *view)
{
    const AccessKey key = AccessKey::derive(code, salt);
    // An unset key ends the load before the file is looked at, and set_shown is not called.
    if (!key.is_set()) {
        if (view) {
            view->set_load_error(PictureError::no_code);
            view->clear();
        }
        return false;
    }
    return load_image_with_key(path, key, view);
}

void flip_view_image_horizontally(ImageView *view)
{
    if (!view || view->is_empty())
        return;
    view->set_image_keeping_zoom(flipped_horizontally(view->image()));
}

bool save_protected_png(QString &path, ImageView *view, int compression, bool make_new_name)
{
    if (path.isEmpty() || !view || view->is_empty() || !access_code_key().is_set())
        return false;
    CursorWait wait;
    // Encoded once, ahead of the loop, because the bytes do not depend on the file's name.
    const QByteArray coded = encode_coded_picture(view->image(), access_code_key(), compression, access_code_key().salt());
    if (!make_new_name)
        return bool(write_whole_file(path, coded));
    // A free name another program takes meanwhile is never written over: the next one is tried.
    for (int attempt = 0; attempt < free_name_attempts; ++attempt) {
        // The folder is listed anew for each attempt. If another program creates 4.EIM between the
        // listing and the write, the write fails with EEXIST and the next listing passes over that
        // name.
        const QString target = first_free_coded_name(QFileInfo(path).path());
        const FileWriteResult written = write_whole_file(target, coded, ExistingFile::kept);
        if (written) {
            path = target;
            return true;
        }
        // Only a taken name is worth another try; an error such as a full disk would come back
        // under the next name too.
        if (written.system_error != EEXIST)
            return false;
    }
    return false;
}
