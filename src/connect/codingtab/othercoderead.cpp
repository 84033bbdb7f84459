/*
 * Tries one coded picture with a typed code by deriving a temporary key, reading the file with it
 * and reporting a missing file apart from a wrong code.
 */
#include "connect/codingtab/othercoderead.h"

#include <QFileInfo>

#include "imageviews/coded/accesskey.h"
#include "imageviews/coded/codedpicture.h"
#include "imageviews/pictureloading.h"
#include "model/currentarchive.h"

PictureRead read_with_other_code(const QString &path, const QString &code)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return picture_failure(PictureError::missing);
    QByteArray salt = coded_picture_file_salt(path);
    if (salt.isEmpty())
        salt = current_archive().access_salt;
    AccessKey key = AccessKey::derive(code, salt);
    if (!key.is_set())
        return picture_failure(PictureError::wrong_code);
    PictureRead read = read_image_file(path, true, key);
    // Wiped before the result is judged, so the failure return below leaves no key behind either.
    key.wipe();
    if (!read.ok() || !read.deciphered)
        return picture_failure(PictureError::wrong_code);
    return read;
}
