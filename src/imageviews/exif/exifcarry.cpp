#include "imageviews/exif/exifcarry.h"

#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <string>

#include <exiv2/exiv2.hpp>

#include "imageviews/coded/accesskey.h"
#include "imageviews/coded/codedpicture.h"
#include "imageviews/exif/exiflibrary.h"
#include "imageviews/exif/jpegexifblock.h"
#include "imageviews/exif/exifrewrite.h"
#include "imageviews/exif/exifupkeep.h"
#include "imageviews/picturefiles/exiforientation.h"

namespace {

// Only a PNG can be a coded picture: other files are not read whole to find out.
bool may_be_coded_picture(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && is_png_data(file.read(8));
}

// The EXIF data of the file; empty when it has none or cannot be read. A coded picture carries
// its source's EXIF block enciphered: it is read under the run's code.
Exiv2::ExifData exif_data_of_file(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    if (may_be_coded_picture(path) && is_coded_picture_file(path)) {
        const QByteArray block = coded_picture_file_exif(path, access_code_key());
        Exiv2::ExifData exif;
        if (block.isEmpty())
            return exif;
        try {
            quiet_exif_library();
            Exiv2::ExifParser::decode(exif, reinterpret_cast<const Exiv2::byte *>(block.constData()),
                                      static_cast<uint32_t>(block.size()));
        } catch (const std::exception &) {
            return {};
        }
        return exif;
    }
    try {
        quiet_exif_library();
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(std::string(QFile::encodeName(path).constData()));
        if (!image.get())
            return {};
        image->readMetadata();
        return image->exifData();
    } catch (const std::exception &) {
        return {};
    }
}

} // namespace

QByteArray jpeg_with_exif_of(const QByteArray &jpeg, const QString &source, const QImage &picture)
{
    const Exiv2::ExifData source_exif = exif_data_of_file(source);
    if (source_exif.empty())
        return jpeg;
    const QByteArray carried = jpeg_with_edited_exif(jpeg, [&](Exiv2::ExifData &exif, const QByteArray &) {
        exif = source_exif;
        const auto orientation = exif.findKey(Exiv2::ExifKey("Exif.Image.Orientation"));
        if (orientation != exif.end())
            *orientation = uint16_t(upright_orientation);
        fit_exif_to_picture(exif, picture);
        return true;
    });
    // EXIF data the library cannot write again does not stop the picture being written.
    return carried.isEmpty() ? jpeg : carried;
}

QByteArray exif_block_of_file(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    if (may_be_coded_picture(path) && is_coded_picture_file(path))
        return coded_picture_file_exif(path, access_code_key());
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? jpeg_exif_block(file) : QByteArray();
}
