/*
 * Puts EXIF fields into picture files and reads them back through Exiv2, and cuts the compressed
 * picture out of JPEG bytes. Exiv2 reports faults by throwing; the functions that open a file turn
 * that into false, an empty string or a null picture, so a reader's caller cannot tell an
 * unreadable file from a missing field.
 */
#include "exifpictures.h"

#include <QFile>

#include <exiv2/exiv2.hpp>

#include "testpictures.h"

namespace {

std::string local_path(const QString &path)
{
    return std::string(QFile::encodeName(path).constData());
}

} // namespace

bool add_exif_fields(const QString &path, const ExifFields &fields)
{
    try {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(local_path(path));
        // Read before any field is set, so that writeMetadata() writes back what the file already
        // held together with the new values.
        image->readMetadata();
        Exiv2::ExifData &exif = image->exifData();
        for (const auto &field : fields)
            exif[field.first.toStdString()].setValue(std::string(field.second.toUtf8().constData()));
        image->writeMetadata();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool write_jpeg_with_exif(const QString &path, const QImage &picture, const ExifFields &fields)
{
    return write_qt_jpeg(picture, path, 90) && add_exif_fields(path, fields);
}

QString exif_field_of(const QString &path, const QString &key)
{
    try {
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(local_path(path));
        image->readMetadata();
        const Exiv2::ExifData &exif = image->exifData();
        const auto found = exif.findKey(Exiv2::ExifKey(key.toStdString()));
        return found == exif.end() ? QString() : QString::fromStdString(found->toString());
    } catch (const std::exception &) {
        return QString();
    }
}

QImage exif_thumbnail_of_file(const QString &path)
{
    try {
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(local_path(path));
        image->readMetadata();
        Exiv2::ExifThumbC thumbnail(image->exifData());
        const Exiv2::DataBuf data = thumbnail.copy();
        if (data.size_ <= 0)
            return QImage();
        return QImage::fromData(data.pData_, int(data.size_), "JPEG");
    } catch (const std::exception &) {
        return QImage();
    }
}

QByteArray jpeg_scan_data(const QByteArray &jpeg)
{
    // The markers walked from the start: the EXIF thumbnail has a scan of its own inside APP1.
    qsizetype at = 2;
    while (at + 4 <= jpeg.size()) {
        if (uchar(jpeg[at]) != 0xFF)
            return QByteArray();
        if (uchar(jpeg[at + 1]) == 0xDA)
            return jpeg.mid(at);
        // The length counts its own two bytes but not the marker's two: a segment of length 16 at
        // offset 2 leads to offset 20.
        at += 2 + ((uchar(jpeg[at + 2]) << 8) | uchar(jpeg[at + 3]));
    }
    // Reached when the bytes run out before a scan marker.
    return QByteArray();
}
