#include "imageviews/exif/exifrewrite.h"

#include <QFile>
#include <QSaveFile>

#include <exiv2/exiv2.hpp>

#include "imageviews/exif/exiflibrary.h"
#include "imageviews/picturefiles/jpegreader.h"

bool rewrite_jpeg_exif(const QString &path,
                       const std::function<bool(Exiv2::ExifData &exif, const QByteArray &file)> &edit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    file.close();
    if (!is_jpeg_data(bytes))
        return false;
    QByteArray rewritten;
    try {
        quiet_exif_library();
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(
            reinterpret_cast<const Exiv2::byte *>(bytes.constData()), long(bytes.size()));
        if (!image.get())
            return false;
        image->readMetadata();
        if (!edit(image->exifData(), bytes))
            return false;
        image->writeMetadata();
        Exiv2::BasicIo &io = image->io();
        if (io.open() != 0)
            return false;
        io.seek(0, Exiv2::BasicIo::beg);
        const Exiv2::DataBuf data = io.read(io.size());
        io.close();
        rewritten = QByteArray(reinterpret_cast<const char *>(data.pData_), int(data.size_));
    } catch (const std::exception &) {
        return false;
    }
    if (!is_jpeg_data(rewritten))
        return false;
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (out.write(rewritten) != rewritten.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}
