/*
 * Runs an EXIF edit over a JPEG held in memory: the library parses the bytes, the caller's edit
 * changes the parsed tags, and the rebuilt image is read back out. The file version wraps this
 * between reading the file and replacing it.
 */
#include "imageviews/exif/exifrewrite.h"

#include <QFile>

#include <exiv2/exiv2.hpp>

#include "imageviews/exif/exiflibrary.h"
#include "imageviews/picturefiles/jpegreader.h"
#include "imageviews/picturefiles/wholefile.h"

QByteArray jpeg_with_edited_exif(const QByteArray &jpeg, const ExifEdit &edit)
{
    if (!is_jpeg_data(jpeg))
        return {};
    QByteArray rewritten;
    try {
        quiet_exif_library();
        // Opened on memory, so writeMetadata below changes the library's own buffer and no file on
        // disk.
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(
            reinterpret_cast<const Exiv2::byte *>(jpeg.constData()), long(jpeg.size()));
        if (!image.get())
            return {};
        image->readMetadata();
        if (!edit(image->exifData(), jpeg))
            return {};
        image->writeMetadata();
        Exiv2::BasicIo &io = image->io();
        if (io.open() != 0)
            return {};
        // Reading must start at the first byte, or the result would lack its beginning.
        io.seek(0, Exiv2::BasicIo::beg);
        const Exiv2::DataBuf data = io.read(io.size());
        io.close();
        // A deep copy, because data frees its buffer when the block ends.
        rewritten = QByteArray(reinterpret_cast<const char *>(data.pData_), int(data.size_));
    } catch (const std::exception &) {
        return {};
    }
    return is_jpeg_data(rewritten) ? rewritten : QByteArray();
}

bool rewrite_jpeg_exif(const QString &path, const ExifEdit &edit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    file.close();
    const QByteArray rewritten = jpeg_with_edited_exif(bytes, edit);
    // An empty result covers refused bytes and a declined edit alike, and the file is then not
    // written.
    return !rewritten.isEmpty() && write_whole_file(path, rewritten);
}
