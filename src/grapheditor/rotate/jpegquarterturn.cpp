#include "grapheditor/rotate/jpegquarterturn.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <turbojpeg.h>

#include <algorithm>
#include <cstddef>

#include "grapheditor/rotate/blockmeans.h"
#include "imageviews/exif/exifupkeep.h"
#include "imageviews/exif/jpegexifblock.h"
#include "imageviews/picturefiles/exiforientation.h"
#include "imageviews/picturefiles/jpegreader.h"
#include "imageviews/picturefiles/wholefile.h"
#include "imageviews/smallphotos/smallphotoimage.h"
#include "storage/filedeletion.h"

namespace {

// The transform that turns by degrees counter-clockwise; TJXOP_NONE for no quarter turn.
int quarter_transform(int degrees)
{
    switch (((degrees % 360) + 360) % 360) {
    case 90:
        return TJXOP_ROT270;
    case 180:
        return TJXOP_ROT180;
    case 270:
        return TJXOP_ROT90;
    default:
        return TJXOP_NONE;
    }
}

bool looks_like_jpeg(const QByteArray &bytes)
{
    return bytes.size() > 4 && uchar(bytes[0]) == 0xFF && uchar(bytes[1]) == 0xD8;
}

} // namespace

namespace {

// The turn of JPEG bytes; with planes, they are filled from the turned coefficients on the way.
QByteArray turned_jpeg_bytes(const QByteArray &jpeg, int degrees, EighthPlanes *planes)
{
    const int operation = quarter_transform(degrees);
    if (operation == TJXOP_NONE || !looks_like_jpeg(jpeg))
        return {};
    tjhandle handle = tjInitTransform();
    if (!handle)
        return {};
    tjtransform transform {};
    transform.op = operation;
    // Refused rather than trimmed when an edge block would not stay whole; markers are copied.
    transform.options = TJXOPT_PERFECT;
    if (planes) {
        transform.data = planes;
        transform.customFilter = collect_eighth_planes;
    }
    unsigned char *turned = nullptr;
    unsigned long turned_size = 0;
    QByteArray result;
    if (tjTransform(handle, reinterpret_cast<const unsigned char *>(jpeg.constData()), jpeg.size(), 1, &turned,
                    &turned_size, &transform, 0)
        == 0)
        result = QByteArray(reinterpret_cast<const char *>(turned), qsizetype(turned_size));
    tjFree(turned);
    tjDestroy(handle);
    return result;
}

} // namespace

QByteArray jpeg_turned_losslessly(const QByteArray &jpeg, int degrees)
{
    return turned_jpeg_bytes(jpeg, degrees, nullptr);
}

LosslessTurn turn_jpeg_file_losslessly(const QString &path, int degrees, QImage *small_source)
{
    if (small_source)
        *small_source = QImage();
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        return LosslessTurn::failed;
    const QByteArray bytes = source.readAll();
    source.close();
    if (!looks_like_jpeg(bytes))
        return LosslessTurn::impossible;
    if (quarter_transform(degrees) == TJXOP_NONE)
        return degrees % 360 == 0 ? LosslessTurn::written : LosslessTurn::impossible;
    // The turned picture at an eighth of its size comes from the coefficients the turn handles,
    // for the EXIF thumbnail and the small photo alike, as a reduced decode would give it.
    EighthPlanes planes;
    const bool collect = prepare_eighth_planes(planes, bytes);
    const QByteArray turned = turned_jpeg_bytes(bytes, degrees, collect ? &planes : nullptr);
    if (turned.isEmpty())
        return LosslessTurn::impossible;
    const int reduced_box = std::max(exif_thumbnail_width, small_photo_side);
    QImage stored = collect ? picture_from_eighth_planes(planes, turned, reduced_box) : QImage();
    planes = EighthPlanes();
    if (stored.isNull() && small_source) {
        // Otherwise one reduced decode of the turned picture serves both.
        PictureRead read = read_jpeg_data(reinterpret_cast<const uchar *>(turned.constData()),
                                          std::size_t(turned.size()), reduced_box, JpegOrientation::as_stored);
        if (read.ok())
            stored = std::move(read.image);
    }
    // EXIF data the library refuses does not stop the turn.
    QByteArray fitted = jpeg_with_fitted_exif(turned, stored);
    const QByteArray &written = fitted.isEmpty() ? turned : fitted;
    if (!QFileInfo(path).isWritable())
        make_file_writable(false, path);
    if (!write_whole_file(path, written))
        return LosslessTurn::failed;
    if (small_source && !stored.isNull()) {
        QBuffer exif_reader;
        exif_reader.setData(written);
        exif_reader.open(QIODevice::ReadOnly);
        const int orientation = exif_orientation_in_tiff(jpeg_exif_block(exif_reader));
        *small_source = orientation == upright_orientation ? stored : upright_picture(stored, orientation);
    }
    return LosslessTurn::written;
}
