#include "imageviews/picturefiles/picturereader.h"

#include <QFile>
#include <QImageReader>

#include "imageviews/picturefiles/jpeg2000reader.h"
#include "imageviews/picturefiles/jpegreader.h"
#include "imageviews/picturefiles/pcxreader.h"
#include "imageviews/picturefiles/targafooter.h"

namespace {

// format: the one the content showed, or empty for Qt to find it from the content.
PictureRead read_with_qt(const QString &path, const QByteArray &format = QByteArray())
{
    QImageReader::setAllocationLimit(max_decoded_megabytes);
    QImageReader reader(path, format);
    reader.setDecideFormatFromContent(format.isEmpty());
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
    if (is_pcx_data(head))
        return read_pcx_file(path);
    if (has_targa_footer(path))
        return read_with_qt(path, QByteArrayLiteral("tga"));
    return read_with_qt(path);
}
