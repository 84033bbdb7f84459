/*
 * Merges picture parameters into the EXIF data a JPEG file already has, through an edit passed to
 * rewrite_jpeg_exif. The setters skip empty text and zero or negative resolutions, so such a
 * parameter leaves the file's old tag standing and cannot clear it. Only an unset EXIF_HasEXIFData
 * removes data, and then all of it.
 */
#include "imageviews/exif/exifwrite.h"

#include <cmath>

#include <exiv2/exiv2.hpp>

#include "imageviews/exif/exifrewrite.h"
#include "imageviews/exif/imageparams.h"

namespace {

constexpr int rational_denominator = 10000;

void set_text(Exiv2::ExifData &exif, const char *key, const QString &text)
{
    if (!text.isEmpty())
        exif[key] = std::string(text.toUtf8().constData());
}

void set_integer(Exiv2::ExifData &exif, const char *key, int value)
{
    if (value != 0)
        exif[key] = uint32_t(value);
}

// Separate from set_integer because the assigned C++ type decides the stored EXIF type: 16 bits
// here, 32 bits there.
void set_short(Exiv2::ExifData &exif, const char *key, int value)
{
    if (value != 0)
        exif[key] = uint16_t(value);
}

void set_rational(Exiv2::ExifData &exif, const char *key, double value)
{
    if (value <= 0)
        return;
    // Keeps four decimal places: 72.5 is stored as 725000/10000.
    exif[key] = Exiv2::URational(uint32_t(std::lround(value * rational_denominator)), rational_denominator);
}

bool is_ascii(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() > 0x7F)
            return false;
    return true;
}

} // namespace

bool write_image_params_into_jpeg(const QString &path, const ImageParams &params)
{
    return rewrite_jpeg_exif(path, [&params](Exiv2::ExifData &exif, const QByteArray &) {
        if (!params.EXIF_HasEXIFData) {
            // Returning true with the data emptied still causes a write, which drops the EXIF data
            // from the file.
            exif.clear();
            return true;
        }
        set_text(exif, "Exif.Image.Software", params.EXIF_Software);
        set_text(exif, "Exif.Image.Copyright", params.EXIF_Copyright);
        set_text(exif, "Exif.Photo.DateTimeOriginal", params.EXIF_DateTimeOriginal);
        set_text(exif, "Exif.Image.Model", params.EXIF_Model);
        set_text(exif, "Exif.Image.ImageDescription", params.EXIF_ImageDescription);
        set_text(exif, "Exif.Photo.RelatedSoundFile", params.EXIF_RelatedSoundFile);
        if (!params.EXIF_UserComment.isEmpty()) {
            // The library takes this prefix off the text and turns it into the field's
            // character-set code; one character above 0x7F makes the whole comment Unicode.
            const char *charset = is_ascii(params.EXIF_UserComment) ? "charset=Ascii " : "charset=Unicode ";
            exif["Exif.Photo.UserComment"]
                = std::string(charset) + params.EXIF_UserComment.toUtf8().constData();
        }
        set_integer(exif, "Exif.Photo.PixelXDimension", params.EXIF_ExifImageWidth);
        set_integer(exif, "Exif.Photo.PixelYDimension", params.EXIF_ExifImageHeight);
        set_rational(exif, "Exif.Image.XResolution", params.EXIF_XResolution);
        set_rational(exif, "Exif.Image.YResolution", params.EXIF_YResolution);
        set_short(exif, "Exif.Image.ResolutionUnit", params.EXIF_ResolutionUnit);
        set_short(exif, "Exif.Image.Orientation", params.EXIF_Orientation);
        if (!params.EXIF_Thumbnail.isEmpty()) {
            Exiv2::ExifThumb thumbnail(exif);
            // Clears the old thumbnail's tags first, so none of them stay to describe the new one;
            // with no new thumbnail the old one is kept.
            thumbnail.erase();
            thumbnail.setJpegThumbnail(
                reinterpret_cast<const Exiv2::byte *>(params.EXIF_Thumbnail.constData()),
                long(params.EXIF_Thumbnail.size()));
        }
        // The edit never declines, so a false result means that reading, the library or writing
        // failed.
        return true;
    });
}
