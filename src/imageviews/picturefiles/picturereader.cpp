#include "imageviews/picturefiles/picturereader.h"

#include <QFile>
#include <QImageReader>

#include "imageviews/picturefiles/jpeg2000reader.h"
#include "imageviews/picturefiles/jpegreader.h"

namespace {

PictureRead read_with_qt(const QString &path)
{
    QImageReader::setAllocationLimit(max_decoded_megabytes);
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return picture_failure(PictureError::unreadable);
    return {image, PictureError::none};
}

} // namespace

PictureRead read_picture_file(const QString &path, int decode_box)
{
    QFile file(path);
    if (path.isEmpty() || !file.exists())
        return picture_failure(PictureError::missing);
    if (!file.open(QIODevice::ReadOnly))
        return picture_failure(PictureError::unreadable);
    const QByteArray head = file.read(16);
    file.close();
    if (is_jpeg_data(head))
        return read_jpeg_file(path, decode_box);
    if (is_jp2_data(head) || is_j2k_data(head))
        return read_jpeg2000_file(path);
    return read_with_qt(path);
}
