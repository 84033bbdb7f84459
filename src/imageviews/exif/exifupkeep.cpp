#include "imageviews/exif/exifupkeep.h"

#include <QFileInfo>

#include <exiv2/exiv2.hpp>

#include "imageviews/exif/exifrewrite.h"
#include "imageviews/exif/filetype.h"
#include "imageviews/exif/imageparams.h"
#include "imageviews/imageops/resample.h"
#include "imageviews/picturefiles/jpegreader.h"
#include "imageviews/picturefiles/jpegwriter.h"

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
    if (picture.isNull() || picture.width() <= 0)
        return QByteArray();
    const int height = std::max(
        1, int((qint64(exif_thumbnail_width) * picture.height() + picture.width() / 2) / picture.width()));
    const QImage thumbnail = resample_image(picture, exif_thumbnail_width, height, ResampleFilter::triangle);
    return encode_jpeg(thumbnail, exif_thumbnail_quality);
}

void update_exif_thumbnail(ImageParams &params, const QImage &picture)
{
    params.EXIF_HasEXIFData = true;
    params.EXIF_Thumbnail = exif_thumbnail_of(picture);
}

void fit_exif_to_picture(Exiv2::ExifData &exif, const QImage &picture)
{
    if (exif.empty())
        return;
    exif["Exif.Photo.PixelXDimension"] = uint32_t(picture.width());
    exif["Exif.Photo.PixelYDimension"] = uint32_t(picture.height());
    const QByteArray thumbnail = exif_thumbnail_of(picture);
    Exiv2::ExifThumb exif_thumbnail(exif);
    exif_thumbnail.erase();
    if (!thumbnail.isEmpty())
        exif_thumbnail.setJpegThumbnail(reinterpret_cast<const Exiv2::byte *>(thumbnail.constData()),
                                        long(thumbnail.size()));
}

bool jpeg_lossless_update_exif(const QString &path)
{
    if (!QFileInfo(path).isFile() || file_type_of_file(path) != file_type_jpeg)
        return false;
    return rewrite_jpeg_exif(path, [](Exiv2::ExifData &exif, const QByteArray &file) {
        if (!jpeg_is_whole(file))
            return false;
        const PictureRead read
            = read_jpeg_data(reinterpret_cast<const uchar *>(file.constData()), std::size_t(file.size()), 0,
                             JpegOrientation::as_stored); // EXIF describes the stored picture
        if (!read.ok())
            return false;
        fit_exif_to_picture(exif, read.image);
        return true;
    });
}
