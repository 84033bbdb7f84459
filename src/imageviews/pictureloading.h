#pragma once

#include <QByteArray>
#include <QString>

#include "imageviews/coded/accesskey.h"
#include "imageviews/picturefiles/pictureread.h"

class ImageView;

// The one road by which pictures get from files into views: the file's load kind decides whether
// it is read as a coded picture (deciphered with the run's access code) or as a plain one.

// Load kinds, from the upper-case extension and, for small photos, the content.
constexpr int load_kind_plain = 0; // any other extension: any picture format
constexpr int load_kind_coded = 1; // "EIM"
constexpr int load_kind_coded_small_photo = 2; // "SPH" with PNG content
constexpr int load_kind_plain_small_photo = 3; // "SPH" with other content: JPEG
constexpr int load_kind_companion = 4; // "THM": the camera's JPEG companion

int image_file_load_kind(const QString &path);

// The readers behind the view operations below; each returns the picture or why there is none.
// decode_box > 0 lets JPEG files decode at a reduced scale (read_jpeg_data).
PictureRead read_image_file(const QString &path, bool coded, const AccessKey &key, int decode_box = 0);
// Coded for kinds 1 and 2, plain otherwise.
PictureRead read_image_by_kind(const QString &path, const AccessKey &key, int decode_box = 0);
// Coded for kinds 1 and 2, the JPEG reader for kinds 3 and 4 (whatever their content), plain
// for kind 0.
PictureRead read_image(const QString &path, const AccessKey &key, int decode_box = 0);

// What putting a read into a view does to the view's visibility.
enum class ViewShowing {
    keep, // left as it is
    show, // a picture shows the view
    show_or_hide, // a picture shows the view; a failed read hides it, but for a missing file
};

// A read into the view: on success the picture, fitted by fit_mode (viewfit.h); on failure an
// empty view whose load_error() says why.
void put_read_into_view(ImageView *view, const PictureRead &read, int fit_mode, ViewShowing showing);

// The core loader: a missing file clears the view and gives false; otherwise the view is hidden,
// the file read (coded or plain), and on success the picture fitted by fit_mode (viewfit.h) and
// the view shown. On failure the view stays hidden and empty; view->load_error() says why.
bool load_image_file_into_view(const QString &path, ImageView *view, bool coded, int fit_mode);
// load_image_file_into_view with coded = kind 1 or 2.
bool load_image_by_kind(const QString &path, ImageView *view, int fit_mode);
// By kind under the wait cursor, without fitting (read_image); false for a missing file.
bool load_image_into_view(const QString &path, ImageView *view);
// load_image_into_view under another code than the run's; the run's key is not touched. The
// code is turned into a key with the Album's salt; a wrong code leaves the view empty with
// load_error() == PictureError::wrong_code.
bool load_image_with_code(const QString &path, const QString &code, const QByteArray &salt, ImageView *view);
bool load_image_with_key(const QString &path, const AccessKey &key, ImageView *view);

void flip_view_image_horizontally(ImageView *view);

// Writes the view's picture as a coded picture under the run's access code, PNG compression
// 0..9. With make_new_name the file becomes the first free "<n>.EIM" (n = 1, 2, ...) in the
// path's folder, a name taken meanwhile never written over, and path is set to it. A failed write
// leaves the old file as it was. The view's picture is not changed. False for an empty path, no
// view or picture, no access code, or a failed write.
bool save_protected_png(QString &path, ImageView *view, int compression, bool make_new_name);
