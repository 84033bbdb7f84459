#include "imageviews/exif/exifupkeep.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstddef>

#include <exiv2/exiv2.hpp>

#include "imageviews/exif/exifrewrite.h"
#include "imageviews/exif/filetype.h"
#include "imageviews/exif/imageparams.h"
#include "imageviews/imageops/resample.h"
#include "imageviews/picturefiles/jpegreader.h"
#include "imageviews/picturefiles/jpegwriter.h"
#include "imageviews/picturefiles/wholefile.h"

namespace {

// The offset of the picture's own start-of-scan marker, found by walking the markers from the
// start (an EXIF thumbnail inside an APP1 block has markers of its own); -1 when there is none.
qsizetype main_scan_offset(const QByteArray &jpeg)
{
    qsizetype at = 2; // after the start-of-image marker
    while (at + 4 <= jpeg.size()) {
        if (uchar(jpeg[at]) != 0xFF)
            return -1;
        const uchar marker = uchar(jpeg[at + 1]);
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0xDA)
            return at;
        const int length = (uchar(jpeg[at + 2]) << 8) | uchar(jpeg[at + 3]);
        if (length < 2)
            return -1;
        at += 2 + length;
    }
    return -1;
}

// The size of the picture in the frame header that comes before the main scan; invalid when
// there is none.
QSize jpeg_frame_size(const QByteArray &jpeg)
{
    qsizetype at = 2;
    while (at + 4 <= jpeg.size()) {
        if (uchar(jpeg[at]) != 0xFF)
            return {};
        const uchar marker = uchar(jpeg[at + 1]);
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        if (marker == 0xDA)
            return {};
        const int length = (uchar(jpeg[at + 2]) << 8) | uchar(jpeg[at + 3]);
        if (length < 2)
            return {};
        // Start-of-frame markers C0 to CF, but for the tables C4 (Huffman), C8 and CC.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 7 || at + 9 > jpeg.size())
                return {};
            const int height = (uchar(jpeg[at + 5]) << 8) | uchar(jpeg[at + 6]);
            const int width = (uchar(jpeg[at + 7]) << 8) | uchar(jpeg[at + 8]);
            return width > 0 && height > 0 ? QSize(width, height) : QSize();
        }
        at += 2 + length;
    }
    return {};
}

// The EXIF thumbnail of a picture of the given size from a copy of it at any scale.
QByteArray exif_thumbnail_for_size(const QImage &picture, QSize size)
{
    if (picture.isNull() || size.width() <= 0)
        return QByteArray();
    const int height = std::max(
        1, int((qint64(exif_thumbnail_width) * size.height() + size.width() / 2) / size.width()));
    const QImage thumbnail = resample_image(picture, exif_thumbnail_width, height, ResampleFilter::triangle);
    return encode_jpeg(thumbnail, exif_thumbnail_quality);
}

// A whole JPEG: its scan is followed by the end-of-image marker (a file cut short has none; in
// the compressed data a 0xFF byte is never followed by 0xD9).
bool jpeg_is_whole(const QByteArray &jpeg)
{
    const qsizetype scan = main_scan_offset(jpeg);
    return scan >= 0 && jpeg.indexOf(QByteArray("\xFF\xD9", 2), scan) >= 0;
}

} // namespace

QByteArray exif_thumbnail_of(const QImage &picture)
{
    return exif_thumbnail_for_size(picture, picture.size());
}

void update_exif_thumbnail(ImageParams &params, const QImage &picture)
{
    params.EXIF_HasEXIFData = true;
    params.EXIF_Thumbnail = exif_thumbnail_of(picture);
}

void fit_exif_to_picture(Exiv2::ExifData &exif, const QImage &picture)
{
    fit_exif_to_size(exif, picture.size(), picture);
}

void fit_exif_to_size(Exiv2::ExifData &exif, QSize size, const QImage &reduced)
{
    if (exif.empty())
        return;
    exif["Exif.Photo.PixelXDimension"] = uint32_t(std::max(0, size.width()));
    exif["Exif.Photo.PixelYDimension"] = uint32_t(std::max(0, size.height()));
    const QByteArray thumbnail = exif_thumbnail_for_size(reduced, size);
    Exiv2::ExifThumb exif_thumbnail(exif);
    exif_thumbnail.erase();
    if (!thumbnail.isEmpty())
        exif_thumbnail.setJpegThumbnail(reinterpret_cast<const Exiv2::byte *>(thumbnail.constData()),
                                        long(thumbnail.size()));
}

QByteArray jpeg_with_fitted_exif(const QByteArray &jpeg, const QImage &stored)
{
    const QSize size = jpeg_frame_size(jpeg);
    if (!size.isValid() || !jpeg_is_whole(jpeg))
        return {};
    bool read = false;
    bool has_exif = false;
    const QByteArray fitted = jpeg_with_edited_exif(jpeg, [&](Exiv2::ExifData &exif, const QByteArray &) {
        read = true;
        has_exif = !exif.empty();
        if (!has_exif)
            return false; // nothing to fit: the picture need not be decoded
        QImage picture = stored;
        if (picture.isNull()) {
            // The thumbnail is small: a reduced decode is enough for it.
            PictureRead decoded
                = read_jpeg_data(reinterpret_cast<const uchar *>(jpeg.constData()), std::size_t(jpeg.size()),
                                 exif_thumbnail_width, JpegOrientation::as_stored);
            if (!decoded.ok())
                return false;
            picture = std::move(decoded.image);
        }
        fit_exif_to_size(exif, size, picture);
        return true;
    });
    if (read && !has_exif)
        return jpeg;
    return fitted;
}

bool jpeg_lossless_update_exif(const QString &path)
{
    if (!QFileInfo(path).isFile() || file_type_of_file(path) != file_type_jpeg)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    file.close();
    const QByteArray fitted = jpeg_with_fitted_exif(bytes);
    if (fitted.isEmpty())
        return false;
    // Bytes without EXIF data come back as they are: the file stays untouched.
    if (fitted.constData() == bytes.constData())
        return true;
    return bool(write_whole_file(path, fitted));
}
