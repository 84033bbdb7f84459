/*
 * Writes a picture as a JPEG in one straight run: 24-bit conversion, size from the width limit,
 * resampling, encoding, saving. An empty input or a failed step ends it with false.
 */
#include "connect/connecttab/startuppicturefile.h"

#include "imageviews/imageops/basicops.h"
#include "imageviews/imageops/resample.h"
#include "imageviews/picturefiles/jpegwriter.h"
#include "imageviews/picturefiles/wholefile.h"
#include "storage/startupphoto.h"

namespace {
constexpr int startup_picture_quality = 100;
}

bool write_startup_picture(const QImage &picture, const QString &path, int width_limit)
{
    if (picture.isNull() || path.isEmpty())
        return false;
    QImage written = to_24bit(picture);
    const QSize size = startup_photo_size(written.width(), written.height(), width_limit);
    // A picture already of the right size skips the resampling and keeps its pixels.
    if (size != written.size())
        written = resample_image(written, size.width(), size.height(), ResampleFilter::lanczos3);
    const QByteArray jpeg = encode_jpeg(written, startup_picture_quality);
    if (jpeg.isEmpty())
        return false;
    return bool(write_whole_file(path, jpeg));
}
