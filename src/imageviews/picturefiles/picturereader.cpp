#include "imageviews/picturefiles/picturereader.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <cstring>

#include "imageviews/picturefiles/jpeg2000reader.h"
#include "imageviews/picturefiles/jpegreader.h"
#include "imageviews/picturefiles/pcxreader.h"
#include "imageviews/picturefiles/targafooter.h"

namespace {

// format: the one the content showed, or empty for Qt to find it from the content.
PictureRead read_with_qt(QImageReader &reader, const QByteArray &format = QByteArray())
{
    QImageReader::setAllocationLimit(max_decoded_megabytes);
    if (!format.isEmpty())
        reader.setFormat(format);
    reader.setDecideFormatFromContent(format.isEmpty());
    reader.setAutoTransform(false);
    if (png_claims_more_than_file_holds(reader))
        return picture_failure(PictureError::unreadable);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return picture_failure(PictureError::unreadable);
    return {image, PictureError::none};
}

} // namespace

bool png_chunks_fit_device(QIODevice *device)
{
    constexpr qint64 signature_bytes = 8;
    constexpr qint64 chunk_frame_bytes = 12; // length, type and check sum
    constexpr quint32 longest_chunk = 0x7FFFFFFFu; // the format's own bound
    if (!device || device->isSequential())
        return false;
    const qint64 was_at = device->pos();
    const qint64 size = device->size();
    // A file cut off after its last whole chunk (no IEND) still fits: only a claim beyond the end
    // is refused.
    bool fits = true;
    qint64 at = signature_bytes;
    while (at + chunk_frame_bytes <= size) {
        uchar head[8];
        if (!device->seek(at) || device->read(reinterpret_cast<char *>(head), 8) != 8) {
            fits = false;
            break;
        }
        const quint32 length = quint32(head[0]) << 24 | quint32(head[1]) << 16 | quint32(head[2]) << 8 | head[3];
        if (length > longest_chunk || at + chunk_frame_bytes + qint64(length) > size) {
            fits = false;
            break;
        }
        at += chunk_frame_bytes + qint64(length);
        if (std::memcmp(head + 4, "IEND", 4) == 0)
            break;
    }
    device->seek(was_at);
    return fits;
}

bool png_claims_more_than_file_holds(QImageReader &reader)
{
    // Deflate packs at most 1032 bytes into one.
    constexpr qint64 deflate_most_per_byte = 1032;
    if (reader.format() != "png" || !reader.device())
        return false;
    // Before the header is read: reading it reads the text chunks in front of the pixels too.
    if (!png_chunks_fit_device(reader.device()))
        return true;
    const QSize size = reader.size();
    if (!size.isValid())
        return false;
    const qint64 least_row_bytes = 1 + (qint64(size.width()) + 7) / 8; // filter byte and 1-bit pixels
    return least_row_bytes * size.height() > reader.device()->size() * deflate_most_per_byte;
}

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
    QImageReader reader(path);
    if (has_targa_footer(path))
        return read_with_qt(reader, QByteArrayLiteral("tga"));
    return read_with_qt(reader);
}

PictureRead read_picture_data(const QByteArray &data, int decode_box)
{
    if (is_jpeg_data(data))
        return read_jpeg_data(reinterpret_cast<const uchar *>(data.constData()), std::size_t(data.size()),
                              decode_box);
    if (data.isEmpty() || is_jp2_data(data) || is_j2k_data(data))
        return picture_failure(PictureError::unreadable);
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return read_with_qt(reader);
}
